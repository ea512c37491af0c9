// The data folder: the write probe, the choice between the program folder and
// the per-user folder, and the one-time migration out of the old per-user
// folder. Root ignores permission bits, so folders that cannot take a file are
// made another way: a path under /proc, or a folder where the probe file
// would go.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "store/datafolder.h"
#include "testutil.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>; // name, contents
using Names = std::vector<std::string>;

// Sets a variable in the environment SDL reads, and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value) : name_(name)
    {
        const char *old = SDL_getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        set(value);
    }
    ~ScopedEnv()
    {
        if (had_) set(old_.c_str());
        else set(nullptr);
    }

private:
    void set(const char *value)
    {
        if (value) SDL_SetEnvironmentVariable(SDL_GetEnvironment(), name_.c_str(), value, true);
        else SDL_UnsetEnvironmentVariable(SDL_GetEnvironment(), name_.c_str());
    }
    std::string name_, old_;
    bool had_ = false;
};

// Each test decides afresh, and leaves no decision behind for other tests.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override { zv_data_path_reset(); }
    void TearDown() override { zv_data_path_reset(); }

    std::string pathFor(const char *name)
    {
        char out[COMPOSED_PATH_CAP];
        zv_data_path(out, name);
        return out;
    }
};

bool isFolder(const std::string &path)
{
    SDL_PathInfo info;
    return SDL_GetPathInfo(path.c_str(), &info) && info.type == SDL_PATHTYPE_DIRECTORY;
}

void writeFiles(const std::string &folder, const Files &files)
{
    for (const auto &f : files) ASSERT_TRUE(writeFile(folder + f.first, f.second)) << folder + f.first;
}

} // namespace

// [SECTION] WRITE PROBE

TEST_F(DataFolder, WriteProbe)
{
    enum Setup { PLAIN, MISSING, UNDER_PROC, PROBE_IS_FOLDER, PROBE_IS_LINK, PROBE_IS_FIFO, LEFTOVER_PROBE };
    struct Case {
        const char *name;
        Setup setup;
        bool writable;
        Names after; // the folder's entries afterwards
    };
    const Case cases[] = {
        {"writable folder, probe removed", PLAIN, true, {"keep.txt"}},
        {"missing folder", MISSING, false, {}},
        {"folder that cannot exist", UNDER_PROC, false, {}},
        // The probe cannot be created: nothing is removed either.
        {"probe name taken by a folder", PROBE_IS_FOLDER, false, {".zv-write-test", "keep.txt"}},
        // Nothing planted at the probe's name is written through, waited on
        // or removed.
        {"probe name taken by a link to a device", PROBE_IS_LINK, false, {".zv-write-test", "keep.txt"}},
        {"probe name taken by a FIFO", PROBE_IS_FIFO, false, {".zv-write-test", "keep.txt"}},
        // A plain file there is a probe a crash left behind.
        {"leftover probe file", LEFTOVER_PROBE, true, {"keep.txt"}},
    };
    for (const Case &c : cases) {
        // Windows has neither FIFOs nor devices to link to.
        if ((c.setup == PROBE_IS_LINK && !kHaveDeviceLinks) || (c.setup == PROBE_IS_FIFO && !kHaveFifos)) continue;
        TempDir root;
        std::string folder = root.path();
        ASSERT_TRUE(writeFile(folder + "keep.txt", "x"));
        std::string probe = folder + ".zv-write-test";
        switch (c.setup) {
        case PLAIN: break;
        case MISSING: folder = root / "missing/"; break;
        case UNDER_PROC: folder = "/proc/zv-no-such-folder/"; break;
        case PROBE_IS_FOLDER: ASSERT_TRUE(SDL_CreateDirectory(probe.c_str())); break;
        case PROBE_IS_LINK: ASSERT_TRUE(linkToDevice("/dev/full", probe)); break;
        case PROBE_IS_FIFO: ASSERT_TRUE(makeFifo(probe)); break;
        case LEFTOVER_PROBE: ASSERT_TRUE(writeFile(probe, "x")); break;
        }
        // In a child with a time limit: a probe that waited on the FIFO
        // would otherwise hang the suite.
        ChildLimits limits;
        limits.timeoutMs = 5000;
        int writable = runInChild([&] { return zv_dir_writable(folder.c_str()) ? 1 : 0; }, limits);
        if (writable == CHILD_UNSUPPORTED) writable = zv_dir_writable(folder.c_str()); // no FIFO there to wait on
        EXPECT_EQ(writable, c.writable ? 1 : 0) << c.name;
        if (c.setup != UNDER_PROC) {
            EXPECT_EQ(listFolder(folder), c.after) << c.name;
        }
    }
}

// [SECTION] DECISION

