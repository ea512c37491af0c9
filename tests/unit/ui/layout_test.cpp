// Screen geometry: the option list's layout per game, the hit test at the
// edges of every control, and how the scroll step eases the list.
#include <gtest/gtest.h>

#include "core/state.h"
#include "ui/layout.h"

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
    void TearDown() override { resetState(); }
};

} // namespace

TEST_F(LayoutTest, OptionListPerGame)
{
    struct Case {
        int game;
        float lastY, maxScroll;
        const char *headings; // rows carrying a section heading, as a 21-character sheet
    };
    //                                       options 0         1         2
    //                                               012345678901234567890
    static const Case kCases[] = {
        {0, 742.0f, 272.0f, "100000100100101000101"},
        {1, 652.0f, 182.0f, "100000100000101000101"},
        {2, 568.0f, 98.0f,  "100000100000101000101"},
    };
    for (const Case &c : kCases) {
        app.game = c.game;
        EXPECT_EQ(lastVisibleRow(), OPT_INFINITE_FUEL) << c.game;
        EXPECT_FLOAT_EQ(optionY(lastVisibleRow()), c.lastY) << c.game;
        EXPECT_FLOAT_EQ(maxScroll(), c.maxScroll) << c.game;
        for (int i = 0; i < OPTION_COUNT; i++) {
            if (!optionShown(i)) continue;
            EXPECT_EQ(rowCarriesHeading(i), c.headings[i] == '1') << c.game << "/" << i;
        }
    }

    // Offsets of single rows: headings add 34 above their row; a hidden row
    // adds nothing, not even its heading.
    struct Row {
        int game, option;
        float y;
    };
    static const Row kRows[] = {
        {0, OPT_FULLSCREEN, 34.0f},  // heading "Display" above it
        {0, OPT_VSYNC, 62.0f},
        {0, OPT_TV_COLOUR, 174.0f},
        {0, OPT_WIDE, 236.0f},       // 174 + 28 + heading
        {0, OPT_TALL_ROAD2, 292.0f}, // hidden: where it would begin
        {0, OPT_FULL_VIEW, 326.0f},
        {1, OPT_FULL_VIEW, 320.0f},  // hidden, and its heading is not counted
        {1, OPT_SMOOTH, 354.0f},
        {2, OPT_SMOOTH, 326.0f},
        {2, OPT_RUMBLE, 416.0f},
    };
    for (const Row &r : kRows) {
        app.game = r.game;
        EXPECT_FLOAT_EQ(optionY(r.option), r.y) << "game " << r.game << " option " << r.option;
    }

    app.game = 0;
    EXPECT_STREQ(headingText(OPT_FULLSCREEN), "Display");
    EXPECT_STREQ(headingText(OPT_SIDE_BY_SIDE), "Widescreen");
    EXPECT_STREQ(headingText(OPT_KEEP_MUSIC), "Extras");
    EXPECT_FLOAT_EQ(rowTop(OPT_FULLSCREEN), 206.0f);
}

TEST_F(LayoutTest, RowsAreDrawnOnlyWhollyInsideTheWindow)
{
    // Game 0: row 13 has its top at 644 at scroll 0; a top of 646 still fits
    // (bottom 672), 647 does not. Row 0 with its top at 170 fits, at 169 not.
    struct Case {
        int option;
        float scroll;
        bool drawn;
    };
    static const Case kCases[] = {
        {OPT_HIGH_FPS, -2.0f, true}, {OPT_HIGH_FPS, -3.0f, false},
        {OPT_FULLSCREEN, 36.0f, true}, {OPT_FULLSCREEN, 37.0f, false},
        {OPT_TALL_ROAD2, 0.0f, false}, // hidden in game 0
    };
    for (const Case &c : kCases) {
        app.scroll = c.scroll;
        EXPECT_EQ(rowDrawn(c.option), c.drawn) << c.option << " at scroll " << c.scroll;
    }
}

