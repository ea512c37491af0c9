// The command line through the whole launcher: what --help, --version and a
// bad command line print and where, --verify's lines and exit code, and
// --find recording what it finds, and --play starting a ready game without a window or opening the launcher on
// a game that is not ready.
#include <gtest/gtest.h>

#include "archives.h"
#include "fixtures.h"
#include "rom/catalogue.h"
#include "testutil.h"

#include <string>
#include <vector>

namespace {

// Line ends as LF: on Windows the launcher's standard streams are text
// streams and end lines with CR LF, as console programs there do.
std::string lfLines(const std::string &text)
{
    std::string lf;
    for (size_t i = 0; i < text.size(); i++)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
    return lf;
}

ProgramOutput runLauncher(const TempDir &program, const std::vector<std::string> &args, const EnvList &extra = {})
{
    std::vector<std::string> argv = {installLauncher(program.path())};
    argv.insert(argv.end(), args.begin(), args.end());
    EnvList env = headlessEnv();
    env.insert(env.end(), extra.begin(), extra.end());
    ProgramOutput run = runCaptured(argv, env);
    run.out = lfLines(run.out);
    run.err = lfLines(run.err);
    return run;
}

bool startsWith(const std::string &text, const std::string &lead) { return text.rfind(lead, 0) == 0; }

} // namespace

TEST(CommandLine, HelpVersionAndBadCommandLines)
{
    TempDir program;
    struct Case {
        std::vector<std::string> args;
        int code;
        const char *out; // how standard output begins ("" for nothing)
        const char *err; // what standard error holds somewhere ("" for nothing)
    };
    const Case kCases[] = {
        {{"--help"}, 0,
         "Usage: zarvel-launcher [--play [GAME] | --verify FILE... | --find [FOLDER...] |\n"
         "                        --help | --version]\n",
         ""},
        {{"-h"}, 0, "Usage: zarvel-launcher ", ""},
        {{"--version"}, 0, "Zarvel Launcher 0.1\n", ""},
        {{"--frobnicate"}, 2, "", "zarvel-launcher: unknown option: --frobnicate\nUsage: zarvel-launcher "},
        {{"--play", "4"}, 2, "", "zarvel-launcher: GAME must be 1, 2 or 3: 4\nUsage: "},
        {{"--verify"}, 2, "", "--verify needs at least one FILE"},
        {{"--find", "--play"}, 2, "", "zarvel-launcher: unexpected option: --play\nUsage: "},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        ProgramOutput run = runLauncher(program, c.args);
        EXPECT_EQ(run.code, c.code);
        if (c.out[0]) {
            EXPECT_TRUE(startsWith(run.out, c.out)) << run.out;
        } else {
            EXPECT_EQ(run.out, "");
        }
        if (c.err[0]) {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err, "");
        }
    }
    // The help names what this system has: no menu entries on Windows, and
    // the places --find searches without a FOLDER as the program searches them.
#ifdef _WIN32
    const bool windows = true;
#else
    const bool windows = false;
#endif
    ProgramOutput help = runLauncher(program, {"--help"});
    EXPECT_EQ(help.out.find("--install-desktop-entry") == std::string::npos, windows) << help.out;
    EXPECT_EQ(help.out.find("--remove-desktop-entry") == std::string::npos, windows) << help.out;
    EXPECT_NE(help.out.find(windows ? "and every drive" : "(under /run/media and\n"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("removable drives"), std::string::npos) << help.out;
    // Nothing of the window's life happens: no data files appear.
    EXPECT_FALSE(fileExists(program / "launcher.txt"));
    EXPECT_FALSE(fileExists(program / "settings.txt"));
}

