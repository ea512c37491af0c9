// launcher.txt: paths stored relative to the program folder, reading (line
// ends, validation, which line wins), writing, the round trip through the
// file, and the start-up choice of game and focus that follows the read.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/focus.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "gamefiles/startup.h"
#include "store/launcherfile.h"
#include "testutil.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class LauncherFile : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
    void TearDown() override { resetState(); }
};

std::vector<std::string> adopted;
std::vector<int> adoptedSlots;
void recordPath(const char *path, int slot)
{
    adopted.push_back(path);
    adoptedSlots.push_back(slot);
}
void adoptAny(const char *path, int) { adoptFile(path); }

// Runs the parser over `text` (exactly its bytes, no NUL after them) and
// returns the paths it handed on.
std::vector<std::string> parse(const std::string &text, const char *base)
{
    adopted.clear();
    adoptedSlots.clear();
    std::vector<char> bytes(text.begin(), text.end());
    parseLauncher(bytes.data(), bytes.size(), base, recordPath);
    return adopted;
}

} // namespace

TEST(PortablePath, RelativeOnlyInsideTheProgramFolder)
{
    struct Case {
        const char *base;
        const char *path;
        const char *stored;
    };
    static const Case kCases[] = {
        {"C:\\Games\\Z\\", "c:/games/z/roms/a.sfc", "roms/a.sfc"},     // letter case and separators
        {"C:\\Games\\Z\\", "C:\\GAMES\\z\\A.SFC", "A.SFC"},            // the rest keeps its case
        {"C:\\Games\\Z\\", "C:\\Games\\Z2\\a.sfc", "C:\\Games\\Z2\\a.sfc"}, // sibling folder
        {"C:\\Games\\Z\\", "C:\\Games\\Z\\", "C:\\Games\\Z\\"},        // the folder itself
        {"C:\\Games\\Z\\", "C:\\Games\\Z/", "C:\\Games\\Z/"},          // same length, other separator
        {"C:\\Games\\Z\\", "D:\\Games\\Z\\a.sfc", "D:\\Games\\Z\\a.sfc"},
        {"C:\\Games\\Z\\", "C:\\", "C:\\"},                            // shorter than the folder
        {"/opt/zarvel/", "/opt/zarvel/roms/nova.sfc", "roms/nova.sfc"},
        {"/opt/zarvel/", "/opt/Zarvel/x.sfc", "x.sfc"},
        {"/opt/zarvel/", "/opt/zarvel-old/x.sfc", "/opt/zarvel-old/x.sfc"},
        // A rest that would read back as absolute stays whole.
        {"/opt/zarvel/", "/opt/zarvel//etc/x.sfc", "/opt/zarvel//etc/x.sfc"},
        {"C:\\Games\\Z\\", "C:\\Games\\Z\\\\roms\\a.sfc", "C:\\Games\\Z\\\\roms\\a.sfc"},
        {"C:\\Games\\Z\\", "C:\\Games\\Z\\d:x.sfc", "C:\\Games\\Z\\d:x.sfc"},
        {"", "/opt/zarvel/x.sfc", "/opt/zarvel/x.sfc"},                  // no program folder
        {nullptr, "/opt/zarvel/x.sfc", "/opt/zarvel/x.sfc"},
    };
    for (const Case &c : kCases) {
        const char *got = portablePathIn(c.base, c.path);
        EXPECT_STREQ(got, c.stored) << c.base << " + " << c.path;
        // A pointer into the caller's text, never a copy.
        EXPECT_GE(got, c.path);
        EXPECT_LE(got, c.path + SDL_strlen(c.path));
    }
}

TEST_F(LauncherFile, ReadsLinesOfEveryEndingAlike)
{
    static const char *const kTexts[] = {
        "game 2\nlang pt\nrom roms/a.sfc\ndsp4 /abs/d.bin\n",
        "game 2\r\nlang pt\r\nrom roms/a.sfc\r\ndsp4 /abs/d.bin\r\n",
        "\n\ngame 2\n\n\r\nlang pt\r\r\nrom roms/a.sfc\n\n\ndsp4 /abs/d.bin\n\n",
        "game 2\nlang pt\nrom roms/a.sfc\ndsp4 /abs/d.bin",
        "game 2\r\nlang pt\r\nrom roms/a.sfc\r\ndsp4 /abs/d.bin",
    };
    for (const char *text : kTexts) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        resetState();
        std::vector<std::string> paths = parse(text, "C:\\Games\\Z\\");
        EXPECT_EQ(app.game, 2);
        EXPECT_EQ(app.lang, 1);
        EXPECT_TRUE(app.langChosen);
        ASSERT_EQ(paths.size(), 2u);
        EXPECT_EQ(paths[0], "C:\\Games\\Z\\roms/a.sfc");
        EXPECT_EQ(paths[1], "/abs/d.bin");
    }
}

