// The options catalogue: which options each game has, rows that are well
// formed, and rule columns that name options the same games show.
#include <gtest/gtest.h>

#include "core/options.h"
#include "core/state.h"

// The sets of options each game shows, written out as the product sheet
// lists them, independently of the catalogue's games column.
TEST(OptionShown, MatchesEachGamesOptionSheet)
{
    static const char *const kSheet[GAME_COUNT] = {
        // options 0         1         2
        //         012345678901234567890
        /* 0 */ "111111110111111110111",
        /* 1 */ "111111111000101111111",
        /* 2 */ "111111101000101010111",
    };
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
    app.game = 0;
}

TEST(OptionCatalogue, RowsAreWellFormed)
{
    for (int i = 0; i < OPTION_COUNT; i++) {
        const OptionDef &o = kOptions[i];
        ASSERT_GE(o.count, 2) << i;
        ASSERT_LE(o.count, 4) << i;
        for (int v = 0; v < 4; v++) EXPECT_EQ(o.values[v] != nullptr, v < o.count) << i << "/" << v;
        EXPECT_TRUE(o.label && o.key && o.desc && o.inGame) << i;
    }
    // Sections begin where the screen shows headings.
    const int kSections[] = {OPT_FULLSCREEN, OPT_WIDE, OPT_FULL_VIEW, OPT_SMOOTH, OPT_GHOST, OPT_WHEEL, OPT_INFINITE_FUEL};
    int n = 0;
    for (int i = 0; i < OPTION_COUNT; i++) n += kOptions[i].section != nullptr;
    EXPECT_EQ(n, (int)(sizeof kSections / sizeof kSections[0]));
    for (int i : kSections) EXPECT_NE(kOptions[i].section, nullptr) << i;
    EXPECT_STREQ(kOptions[OPT_TALL_ROAD2].key, "tall_road2");
    EXPECT_STREQ(kOptions[OPT_SPEED_BOTTOM].values[0], "Top");
    EXPECT_STREQ(kOptions[OPT_MAP_TOP].values[0], "Bottom");
}

// The rule columns read an option's 0 as off, and name another option that
// every game showing the row shows too: otherwise a row would stay locked, or
// turn on an option, that the player cannot see. Turning on an implied option
// takes one step, so it implies nothing in turn. The values at start keep
// the rules.
TEST(OptionRules, NameOptionsEveryShowingGameHas)
{
    for (int i = 0; i < OPTION_COUNT; i++) {
        const OptionDef &o = kOptions[i];
        EXPECT_NE(o.games, 0) << o.key;
        EXPECT_EQ(o.games & ~SHOWN_ALL, 0) << o.key;
        EXPECT_TRUE(o.initial >= 0 && o.initial < o.count) << o.key;
        for (int target : {o.lockedBy, o.implies}) {
            if (target == NO_OPTION) continue;
            ASSERT_TRUE(target >= 0 && target < OPTION_COUNT && target != i) << o.key;
            EXPECT_NE(kOptions[target].kind, OPTION_CHOICE) << o.key << " names " << kOptions[target].key;
            for (int g = 0; g < GAME_COUNT; g++)
                EXPECT_TRUE(!optionShownFor(g, i) || optionShownFor(g, target)) << o.key << ", game " << g;
        }
        if (o.implies == NO_OPTION) continue;
        EXPECT_EQ(kOptions[o.implies].implies, NO_OPTION) << o.key;
        EXPECT_TRUE(o.initial == 0 || kOptions[o.implies].initial != 0) << o.key;
    }
}
