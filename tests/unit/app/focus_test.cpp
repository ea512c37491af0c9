// The focus actions: focus moves for each game, game and language switches,
// and left, right and activation on every control.
#include <gtest/gtest.h>

#include "app/focus.h"
#include "core/state.h"
#include "statustext.h"
#include "testutil.h"

namespace {

// Launcher state with both files in a fresh folder, so writes can be seen.
// File dialogs fail at once (no dialog program is started), which closes
// them again.
class FocusTest : public ::testing::Test {
protected:
    TempDir dir;

    void SetUp() override
    {
        // The paths are copied after resetState, as ActionsOnEveryControl does again after its own
        // reset, so every write of the launcher lands in this test's own folder.
        resetState();
        copyText(app.settingsPath, sizeof app.settingsPath, (dir / "settings.txt").c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
        // With this driver, ENTER on the ROM or firmware button leaves dialogIsOpen false again,
        // which ActionsOnEveryControl checks case by case.
        SDL_SetHint(SDL_HINT_FILE_DIALOG_DRIVER, "none");
        // An ASSERT in SetUp ends the test before its body runs, so no case acts without the
        // events subsystem.
        ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_EVENTS)) << SDL_GetError();
    }

    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp, and resetState comes last so that no game,
        // focus or path carries over into the next test.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        SDL_ResetHint(SDL_HINT_FILE_DIALOG_DRIVER);
        resetState();
    }

    std::string launcherFile() { return readText(dir / "launcher.txt"); }
    // Only existence is checked: cases delete the file first, so any write at all by the action
    // under test shows up here.
    bool launcherWritten() { return fileExists(dir / "launcher.txt"); }
};

// The controls each game shows, in the order the focus visits them.
const std::vector<int> kCycle[GAME_COUNT] = {
    {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25},
    {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 17, 19, 21, 22, 23, 24, 25},
};

} // namespace

TEST_F(FocusTest, MovesSkipWhatTheGameDoesNotShow)
{
    struct Move {
        int game, from, step, to;
    };
    // Each entry gives the game, the starting focus, the step (+1 forward, -1 back) and the focus
    // expected; hidden controls are skipped, and the list wraps from the language flag to the
    // tabs.
    static const Move kMoves[] = {
        {0, FOCUS_ROM, 1, FOCUS_OPTION + OPT_FULLSCREEN},   // no firmware button
        {2, FOCUS_ROM, 1, FOCUS_DSP},
        {2, FOCUS_OPTION + OPT_FULLSCREEN, -1, FOCUS_DSP},
        {0, FOCUS_OPTION + OPT_FULLSCREEN, -1, FOCUS_ROM},
        {0, FOCUS_START, 1, FOCUS_LANGUAGE},
        {0, FOCUS_LANGUAGE, 1, FOCUS_TABS},                 // wraps
        {0, FOCUS_TABS, -1, FOCUS_LANGUAGE},
        {0, FOCUS_OPTION + OPT_SIDE_BY_SIDE, 1, FOCUS_OPTION + OPT_FULL_VIEW},
        {0, FOCUS_OPTION + OPT_FULL_VIEW, -1, FOCUS_OPTION + OPT_SIDE_BY_SIDE},
        {0, FOCUS_OPTION + OPT_RUMBLE, 1, FOCUS_OPTION + OPT_WHEEL},
        {1, FOCUS_OPTION + OPT_TALL_ROAD2, 1, FOCUS_OPTION + OPT_SMOOTH},
        {1, FOCUS_OPTION + OPT_SMOOTH, -1, FOCUS_OPTION + OPT_TALL_ROAD2},
        {1, FOCUS_OPTION + OPT_SMOOTH, 1, FOCUS_OPTION + OPT_GHOST},
        {2, FOCUS_OPTION + OPT_WIDE, 1, FOCUS_OPTION + OPT_TALL_ROAD2},
        {2, FOCUS_OPTION + OPT_GHOST, 1, FOCUS_OPTION + OPT_RUMBLE},
        {2, FOCUS_OPTION + OPT_RUMBLE, 1, FOCUS_OPTION + OPT_WHEEL},
        {2, FOCUS_OPTION + OPT_INFINITE_FUEL, 1, FOCUS_START},
        // From a control the game does not show (left by a start-up override).
        {0, FOCUS_DSP, 1, FOCUS_OPTION + OPT_FULLSCREEN},
        {0, FOCUS_DSP, -1, FOCUS_ROM},
        {1, FOCUS_OPTION + OPT_FULL_VIEW, 1, FOCUS_OPTION + OPT_SMOOTH},
        {1, FOCUS_OPTION + OPT_FULL_VIEW, -1, FOCUS_OPTION + OPT_TALL_ROAD2},
        {2, FOCUS_OPTION + OPT_KEEP_MUSIC, -1, FOCUS_OPTION + OPT_RUMBLE},
        {2, FOCUS_OPTION + OPT_KEEP_MUSIC, 1, FOCUS_OPTION + OPT_WHEEL},
    };
    for (const Move &m : kMoves) {
        app.game = m.game;
        app.focus = m.from;
        // Scroll and hover get unusual values so the checks below prove that moveFocus leaves both
        // untouched.
        app.scroll = 12.0f;
        app.hoverOption = 5;
        moveFocus(m.step);
        EXPECT_EQ(app.focus, m.to) << "game " << m.game << " from " << m.from << " step " << m.step;
        EXPECT_EQ(app.scroll, 12.0f);
        EXPECT_EQ(app.hoverOption, 5);
    }

    // A full round in each direction visits every control once, in order.
    for (int g = 0; g < GAME_COUNT; g++) {
        // A full forward round starting from the tabs must land back on cycle[0], so cycle[0] is
        // the tabs' focus value.
        const std::vector<int> &cycle = kCycle[g];
        size_t n = cycle.size();
        app.game = g;
        app.focus = FOCUS_TABS;
        // Example for game 2, with n = 19: move 1 expects cycle[1] = 1, and move 19 expects
        // cycle[19 % 19] = cycle[0], back at the tabs.
        for (size_t k = 1; k <= n; k++) {
            moveFocus(1);
            EXPECT_EQ(app.focus, cycle[k % n]) << "game " << g << " forward move " << k;
        }
        for (size_t k = 1; k <= n; k++) {
            moveFocus(-1);
            // Going backward, k = 1 expects cycle[18] = 25, the last control, and k = n expects
            // cycle[0]; the loop starts where the forward round ended.
            EXPECT_EQ(app.focus, cycle[(n - k) % n]) << "game " << g << " backward move " << k;
        }
    }
    // Moving the focus never saves the launcher file, across every game and every move above.
    EXPECT_FALSE(launcherWritten());
}

