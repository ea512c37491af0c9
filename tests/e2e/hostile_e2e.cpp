// The launcher run headless among odd and hostile files, as a careless or
// hostile user could leave them: logo files that declare huge pictures,
// FIFOs in every role, launcher.txt files that are read-only, unreadable,
// linked or huge, things planted at the temporary names of a save, and
// program folders whose path does not fit. Each run must end normally within
// seconds, with little memory, and must leave every file the player had as
// it was.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "testutil.h"

#include <algorithm>
#include <string>
#include <vector>

#ifndef _WIN32 // FIFOs, links, permission bits and resource usage are POSIX

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Measured {
    int code;        // exit code; -1 when killed or not started
    double seconds;  // wall-clock time
    long peakKiB;    // largest resident size
};

const int kTimeoutMs = 20000;

// Runs the launcher installed in `program` until its 30th frame, with its
// resource use. A run still going after kTimeoutMs is killed.
Measured runMeasured(const std::string &program, const EnvList &extra, const std::vector<std::string> &prefix = {})
{
    std::string exe = installLauncher(program);
    EnvList env = headlessEnv();
    env.push_back({"ZV_LAUNCHER_SHOT", program + "shot.bmp"});
    for (const auto &kv : extra) env.push_back(kv);
    std::vector<std::string> argv = prefix;
    argv.push_back(exe);

    Uint64 start = SDL_GetTicks();
    fflush(NULL);
    pid_t pid = fork();
    if (pid < 0) return {-1, 0, 0};
    if (pid == 0) {
        for (const auto &kv : env) setenv(kv.first.c_str(), kv.second.c_str(), 1);
        std::vector<char *> args;
        for (std::string &a : argv) args.push_back(&a[0]);
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    bool ended = false;
    for (Uint64 waited = 0; waited < (Uint64)kTimeoutMs; waited = SDL_GetTicks() - start) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            ended = true;
            break;
        }
        SDL_Delay(10);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    double seconds = (double)(SDL_GetTicks() - start) / 1000.0;
    int code = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return {code, seconds, usage.ru_maxrss};
}

// The sanitizers' shadow memory and checks make every run larger and slower.
#if defined(__SANITIZE_ADDRESS__)
const long kCostFactor = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const long kCostFactor = 4;
#else
const long kCostFactor = 1;
#endif
#else
const long kCostFactor = 1;
#endif

// A sane run: ended by itself with 0, quickly, without ballooning. The
// launcher normally needs about 20 MiB and half a second.
void expectSane(const Measured &run)
{
    EXPECT_EQ(run.code, 0);
    EXPECT_LT(run.seconds, 5.0 * kCostFactor);
    EXPECT_LT(run.peakKiB, 150 * 1024 * kCostFactor);
}

mode_t modeOf(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void put32(std::string &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++) b[at + i] = (char)(v >> (8 * i));
}

// A BMP file of a few dozen bytes whose header declares a picture of
// `width` x `height` at `bits` bits, coded with `compression`.
std::string tinyBmp(uint32_t infoSize, int32_t width, int32_t height, int bits, int compression, size_t length)
{
    std::string b(length, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, (uint32_t)length);
    put32(b, 10, 14 + infoSize);
    put32(b, 14, infoSize);
    if (infoSize == 12) {
        b[18] = (char)width, b[19] = (char)(width >> 8);
        b[20] = (char)height, b[21] = (char)(height >> 8);
        b[22] = 1, b[24] = (char)bits;
    } else {
        put32(b, 18, (uint32_t)width);
        put32(b, 22, (uint32_t)height);
        b[26] = 1, b[28] = (char)bits;
        put32(b, 30, (uint32_t)compression);
    }
    return b;
}

// Pixels of the logo area that the built-in logo of game 0 covers (its
// letters and its flag), so that they never show the animated scenery.
std::vector<long> logoPixels(const std::string &shot)
{
    const int points[][2] = {{60, 40}, {50, 20}, {100, 30}, {150, 25}, {170, 40}, {80, 70}, {130, 70}, {110, 12}};
    std::vector<long> pixels;
    for (const auto &p : points) pixels.push_back(bmpPixel(shot, p[0], p[1]));
    return pixels;
}

} // namespace

// [SECTION] LOGOS

