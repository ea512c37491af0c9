// Text: what the debug font is handed (caps, accented letters, '?'), where
// paragraphs break, how wide strings are, and how accented letters and the
// shadow land on the pixels of a software canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "core/state.h"
#include "ui/text.h"

namespace {

struct LayoutCase {
    const char *name;
    std::string in;
    std::string out;                // what the font is handed
    std::vector<TextOverlay> overlays;
};

std::string repeat(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; i++) r += s;
    return r;
}

std::vector<TextOverlay> eAcuteRun(int n)
{
    std::vector<TextOverlay> v;
    for (int i = 0; i < n; i++) v.push_back({i, 4});
    return v;
}

TEST(DebugTextLayout, OutputStringAndOverlays)
{
    const LayoutCase cases[] = {
        {"ascii", "Off 4:3", "Off 4:3", {}},
        {"accents take one cell each", "Vibração!", "Vibra  o!", {{5, 12}, {6, 3}}},
        {"all thirteen letters", "áàâãéêíóôõúüç", std::string(13, ' '),
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}}},
        {"sharp s and capital C cedilla", "\xC3\x9F\xC3\x87x", "??x", {}},
        {"euro sign and an emoji", "\xE2\x82\xAC\xF0\x9F\x98\x80", "??", {}},
        {"malformed lead byte", "a\xC3(b", "a?(b", {}},
        {"stray continuation byte", "a\x80z", "a?z", {}},
        {"600 characters: 511 drawn", std::string(600, 'x'), std::string(511, 'x'), {}},
        {"70 accented letters: 64 painted", repeat("é", 70), std::string(70, ' '), eAcuteRun(64)},
        {"cap counts code points, not bytes", repeat("é", 600), std::string(511, ' '), eAcuteRun(64)},
        {"empty", "", "", {}},
    };
    for (const LayoutCase &c : cases) {
        char out[DEBUG_TEXT_CAP];
        TextOverlay overlays[OVERLAY_CAP];
        int n = layoutDebugText(c.in.c_str(), out, overlays);
        EXPECT_EQ(std::string(out), c.out) << c.name;
        ASSERT_EQ(n, (int)c.overlays.size()) << c.name;
        for (int i = 0; i < n; i++) {
            EXPECT_EQ(overlays[i].position, c.overlays[i].position) << c.name << " overlay " << i;
            EXPECT_EQ(overlays[i].glyph, c.overlays[i].glyph) << c.name << " overlay " << i;
        }
    }
}

TEST(TextWidth, CountsCharactersNotBytes)
{
    struct {
        const char *s;
        float scale, width;
    } cases[] = {
        {"", 2, 0},
        {"Off", 2, 48},
        {"Proporção", 2, 144},   // two 2-byte letters count once each
        {"READY", 1.5f, 60},
        {"PRONTO", 1.5f, 72},
        {"ZARVEL", 5, 240},
        {"\xF0\x9F\x98\x80", 2, 16}, // a 4-byte character is one cell
    };
    for (auto &c : cases) EXPECT_FLOAT_EQ(textWidth(c.s, c.scale), c.width) << c.s << " at " << c.scale;
}

// The lines wrapLine cuts `text` into, as the paragraph would show them.
std::vector<std::string> wrapLines(const std::string &text)
{
    std::vector<std::string> lines;
    const char *p = text.c_str();
    while (*p) {
        int next;
        int len = wrapLine(p, &next);
        lines.push_back(std::string(p, (size_t)len));
        EXPECT_GT(next, 0) << "no progress in: " << text;
        if (next <= 0) break;
        p += next;
    }
    return lines;
}