// Each text is read with game 1 selected and no language chosen before.
TEST_F(LauncherFile, ValidatesGameAndLanguage)
{
    struct Case {
        const char *text;
        int game;
        int lang; // -1: no language chosen
    };
    static const Case kCases[] = {
        {"game 0", 0, -1},
        {"game 2", 2, -1},
        {"game 5", 1, -1},
        {"game -1", 1, -1},
        {"game x", 0, -1},       // not a number: read as 0, which is valid
        {"game 2\ngame 0", 0, -1},
        {"game 2\ngame 3", 2, -1}, // a later invalid line leaves the earlier one
        {"Game 2", 1, -1},       // keys are case-sensitive
        {"game", 1, -1},
        {"game ", 1, -1},
        {"lang en", 1, 0},
        {"lang pt", 1, 1},
        {"lang pt\nlang en", 1, 0},
        {"lang EN", 1, -1},
        {"lang pt ", 1, -1},
        {"lang ", 1, -1},
        {"lang", 1, -1},
        {"lang pt\nlang fr", 1, 1},
        {"colour red\ngame2 1", 1, -1},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        resetState();
        app.game = 1;
        EXPECT_TRUE(parse(c.text, "/base/").empty());
        EXPECT_EQ(app.game, c.game);
        EXPECT_EQ(app.langChosen, c.lang >= 0);
        EXPECT_EQ(app.lang, c.lang >= 0 ? c.lang : 0);
    }
}

TEST_F(LauncherFile, PathLinesMadeAbsolute)
{
    struct Case {
        const char *text;
        const char *base;
        const char *path;
    };
    static const Case kCases[] = {
        {"rom roms/my game (USA).sfc", "/opt/z/", "/opt/z/roms/my game (USA).sfc"}, // blanks belong to the path
        {"rom2 /abs/b.sfc", "/opt/z/", "/abs/b.sfc"},
        {"rom3 \\\\server\\c.sfc", "/opt/z/", "\\\\server\\c.sfc"},
        {"dsp4 D:\\d.bin", "/opt/z/", "D:\\d.bin"},
        {"dsp4 d.bin", nullptr, "d.bin"}, // no program folder: as written
        {"rom  lead.sfc", "/opt/z/", "/opt/z/ lead.sfc"},
    };
    for (const Case &c : kCases) {
        std::vector<std::string> paths = parse(c.text, c.base);
        ASSERT_EQ(paths.size(), 1u) << c.text;
        EXPECT_EQ(paths[0], c.path) << c.text;
    }
    EXPECT_TRUE(parse("rom\nrom \nROM a.sfc\nrom4 a.sfc\ndsp a.bin", "/opt/z/").empty());
    // The parser stops at the given length and at a NUL.
    EXPECT_EQ(parse(std::string("rom a.sfc\0rom b.sfc", 19), "/b/"), std::vector<std::string>{"/b/a.sfc"});
    adopted.clear();
    parseLauncher("rom a.sfc\nrom b.sfc", 9, "/b/", recordPath);
    EXPECT_EQ(adopted, std::vector<std::string>{"/b/a.sfc"});
    // Each path comes with the slot its key names.
    parse("dsp4 d\nrom3 c\nrom a\nrom2 b", "/b/");
    EXPECT_EQ(adoptedSlots, (std::vector<int>{SLOT_DSP, 2, 0, 1}));
}

