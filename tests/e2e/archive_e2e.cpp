// An archived game file handed to the whole launcher: extracted into the
// program folder's "roms" folder, recorded in launcher.txt relative to the
// program folder, and found there by the start-up scan of a later run.
#include <gtest/gtest.h>

#include "archives.h"
#include "fixtures.h"
#include "testutil.h"

#include <algorithm>
#include <string>
#include <vector>

#ifdef _WIN32
const char kSeparator = '\\';
#else
const char kSeparator = '/';
#endif


TEST(ArchiveImport, ExtractedIntoRomsAndRecordedRelative)
{
    TempDir program, elsewhere;
    std::string exe = installLauncher(program.path());
    ASSERT_TRUE(writeFile(elsewhere / "Zarvel 2.zip", zipArchive({{"Zarvel 2 (USA)/Zarvel 2.sfc",
                                                                   fixtureData(FIXTURE_ROM1), true}})));
    EnvList env = headlessEnv();
    env.push_back({"ZV_LAUNCHER_SHOT", program / "shot.bmp"});
    EnvList withImport = env;
    withImport.push_back({"ZV_LAUNCHER_IMPORT", elsewhere / "Zarvel 2.zip"});

    ASSERT_EQ(runProgram({exe}, withImport), 0);
    // Joined with the platform's separator, as the start-up scan joins its paths.
    EXPECT_EQ(readText(program / "launcher.txt"), std::string("game 1\nrom2 roms") + kSeparator + "Zarvel 2.sfc\n");
    EXPECT_EQ(readFile(program / "roms/Zarvel 2.sfc"), fixtureData(FIXTURE_ROM1));
    EXPECT_GT(footerPixels(program / "shot.bmp", kFooterGreen), 0);

    // Forgotten by launcher.txt, the extracted file is found by the scan like
    // any other, and --play starts the game with it.
    ASSERT_TRUE(installStandInGame(program.path()));
    ASSERT_TRUE(writeFile(program / "launcher.txt", "game 1\n"));
    ASSERT_EQ(runProgram({exe, "--play"}, headlessEnv()), 0);
    std::vector<std::string> expected = {program / "zarvel.exe", program / "roms/Zarvel 2.sfc"};
    EXPECT_EQ(forwardSlashes(standInArguments(program.path())), forwardSlashes(expected));
    EXPECT_EQ(forwardSlashes(readText(program / "launcher.txt")), "game 1\nrom2 roms/Zarvel 2.sfc\n");
}

// Archives that ended libarchive's process (the 76-byte RAR5), kept it
// decompressing (a tar.gz entry declaring 1 byte that holds 1 GiB, a gzip
// whose name field is 60 MiB), parsing (a sparse map of 2.4 million
// extents) or building a PPMd model of the archive's size (1 GiB in a 7z,
// 256 MiB for each of a zip's entries), handed to the whole launcher:
// --verify gives each its line and ends normally; an import refuses it and
// the launcher goes on to its 30th frame, launcher.txt unwritten. The
// reader process bears the cost, and is ended by its bounds.
TEST(ArchiveImport, HostileArchivesLeaveTheLauncherStanding)
{
    const int hostile[] = {HOSTILE_RAR5_NAME, HOSTILE_TAR_REALSIZE, HOSTILE_GZIP_NAME,
                           HOSTILE_TAR_SPARSE, HOSTILE_7Z_PPMD_MODEL, HOSTILE_ZIP_PPMD};
    TempDir program, elsewhere;
    std::string exe = installLauncher(program.path());
    for (int which : hostile) {
        SCOPED_TRACE(kHostileArchives[which].what);
        std::string path = elsewhere / (std::string(kHostileArchives[which].name) + "." + kHostileArchives[which].extension);
        ASSERT_TRUE(writeFile(path, hostileArchive(which)));
        ProgramOutput verify = runCaptured({exe, "--verify", path}, headlessEnv());
        EXPECT_EQ(verify.code, 1);
        ASSERT_EQ(std::count(verify.out.begin(), verify.out.end(), '\n'), 1) << verify.out;
        EXPECT_EQ(verify.out.rfind(path + "\t", 0), 0u) << verify.out;
        EXPECT_EQ(verify.out.find("ROM\n"), std::string::npos) << verify.out;

        EnvList env = headlessEnv();
        env.push_back({"ZV_LAUNCHER_SHOT", program / "shot.bmp"});
        env.push_back({"ZV_LAUNCHER_IMPORT", path});
        EXPECT_EQ(runProgram({exe}, env), 0);
        EXPECT_FALSE(fileExists(program / "launcher.txt"));
        EXPECT_GT(footerPixels(program / "shot.bmp", kFooterRed), 0);
    }
}