TEST_F(DataFolder, WritableProgramFolderIsUsed)
{
    TempDir program;
    ScopedEnv appData("APPDATA", nullptr);
    zv_decide_data_folder(program.path().c_str());
    EXPECT_EQ(pathFor("settings.txt"), program / "settings.txt");
    EXPECT_EQ(pathFor("launcher.txt"), program / "launcher.txt");
    EXPECT_TRUE(listFolder(program.path()).empty()) << "the probe does not remain";
}

// The real first call asks SDL for the program folder: here the test
// executable's folder.
TEST_F(DataFolder, FirstCallDecidesFromTheProgramFolder)
{
    ScopedEnv appData("APPDATA", "");
    const char *base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(pathFor("settings.txt"), std::string(base) + "settings.txt");
    EXPECT_FALSE(fileExists(std::string(base) + ".zv-write-test"));
}

// A program folder that cannot take a file (read-only media, a protected
// install folder) gives way to the per-user folder, which SDL creates; files
// in the old per-user folder are then left alone.
TEST_F(DataFolder, UnusableProgramFolderFallsBackToThePerUserFolder)
{
    enum Setup { UNKNOWN, UNDER_PROC, PROBE_BLOCKED };
    const Setup setups[] = {UNKNOWN, UNDER_PROC, PROBE_BLOCKED};
    for (Setup setup : setups) {
        zv_data_path_reset();
        TempDir root, program;
        ScopedEnv data("XDG_DATA_HOME", (root / "data").c_str());
        ScopedEnv appData("APPDATA", (root / "appdata").c_str());
        std::string old = root / "appdata/zarvel-pc/Zarvel/";
        ASSERT_TRUE(SDL_CreateDirectory(old.c_str()));
        ASSERT_TRUE(writeFile(old + "settings.txt", "vsync 0\n"));
        std::string folder = program.path();
        if (setup == UNDER_PROC) folder = "/proc/zv-no-such-folder/";
        if (setup == PROBE_BLOCKED) {
            ASSERT_TRUE(SDL_CreateDirectory((folder + ".zv-write-test").c_str()));
        }

        zv_decide_data_folder(setup == UNKNOWN ? nullptr : folder.c_str());
        std::string perUser = perUserFolder(root / "data");
        EXPECT_EQ(pathFor("settings.txt"), perUser + "settings.txt") << "setup " << setup;
        EXPECT_TRUE(isFolder(perUser)) << "setup " << setup;
        EXPECT_TRUE(listFolder(perUser).empty()) << "setup " << setup;
        EXPECT_EQ(readFile(old + "settings.txt"), "vsync 0\n") << "setup " << setup;
    }
}