// Every stored file is identified again and goes where its contents say,
// whatever key it was stored under; of two files for one slot the first wins.
TEST_F(LauncherFile, StoredFilesGoWhereTheirContentsSay)
{
    TempDir dir;
    ASSERT_TRUE(writeFixture((dir / "first.sfc").c_str(), FIXTURE_ROM0, true));
    ASSERT_TRUE(writeFixture((dir / "second.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture((dir / "nova.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture((dir / "dsp4.bin").c_str(), FIXTURE_DSP4));
    ASSERT_TRUE(writeNoise((dir / "other.bin").c_str(), 8192, 3));
    std::string text = "dsp4 other.bin\n"
                       "rom first.sfc\n"
                       "rom second.sfc\n"
                       "dsp4 nova.sfc\n"
                       "rom2 dsp4.bin\n"
                       "rom3 missing.sfc\n";
    parseLauncher(text.data(), text.size(), dir.path().c_str(), adoptAny);
    EXPECT_EQ(std::string(app.romPath[0]), dir / "first.sfc");
    EXPECT_FALSE(app.haveRom[1]);
    EXPECT_EQ(std::string(app.romPath[2]), dir / "nova.sfc");
    EXPECT_TRUE(app.haveDsp);
    EXPECT_EQ(std::string(app.dspPath), dir / "dsp4.bin");
}

TEST_F(LauncherFile, WritesTheChosenThingsInOrder)
{
    char out[LAUNCHER_TEXT_CAP];
    app.game = 1;
    formatLauncher(out, sizeof out, "/opt/z/");
    EXPECT_STREQ(out, "game 1\n");

    app.lang = app.savedLang = 1; // chosen by the player
    app.langChosen = true;
    app.haveDsp = true;
    copyText(app.dspPath, PATH_CAP, "/opt/z/roms/dsp4.bin");
    app.haveRom[2] = true;
    copyText(app.romPath[2], PATH_CAP, "/elsewhere/nova.sfc");
    app.haveRom[0] = true;
    copyText(app.romPath[0], PATH_CAP, "/OPT/Z/zero.sfc");
    copyText(app.romPath[1], PATH_CAP, "/opt/z/not-verified.sfc"); // no flag: not written
    size_t n = formatLauncher(out, sizeof out, "/opt/z/");
    EXPECT_STREQ(out, "game 1\nlang pt\nrom zero.sfc\nrom3 /elsewhere/nova.sfc\ndsp4 roms/dsp4.bin\n");
    EXPECT_EQ(n, SDL_strlen(out));

    // Four paths of the longest storable length fit whole.
    std::string longPath(PATH_CAP - 1, 'p');
    for (int g = 0; g < GAME_COUNT; g++) {
        copyText(app.romPath[g], PATH_CAP, longPath.c_str());
        app.haveRom[g] = true;
    }
    copyText(app.dspPath, PATH_CAP, longPath.c_str());
    n = formatLauncher(out, sizeof out, nullptr);
    std::string whole = "game 1\nlang pt\nrom " + longPath + "\nrom2 " + longPath + "\nrom3 " + longPath + "\ndsp4 " +
                        longPath + "\n";
    EXPECT_EQ(std::string(out), whole);
    EXPECT_EQ(n, whole.size());
}

TEST_F(LauncherFile, SavedFileReadsBackTheSame)
{
    TempDir dir;
    ASSERT_TRUE(writeFixture((dir / "one.sfc").c_str(), FIXTURE_ROM1));
    ASSERT_TRUE(writeFixture((dir / "dsp4.bin").c_str(), FIXTURE_DSP4));
    copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
    app.game = 2;
    app.lang = 0;
    app.langChosen = true;
    importFile((dir / "one.sfc").c_str()); // selects game 1 and saves
    importFile((dir / "dsp4.bin").c_str()); // selects game 2 and saves
    std::string saved = readText(dir / "launcher.txt");
    EXPECT_EQ(saved, "game 2\nlang en\nrom2 " + (dir / "one.sfc") + "\ndsp4 " + (dir / "dsp4.bin") + "\n");

    resetState();
    copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
    loadLauncherFrom(app.launcherPath);
    EXPECT_EQ(app.game, 2);
    EXPECT_TRUE(app.langChosen);
    EXPECT_EQ(std::string(app.romPath[1]), dir / "one.sfc");
    EXPECT_EQ(std::string(app.dspPath), dir / "dsp4.bin");
    EXPECT_FALSE(app.haveRom[0] || app.haveRom[2]);

    // No data folder: nothing read or written, and the game starts at 0.
    resetState();
    app.game = 2;
    loadLauncherFrom(app.launcherPath);
    EXPECT_EQ(app.game, 0);
    EXPECT_FALSE(app.haveRom[1]);
    saveLauncher();
    EXPECT_EQ(readText(dir / "launcher.txt"), saved);
}

// Start-up: the remembered game stays when it has its ROM, else the first
// ready game is chosen; the focus goes to what the game still needs.
TEST_F(LauncherFile, StartUpChoiceOfGameAndFocus)
{
    TempDir dir;
    ASSERT_TRUE(writeFixture((dir / "zero.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture((dir / "one.sfc").c_str(), FIXTURE_ROM1));
    ASSERT_TRUE(writeFixture((dir / "nova.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture((dir / "dsp4.bin").c_str(), FIXTURE_DSP4));
    struct Case {
        const char *what;
        const char *text; // paths relative to the test folder
        int game;
        int focus;
    };
    static const Case kCases[] = {
        {"no file", nullptr, 0, FOCUS_ROM},
        {"empty file", "", 0, FOCUS_ROM},
        {"game 2 without firmware", "game 2\nrom3 nova.sfc\n", 2, FOCUS_DSP},
        {"game 1 missing, game 2 ready", "game 1\nrom3 nova.sfc\ndsp4 dsp4.bin\n", 2, FOCUS_START},
        {"game 0 missing, game 2 not ready", "game 0\nrom3 nova.sfc\n", 0, FOCUS_ROM},
        {"game 2 missing, games 0 and 1 ready", "game 2\nrom2 one.sfc\nrom zero.sfc\n", 0, FOCUS_START},
        {"game 2 missing, game 1 ready", "game 2\nrom2 one.sfc\n", 1, FOCUS_START},
        {"game 1 ready", "game 1\nrom2 one.sfc\nrom zero.sfc\n", 1, FOCUS_START},
        {"game 2 ready", "game 2\nrom3 nova.sfc\ndsp4 dsp4.bin\nrom zero.sfc\n", 2, FOCUS_START},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        resetState();
        std::string file = dir / "launcher.txt";
        SDL_RemovePath(file.c_str());
        if (c.text) {
            // Paths are written absolute here; the test folder is not the program folder.
            std::string text;
            for (const char *p = c.text; *p;) {
                const char *end = SDL_strchr(p, '\n');
                std::string line(p, end - p);
                size_t blank = line.find(' ');
                if (line.rfind("rom", 0) == 0 || line.rfind("dsp4", 0) == 0)
                    line = line.substr(0, blank + 1) + (dir / line.substr(blank + 1));
                text += line + "\n";
                p = end + 1;
            }
            ASSERT_TRUE(writeFile(file, text));
        }
        copyText(app.launcherPath, sizeof app.launcherPath, file.c_str());
        loadLauncherFrom(app.launcherPath);
        selectInitialGame();
        focusNextStep();
        EXPECT_EQ(app.game, c.game);
        EXPECT_EQ(app.focus, c.focus);
    }
}

// identify_test.cpp: counts the opens of the files in a folder during action.
bool countOpens(const std::string &folder, const std::function<void()> &action, std::map<std::string, int> *opens);

// Start-up never turns into a wait, whatever launcher.txt holds: a path is
// identified once however often it is repeated, a file of a size no game file
// has is opened once (one that cannot be opened is unreadable) and never
// read, nothing is identified once every slot is filled, and
// only the first 64 KiB of the file are read.
TEST_F(LauncherFile, RepetitionAndSizeAreCheap)
{
    TempDir dir;
    ASSERT_TRUE(writeNoise((dir / "noise.sfc").c_str(), 524288, 3)); // ROM-sized, matches nothing
    ASSERT_TRUE(writeSparse(dir / "huge.sfc", 16u << 20));
    for (int k = 0; k < FIXTURE_COUNT; k++) ASSERT_TRUE(writeFixture((dir / kFixtures[k].name).c_str(), (FixtureKind)k));
    auto lines = [&](const std::string &name, int count) {
        std::string text;
        for (int i = 0; i < count; i++) text += "rom " + (dir / name) + "\n";
        return text;
    };
    std::string allFour;
    for (int k = 0; k < FIXTURE_COUNT; k++) allFour += "rom " + (dir / kFixtures[k].name) + "\n";
    std::string padding;
    while (padding.size() < 70000) padding += "# " + std::string(97, '-') + "\n";
    struct Case {
        const char *name;
        std::string text;
        const char *watched; // the file whose opens are counted
        int maxOpens;
        int game;
        int slots; // slots filled afterwards
    };
    const Case cases[] = {
        {"one file repeated 1000 times", lines("noise.sfc", 1000), "noise.sfc", 1, 0, 0},
        {"a 16 MiB file repeated 1000 times", lines("huge.sfc", 1000), "huge.sfc", 1, 0, 0},
        {"lines after every slot is filled", allFour + lines("noise.sfc", 50), "noise.sfc", 0, 0, 4},
        {"the same ROM twice", lines(kFixtures[FIXTURE_ROM1].name, 2), kFixtures[FIXTURE_ROM1].name, 1, 0, 1},
        {"lines past the first 64 KiB", "game 1\n" + padding + "game 2\n" + lines("rom0.sfc", 1), "rom0.sfc", 0, 1,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        ASSERT_TRUE(writeFile(dir / "launcher.txt", c.text));
        copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
        std::map<std::string, int> opens;
        bool counted = countOpens(dir.path(), [] { loadLauncherFrom(app.launcherPath); }, &opens);
        if (counted) {
            EXPECT_LE(opens[c.watched], c.maxOpens);
        }
        EXPECT_EQ(app.game, c.game);
        EXPECT_EQ(app.haveRom[0] + app.haveRom[1] + app.haveRom[2] + app.haveDsp, c.slots);
    }
}

// A remembered file on a card that is not plugged in: it is kept through
// runs and a game switch, its game, not ready, gives way at start-up to a
// ready one (and stays selected when none is), and the file comes back by
// itself when the window regains focus. A file back as
// something else is dropped; a file the player chooses replaces it.
TEST_F(LauncherFile, MissingRememberedFileIsKeptUntilItReturns)
{
    TempDir dir;
    ASSERT_TRUE(writeFixture((dir / "rom1.sfc").c_str(), FIXTURE_ROM1));
    ASSERT_TRUE(writeFixture((dir / "rom0.sfc").c_str(), FIXTURE_ROM0));
    const std::string card = dir / "card", cardFile = card + "/Zarvel 2.sfc", launcher = dir / "launcher.txt";
    const std::string remembered = "game 1\nrom " + (dir / "rom0.sfc") + "\nrom2 " + cardFile + "\n";
    auto run = [&] {
        resetState();
        copyText(app.launcherPath, sizeof app.launcherPath, launcher.c_str());
        loadLauncherFrom(app.launcherPath);
        selectInitialGame();
    };
    ASSERT_TRUE(writeFile(launcher, remembered));
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass);
        run();
        EXPECT_EQ(app.game, 0) << "Zarvel is ready";
        EXPECT_FALSE(app.haveRom[1]);
        EXPECT_EQ(std::string(app.missingPath[1]), cardFile);
        app.game = 1; // as remembered: the selection is saved only when the player makes it
        saveLauncher();
        EXPECT_EQ(readText(launcher), remembered);
    }
    setGame(0);
    setGame(1);
    recheckMissingFiles(); // still not there
    EXPECT_EQ(readText(launcher), remembered);

    // The card is back.
    ASSERT_TRUE(SDL_CreateDirectory(card.c_str()));
    ASSERT_TRUE(writeFixture(cardFile.c_str(), FIXTURE_ROM1));
    recheckMissingFiles();
    EXPECT_TRUE(app.haveRom[1]);
    EXPECT_EQ(std::string(app.romPath[1]), cardFile);
    EXPECT_EQ(app.missingPath[1][0], '\0');
    EXPECT_EQ(readText(launcher), remembered);

    // Back as something else: dropped from launcher.txt.
    ASSERT_TRUE(SDL_RemovePath(cardFile.c_str()));
    run();
    ASSERT_TRUE(writeNoise(cardFile.c_str(), 1048576, 7));
    recheckMissingFiles();
    EXPECT_FALSE(app.haveRom[1]);
    EXPECT_EQ(app.missingPath[1][0], '\0');
    // Zarvel, ready, was selected at start-up; the save records it.
    EXPECT_EQ(readText(launcher), "game 0\nrom " + (dir / "rom0.sfc") + "\n");

    // Missing, then the player chooses another file for the slot.
    ASSERT_TRUE(SDL_RemovePath(cardFile.c_str()));
    ASSERT_TRUE(writeFile(launcher, remembered));
    run();
    importFile((dir / "rom1.sfc").c_str());
    EXPECT_EQ(app.missingPath[1][0], '\0');
    EXPECT_EQ(readText(launcher), "game 1\nrom " + (dir / "rom0.sfc") + "\nrom2 " + (dir / "rom1.sfc") + "\n");
}
