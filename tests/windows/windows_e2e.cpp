// What only Windows has, checked for real: a program folder with blanks and
// non-ASCII letters, backslashes and drive letters in launcher.txt, a file on
// another drive, the move out of %APPDATA%\zarvel-pc\Zarvel\, settings.txt
// replaced over an existing and a read-only file, and the game's command
// line built by Windows' quoting rules. Built into the end-to-end tests of
// the Windows build only. Also --find on a drive letter. Paths are written the Windows way, with
// backslashes; the launcher runs from a folder that is not its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/launch.h"
#include "core/state.h"
#include "fixtures.h"
#include "rom/catalogue.h"
#include "store/settingsfile.h"
#include "testutil.h"

namespace fs = std::filesystem;

namespace {

// A TempDir's path with backslashes, ending with one.
std::string winFolder(const TempDir &dir)
{
    std::string p = dir.path();
    for (char &c : p)
        if (c == '/') c = '\\';
    return p;
}

bool makeFolders(const std::string &path) { return SDL_CreateDirectory(path.c_str()); }

// A fresh folder on a drive other than the one of the temporary folder (the
// "tmp" folder of the first drive that has one; under Wine, Z:\tmp is the
// Linux /tmp), or "" when there is none. Removed with its contents by the
// destructor.
struct OtherDriveFolder {
    std::string path;
    OtherDriveFolder()
    {
        char tempDrive = (char)toupper((unsigned char)fs::temp_directory_path().u8string()[0]);
        DWORD drives = GetLogicalDrives();
        for (char d = 'C'; d <= 'Z' && path.empty(); d++) {
            if (d == tempDrive || !(drives & (1u << (d - 'A')))) continue;
            std::string tmp = std::string(1, d) + ":\\tmp\\";
            SDL_PathInfo info;
            if (!SDL_GetPathInfo(tmp.c_str(), &info) || info.type != SDL_PATHTYPE_DIRECTORY) continue;
            char name[64];
            SDL_snprintf(name, sizeof name, "zv-win-%lu-%llu\\", (unsigned long)GetCurrentProcessId(),
                         (unsigned long long)SDL_GetTicksNS());
            if (makeFolders(tmp + name)) path = tmp + name;
        }
    }
    ~OtherDriveFolder()
    {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(fs::u8path(path), ec);
    }
};

// Runs the launcher installed in `program` until its 30th frame, started from
// another folder, as a shortcut or a frontend would.
int runLauncher(const std::string &program, const TempDir &elsewhere, const EnvList &extra)
{
    std::string exe = installLauncher(program);
    EnvList env = headlessEnv();
    env.push_back({"ZV_LAUNCHER_SHOT", program + "shot.bmp"});
    for (const auto &kv : extra) env.push_back(kv);
    return runProgram({exe}, env, elsewhere.path());
}

} // namespace

// launcher.txt names one file relative to the program folder (with a
// backslash) and one by its absolute path; the scan finds one in "roms"; the
// firmware is imported from another drive. Written back, paths inside the
// program folder are relative with backslashes, the others keep their drive
// letter; a second run reads the file back and writes the same text.
TEST(WindowsRun, NonAsciiFoldersBackslashesAndDriveLetters)
{
    TempDir root, elsewhere;
    OtherDriveFolder otherDrive;
    if (otherDrive.path.empty()) GTEST_SKIP() << "no second drive with a tmp folder";
    const std::string program = winFolder(root) + "Jogos Ação\\Zarvel\\";
    const std::string outside = winFolder(root) + "Fora da pasta\\";
    for (const std::string &folder : {program + "roms", program + "Corrida", outside})
        ASSERT_TRUE(makeFolders(folder)) << folder;
    const std::string zero = "Corrida\\Ação Rápida.sfc";       // remembered, relative
    const std::string one = "roms\\Zarvel 2 (Canção).smc";      // found by the scan
    const std::string nova = outside + "Nova ü ß.sfc";          // remembered, absolute
    const std::string dsp = otherDrive.path + "dsp4 ação.bin"; // imported from another drive
    ASSERT_TRUE(writeFixture((program + zero).c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture((program + one).c_str(), FIXTURE_ROM1, true));
    ASSERT_TRUE(writeFixture(nova.c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture(dsp.c_str(), FIXTURE_DSP4));
    ASSERT_TRUE(writeFile(program + "launcher.txt", "game 0\r\nrom " + zero + "\r\nrom3 " + nova + "\r\n"));

    const std::string expected = "game 2\nrom " + zero + "\nrom2 " + one + "\nrom3 " + nova + "\ndsp4 " + dsp + "\n";
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run ? "read back" : "first run");
        ASSERT_EQ(runLauncher(program, elsewhere, {{"ZV_LAUNCHER_IMPORT", dsp}}), 0);
        std::string raw = readFile(program + "launcher.txt");
        EXPECT_EQ(readText(program + "launcher.txt"), expected);
        EXPECT_EQ(raw.find("\n"), raw.find("\r\n") + 1) << "a text file of Windows: CR LF line ends";
    }
}