TEST_F(FocusTest, SetGameKeepsTheFocusOnlyWhereTheNewGameHasIt)
{
    struct Case {
        int game, focus, g, toGame, toFocus;
    };
    // Fields: starting game, starting focus, argument to setGame, expected game, expected focus.
    // Arguments wrap over the three games, so 3 becomes 0 and -1 becomes 2. A focus the new game
    // does not show falls back to the tabs.
    static const Case kCases[] = {
        {0, FOCUS_OPTION + OPT_FULL_VIEW, 1, 1, FOCUS_TABS}, // game 1 has no full view
        {0, FOCUS_OPTION + OPT_SMOOTH, 1, 1, FOCUS_OPTION + OPT_SMOOTH},
        {1, FOCUS_OPTION + OPT_KEEP_MUSIC, 2, 2, FOCUS_TABS},
        {1, FOCUS_OPTION + OPT_TALL_ROAD2, 0, 0, FOCUS_TABS},
        {2, FOCUS_DSP, 0, 0, FOCUS_TABS},
        {2, FOCUS_DSP, 3, 0, FOCUS_TABS},                  // 3 wraps to 0
        {0, FOCUS_ROM, -1, 2, FOCUS_ROM},                  // -1 wraps to 2
        {0, FOCUS_START, 2, 2, FOCUS_START},
        {1, FOCUS_LANGUAGE, 0, 0, FOCUS_LANGUAGE},
        {2, FOCUS_OPTION + OPT_TALL_ROAD2, 1, 1, FOCUS_OPTION + OPT_TALL_ROAD2},
        // The game already selected: nothing changes, nothing is written.
        {2, FOCUS_DSP, 2, 2, FOCUS_DSP},
        {0, FOCUS_OPTION + OPT_FULL_VIEW, 3, 0, FOCUS_OPTION + OPT_FULL_VIEW},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "game " << c.game << " focus " << c.focus << " setGame(" << c.g << ")");
        // The file is deleted per case, so an unchanged game can be shown to write nothing, even
        // after an earlier case wrote the file.
        SDL_RemovePath((dir / "launcher.txt").c_str());
        app.game = c.game;
        app.focus = c.focus;
        app.scroll = 55.0f;
        app.hoverOption = 4;
        setGame(c.g);
        EXPECT_EQ(app.game, c.toGame);
        EXPECT_EQ(app.focus, c.toFocus);
        // A real switch resets scroll to 0 and hover to -1; calling setGame with the game already
        // selected (3 wrapping to 0 counts) keeps both as they were.
        bool switched = c.toGame != c.game;
        EXPECT_EQ(app.scroll, switched ? 0.0f : 55.0f);
        EXPECT_EQ(app.hoverOption, switched ? -1 : 4);
        if (switched) {
            // rfind with start position 0 matches only at offset 0, so this checks that the file
            // begins with the new game's line.
            EXPECT_EQ(launcherFile().rfind("game " + std::to_string(c.toGame) + "\n", 0), 0u) << launcherFile();
        } else {
            EXPECT_FALSE(launcherWritten());
        }
    }
}