TEST(HostileFiles, LogoDeclaringAHugePictureGetsTheBuiltInLogo)
{
    TempDir plain;
    ASSERT_EQ(runMeasured(plain.path(), {}).code, 0);
    std::vector<long> builtIn = logoPixels(plain / "shot.bmp");

    struct Case {
        const char *name;
        std::string bytes;
    };
    const Case cases[] = {
        {"60000 x 60000, 24 bits", tinyBmp(40, 60000, 60000, 24, 0, 74)},
        {"60000 x 60000, 32 bits", tinyBmp(40, 60000, 60000, 32, 0, 1080)},
        {"60000 x 60000, top-down", tinyBmp(40, 60000, -60000, 24, 0, 74)},
        {"RLE8 that ends at once", tinyBmp(40, 60000, 60000, 8, 1, 54 + 1024 + 2)},
        {"RLE4 that ends at once", tinyBmp(40, 60000, 60000, 4, 2, 54 + 64 + 2)},
        {"OS/2 header, 65535 x 65535", tinyBmp(12, 65535, 65535, 24, 0, 74)},
        {"width 2^31 - 1", tinyBmp(40, 2147483647, 1, 24, 0, 74)},
        {"8000 x 8000, 24 bits", tinyBmp(40, 8000, 8000, 24, 0, 74)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir program;
        ASSERT_TRUE(writeFile(program / "logo.bmp", c.bytes));
        Measured run = runMeasured(program.path(), {});
        expectSane(run);
        EXPECT_EQ(logoPixels(program / "shot.bmp"), builtIn);
    }
}

// [SECTION] FIFOS

// A FIFO in any role is a file that cannot be read: start-up goes on with
// what it would do without that file, and the window comes up.
TEST(HostileFiles, FifoInEveryRoleNeverBlocks)
{
    enum Role { SETTINGS, LAUNCHER, ROM_LINE, IMPORTED, LOGO, OLD_TEMP_NAME, PROBE };
    struct Case {
        const char *name;
        Role role;
    };
    const Case cases[] = {
        {"settings.txt", SETTINGS},
        {"launcher.txt", LAUNCHER},
        {"a rom line of launcher.txt", ROM_LINE},
        {"ZV_LAUNCHER_IMPORT", IMPORTED},
        {"logo.bmp", LOGO},
        {"launcher.txt.zv-tmp, with a save to make", OLD_TEMP_NAME},
        {"the write probe's name", PROBE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir program, files;
        ASSERT_TRUE(writeFixture((files / "zero.sfc").c_str(), FIXTURE_ROM0));
        EnvList env;
        switch (c.role) {
        case SETTINGS: ASSERT_TRUE(makeFifo(program / "settings.txt")); break;
        case LAUNCHER: ASSERT_TRUE(makeFifo(program / "launcher.txt")); break;
        case ROM_LINE:
            ASSERT_TRUE(makeFifo(files / "fifo.sfc"));
            ASSERT_TRUE(writeFile(program / "launcher.txt", "game 0\nrom " + (files / "fifo.sfc") + "\n"));
            break;
        case IMPORTED:
            ASSERT_TRUE(makeFifo(files / "fifo.sfc"));
            env.push_back({"ZV_LAUNCHER_IMPORT", files / "fifo.sfc"});
            break;
        case LOGO: ASSERT_TRUE(makeFifo(program / "logo.bmp")); break;
        case OLD_TEMP_NAME:
            ASSERT_TRUE(makeFifo(program / "launcher.txt.zv-tmp"));
            env.push_back({"ZV_LAUNCHER_IMPORT", files / "zero.sfc"});
            break;
        case PROBE: ASSERT_TRUE(makeFifo(program / ".zv-write-test")); break;
        }
        env.push_back({"XDG_DATA_HOME", files / "data"});
        expectSane(runMeasured(program.path(), env));
        if (c.role == OLD_TEMP_NAME) {
            EXPECT_EQ(readFile(program / "launcher.txt"), "game 0\nrom " + (files / "zero.sfc") + "\n");
        }
    }
}

// [SECTION] SAVES

// The import at start-up rewrites launcher.txt. What the player had there is
// kept when the launcher may not read and write it; a link stays a link; and
// nothing is created outside the program folder. The launcher runs without
// root's capabilities, so that permission bits hold.
TEST(HostileFiles, SaveKeepsWhatThePlayerHad)
{
    bool canStepDown = false;
    std::vector<std::string> prefix = unprivilegedPrefix(&canStepDown);
    if (!canStepDown) GTEST_SKIP() << "running as root without setpriv: permission bits would not hold";

    enum Setup { MODE_000, MODE_444, LINKED, LINK_AT_OLD_TEMP_NAME, FOLDER_AT_OLD_TEMP_NAME };
    struct Case {
        const char *name;
        Setup setup;
        bool saved; // launcher.txt (or the file it links to) gets the import
    };
    const Case cases[] = {
        {"mode 000", MODE_000, false},
        {"mode 0444", MODE_444, false},
        {"a link to a file elsewhere", LINKED, true},
        {"a dangling link at launcher.txt.zv-tmp", LINK_AT_OLD_TEMP_NAME, true},
        {"a folder at launcher.txt.zv-tmp", FOLDER_AT_OLD_TEMP_NAME, true},
    };
    const std::string kHad = "game 2\nlang pt\nrom3 /roms/nova.sfc\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir program, files, outside;
        ASSERT_TRUE(writeFixture((files / "zero.sfc").c_str(), FIXTURE_ROM0));
        std::string file = program / "launcher.txt";
        switch (c.setup) {
        case MODE_000:
        case MODE_444:
            ASSERT_TRUE(writeFile(file, kHad));
            ASSERT_EQ(chmod(file.c_str(), c.setup == MODE_000 ? 0 : 0444), 0);
            break;
        case LINKED:
            ASSERT_TRUE(writeFile(outside / "launcher.txt", kHad));
            ASSERT_EQ(symlink((outside / "launcher.txt").c_str(), file.c_str()), 0);
            break;
        case LINK_AT_OLD_TEMP_NAME:
            ASSERT_EQ(symlink((outside / "made.txt").c_str(), (file + ".zv-tmp").c_str()), 0);
            break;
        case FOLDER_AT_OLD_TEMP_NAME: ASSERT_TRUE(SDL_CreateDirectory((file + ".zv-tmp").c_str())); break;
        }
        mode_t mode = modeOf(file);
        std::vector<std::string> outsideBefore = listFolder(outside.path());
        std::vector<std::string> programBefore = listFolder(program.path());
        expectSane(runMeasured(program.path(), {{"ZV_LAUNCHER_IMPORT", files / "zero.sfc"}}, prefix));

        if (mode != 0) {
            EXPECT_EQ(modeOf(file), mode);
        }
        std::string written = c.setup == LINKED ? outside / "launcher.txt" : file;
        if (c.saved) {
            std::string text = readFile(written);
            EXPECT_NE(text.find("rom " + (files / "zero.sfc") + "\n"), std::string::npos) << text;
        } else {
            chmod(file.c_str(), 0644);
            EXPECT_EQ(readFile(file), kHad);
        }
        EXPECT_EQ(listFolder(outside.path()), outsideBefore) << "nothing made outside the program folder";
        // No temporary file is left: the program folder holds what it held,
        // the launcher, its screenshot and launcher.txt.
        std::vector<std::string> expected = programBefore;
        for (const char *name : {"launcher.txt", "shot.bmp", "zarvel-launcher"})
            if (std::find(expected.begin(), expected.end(), name) == expected.end()) expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listFolder(program.path()), expected);
    }
}