// The old per-user folder under APPDATA (here a folder with non-ASCII
// letters, as a user name may have): files move into the writable program
// folder byte for byte (binary files with CR LF and ^Z bytes too), the
// emptied folders go; a file the program folder has already stays where it
// is, and so do the old folders.
TEST(WindowsRun, MigrationFromAppData)
{
    using Files = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char *name;
        Files old, program;
        std::vector<std::string> oldAfter; // names left in the old folder
    };
    const std::string ghosts("g\r\n\x1a\0\xff\n", 7);
    const Case cases[] = {
        {"everything moves",
         {{"settings.txt", "filter 2\r\nvolume 7\r\n"}, {"ghosts.bin", ghosts}, {"progress.txt", "p\n"}},
         {},
         {}},
        {"a file already there stays",
         {{"settings.txt", "filter 2\r\n"}, {"ghosts2.bin", ghosts}},
         {{"settings.txt", "vsync 0\r\n"}},
         {"settings.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root, elsewhere;
        const std::string appData = winFolder(root) + "Usuário Ñ\\AppData\\Roaming";
        const std::string old = appData + "\\zarvel-pc\\Zarvel\\";
        const std::string program = winFolder(root) + "Jogos Ação\\Zarvel\\";
        ASSERT_TRUE(makeFolders(old));
        ASSERT_TRUE(makeFolders(program));
        for (const auto &f : c.old) ASSERT_TRUE(writeFile(old + f.first, f.second));
        for (const auto &f : c.program) ASSERT_TRUE(writeFile(program + f.first, f.second));

        ASSERT_EQ(runLauncher(program, elsewhere, {{"APPDATA", appData}}), 0);
        for (const auto &f : c.old) {
            bool stays = std::find(c.oldAfter.begin(), c.oldAfter.end(), f.first) != c.oldAfter.end();
            EXPECT_EQ(readFile((stays ? old : program) + f.first), f.second) << f.first;
        }
        for (const auto &f : c.program) EXPECT_EQ(readFile(program + f.first), f.second) << f.first;
        if (c.oldAfter.empty()) {
            EXPECT_FALSE(fileExists(appData + "\\zarvel-pc")) << "emptied old folders are removed";
            EXPECT_TRUE(fileExists(appData));
        } else {
            EXPECT_EQ(listFolder(old), c.oldAfter);
        }
    }
}

// settings.txt in a non-ASCII folder, saved over an existing file (replaced
// whole, CR LF line ends) and over a read-only one (left as it is, and no
// temporary file either).
TEST(WindowsRun, SettingsReplacedUnlessReadOnly)
{
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        TempDir root;
        const std::string folder = winFolder(root) + "Configurações\\";
        const std::string path = folder + "settings.txt";
        ASSERT_TRUE(makeFolders(folder));
        ASSERT_TRUE(writeFile(path, "vsync 0\r\nmine 1\r\n"));
        if (readOnly) {
            ASSERT_TRUE(SetFileAttributesW(fs::u8path(path).c_str(), FILE_ATTRIBUTE_READONLY));
        }

        resetState();
        copyText(app.settingsPath, sizeof app.settingsPath, path.c_str());
        loadSettingsFrom(app.settingsPath);
        change(OPT_FULLSCREEN, 1);
        char expected[SETTINGS_TEXT_CAP];
        formatSettings(expected, sizeof expected);

        if (readOnly) {
            EXPECT_EQ(readFile(path), "vsync 0\r\nmine 1\r\n");
        } else {
            EXPECT_EQ(readText(path), expected);
            std::string raw = readFile(path);
            EXPECT_EQ(raw.find("\n"), raw.find("\r\n") + 1) << "CR LF line ends";
        }
        EXPECT_EQ(listFolder(folder), std::vector<std::string>{"settings.txt"});
        SetFileAttributesW(fs::u8path(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        resetState();
    }
}

// The start of the game (what START does once the files are checked): the
// game executable in a non-ASCII program folder receives the stored paths
// exactly, whatever blanks, quotes, tabs, trailing backslashes
// and letters they hold, split by Windows' own rules; it runs in the program
// folder, not in the launcher's current one. Not in the table: backslashes
// right before a quote, which SDL 3.2 passes on unescaped (the quote is then
// lost); a Windows file name cannot hold a quote, so no stored path has one.
TEST(WindowsRun, GameCommandLine)
{
    struct Case {
        int game;
        const char *rom, *dsp;
    };
    const Case cases[] = {
        {0, "C:\\Jogos Ação\\roms\\Zarvel (Brasil).sfc", nullptr},
        {1, "C:\\com \"aspas\" no nome\\um.smc", nullptr},
        {2, "D:\\termina em barra\\", "\\\\servidor\\partilha\\dsp ü.bin"},
        {2, "nova.sfc", "C:\\tab\there\\dsp4.bin"},
    };
    TempDir root;
    const std::string program = winFolder(root) + "Jogos Ação\\Zarvel\\";
    ASSERT_TRUE(makeFolders(program));
    ASSERT_TRUE(installStandInGame(program));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rom);
        SDL_RemovePath((program + "args.txt").c_str());
        resetState();
        copyText(app.settingsPath, sizeof app.settingsPath, (program + "settings.txt").c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (program + "launcher.txt").c_str());
        app.game = c.game;
        app.haveRom[c.game] = true;
        copyText(app.romPath[c.game], PATH_CAP, c.rom);
        app.haveDsp = c.dsp != nullptr;
        copyText(app.dspPath, PATH_CAP, c.dsp ? c.dsp : "");

        ASSERT_TRUE(startGame(program.c_str()));
        std::vector<std::string> want = {program + "zarvel.exe", c.rom};
        if (c.dsp) want.insert(want.end(), {"--dsp", c.dsp});
        EXPECT_EQ(standInArguments(program), want);
        std::string cwd = readFile(program + "cwd.txt");
        EXPECT_EQ(cwd, program.substr(0, program.size() - 1) + "\n") << "the game starts in the program folder";
    }
    resetState();
}