TEST(CommandLine, VerifyThroughTheLauncher)
{
    TempDir program, files;
    ASSERT_TRUE(writeFixture((files / "zarvel.sfc").c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFile(files / "nova.7z", sevenZipArchive({{"nova.sfc", fixtureData(FIXTURE_ROM2)},
                                                              {"dsp4.bin", fixtureData(FIXTURE_DSP4)}})));
    ASSERT_TRUE(writeNoise((files / "noise.sfc").c_str(), 524288, 3));

    std::vector<std::string> goodFiles = {"--verify", files / "zarvel.sfc", files / "nova.7z"};
    std::string goodLines = files / "zarvel.sfc\t524288\t" + kZvRomDigest[0] + "\tZarvel ROM\n" + files /
                            "nova.7z/nova.sfc\t1048576\t" + kZvRomDigest[2] + "\tZarvel Nova ROM\n" + files /
                            "nova.7z/dsp4.bin\t8192\t" + kDsp4Sha256 + "\tDSP-4 firmware\n";
    ProgramOutput good = runLauncher(program, goodFiles);
    EXPECT_EQ(good.code, 0);
    EXPECT_EQ(good.out, goodLines);
    EXPECT_EQ(good.err, "");

    ProgramOutput bad = runLauncher(program, {"--verify", files / "noise.sfc", files / "zarvel.sfc"});
    EXPECT_EQ(bad.code, 1);
    std::string noiseLine = bad.out.substr(0, bad.out.find('\n') + 1);
    EXPECT_TRUE(startsWith(noiseLine, files / "noise.sfc\t524288\t")) << noiseLine;
    const std::string verdict =
        "\tThat isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file. noise.sfc has a ROM's size, but other "
        "contents.\n";
    ASSERT_GT(noiseLine.size(), verdict.size());
    EXPECT_EQ(noiseLine.substr(noiseLine.size() - verdict.size()), verdict);
    EXPECT_EQ(bad.out.substr(noiseLine.size()), files / "zarvel.sfc\t524288\t" + kZvRomDigest[0] + "\tZarvel ROM\n");
    EXPECT_FALSE(fileExists(program / "launcher.txt"));
}

// --find through the launcher: the files found join the ones launcher.txt
// remembered (a file of an archive saved in the data folder's roms folder),
// one line each; a second run over folders with nothing finds nothing and
// changes nothing. No window, no settings.txt.
TEST(CommandLine, FindRecordsWhatItFinds)
{
    TempDir program, files, other;
    ASSERT_TRUE(SDL_CreateDirectory((files / "deep/er").c_str()));
    ASSERT_TRUE(writeFixture((files / "deep/er/one.sfc").c_str(), FIXTURE_ROM1, true));
    ASSERT_TRUE(writeFile(files / "nova.zip", zipArchive({{"nova.sfc", fixtureData(FIXTURE_ROM2)}})));
    ASSERT_TRUE(writeNoise((files / "decoy.bin").c_str(), 8192, 2));
    ASSERT_TRUE(writeNoise((other / "noise.sfc").c_str(), 1048576, 3));
    ASSERT_TRUE(writeFile(program / "launcher.txt", "game 0\nlang en\ndsp4 " + (other / "gone.bin") + "\n"));

    ProgramOutput found = runLauncher(program, {"--find", files.path()});
    EXPECT_EQ(found.code, 0) << found.err;
    EXPECT_EQ(found.err, "");
    // Paths compared with forward slashes: Windows writes its own.
    const std::string one = forwardSlashes(files / "deep/er/one.sfc");
    const std::string lines[2] = {
        forwardSlashes(files / "nova.zip/nova.sfc") + "\t1048576\t" + kZvRomDigest[2] + "\tZarvel Nova ROM\n",
        one + "\t1049088\t" + kZvRomDigest[1] + "\tZarvel 2 ROM\n"};
    EXPECT_EQ(forwardSlashes(found.out), lines[0] + lines[1]); // the shallower first
    const std::string saved =
        "game 1\nlang en\nrom2 " + one + "\nrom3 roms/nova.sfc\ndsp4 " + forwardSlashes(other / "gone.bin") + "\n";
    EXPECT_EQ(forwardSlashes(readText(program / "launcher.txt")), saved);
    EXPECT_EQ(readFile(program / "roms/nova.sfc"), fixtureData(FIXTURE_ROM2));
    EXPECT_FALSE(fileExists(program / "settings.txt"));

    ProgramOutput none = runLauncher(program, {"--find", other.path(), files / "decoy.bin"});
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "zarvel-launcher: not a folder: " + (files / "decoy.bin") + "\n");
    EXPECT_EQ(forwardSlashes(readText(program / "launcher.txt")), saved);
    for (const std::string &name : listFolder(program.path())) EXPECT_NE(name.rfind("SDL_window", 0), 0u) << name;
}

// A FOLDER named relative to the current folder: what is found is recorded
// as an import records it, absolute outside the program folder and relative
// to it inside, never relative to wherever --find was typed.
TEST(CommandLine, FindRecordsRelativeFoldersAsAnImportDoes)
{
    struct Case {
        const char *what;
        bool inProgram;      // the files lie in the program folder's "sub"
        const char *folder;  // as typed, in the working folder
    } cases[] = {
        {"the current folder, elsewhere", false, "."},
        {"the current folder with ./", false, "./"},
        {"a subfolder of the program folder", true, "sub"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir program, elsewhere;
        std::string files = c.inProgram ? program / "sub" : elsewhere.path();
        ASSERT_TRUE(SDL_CreateDirectory(files.c_str()));
        std::string one = c.inProgram ? program / "sub/one.sfc" : elsewhere / "one.sfc";
        ASSERT_TRUE(writeFixture(one.c_str(), FIXTURE_ROM1));
        std::string exe = installLauncher(program.path());
        EXPECT_EQ(runProgram({exe, "--find", c.folder}, headlessEnv(), c.inProgram ? program.path() : files), 0);
        std::string recorded = c.inProgram ? std::string("sub/one.sfc") : forwardSlashes(one);
        EXPECT_EQ(forwardSlashes(readText(program / "launcher.txt")), "game 1\nrom2 " + recorded + "\n");
    }
}

#ifndef _WIN32 // there the home folder is the profile's, whatever HOME says
// Without a FOLDER, --find searches the browser's places: here a home folder
// of the test's own, whose Downloads folder holds the ROM two levels down.
// Only that line is checked: the system's removable media are searched too.
TEST(CommandLine, FindWithoutFolderSearchesThePlaces)
{
    TempDir program, home;
    ASSERT_TRUE(SDL_CreateDirectory((home / "Downloads/zarvel/nova").c_str()));
    const std::string nova = home / "Downloads/zarvel/nova/Zarvel Nova.sfc";
    ASSERT_TRUE(writeFixture(nova.c_str(), FIXTURE_ROM2));
    const std::string homeVariable = home.path().substr(0, home.path().size() - 1); // as a shell sets it
    ProgramOutput run = runLauncher(program, {"--find"}, {{"HOME", homeVariable}, {"XDG_CONFIG_HOME", home / ".config"}});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(nova + "\t1048576\t" + kZvRomDigest[2] + "\tZarvel Nova ROM\n"), std::string::npos)
        << run.out;
    EXPECT_NE(readText(program / "launcher.txt").find("rom3 " + nova + "\n"), std::string::npos);
}
#endif