TEST(Wrapping, LineBreaks)
{
    const std::string abc30 = "abcdefghijklmnopqrstuvwxyzABCD";
    const std::string a25 = std::string(25, 'a');
    struct {
        const char *name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"short text is one line", "Off", {"Off"}},
        {"exactly 25 characters", a25, {a25}},
        {"breaks at the last blank", "Start in fullscreen. Esc leaves it while you play.",
         {"Start in fullscreen. Esc", "leaves it while you play."}},
        {"a 30-letter word is cut", abc30, {"abcdefghijklmnopqrstuvwxy", "zABCD"}},
        {"26th character a blank", a25 + "   cc", {a25, "cc"}},
        {"26th character a blank after an earlier one", "aaaa " + std::string(20, 'b') + " cc",
         {"aaaa " + std::string(20, 'b'), "cc"}},
        {"trailing blanks after a full line", a25 + "  ", {a25}},
        {"a leading blank is text", " hello world", {" hello world"}},
        {"a leading blank is no break point", " " + abc30, {" abcdefghijklmnopqrstuvwx", "yzABCD"}},
        {"break at the last of two blanks", std::string(20, 'a') + "  " + std::string(10, 'b'),
         {std::string(20, 'a') + " ", std::string(10, 'b')}},
        {"multi-byte letters count once", repeat("é", 24) + " x", {repeat("é", 24), "x"}},
        {"multi-byte word cut after 25 letters", repeat("ç", 27), {repeat("ç", 25), repeat("ç", 2)}},
    };
    for (auto &c : cases) EXPECT_EQ(wrapLines(c.text), c.lines) << c.name;
}

// A cut after a number of characters never splits a multi-byte letter.
TEST(TextPrefix, LengthInBytesOfTheFirstCharacters)
{
    struct {
        const char *text;
        int chars, bytes;
    } cases[] = {
        {"abc", 2, 2},
        {"abc", 3, 3},
        {"abc", 9, 3},          // shorter than asked: all of it
        {"", 4, 0},
        {"abc", 0, 0},
        {"n\xC3\xA3o", 2, 3},  // "nã": the letter's two bytes
        {"\xC3\xA7\xC3\xA7x", 1, 2},
    };
    for (auto &c : cases) EXPECT_EQ(textPrefixLength(c.text, c.chars), c.bytes) << c.text << " / " << c.chars;
}

// The number of lines a paragraph takes at 25 and at 33 characters a line.
TEST(Wrapping, LineCountPerWidth)
{
    struct {
        const char *text;
        int columns, lines;
    } cases[] = {
        {"", 25, 0},
        {"abcdefghijklmnopqrstuvwxy", 25, 1},         // exactly a line
        {"abcdefghijklmnopqrstuvwxyz", 25, 2},        // one letter over
        {"abcdefghijklmnopqrstuvwxyz", 33, 1},
        {"Start in fullscreen. Esc leaves it while you play.", 25, 2},
        {"Start in fullscreen. Esc leaves it while you play.", 33, 2},
        {"Choose this game's ROM first.", 33, 1},
        {"Choose this game's ROM first.", 25, 2},
    };
    for (auto &c : cases) EXPECT_EQ(wrapLineCount(c.text, c.columns), c.lines) << c.text << " / " << c.columns;
}

// [SECTION] DRAWING ON A SOFTWARE CANVAS

class TextCanvas : public SoftwareCanvas {
protected:
    TextCanvas() : SoftwareCanvas(64, 64) {}
    void SetUp() override
    {
        SoftwareCanvas::SetUp();
        if (!HasFatalFailure()) clear(100, 100, 100);
    }
};

// The letter's bitmap lands in its own cell, bit 7 leftmost, in the text's
// colour; the cell of the blank it replaces stays otherwise untouched.
TEST_F(TextCanvas, AccentedLetterPaintsItsBitmapInItsCell)
{
    SDL_SetRenderDrawColor(app.renderer, 255, 255, 255, 255);
    debugText(0, 0, "x\xC3\xA3x"); // "xãx"
    const AccentedGlyph &g = kAccented[3];
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
            bool lit = (g.rows[r] & (0x80 >> c)) != 0;
            EXPECT_EQ(pixel(8 + c, r), lit ? 0xFFFFFFu : 0x646464u) << "row " << r << " column " << c;
        }
}