// --find given a folder by its drive letter (on another drive than the
// program's when there is one, "Z:\tmp\..." under Wine), with backslashes
// and non-ASCII letters: the file four levels down is found, its line names
// it the Windows way, launcher.txt records it with its drive letter; a
// drive-letter path that is no folder is said so.
TEST(WindowsRun, FindOnADriveLetter)
{
    TempDir root;
    OtherDriveFolder otherDrive;
    const std::string program = winFolder(root) + "Jogos Ação\\Zarvel\\";
    const std::string search = (otherDrive.path.empty() ? winFolder(root) : otherDrive.path) + "Canções\\";
    const std::string nova = search + "a\\b\\c\\d\\Nova ü.sfc";
    ASSERT_TRUE(makeFolders(program));
    ASSERT_TRUE(makeFolders(search + "a\\b\\c\\d"));
    ASSERT_TRUE(writeFixture(nova.c_str(), FIXTURE_ROM2));
    ASSERT_EQ(search[1], ':');

    std::vector<std::string> argv = {installLauncher(program), "--find", search.substr(0, search.size() - 1)};
    ProgramOutput run = runCaptured(argv, headlessEnv());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, nova + "\t1048576\t" + kZvRomDigest[2] + "\tZarvel Nova ROM\r\n");
    EXPECT_EQ(readText(program + "launcher.txt"), "game 2\nrom3 " + nova + "\n");

    argv.back() = search + "a\\none";
    run = runCaptured(argv, headlessEnv());
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "zarvel-launcher: not a folder: " + search + "a\\none\r\n");
}