TEST_F(LayoutTest, HitTestAtTheEdges)
{
    struct Case {
        int game;
        float scroll, x, y;
        int hit, sub; // sub: what lands in the preset -9
    };
    static const Case kCases[] = {
        // Language flags and the strip between them.
        {0, 0, 1130, 12, FOCUS_LANGUAGE, 0},
        {0, 0, 1185.9f, 51.9f, FOCUS_LANGUAGE, 0},
        {0, 0, 1186, 30, -1, -9},
        {0, 0, 1187, 30, -1, -9},
        {0, 0, 1188, 30, FOCUS_LANGUAGE, 1},
        {0, 0, 1243.9f, 30, FOCUS_LANGUAGE, 1},
        {0, 0, 1244, 30, -1, -9},
        {0, 0, 1200, 11.9f, -1, -9},
        {0, 0, 1200, 52, -1, -9},
        // Tabs and the gaps between them.
        {0, 0, 40, 100, FOCUS_TABS, 0},
        {1, 0, 431.9f, 133.9f, FOCUS_TABS, 0},
        {0, 0, 39.9f, 110, -1, -9},
        {0, 0, 432, 110, -1, -9},
        {0, 0, 443.9f, 110, -1, -9},
        {0, 0, 444, 110, FOCUS_TABS, 1},
        {0, 0, 836, 110, -1, -9},
        {2, 0, 848, 110, FOCUS_TABS, 2},
        {0, 0, 1239.9f, 110, FOCUS_TABS, 2},
        {0, 0, 1240, 110, -1, -9},
        {0, 0, 600, 134, -1, -9},
        // File buttons: one wide one for games 0 and 1, two halves for game 2.
        {0, 0, 60, 276, FOCUS_ROM, -9},
        {1, 0, 459.9f, 307.9f, FOCUS_ROM, -9},
        {0, 0, 460, 290, -1, -9},
        {0, 0, 100, 308, -1, -9},
        {0, 0, 100, 350, -1, -9},
        {1, 0, 100, 350, -1, -9},
        {2, 0, 100, 290, -1, -9},
        {2, 0, 254.9f, 350, FOCUS_ROM, -9},
        {2, 0, 255, 350, -1, -9},
        {2, 0, 264.9f, 350, -1, -9},
        {2, 0, 265, 350, FOCUS_DSP, -9},
        {2, 0, 459.9f, 371.9f, FOCUS_DSP, -9},
        {2, 0, 300, 372, -1, -9},
        {0, 0, 300, 350, -1, -9}, // no firmware button outside game 2
        // START.
        {0, 0, 40, 592, FOCUS_START, -9},
        {0, 0, 479.9f, 671.9f, FOCUS_START, -9},
        {0, 0, 480, 600, -1, -9},
        {0, 0, 40, 672, -1, -9},
        // Option rows of game 0 at scroll 0: row 0's box is 204..232, row 1's
        // 232..260; rows 5 and 6 leave the heading strip 372..406.
        {0, 0, 600, 231.9f, FOCUS_OPTION + 0, -9},
        {0, 0, 600, 232, FOCUS_OPTION + 1, -9},
        {0, 0, 600, 203.9f, -1, -9},  // heading "Display"
        {0, 0, 526, 204, FOCUS_OPTION + 0, -9},
        {0, 0, 525.9f, 210, -1, -9},
        {0, 0, 1243.9f, 210, FOCUS_OPTION + 0, -9},
        {0, 0, 1244, 210, -1, -9},
        {0, 0, 600, 371.9f, FOCUS_OPTION + OPT_TV_COLOUR, -9},
        {0, 0, 600, 372, -1, -9},
        {0, 0, 600, 405.9f, -1, -9},
        {0, 0, 600, 406, FOCUS_OPTION + OPT_WIDE, -9},
        // The same point lands on different rows in each game; a hidden row
        // never answers.
        {0, 0, 600, 440, FOCUS_OPTION + OPT_SIDE_BY_SIDE, -9},
        {1, 0, 600, 440, FOCUS_OPTION + OPT_SIDE_BY_SIDE, -9},
        {2, 0, 600, 440, FOCUS_OPTION + OPT_TALL_ROAD2, -9},
        {0, 0, 600, 500, FOCUS_OPTION + OPT_FULL_VIEW, -9},
        {1, 0, 600, 500, -1, -9}, // where game 0 has "1P full view": a heading
        // The window clips the rows: scrolled by 30, row 14 ("Ghost car")
        // begins at 676 - 2, below the last drawn row, and still answers up
        // to the window's end; scrolled by 40, row 0 reaches above 168.
        {0, 30, 600, 673.9f, -1, -9},
        {0, 30, 600, 674, FOCUS_OPTION + OPT_GHOST, -9},
        {0, 30, 600, 675.9f, FOCUS_OPTION + OPT_GHOST, -9},
        {0, 30, 600, 676, -1, -9},
        {0, 40, 600, 167.9f, -1, -9},
        {0, 40, 600, 168, FOCUS_OPTION + 0, -9},
        // Game 2 scrolled to its end: below the last row's box (640..668).
        {2, 98, 600, 667.9f, FOCUS_OPTION + OPT_INFINITE_FUEL, -9},
        {2, 98, 600, 668, -1, -9},
    };
    for (const Case &c : kCases) {
        app.game = c.game;
        app.scroll = c.scroll;
        int sub = -9;
        EXPECT_EQ(hitTest(c.x, c.y, &sub), c.hit) << "game " << c.game << " (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(sub, c.sub) << "game " << c.game << " (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(hitTest(c.x, c.y, nullptr), c.hit); // no sub-index: same answer, nothing written
    }
}

TEST_F(LayoutTest, ScrollStepEasesTowardTheFocusedRowAndIntoRange)
{
    struct Case {
        const char *what;
        int game, focus;
        float scroll;
        float frames[4]; // scroll after each of the next frames
    };
    static const Case kCases[] = {
        {"wheel past the top", 0, FOCUS_TABS, -200.0f, {-150.0f, -112.5f, -84.375f, -63.28125f}},
        {"wheel past the end", 2, FOCUS_START, 1000.0f, {774.5f, 605.375f, 478.53125f, 383.3984375f}},
        {"in range, focus elsewhere", 1, FOCUS_ROM, 100.0f, {100.0f, 100.0f, 100.0f, 100.0f}},
        {"last row of game 0", 0, FOCUS_OPTION + OPT_INFINITE_FUEL, 0.0f, {68.0f, 119.0f, 157.25f, 185.9375f}},
        {"row below the window", 0, FOCUS_OPTION + OPT_GHOST, 0.0f, {16.0f, 28.0f, 37.0f, 43.75f}},
        {"row above the window", 0, FOCUS_OPTION + OPT_WIDE, 272.0f, {253.0f, 238.75f, 228.0625f, 220.046875f}},
        {"first row: the top", 0, FOCUS_OPTION + OPT_FULLSCREEN, 272.0f, {204.0f, 153.0f, 114.75f, 86.0625f}},
        {"row in view", 0, FOCUS_OPTION + OPT_TV_COLOUR, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case &c : kCases) {
        app.game = c.game;
        app.focus = c.focus;
        app.scroll = c.scroll;
        for (int f = 0; f < 4; f++) {
            scrollStep();
            EXPECT_FLOAT_EQ(app.scroll, c.frames[f]) << c.what << ", frame " << f + 1;
        }
    }

    // Focusing game 0's last row reaches maxScroll only in the limit.
    app.game = 0;
    app.focus = FOCUS_OPTION + OPT_INFINITE_FUEL;
    app.scroll = 0.0f;
    for (int f = 0; f < 200; f++) {
        scrollStep();
        ASSERT_LE(app.scroll, 272.0f);
    }
    EXPECT_NEAR(app.scroll, 272.0f, 0.01f);
}

// The thumb is the window's share of the track (172..672, as tall as the
// window) at the window's place in the list; no indicator when all fits.
TEST_F(LayoutTest, ScrollThumb)
{
    struct Case {
        const char *name;
        float total, scroll;
        bool shown;
        float top, bottom;
    };
    const float novaThumb = 500.0f * 500.0f / 598.0f; // Zarvel Nova: 568 + 30 content pixels
    const Case kCases[] = {
        {"list shorter than the window", 400, 0, false, 0, 0},
        {"list exactly the window", 500, 0, false, 0, 0},
        {"Zarvel Nova at the top", 598, 0, true, 172, 172 + novaThumb},
        {"Zarvel Nova half way", 598, 49, true, 172 + 49 * 500.0f / 598.0f, 172 + 49 * 500.0f / 598.0f + novaThumb},
        {"Zarvel Nova at the end", 598, 98, true, 672 - novaThumb, 672},
        {"wheel past the top", 598, -200, true, 172, 172 + novaThumb},
        {"wheel past the end", 598, 1000, true, 672 - novaThumb, 672},
        {"Zarvel at the end", 772, 272, true, 672 - 500.0f * 500.0f / 772.0f, 672},
    };
    for (const Case &c : kCases) {
        SDL_FRect thumb = {-1, -1, -1, -1};
        ASSERT_EQ(scrollThumb(c.total, c.scroll, &thumb), c.shown) << c.name;
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(thumb.y, c.top) << c.name;
        EXPECT_NEAR(thumb.y + thumb.h, c.bottom, 0.001f) << c.name;
        EXPECT_GE(thumb.x, LIST_X1 + 2) << c.name; // clear of the rows' boxes
    }
}
