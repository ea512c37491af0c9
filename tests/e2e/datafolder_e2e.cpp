// Where the launcher keeps its files, as a player sees it after one run: the
// program folder when a file can be created there, with the old per-user
// folder's files moved into it; the per-user folder otherwise; and no
// leftovers of its own (write probe, temporary files of an interrupted save).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testutil.h"

namespace {

// A program folder with the launcher in it, beside an APPDATA folder and a
// per-user data folder, all in one temporary folder.
struct Install {
    TempDir root;
    std::string program = root / "program/";
    std::string appData = root / "appdata";
    std::string old = root / "appdata/zarvel-pc/Zarvel/";
    std::string perUser = perUserFolder(root / "data");
    std::string exe;

    Install()
    {
        SDL_CreateDirectory(program.c_str());
        SDL_CreateDirectory(old.c_str());
        exe = installLauncher(program);
    }

    // Runs the launcher until its 30th frame.
    int run()
    {
        EnvList env = headlessEnv();
        env.push_back({"APPDATA", appData});
        env.push_back({"XDG_DATA_HOME", root / "data"});
        env.push_back({"ZV_LAUNCHER_SHOT", root / "shot.bmp"});
        return runProgram({exe}, env);
    }

    bool programHas(const std::string &name) const
    {
        std::vector<std::string> names = listFolder(program);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

const char kOldSettings[] = "filter 2\nvolume 7\n";
const std::string kGhosts("\x01\x00\x02ghost", 8);

} // namespace

TEST(DataFolderRun, OldFilesMoveIntoAWritableProgramFolder)
{
    Install in;
    ASSERT_TRUE(writeFile(in.old + "settings.txt", kOldSettings));
    ASSERT_TRUE(writeFile(in.old + "ghosts.bin", kGhosts));
    ASSERT_EQ(in.run(), 0);

    EXPECT_EQ(readFile(in.program + "settings.txt"), kOldSettings);
    EXPECT_EQ(readFile(in.program + "ghosts.bin"), kGhosts);
    EXPECT_FALSE(fileExists(in.root / "appdata/zarvel-pc")) << "emptied old folders are removed";
    EXPECT_TRUE(fileExists(in.appData));
    EXPECT_FALSE(in.programHas(".zv-write-test"));
    EXPECT_FALSE(fileExists(in.root / "data")) << "the per-user folder is not touched";
}

// Root may write anywhere, so the program folder is made unable to take the
// probe file by a folder of that name: the launcher must then use the
// per-user folder and leave the old one alone.
TEST(DataFolderRun, ProgramFolderThatCannotTakeAFileGivesWayToThePerUserFolder)
{
    Install in;
    ASSERT_TRUE(SDL_CreateDirectory((in.program + ".zv-write-test").c_str()));
    ASSERT_TRUE(writeFile(in.old + "settings.txt", kOldSettings));
    ASSERT_EQ(in.run(), 0);

    SDL_PathInfo info;
    ASSERT_TRUE(SDL_GetPathInfo(in.perUser.c_str(), &info));
    EXPECT_EQ(info.type, SDL_PATHTYPE_DIRECTORY) << "SDL creates the per-user folder";
    EXPECT_EQ(readFile(in.old + "settings.txt"), kOldSettings) << "no migration into the per-user folder";
    EXPECT_FALSE(in.programHas("settings.txt"));
    EXPECT_TRUE(in.programHas(".zv-write-test")) << "a folder is not a probe to remove";
}

TEST(DataFolderRun, InterruptedSavesLeaveNothingBehind)
{
    Install in;
    ASSERT_TRUE(writeFile(in.program + "settings.txt", kOldSettings));
    ASSERT_TRUE(writeFile(in.program + "settings.txt.zv-tmp", "filter"));
    ASSERT_TRUE(writeFile(in.program + "launcher.txt.zv-tmp", "ga"));
    ASSERT_EQ(in.run(), 0);

    EXPECT_FALSE(in.programHas("settings.txt.zv-tmp"));
    EXPECT_FALSE(in.programHas("launcher.txt.zv-tmp"));
    EXPECT_EQ(readFile(in.program + "settings.txt"), kOldSettings);
}