// [SECTION] SIZES

// A program folder whose path does not fit the launcher's 2048 bytes is not
// its data folder: its files go to the per-user folder, and nothing is ever
// written beside the program folder under a cut name.
TEST(HostileFiles, LongProgramFolderPaths)
{
    struct Case {
        size_t length;
        bool dataFolder; // the program folder is the data folder
    };
    const Case cases[] = {{2047, true}, {2048, false}, {3000, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        TempDir root, files;
        std::string program = makeFolderOfLength(root.path(), c.length);
        ASSERT_EQ(program.size(), c.length);
        std::string parent = program.substr(0, program.rfind('/', program.size() - 2) + 1);
        ASSERT_TRUE(writeFixture((files / "zero.sfc").c_str(), FIXTURE_ROM0));
        EnvList env = {{"ZV_LAUNCHER_IMPORT", files / "zero.sfc"}, {"XDG_DATA_HOME", files / "data"}};
        expectSane(runMeasured(program, env));
        std::string saved = c.dataFolder ? program + "launcher.txt" : files / "data/zarvel-pc/Zarvel/launcher.txt";
        EXPECT_EQ(readFile(saved), "game 0\nrom " + (files / "zero.sfc") + "\n");
        EXPECT_EQ(listFolder(parent).size(), 1u) << "nothing beside the program folder";
    }
}

// launcher.txt files that once made start-up take many seconds.
TEST(HostileFiles, LauncherFilesThatRepeatOrAreHuge)
{
    struct Case {
        const char *name;
        const char *named; // the file its lines name
        size_t lines;
    };
    const Case cases[] = {
        {"1000 lines naming one 16 MiB file", "huge.sfc", 1000},
        {"1000 lines naming one ROM-sized file", "noise.sfc", 1000},
        {"4 MiB of lines naming one ROM-sized file", "noise.sfc", 4u << 20 >> 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir program, files;
        ASSERT_TRUE(writeNoise((files / "huge.sfc").c_str(), 16u << 20, 7));
        ASSERT_TRUE(writeNoise((files / "noise.sfc").c_str(), 524288, 8));
        std::string line = "rom " + (files / c.named) + "\n";
        std::string text = "game 1\n";
        text.reserve(c.lines * line.size());
        for (size_t i = 0; i < c.lines; i++) text += line;
        ASSERT_TRUE(writeFile(program / "launcher.txt", text));
        expectSane(runMeasured(program.path(), {}));
    }
}

#endif
