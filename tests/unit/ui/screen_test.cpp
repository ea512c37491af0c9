// Whole frames drawn in-process on a 1280x720 software canvas: no text of the
// left column strays out of its panel in any state, the scroll indicator
// follows the list, and the tags of the focused tab read on its orange.
//
// Set ZV_SCREEN_SHOTS to a folder to keep the frames of the named states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "core/state.h"
#include "statustext.h"
#include "ui/layout.h"
#include "ui/optionlist.h"
#include "ui/screen.h"

namespace {

struct Colour {
    int r, g, b;
    bool operator==(const Colour &o) const { return r == o.r && g == o.g && b == o.b; }
};
const Colour kBackgroundC = {14, 16, 24}, kPanelC = {26, 29, 42}, kPanelHiC = {40, 44, 64}, kDimC = {84, 90, 110};

std::string hex(Colour c)
{
    char b[8];
    SDL_snprintf(b, sizeof b, "%02x%02x%02x", c.r, c.g, c.b);
    return b;
}

class ScreenFrame : public SoftwareCanvas {
protected:
    ScreenFrame() : SoftwareCanvas(1280, 720) {}
    // The state of one row of the tables below; no START artwork is loaded,
    // so the START box holds nothing but its panel and outline.
    void setUpState(int game, int lang, int focus, bool files)
    {
        app.game = game;
        app.lang = lang;
        app.focus = focus;
        app.hoverOption = -1;
        for (int g = 0; g < GAME_COUNT; g++) {
            app.haveRom[g] = files;
            copyText(app.romPath[g], PATH_CAP, files ? "C:\\roms\\zarvel.sfc" : "");
        }
        app.haveDsp = files;
        copyText(app.dspPath, PATH_CAP, files ? "C:\\roms\\dsp4.bin" : "");
        setOptionDefaults(); // widescreen and the full view off: rows 7, 10 and 11 locked
        app.scroll = 0;
    }
    Colour at(int x, int y)
    {
        Uint32 p = pixel(x, y);
        return {(int)(p >> 16), (int)(p >> 8 & 0xFF), (int)(p & 0xFF)};
    }
    // With ZV_SCREEN_SHOTS set to a folder, the frame is kept there as
    // "<name>.bmp", to look at.
    void keepShot(const char *name)
    {
        const char *folder = SDL_getenv("ZV_SCREEN_SHOTS");
        if (!folder) return;
        SDL_FlushRenderer(app.renderer);
        SDL_SaveBMP(surface, (std::string(folder) + "/" + name + ".bmp").c_str());
    }
    // The first pixel of the region whose colour is not one of `allowed`,
    // described; "" when the region holds only those colours.
    std::string stray(SDL_Rect region, std::vector<Colour> allowed)
    {
        for (int y = region.y; y < region.y + region.h; y++)
            for (int x = region.x; x < region.x + region.w; x++) {
                Colour c = at(x, y);
                bool ok = false;
                for (const Colour &a : allowed) ok = ok || a == c;
                if (!ok) return hex(c) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return "";
    }
};

// [SECTION] TEXT INSIDE ITS PANEL

// Regions around the left column's panels, which text must never reach.
enum Region {
    RIGHT_OF_PANELS, // x 480..526 beside the file and description panels: background
    BELOW_DESCRIPTION, // the gap between the description panel and START, but
                       // its first row: the screen's own layout ends the
                       // letters of Zarvel Nova's game choice at the panel's
                       // edge, and their shadow falls there
    ABOVE_DESCRIPTION, // the gap between the file panel and the description panel
    INSIDE_START,      // inside START's outline: its panel colour only
    FOOTER_END,        // the footer line's last 40 pixels: background
    REGION_COUNT
};

SDL_Rect regionRect(Region r, int game)
{
    int filesBottom = 150 + (game == 2 ? 236 : 172);
    switch (r) {
    case RIGHT_OF_PANELS: return {480, 150, 46, 526};
    case BELOW_DESCRIPTION: return {40, 577, 440, 15};
    case ABOVE_DESCRIPTION: return {40, filesBottom, 440, 16};
    case INSIDE_START: return {43, 595, 434, 74};
    default: return {1240, 690, 40, 30};
    }
}

std::vector<Colour> regionColours(Region r)
{
    if (r == INSIDE_START) return {kPanelC, kPanelHiC};
    return {kBackgroundC};
}

const char *const kRegionNames[REGION_COUNT] = {"right of the panels", "below the description panel",
                                                "above the description panel", "inside START",
                                                "end of the footer line"};

struct PanelCase {
    const char *name;
    int game, lang, focus;
    bool files;
    Region region;
    const char *status = nullptr; // a status message showing in the footer
};

const PanelCase kPanelCases[] = {
    // name                                game lang focus                        files  region
    {"Nova, English, Racing wheel",        2,   0,   FOCUS_OPTION + OPT_WHEEL,    true,  BELOW_DESCRIPTION},
    {"Nova, English, VSync",               2,   0,   FOCUS_OPTION + OPT_VSYNC,    true,  BELOW_DESCRIPTION},
    {"Nova, English, Tall road",           2,   0,   FOCUS_OPTION + OPT_TALL_ROAD2, true, BELOW_DESCRIPTION},
    {"Nova, Portuguese, Filter",           2,   1,   FOCUS_OPTION + OPT_FILTER,   true,  BELOW_DESCRIPTION},
    {"Nova, Portuguese, ROM",              2,   1,   FOCUS_ROM,                   true,  BELOW_DESCRIPTION},
    {"Nova, Portuguese, Language",         2,   1,   FOCUS_LANGUAGE,              false, BELOW_DESCRIPTION},
    {"Nova, Portuguese, Infinite fuel",    2,   1,   FOCUS_OPTION + OPT_INFINITE_FUEL, true, BELOW_DESCRIPTION},
    {"Nova, Portuguese, tabs",             2,   1,   FOCUS_TABS,                  false, BELOW_DESCRIPTION},
    {"Portuguese, tabs, no files",         0,   1,   FOCUS_TABS,                  false, RIGHT_OF_PANELS},
    {"Portuguese, tabs, Zarvel 2",         1,   1,   FOCUS_TABS,                  false, RIGHT_OF_PANELS},
    {"Portuguese, locked 2P side by side", 0,   1,   FOCUS_OPTION + OPT_SIDE_BY_SIDE, true, BELOW_DESCRIPTION},
    {"launch failure with a long system error", 0, 0, FOCUS_START, true, FOOTER_END,
     "Couldn't start zarvel.exe (Couldn't open C:\\Games\\Zarvel\\zarvel.exe: The system cannot find the file "
     "specified.)"},
    {"status message of 255 letters", 0, 1, FOCUS_START, true, FOOTER_END,
     "\xC3\xA7\xC3\xA7\xC3\xA7\xC3\xA7\xC3\xA7\xC3\xA7\xC3\xA7\xC3\xA7\xC3\xA7\xC3\xA7"
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
     "01234567890123456789012345678901234"},
};

TEST_F(ScreenFrame, NamedStatesKeepTextInsideItsPanel)
{
    for (const PanelCase &c : kPanelCases) {
        setUpState(c.game, c.lang, c.focus, c.files);
        if (c.status) {
            setStatusText(c.status);
            app.statusUntil = ~0ull;
        }
        draw();
        keepShot(c.name);
        EXPECT_EQ(stray(regionRect(c.region, c.game), regionColours(c.region)), "")
            << c.name << ", " << kRegionNames[c.region];
    }
}

// Every focus of every game, in both languages, with and without the game
// files (which also changes the option values: all off, or all at their last
// value, which unlocks the locked rows).
TEST_F(ScreenFrame, EveryStateKeepsTextInsideItsPanel)
{
    for (int lang = 0; lang < LANG_COUNT; lang++)
        for (int game = 0; game < GAME_COUNT; game++)
            for (int focus = 0; focus < FOCUS_COUNT; focus++)
                for (int files = 0; files < 2; files++) {
                    if (focus == FOCUS_DSP && game != 2) continue;
                    if (focus >= FOCUS_OPTION && focus < FOCUS_OPTION + OPTION_COUNT &&
                        !optionShownFor(game, focus - FOCUS_OPTION))
                        continue;
                    setUpState(game, lang, focus, files);
                    if (files)
                        for (int i = 0; i < OPTION_COUNT; i++) app.settings[i] = kOptions[i].count - 1;
                    draw();
                    for (int r = 0; r < REGION_COUNT; r++) {
                        Region region = (Region)r;
                        ASSERT_EQ(stray(regionRect(region, game), regionColours(region)), "")
                            << "game " << game << ", lang " << lang << ", focus " << focus << ", files " << files
                            << ": " << kRegionNames[r];
                    }
                }
}

// [SECTION] SCROLL INDICATOR

// Zarvel Nova's list is taller than its window: at scroll 0 the thumb stands
// at the track's top and the track's lower end is bare; scrolled to the end,
// the other way round. The track lies right of the rows' boxes (x 1244).
TEST_F(ScreenFrame, ScrollIndicatorFollowsTheList)
{
    struct {
        float scroll;
        Colour top, bottom; // track at y 180 and 664
    } cases[] = {
        {0, kDimC, kPanelC},
        {98, kPanelC, kDimC},
    };
    for (auto &c : cases) {
        setUpState(2, 0, FOCUS_START, true);
        app.scroll = c.scroll;
        draw();
        EXPECT_EQ(hex(at(1249, 180)), hex(c.top)) << c.scroll;
        EXPECT_EQ(hex(at(1249, 664)), hex(c.bottom)) << c.scroll;
        EXPECT_EQ(hex(at(1246, 400)), hex(kBackgroundC)) << "clear of the highlight, " << c.scroll;
    }
}

// [SECTION] TAB TAGS

// WCAG contrast ratio of two sRGB colours.
double luminance(Rgb c)
{
    auto channel = [](int v) {
        double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : SDL_pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Rgb a, Rgb b)
{
    double la = luminance(a), lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

bool sameRgb(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && b.b == a.b; }

// The focused tab is orange: its READY or SET UP tag must read on it (4.5:1,
// the small-text threshold; green managed about 1.7:1). Every other tab keeps
// green for READY and dim for SET UP.
TEST(TabTags, ReadOnTheirTab)
{
    struct {
        const char *name;
        int focus;
        bool ready;
    } cases[] = {
        {"tabs focused, ready", FOCUS_TABS, true},
        {"tabs focused, not set up", FOCUS_TABS, false},
        {"focus elsewhere, ready", FOCUS_START, true},
        {"focus elsewhere, not set up", FOCUS_ROM, false},
    };
    const Rgb green = {96, 214, 140}, dim = {84, 90, 110};
    for (auto &c : cases)
        for (int game = 0; game < GAME_COUNT; game++) {
            resetState();
            app.game = game;
            app.focus = c.focus;
            for (int g = 0; g < GAME_COUNT; g++) app.haveRom[g] = c.ready;
            app.haveDsp = c.ready;
            for (int t = 0; t < GAME_COUNT; t++) {
                Rgb tag = tabTagColour(t), face = tabColour(t);
                if (c.focus == FOCUS_TABS && t == game) {
                    EXPECT_GE(contrast(tag, face), 4.5) << c.name << ", game " << game;
                } else {
                    EXPECT_TRUE(sameRgb(tag, c.ready ? green : dim)) << c.name << ", game " << game << ", tab " << t;
                    EXPECT_GE(contrast(tag, face), 2.0) << c.name << ", game " << game << ", tab " << t;
                }
            }
        }
    resetState();
}

} // namespace
