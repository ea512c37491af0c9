// The game files through the whole launcher: launcher.txt read at start-up
// (relative and absolute paths), the scan of the program folder and its
// "roms" folders, ZV_LAUNCHER_IMPORT, and launcher.txt written back with
// paths inside the program folder stored relative to it.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "testutil.h"

#include <string>

namespace {

// Runs the launcher from `program` until its 30th frame; returns the exit code.
int runOnce(const TempDir &program, const EnvList &extra)
{
    std::string exe = installLauncher(program.path());
    EnvList env = headlessEnv();
    env.push_back({"ZV_LAUNCHER_SHOT", program / "shot.bmp"});
    for (const auto &kv : extra) env.push_back(kv);
    return runProgram({exe}, env);
}

} // namespace

TEST(GameFiles, StartUpReadScanImportAndSave)
{
    TempDir program, elsewhere;
    ASSERT_TRUE(SDL_CreateDirectory((program / "sub").c_str()));
    ASSERT_TRUE(SDL_CreateDirectory((program / "Roms").c_str()));
    ASSERT_TRUE(writeFixture((program / "sub/zero.sfc").c_str(), FIXTURE_ROM0));     // remembered, relative
    ASSERT_TRUE(writeFixture((program / "Roms/one.smc").c_str(), FIXTURE_ROM1, true)); // found by the scan
    ASSERT_TRUE(writeFixture((program / "nova copy.sfc").c_str(), FIXTURE_ROM2));     // loses to the remembered one
    ASSERT_TRUE(writeFixture((elsewhere / "nova.sfc").c_str(), FIXTURE_ROM2));        // remembered, absolute
    ASSERT_TRUE(writeFixture((elsewhere / "dsp4.bin").c_str(), FIXTURE_DSP4));        // imported
    ASSERT_TRUE(writeFile(program / "launcher.txt", "game 2\r\nlang en\r\nrom sub/zero.sfc\r\nrom3 " +
                                                        (elsewhere / "nova.sfc") + "\r\nrom2 gone.sfc\r\n"));

    ASSERT_EQ(runOnce(program, {{"ZV_LAUNCHER_IMPORT", elsewhere / "dsp4.bin"}}), 0);
    // The scan joins the "roms" folder and its files with the platform's
    // separator (a backslash on Windows).
    EXPECT_EQ(forwardSlashes(readText(program / "launcher.txt")),
              forwardSlashes("game 2\nlang en\nrom sub/zero.sfc\nrom2 Roms/one.smc\nrom3 " + (elsewhere / "nova.sfc") +
                             "\ndsp4 " + (elsewhere / "dsp4.bin") + "\n"));
    EXPECT_GT(footerPixels(program / "shot.bmp", kFooterGreen), 0);
    EXPECT_EQ(footerPixels(program / "shot.bmp", kFooterRed), 0);
}

// A language taken from the environment is not saved; a failed import (an
// empty path here) shows its message and writes nothing.
TEST(GameFiles, ImportAtStartUp)
{
    TempDir program, elsewhere;
    ASSERT_TRUE(writeFixture((elsewhere / "one.sfc").c_str(), FIXTURE_ROM1));

    ASSERT_EQ(runOnce(program, {{"ZV_LAUNCHER_IMPORT", ""}}), 0);
    EXPECT_FALSE(fileExists(program / "launcher.txt"));
    EXPECT_GT(footerPixels(program / "shot.bmp", kFooterRed), 0);
    EXPECT_EQ(footerPixels(program / "shot.bmp", kFooterGreen), 0);

    ASSERT_EQ(runOnce(program, {{"ZV_LAUNCHER_IMPORT", elsewhere / "one.sfc"}, {"ZV_LAUNCHER_LANG", "pt"}}), 0);
    EXPECT_EQ(readText(program / "launcher.txt"), "game 1\nrom2 " + (elsewhere / "one.sfc") + "\n");
    EXPECT_GT(footerPixels(program / "shot.bmp", kFooterGreen), 0);
}
