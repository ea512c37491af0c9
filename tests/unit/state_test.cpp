// The option catalogue, which options each game has, and the start-up values.
#include <gtest/gtest.h>

#include "core/state.h"

// The sets of options each game shows, written out as the product sheet
// lists them, independently of the masks the code uses.
TEST(OptionShown, MatchesEachGamesOptionSheet)
{
    // Character i of row g is '1' when option i shows for game g; each row is checked against
    // optionShown, which reads app.game, and against optionShownFor, which takes the game
    // directly.
    static const char *const kSheet[GAME_COUNT] = {
        // options 0         1         2
        //         012345678901234567890
        /* 0 */ "111111110111111110111",
        /* 1 */ "111111111000101111111",
        /* 2 */ "111111101000101010111",
    };
    // Each count is the number of '1's in its row: row 0 has zeros at options 8 and 17, so 21 - 2
    // = 19.
    static const int kRows[GAME_COUNT] = {19, 17, 14};
    for (int g = 0; g < GAME_COUNT; g++) {
        app.game = g;
        int shown = 0;
        for (int i = 0; i < OPTION_COUNT; i++) {
            EXPECT_EQ(optionShown(i), kSheet[g][i] == '1') << "game " << g << " option " << i;
            EXPECT_EQ(optionShown(i), optionShownFor(g, i));
            shown += optionShown(i);
        }
        EXPECT_EQ(shown, kRows[g]) << "game " << g;
    }
    // Puts the selection back to game 0, so later tests do not start on the last game looped over.
    app.game = 0;
}

TEST(OptionCatalogue, RowsAreWellFormed)
{
    for (int i = 0; i < OPTION_COUNT; i++) {
        const OptionDef &o = kOptions[i];
        ASSERT_GE(o.count, 2) << i;
        ASSERT_LE(o.count, 4) << i;
        // Exactly the first count of the four value slots are filled; the rest stay null.
        for (int v = 0; v < 4; v++) EXPECT_EQ(o.values[v] != nullptr, v < o.count) << i << "/" << v;
        EXPECT_TRUE(o.label && o.key && o.desc && o.inGame) << i;
    }
    // Sections begin where the screen shows headings.
    const int kSections[] = {OPT_FULLSCREEN, OPT_WIDE, OPT_FULL_VIEW, OPT_SMOOTH, OPT_GHOST, OPT_WHEEL, OPT_INFINITE_FUEL};
    int n = 0;
    for (int i = 0; i < OPTION_COUNT; i++) n += kOptions[i].section != nullptr;
    // The count of non-null headings must equal the list, so no option carries a heading the
    // screen lacks.
    EXPECT_EQ(n, (int)(sizeof kSections / sizeof kSections[0]));
    for (int i : kSections) EXPECT_NE(kOptions[i].section, nullptr) << i;
    EXPECT_STREQ(kOptions[OPT_TALL_ROAD2].key, "tall_road2");
    EXPECT_STREQ(kOptions[OPT_SPEED_BOTTOM].values[0], "Top");
    EXPECT_STREQ(kOptions[OPT_MAP_TOP].values[0], "Bottom");
}

TEST(LauncherState, FreshRecord)
{
    resetState();
    EXPECT_EQ(app.hoverOption, -1);
    EXPECT_EQ(app.game, 0);
    EXPECT_EQ(app.focus, FOCUS_TABS);
    EXPECT_FALSE(dialogIsOpen());
    for (int i = 0; i < OPTION_COUNT; i++) EXPECT_EQ(app.settings[i], 0);
    setDialogOpen(true);
    EXPECT_TRUE(dialogIsOpen());
    // resetState leaves the dialog closed, as checked above, so no open dialog carries over to
    // other tests.
    resetState();
}

TEST(LauncherState, CopyTextIsBounded)
{
    char buf[PATH_CAP];
    std::string longPath(3000, 'a');
    copyText(buf, sizeof buf, longPath.c_str());
    // A 3000-byte source is cut to PATH_CAP - 1 bytes plus the NUL; a null source gives the empty
    // string.
    EXPECT_EQ(strlen(buf), (size_t)PATH_CAP - 1);
    copyText(buf, sizeof buf, nullptr);
    EXPECT_STREQ(buf, "");
}

TEST(LauncherState, OptionDefaultsShowVSyncOnAndFirstValuesElsewhere)
{
    resetState();
    setOptionDefaults();
    for (int i = 0; i < OPTION_COUNT; i++) {
        // Each setting indexes the option's values, so every default must be below that option's
        // count.
        const char *shown = kOptions[i].values[app.settings[i]];
        EXPECT_STREQ(shown, i == OPT_VSYNC ? "On" : kOptions[i].values[0]) << kOptions[i].label;
    }
    resetState();
}