// Left, right, activation and its backward variant on every control.
TEST_F(FocusTest, ActionsOnEveryControl)
{
    // ENTER stands for activate(1) and BACK for activate(-1); the cases show that on the tabs they
    // step to the next and previous game.
    enum { LEFT, RIGHT, ENTER, BACK };
    struct Case {
        const char *what;
        int game, lang, focus, act;
        bool dialog;              // a file dialog is open
        int toGame, toLang, toFocus;
        // Left from 0 gives 2 and right gives 1, so the Filter option steps around three values
        // with wrapping.
        int filter;               // the Filter option afterwards (it starts at 0, "Sharp")
        const char *line;         // a line launcher.txt must hold, or null: not written
    };
    const int filterRow = FOCUS_OPTION + OPT_FILTER;
    static const Case kCases[] = {
        {"previous game wraps",    0, 0, FOCUS_TABS, LEFT,  false, 2, 0, FOCUS_TABS, 0, "game 2\n"},
        {"next game wraps",        2, 0, FOCUS_TABS, RIGHT, false, 0, 0, FOCUS_TABS, 0, "game 0\n"},
        {"enter: next game",       1, 0, FOCUS_TABS, ENTER, false, 2, 0, FOCUS_TABS, 0, "game 2\n"},
        {"back: previous game",    0, 0, FOCUS_TABS, BACK,  false, 2, 0, FOCUS_TABS, 0, "game 2\n"},
        {"ROM right, game 0",      0, 0, FOCUS_ROM, RIGHT,  false, 0, 0, FOCUS_ROM, 0, nullptr},
        {"ROM right, game 1",      1, 0, FOCUS_ROM, RIGHT,  false, 1, 0, FOCUS_ROM, 0, nullptr},
        {"ROM right, game 2",      2, 0, FOCUS_ROM, RIGHT,  false, 2, 0, FOCUS_DSP, 0, nullptr},
        {"ROM left",               2, 0, FOCUS_ROM, LEFT,   false, 2, 0, FOCUS_ROM, 0, nullptr},
        {"firmware left",          2, 0, FOCUS_DSP, LEFT,   false, 2, 0, FOCUS_ROM, 0, nullptr},
        {"firmware right",         2, 0, FOCUS_DSP, RIGHT,  false, 2, 0, FOCUS_DSP, 0, nullptr},
        {"ROM dialog keeps focus", 0, 0, FOCUS_ROM, ENTER,  false, 0, 0, FOCUS_ROM, 0, nullptr},
        {"firmware dialog",        2, 0, FOCUS_DSP, BACK,   false, 2, 0, FOCUS_DSP, 0, nullptr},
        {"ROM, dialog open",       0, 0, FOCUS_ROM, ENTER,  true,  0, 0, FOCUS_ROM, 0, nullptr},
        {"firmware, dialog open",  2, 0, FOCUS_DSP, ENTER,  true,  2, 0, FOCUS_DSP, 0, nullptr},
        {"option left",            0, 0, filterRow, LEFT,   false, 0, 0, filterRow, 2, nullptr},
        {"option right",           0, 0, filterRow, RIGHT,  false, 0, 0, filterRow, 1, nullptr},
        {"option enter",           1, 0, filterRow, ENTER,  false, 1, 0, filterRow, 1, nullptr},
        {"option back",            2, 0, filterRow, BACK,   false, 2, 0, filterRow, 2, nullptr},
        {"START left",             0, 0, FOCUS_START, LEFT, false, 0, 0, FOCUS_START, 0, nullptr},
        {"START right",            0, 0, FOCUS_START, RIGHT,false, 0, 0, FOCUS_START, 0, nullptr},
        {"language left, English", 0, 0, FOCUS_LANGUAGE, LEFT,  false, 0, 0, FOCUS_LANGUAGE, 0, nullptr},
        {"language right",         0, 0, FOCUS_LANGUAGE, RIGHT, false, 0, 1, FOCUS_LANGUAGE, 0, "lang pt\n"},
        {"language right, pt",     0, 1, FOCUS_LANGUAGE, RIGHT, false, 0, 1, FOCUS_LANGUAGE, 0, nullptr},
        {"language left, pt",      1, 1, FOCUS_LANGUAGE, LEFT,  false, 1, 0, FOCUS_LANGUAGE, 0, "lang en\n"},
        {"language enter, pt",     0, 1, FOCUS_LANGUAGE, ENTER, false, 0, 0, FOCUS_LANGUAGE, 0, "lang en\n"},
        {"language enter, en",     0, 0, FOCUS_LANGUAGE, ENTER, false, 0, 1, FOCUS_LANGUAGE, 0, "lang pt\n"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a reset, then points the launcher at this folder again and removes
        // any file an earlier case wrote.
        resetState();
        copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
        SDL_RemovePath((dir / "launcher.txt").c_str());
        app.game = c.game;
        app.lang = c.lang;
        app.focus = c.focus;
        // The dialog flag is set before the action, so the ENTER cases with dialog true show that
        // an open dialog blocks a second one and keeps the focus.
        setDialogOpen(c.dialog);
        switch (c.act) {
        case LEFT: direction(DIR_LEFT); break;
        case RIGHT: direction(DIR_RIGHT); break;
        case ENTER: activate(1); break;
        case BACK: activate(-1); break;
        }
        EXPECT_EQ(app.game, c.toGame);
        EXPECT_EQ(app.lang, c.toLang);
        EXPECT_EQ(app.focus, c.toFocus);
        EXPECT_EQ(app.settings[OPT_FILTER], c.filter);
        // An open dialog stays open; one opened here has failed and closed.
        EXPECT_EQ(dialogIsOpen(), c.dialog);
        // A substring search is used because the file holds more than one line, for example the
        // game line before "lang pt".
        if (c.line) {
            EXPECT_NE(launcherFile().find(c.line), std::string::npos) << launcherFile();
        } else {
            EXPECT_FALSE(launcherWritten()) << launcherFile();
        }
    }
}

// START on a game that cannot start yet: the reason is shown, the focus goes
// to the missing file, and the launcher does not quit.
TEST_F(FocusTest, StartOnAGameNotReady)
{
    struct Case {
        int game;
        bool haveRom;
        const char *status;
        int toFocus;
    };
    static const Case kCases[] = {
        {0, false, "Choose this game's ROM first.", FOCUS_ROM},
        {2, false, "Choose this game's ROM first.", FOCUS_ROM},
        {2, true, "Choose the DSP-4 firmware first.", FOCUS_DSP},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.status);
        app.game = c.game;
        // The flag and the path are set together; when there is no ROM the path is empty, and when
        // the ROM is present it names a file in this folder.
        app.haveRom[c.game] = c.haveRom;
        // Game 2 with its ROM present but no firmware gets the firmware message, so the ROM is
        // checked first.
        copyText(app.romPath[c.game], PATH_CAP, c.haveRom ? (dir / "rom.sfc").c_str() : "");
        app.focus = FOCUS_START;
        activate(1);
        EXPECT_STREQ(statusLine(), c.status);
        EXPECT_FALSE(app.statusGood);
        EXPECT_EQ(app.focus, c.toFocus);
        // Events are pumped before peeking; a count of 0 means no quit event was queued, so the
        // launcher keeps running.
        SDL_PumpEvents();
        EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_EVENT_QUIT, SDL_EVENT_QUIT), 0);
    }
    // A refused start writes neither the settings file nor the launcher file.
    EXPECT_FALSE(fileExists(dir / "settings.txt"));
    EXPECT_FALSE(launcherWritten());
}

TEST_F(FocusTest, LanguageChangeWithdrawsTheStatusMessage)
{
    setStatusText("Imported.");
    // Choosing the language already set is a no-op: the status text stays, langChosen stays false
    // and nothing is written.
    chooseLanguage(0); // already English: nothing happens
    EXPECT_STREQ(statusLine(), "Imported.");
    EXPECT_FALSE(app.langChosen);
    EXPECT_FALSE(launcherWritten());

    chooseLanguage(1);
    EXPECT_EQ(app.lang, 1);
    EXPECT_TRUE(app.langChosen);
    EXPECT_STREQ(statusLine(), "");
    // The saved file holds the game line first and then the language; game 0 comes from the state
    // reset in SetUp.
    EXPECT_EQ(launcherFile(), "game 0\nlang pt\n");
}
