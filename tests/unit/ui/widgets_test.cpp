// Widgets: the file row's name line (name part, cut, placeholder), a
// translucent panel's shape, and a button's label centred after translation.
#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "core/localization.h"
#include "core/state.h"
#include "ui/widgets.h"

namespace {

TEST(FileNameLine, NamePartCutAndPlaceholder)
{
    struct {
        const char *name;
        const char *path;
        bool have;
        int lang;
        const char *shown;
    } cases[] = {
        {"backslash path", "C:\\roms\\my game.sfc", true, 0, "my game.sfc"},
        {"slash path", "/home/p/roms/zarvel.smc", true, 0, "zarvel.smc"},
        {"mixed separators", "C:/roms\\sub/dsp4.bin", true, 0, "dsp4.bin"},
        {"no separator", "zarvel.sfc", true, 0, "zarvel.sfc"},
        {"ends in a separator", "C:\\roms\\", true, 0, ""},
        {"24 bytes whole", "/x/abcdefghijklmnopqrst.sfc", true, 0, "abcdefghijklmnopqrst.sfc"},
        {"25 bytes cut", "/x/abcdefghijklmnopqrstu.sfc", true, 0, "abcdefghijklmnopqrstu.s~"},
        {"long name cut", "Zarvel Nova (USA) (Rev 1) [!].sfc", true, 0, "Zarvel Nova (USA) (Rev ~"},
        {"cut inside a letter", "/r/abcdefghijklmnopqrstuv\xC3\xA9xyz", true, 0, "abcdefghijklmnopqrstuv\xC3~"},
        {"nothing chosen", "", false, 0, "None chosen"},
        {"stale path without the flag", "C:\\roms\\old.sfc", false, 0, "None chosen"},
        {"flag without a path", "", true, 0, "None chosen"},
        {"Portuguese placeholder", "", false, 1, "Nenhum arquivo"},
        {"file names are not translated", "/r/Off", true, 1, "Off"},
    };
    for (auto &c : cases) {
        app.lang = c.lang;
        char out[FILE_NAME_CAP];
        fileNameLine(out, c.path, c.have);
        EXPECT_STREQ(out, c.shown) << c.name;
    }
    app.lang = 0;
}

// [SECTION] DRAWING ON A SOFTWARE CANVAS

class WidgetCanvas : public SoftwareCanvas {
protected:
    WidgetCanvas() : SoftwareCanvas(480, 64) {}
    void SetUp() override
    {
        SoftwareCanvas::SetUp();
        if (!HasFatalFailure()) clear();
    }
    void clear() { SoftwareCanvas::clear(0, 0, 0); }
    // The canvas as one string of pixels, to compare two drawings.
    std::string snapshot()
    {
        SDL_FlushRenderer(app.renderer);
        std::string s;
        for (int y = 0; y < surface->h; y++)
            for (int x = 0; x < surface->w; x++) s += std::to_string(pixel(x, y)) + ",";
        return s;
    }
};

// A panel at alpha 200 blends every pixel exactly once (no darker seams) and
// leaves five pixels of each 3x3 corner empty.
TEST_F(WidgetCanvas, TranslucentPanelIsEvenWithRoundedCorners)
{
    const int X = 10, Y = 5, W = 440, H = 40;
    panel(X, Y, W, H, {250, 250, 250}, 200);
    snapshot();
    const Uint32 inside = pixel(X + W / 2, Y + H / 2);
    EXPECT_EQ(inside, 0xC4C4C4u) << std::hex << inside; // 250 * 200 / 255
    for (int y = Y - 1; y <= Y + H; y++)
        for (int x = X - 1; x <= X + W; x++) {
            int cx = x - X < 3 ? x - X : x - X >= W - 3 ? W - 1 - (x - X) : -1; // 0..2 inside a corner square
            int cy = y - Y < 3 ? y - Y : y - Y >= H - 3 ? H - 1 - (y - Y) : -1;
            bool outside = x < X || y < Y || x >= X + W || y >= Y + H;
            // In the corner square (distance from the corner 0..2 each way),
            // the corner pixel and its two neighbours along each edge stay empty.
            bool rounded = cx >= 0 && cy >= 0 && (cx == 0 || cy == 0) && cx + cy <= 2;
            Uint32 expected = outside || rounded ? 0 : inside;
            ASSERT_EQ(pixel(x, y), expected) << "at " << x - X << "," << y - Y;
        }
}

// The label is translated first and centred by its own width: "Choose ROM"
// starts 120 pixels in, "Escolher ROM" 104.
TEST_F(WidgetCanvas, ButtonCentresItsTranslatedLabel)
{
    struct {
        int lang;
        const char *shown;
        float offset;
    } cases[] = {{0, "Choose ROM", 120}, {1, "Escolher ROM", 104}};
    for (auto &c : cases) {
        app.lang = c.lang;
        clear();
        button({40, 10, 400, 32}, false, "Choose ROM");
        std::string drawn = snapshot();
        clear();
        panel(40, 10, 400, 32, kPanelHi, 255);
        text(40 + c.offset, 18, kText, c.shown);
        EXPECT_TRUE(drawn == snapshot()) << c.shown;
    }
}

} // namespace

// The verdict of a missing remembered file names its folder, cut from its
// start with "..." so the line fits its 400-pixel row: between two folder
// names where one fits, never inside a letter, and never with a "~", which
// would read as the home folder.
TEST(FileRow, NotFoundLineFitsItsRow)
{
    struct Case {
        int lang;
        const char *path, *line;
    };
    const Case kCases[] = {
        {0, "/media/sd/rom.sfc", "Not found in /media/sd"},
        {0, "E:\\roms\\Zarvel.sfc", "Not found in E:\\roms"},
        {0, "/rom.sfc", "Not found in /"},
        {0, "/media/player/SDCARD/roms/rom.sfc", "Not found in .../roms"},
        {0, "/media/user/ST/roms/rom.sfc", "Not found in .../ST/roms"},
        {1, "/media/user/STICK/roms/rom.sfc", "Não está em .../roms"},
        {1, "/media/sd/rom.sfc", "Não está em /media/sd"},
        {1, "/home/p/Música/jogos/rom.sfc", "Não está em .../jogos"},
        {0, "/m/çççççççççççççççççç/r.sfc", "Not found in ...ççççççççç"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        resetState();
        app.lang = c.lang;
        char line[NOT_FOUND_LINE_CAP];
        notFoundLine(line, c.path);
        EXPECT_STREQ(line, c.line);
        EXPECT_LE(textWidth(line, 2), 400.0f);
    }
    resetState();
    std::string deep = "/" + std::string(PATH_CAP - 20, 'd') + "/rom.sfc";
    char line[NOT_FOUND_LINE_CAP];
    notFoundLine(line, deep.c_str());
    EXPECT_STREQ(line, "Not found in ...ddddddddd");
}