#ifndef _WIN32 // Windows refuses ordinary paths over 260 characters: folders this deep cannot be made there
// A program folder whose path does not fit the data folder's 2048 bytes is
// not usable, as if it could not be written: cut short, its path would name
// an ancestor folder and a file name glued to a part of the folder's name.
TEST_F(DataFolder, ProgramFolderTooLongToHoldIsNotUsed)
{
    struct Case {
        size_t length; // of the program folder's path, with its separator
        bool used;
    };
    const Case cases[] = {{2047, true}, {2048, false}, {3000, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        zv_data_path_reset();
        TempDir root;
        ScopedEnv data("XDG_DATA_HOME", (root / "data").c_str());
        ScopedEnv appData("APPDATA", nullptr);
        std::string program = makeFolderOfLength(root.path(), c.length);
        ASSERT_EQ(program.size(), c.length);
        std::string parent = program.substr(0, program.rfind('/', program.size() - 2) + 1);

        zv_decide_data_folder(program.c_str());
        std::string settings = pathFor("settings.txt");
        std::string expected = c.used ? program + "settings.txt" : root / "data/zarvel-pc/Zarvel/settings.txt";
        EXPECT_EQ(settings, expected);
        EXPECT_EQ(listFolder(parent).size(), 1u) << "nothing beside the program folder";
        EXPECT_TRUE(listFolder(program).empty());
    }
}
#endif

TEST_F(DataFolder, NoFolderAtAllGivesEmptyPaths)
{
    if (!kPerUserFolderFollowsEnv) GTEST_SKIP() << "Windows' per-user folder cannot be made unusable from a test";
    ScopedEnv data("XDG_DATA_HOME", "/proc/zv-no-such-folder");
    zv_decide_data_folder("/proc/zv-no-such-folder/");
    EXPECT_EQ(pathFor("settings.txt"), "");
    EXPECT_EQ(pathFor("launcher.txt"), "");
}

// A path that does not fit is given as none at all: cut, it would name
// another file.
TEST_F(DataFolder, ComposedPathThatDoesNotFitIsRefused)
{
    TempDir program;
    ScopedEnv appData("APPDATA", nullptr);
    zv_decide_data_folder(program.path().c_str());
    std::string name(3000, 'n');
    char out[COMPOSED_PATH_CAP + 16];
    memset(out, '#', sizeof out);
    zv_data_path(out, name.c_str());
    EXPECT_STREQ(out, "");
    EXPECT_EQ(out[COMPOSED_PATH_CAP], '#');
}

// [SECTION] MIGRATION

// The old per-user folder is APPDATA/zarvel-pc/Zarvel/; the program folder is
// writable, so files move from there into it, and emptied folders go.
TEST_F(DataFolder, Migration)
{
    struct Case {
        const char *name;
        Files old;               // in the old folder before
        Files program;           // in the program folder before
        Files links;             // program folder entries that are links: name, target
        Names oldAfter;          // left in the old folder
        Names programAfter;      // in the program folder afterwards
        bool foldersRemoved;     // the old folder and "zarvel-pc" are gone
        const char *inTheWay;    // a program folder entry that is a folder
    };
    const Files allSeven = {{"settings.txt", "vsync 0\n"}, {"launcher.txt", "game 2\n"}, {"progress.txt", "p"},
                            {"password2.txt", "pw"},       {"ghosts.bin", std::string("g\0\1", 3)},
                            {"ghosts2.bin", "gg"},         {"ghosts3.bin", "ggg"}};
    const Case cases[] = {
        {"one file", {{"ghosts2.bin", std::string("\0\1\2ghost", 8)}}, {}, {}, {}, {"ghosts2.bin"}, true, nullptr},
        {"all seven", allSeven, {}, {}, {},
         {"ghosts.bin", "ghosts2.bin", "ghosts3.bin", "launcher.txt", "password2.txt", "progress.txt", "settings.txt"},
         true, nullptr},
        {"empty file moves too", {{"progress.txt", ""}}, {}, {}, {}, {"progress.txt"}, true, nullptr},
        {"existing file never overwritten", {{"settings.txt", "old"}, {"ghosts.bin", "g"}},
         {{"settings.txt", "new"}}, {}, {"settings.txt"}, {"ghosts.bin", "settings.txt"}, false, nullptr},
        {"unknown file keeps the old folder", {{"launcher.txt", "game 1\n"}, {"notes.txt", "mine"}}, {}, {},
         {"notes.txt"}, {"launcher.txt"}, false, nullptr},
        // /dev/null swallows the bytes: the copy reports success but has the
        // wrong size, like a copy cut short. It must not stay behind.
        {"copy with the wrong size removed", {{"password2.txt", "pw"}, {"ghosts.bin", "g"}}, {},
         {{"password2.txt", "/dev/null"}}, {"password2.txt"}, {"ghosts.bin"}, false, nullptr},
        // /dev/full fails the write part-way, as a full disk does.
        {"failed copy removed", {{"progress.txt", "p"}}, {}, {{"progress.txt", "/dev/full"}}, {"progress.txt"}, {},
         false, nullptr},
        // A folder of that name is in the way: the copy fails, the folder stays.
        {"folder in the way", {{"ghosts3.bin", "ggg"}}, {}, {}, {"ghosts3.bin"}, {"ghosts3.bin"}, false,
         "ghosts3.bin"},
    };
    ScopedEnv data("XDG_DATA_HOME", "/proc/zv-no-such-folder");
    for (const Case &c : cases) {
        if (!c.links.empty() && !kHaveDeviceLinks) continue; // the device links are POSIX only
        zv_data_path_reset();
        TempDir root, program;
        ScopedEnv appData("APPDATA", (root / "appdata").c_str());
        std::string parent = root / "appdata/zarvel-pc/";
        std::string old = parent + "Zarvel/";
        ASSERT_TRUE(SDL_CreateDirectory(old.c_str()));
        writeFiles(old, c.old);
        writeFiles(program.path(), c.program);
        for (const auto &l : c.links) ASSERT_TRUE(linkToDevice(l.second.c_str(), program / l.first));
        if (c.inTheWay) {
            ASSERT_TRUE(SDL_CreateDirectory((program / c.inTheWay).c_str()));
        }

        zv_decide_data_folder(program.path().c_str());
        EXPECT_EQ(pathFor("settings.txt"), program / "settings.txt") << c.name;

        EXPECT_EQ(listFolder(program.path()), c.programAfter) << c.name;
        for (const auto &f : c.old) {
            bool left = std::count(c.oldAfter.begin(), c.oldAfter.end(), f.first) > 0;
            if (left) EXPECT_EQ(readFile(old + f.first), f.second) << c.name << ": " << f.first;
            else EXPECT_EQ(readFile(program / f.first), f.second) << c.name << ": " << f.first;
        }
        for (const auto &f : c.program) EXPECT_EQ(readFile(program / f.first), f.second) << c.name;
        if (c.foldersRemoved) {
            EXPECT_FALSE(fileExists(parent)) << c.name;
            EXPECT_TRUE(isFolder(root / "appdata")) << c.name;
        } else {
            EXPECT_EQ(listFolder(old), c.oldAfter) << c.name;
            EXPECT_TRUE(isFolder(parent)) << c.name;
        }
    }
}

TEST_F(DataFolder, NoMigrationWithoutAnOldFolder)
{
    struct Case {
        const char *name;
        const char *appData; // relative to the test's folder; null: unset
        bool programIsOld;
    };
    const Case cases[] = {
        {"APPDATA unset", nullptr, false},
        {"APPDATA empty", "", false},
        {"APPDATA names a missing folder", "elsewhere", false},
        {"the program lives in the old folder", "appdata", true},
    };
    for (const Case &c : cases) {
        zv_data_path_reset();
        TempDir root;
        std::string old = root / "appdata/zarvel-pc/Zarvel/";
        ASSERT_TRUE(SDL_CreateDirectory(old.c_str()));
        ASSERT_TRUE(writeFile(old + "settings.txt", "vsync 0\n"));
        std::string appData = c.appData && *c.appData ? root / c.appData : "";
        ScopedEnv env("APPDATA", c.appData ? appData.c_str() : nullptr);
        TempDir program;
        std::string folder = c.programIsOld ? old : program.path();

        zv_decide_data_folder(folder.c_str());
        EXPECT_EQ(pathFor("settings.txt"), folder + "settings.txt") << c.name;
        EXPECT_EQ(listFolder(old), Names{"settings.txt"}) << c.name;
        EXPECT_EQ(readFile(old + "settings.txt"), "vsync 0\n") << c.name;
        if (!c.programIsOld) {
            EXPECT_TRUE(listFolder(folder).empty()) << c.name;
        }
    }
}

// A program folder that cannot be written, with the choices that came with
// it: the first run starts from them and says once where it saves now; a run
// that finds the per-user files reads those and says nothing. A writable
// program folder is read as always.
TEST_F(DataFolder, ReadOnlyInstallStartsFromItsOwnFiles)
{
    if (!kPerUserFolderFollowsEnv) GTEST_SKIP() << "Windows' per-user folder is shared by every test";
    TempDir root, program;
    ScopedEnv data("XDG_DATA_HOME", (root / "data").c_str());
    ASSERT_TRUE(writeFile(program / "settings.txt", "vsync 0\n"));
    ASSERT_TRUE(writeFile(program / "launcher.txt", "game 2\nlang pt\n"));
    ASSERT_TRUE(SDL_CreateDirectory((program / ".zv-write-test").c_str()));
    const std::string perUser = perUserFolder(root / "data");
    struct Case {
        const char *what;
        const char *perUserLauncher; // null: none there yet
        bool first;
        int game, vsync;
    };
    const Case kCases[] = {
        {"first run", nullptr, true, 2, 0},
        {"later run", "game 1\n", false, 1, 0}, // settings.txt still only in the program folder
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        resetState();
        zv_data_path_reset();
        zv_decide_data_folder(program.path().c_str());
        zv_data_path(app.settingsPath, "settings.txt");
        zv_data_path(app.launcherPath, "launcher.txt");
        if (c.perUserLauncher) {
            ASSERT_TRUE(writeFile(perUser + "launcher.txt", c.perUserLauncher));
        }
        setOptionDefaults();
        EXPECT_EQ(loadStartFiles(), c.first);
        EXPECT_EQ(app.game, c.game);
        EXPECT_EQ(app.settings[OPT_VSYNC], c.vsync);
        if (c.first) {
            EXPECT_EQ(app.lang, 1);
            tellWhereSaved();
            EXPECT_EQ(std::string(statusLine()),
                      "A pasta do launcher não aceita gravação: suas escolhas ficam em " + perUser);
        }
        EXPECT_EQ(listFolder(perUser), c.perUserLauncher ? Names{"launcher.txt"} : Names{})
            << "reading writes nothing";
    }

    // Writable: the program folder is the data folder; nothing to say.
    SDL_RemovePath((program / ".zv-write-test").c_str());
    resetState();
    zv_data_path_reset();
    zv_decide_data_folder(program.path().c_str());
    zv_data_path(app.settingsPath, "settings.txt");
    zv_data_path(app.launcherPath, "launcher.txt");
    setOptionDefaults();
    EXPECT_FALSE(loadStartFiles());
    EXPECT_EQ(app.game, 2);
    resetState();
}