// Scale 2: a font pixel is 2x2, the shadow half a font pixel (one logical
// pixel) right and below, black at alpha 140 over the background.
TEST_F(TextCanvas, ShadowedStyleAtScaleTwo)
{
    shadowedText(10, 10, 2, {255, 0, 0}, "\xC3\xBC"); // "ü": top row empty, rows 1..6 0xcc
    // Row 1 of the glyph is 0xcc: font columns 0, 1, 4, 5 lit.
    EXPECT_EQ(pixel(10, 12), 0xFF0000u);
    EXPECT_EQ(pixel(13, 13), 0xFF0000u);
    EXPECT_EQ(pixel(14, 12), 0x646464u); // column 2: unlit, no shadow reaches it
    // Column 2 gets the shadow of column 1 one pixel to the right.
    Uint32 shadow = pixel(14, 13);
    EXPECT_EQ(shadow, 0x2D2D2Du) << std::hex << shadow; // 100 * (255 - 140) / 255
    EXPECT_EQ(pixel(10, 10), 0x646464u); // glyph row 0 is empty
    float sx, sy;
    SDL_GetRenderScale(app.renderer, &sx, &sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
}

// At scale 1.5 a font pixel covers one or two canvas pixels; an accented
// letter's pixels must still meet, like the font's own, so every lit font
// pixel fills its whole rounded square and the letter has no gaps.
TEST_F(TextCanvas, AccentedLetterStaysWholeAtScaleOneAndAHalf)
{
    SDL_SetRenderDrawColor(app.renderer, 255, 255, 255, 255);
    SDL_SetRenderScale(app.renderer, 1.5f, 1.5f);
    debugText(0, 0, "\xC3\xA3"); // "ã"
    SDL_SetRenderScale(app.renderer, 1, 1);
    const AccentedGlyph &g = kAccented[3];
    auto edge = [](int n) { return (int)SDL_roundf(1.5f * (float)n); };
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
            bool lit = (g.rows[r] & (0x80 >> c)) != 0;
            for (int y = edge(r); y < edge(r + 1); y++)
                for (int x = edge(c); x < edge(c + 1); x++)
                    EXPECT_EQ(pixel(x, y), lit ? 0xFFFFFFu : 0x646464u) << "font row " << r << " column " << c;
        }
}

TEST_F(TextCanvas, WrappedHeightIsTwentyTwoPerLine)
{
    EXPECT_EQ(wrapped(0, ""), 0.0f);
    EXPECT_EQ(wrapped(0, "abcdefghijklmnopqrstuvwxyzABCD"), 44.0f);
    EXPECT_EQ(wrapped(0, "Start in fullscreen. Esc leaves it while you play."), 44.0f);
}

} // namespace

// A path cut from its start keeps its end in view behind "...": between two
// folder names where one fits, inside the last name only when it alone is
// too long, never inside a letter; a path that fits stays whole.
TEST(CutPathStart, CutsBetweenFoldersWithDots)
{
    struct Case {
        const char *path;
        int columns;
        const char *want;
    };
    const Case kCases[] = {
        {"/media/sd", 12, "/media/sd"},
        {"/media/user/STICK/roms", 22, "/media/user/STICK/roms"},
        {"/media/user/STICK/roms", 21, ".../user/STICK/roms"},
        {"/media/user/STICK/roms", 16, ".../STICK/roms"},
        {"/media/user/STICK/roms", 13, ".../roms"},
        {"/home/loop/Downloads/jogos", 20, ".../Downloads/jogos"},
        {"C:\\Jogos\\Zarvel\\roms", 16, "...\\Zarvel\\roms"},
        {"/a/averyveryverylongfoldername", 12, "...oldername"},
        {"/m/çççççççççç", 8, "...ççççç"},
        {"", 5, ""},
    };
    for (const Case &c : kCases) {
        char out[64];
        cutPathStart(out, sizeof out, c.path, c.columns);
        EXPECT_STREQ(out, c.want) << c.path << " in " << c.columns;
        EXPECT_LE(textWidth(out, 2), 16.0f * (float)c.columns) << c.path;
    }
}
