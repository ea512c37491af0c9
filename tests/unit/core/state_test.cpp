// The state record as a fresh process has it, and the option values at start.
#include <gtest/gtest.h>

#include "core/state.h"

TEST(LauncherState, FreshRecord)
{
    // Starts from resetState, so these checks hold whatever an earlier test left in app.
    resetState();
    EXPECT_EQ(app.hoverOption, -1);
    EXPECT_EQ(app.game, 0);
    EXPECT_EQ(app.focus, FOCUS_TABS);
    EXPECT_FALSE(dialogIsOpen());
    for (int i = 0; i < OPTION_COUNT; i++) EXPECT_EQ(app.settings[i], 0);
    // The closing resetState puts the dialog flag back for later tests.
    setDialogOpen(true);
    EXPECT_TRUE(dialogIsOpen());
    resetState();
}

TEST(LauncherState, CopyTextIsBounded)
{
    char buf[PATH_CAP];
    std::string longPath(3000, 'a');
    // A 3000-byte source copied into PATH_CAP bytes keeps PATH_CAP - 1 characters plus the
    // terminating NUL.
    copyText(buf, sizeof buf, longPath.c_str());
    EXPECT_EQ(strlen(buf), (size_t)PATH_CAP - 1);
    // A null source yields an empty string.
    copyText(buf, sizeof buf, nullptr);
    EXPECT_STREQ(buf, "");
}

TEST(LauncherState, OptionDefaultsShowVSyncOnAndFirstValuesElsewhere)
{
    resetState();
    setOptionDefaults();
    for (int i = 0; i < OPTION_COUNT; i++) {
        // Each setting is an index into values, so this reads the text shown for the option's
        // value at start.
        const char *shown = kOptions[i].values[app.settings[i]];
        EXPECT_STREQ(shown, i == OPT_VSYNC ? "On" : kOptions[i].values[0]) << kOptions[i].label;
    }
    resetState();
}