// A ready game starts at once, with both files saved first, and no frame is
// ever presented (SDL's offscreen driver would save each one as a file in
// the working folder).
TEST(CommandLine, PlayStartsAReadyGameWithoutAWindow)
{
    struct Case {
        const char *what;
        std::vector<std::string> args;
        const char *remembered;           // launcher.txt before
        std::vector<std::string> gameArgs; // after the program; "@" is the files' folder
        const char *saved;                // launcher.txt after
    };
    const Case kCases[] = {
        {"game given", {"--play", "2"}, "game 0\n", {"@one.sfc"},
         "game 1\nrom2 @one.sfc\nrom3 @nova.sfc\ndsp4 @dsp4.bin\n"},
        {"remembered game", {"--play"}, "game 2\n", {"@nova.sfc", "--dsp", "@dsp4.bin"},
         "game 2\nrom2 @one.sfc\nrom3 @nova.sfc\ndsp4 @dsp4.bin\n"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir program, files;
        ASSERT_TRUE(installStandInGame(program.path()));
        ASSERT_TRUE(writeFixture((files / "one.sfc").c_str(), FIXTURE_ROM1));
        ASSERT_TRUE(writeFixture((files / "nova.sfc").c_str(), FIXTURE_ROM2));
        ASSERT_TRUE(writeFixture((files / "dsp4.bin").c_str(), FIXTURE_DSP4));
        auto place = [&](std::string text) {
            for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, files.path());
            return text;
        };
        ASSERT_TRUE(writeFile(program / "launcher.txt", place(std::string(c.remembered) + "rom2 @one.sfc\nrom3 "
                                                                                          "@nova.sfc\ndsp4 @dsp4.bin\n")));
        std::vector<std::string> argv = {installLauncher(program.path())};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EnvList env = headlessEnv();
        env.push_back({"SDL_VIDEO_OFFSCREEN_SAVE_FRAMES", "1"});
        ASSERT_EQ(runProgram(argv, env, program.path()), 0);

        std::vector<std::string> expected = {program / "zarvel.exe"};
        for (const std::string &a : c.gameArgs) expected.push_back(place(a));
        EXPECT_EQ(forwardSlashes(standInArguments(program.path())), forwardSlashes(expected));
        EXPECT_EQ(readText(program / "launcher.txt"), place(c.saved));
        EXPECT_TRUE(fileExists(program / "settings.txt"));
        for (const std::string &name : listFolder(program.path())) EXPECT_NE(name.rfind("SDL_window", 0), 0u) << name;
    }
}

// A game that is not ready, or a game executable that will not start: the
// launcher opens on that game with START's failure message, as a red footer.
TEST(CommandLine, PlayOpensTheLauncherWhenTheGameCannotStart)
{
    struct Case {
        const char *what;
        bool gamePresent;
        const char *game;
        bool written; // START writes both files before it tries to start the game
    };
    const Case kCases[] = {
        {"game 2 without its firmware", true, "3", false},
        {"game 1 without its ROM", true, "2", false},
        {"no game executable", false, "1", true},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir program, files;
        if (c.gamePresent) {
            ASSERT_TRUE(installStandInGame(program.path()));
        }
        ASSERT_TRUE(writeFixture((files / "zero.sfc").c_str(), FIXTURE_ROM0));
        ASSERT_TRUE(writeFixture((files / "nova.sfc").c_str(), FIXTURE_ROM2));
        ASSERT_TRUE(writeFile(program / "launcher.txt", "game 0\nrom " + (files / "zero.sfc") + "\nrom3 " +
                                                            (files / "nova.sfc") + "\n"));
        ProgramOutput run = runLauncher(program, {"--play", c.game}, {{"ZV_LAUNCHER_SHOT", program / "shot.bmp"}});
        EXPECT_EQ(run.code, 0);
        EXPECT_GT(footerPixels(program / "shot.bmp", kFooterRed), 0);
        EXPECT_EQ(footerPixels(program / "shot.bmp", kFooterGreen), 0);
        EXPECT_EQ(fileExists(program / "settings.txt"), c.written);
        EXPECT_FALSE(fileExists(program / "args.txt"));
    }
}
