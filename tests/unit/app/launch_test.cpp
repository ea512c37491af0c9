// Starting the game: the command line the game executable receives, a
// missing executable, and a game that is not ready. The game executable is
// a stand-in that writes down its arguments (installStandInGame).
#include <gtest/gtest.h>

#include "app/input.h"
#include "app/launch.h"
#include "core/localization.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "platform/platform.h"
#include "testutil.h"

#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

class Launch : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetState();
        copyText(app.settingsPath, sizeof app.settingsPath, (data / "settings.txt").c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (data / "launcher.txt").c_str());
        app.focus = FOCUS_OPTION + 4;
        // Real game files: the launch looks at them again before it starts.
        const FixtureKind kinds[4] = {FIXTURE_ROM0, FIXTURE_ROM1, FIXTURE_ROM2, FIXTURE_DSP4};
        std::string *paths[4] = {&rom0, &rom1, &rom2, &dsp};
        const char *names[4] = {"zero file.sfc", "one.smc", "nova.sfc", "dsp4.bin"};
        for (int i = 0; i < 4; i++) {
            *paths[i] = roms / names[i];
            ASSERT_TRUE(writeFixture(paths[i]->c_str(), kinds[i]));
        }
    }
    void TearDown() override { resetState(); }
    void setFiles(const char *rom0, const char *rom1, const char *rom2, const char *dsp)
    {
        const char *roms[GAME_COUNT] = {rom0, rom1, rom2};
        for (int g = 0; g < GAME_COUNT; g++) {
            app.haveRom[g] = roms[g] != nullptr;
            copyText(app.romPath[g], PATH_CAP, roms[g]);
        }
        app.haveDsp = dsp != nullptr;
        copyText(app.dspPath, PATH_CAP, dsp);
    }
    TempDir program, data, roms;
    std::string rom0, rom1, rom2, dsp;
};

} // namespace

// Games 0 and 1 get the ROM alone, even with a firmware known; game 2 gets
// "--dsp" and the firmware too. Stored paths are passed as they are.
TEST_F(Launch, CommandLineOfEachGame)
{
    ASSERT_TRUE(installStandInGame(program.path()));
    std::string exe = program / "zarvel.exe";
    struct Case {
        int game;
        std::vector<std::string> args;
    };
    const Case kCases[] = {
        {0, {exe, rom0}},
        {1, {exe, rom1}},
        {2, {exe, rom2, "--dsp", dsp}},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE("game " + std::to_string(c.game));
        SDL_RemovePath((program / "args.txt").c_str());
        setFiles(rom0.c_str(), rom1.c_str(), rom2.c_str(), dsp.c_str());
        app.game = c.game;
        EXPECT_TRUE(launchFrom(program.path().c_str()));
        EXPECT_EQ(standInArguments(program.path()), c.args);
        EXPECT_EQ(statusLine()[0], 0);
        EXPECT_EQ(readText(data / "launcher.txt").rfind("game " + std::to_string(c.game) + "\n", 0), 0u);
        EXPECT_TRUE(fileExists(data / "settings.txt"));
    }
}

// The game runs in the program folder, wherever the launcher was started
// from (a shortcut or a frontend may start it anywhere); the launcher's own
// working folder is what it was.
TEST_F(Launch, GameRunsInTheProgramFolder)
{
    ASSERT_TRUE(installStandInGame(program.path()));
    char *before = SDL_GetCurrentDirectory();
    ASSERT_NE(before, nullptr);
    setFiles(rom0.c_str(), nullptr, nullptr, nullptr);
    app.game = 0;
    EXPECT_TRUE(launchFrom(program.path().c_str()));
    EXPECT_FALSE(standInArguments(program.path()).empty());
    auto bare = [](std::string folder) { // without line end and final separator
        folder = forwardSlashes(folder);
        while (!folder.empty() && (folder.back() == '\n' || folder.back() == '/')) folder.pop_back();
        return folder;
    };
    EXPECT_EQ(bare(readText(program / "cwd.txt")), bare(program.path()));
    char *after = SDL_GetCurrentDirectory();
    EXPECT_STREQ(after, before);
    SDL_free(before);
    SDL_free(after);
}

// The start of a program the launcher's system cannot run: a Windows program
// elsewhere, a Linux one on Windows.
#ifdef _WIN32
const std::string kOtherSystemsProgram("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x3e\0", 20);
#else
const std::string kOtherSystemsProgram("MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0\xb8\0\0\0", 20);
#endif

// A Windows program's MZ and PE headers (x86-64, an executable) and nothing
// after them.
const std::string kCutWindowsProgram = std::string("MZ\x90\0", 4) + std::string(56, '\0') +
                                       std::string("\x40\0\0\0PE\0\0\x64\x86\x01\0", 12) + std::string(12, '\0') +
                                       std::string("\xF0\0\x22\0", 4) + std::string(64, '\0');

// What the first bytes of zarvel.exe say about whether this system can run it.
TEST(ProgramKind, FirstBytes)
{
    auto elf = [](int elfClass, int order, int machine) {
        std::string head("\x7f" "ELF", 4);
        head += (char)elfClass;
        head += (char)order;
        head += std::string(12, '\0');
        head += order == 1 ? (char)(machine & 0xFF) : (char)(machine >> 8);
        head += order == 1 ? (char)(machine >> 8) : (char)(machine & 0xFF);
        return head;
    };
    // A Windows program's first 64 bytes, naming its header at 0x80, and
    // that header's first 24 bytes: "PE\0\0", the machine, the characteristics.
    const std::string mz = std::string("MZ\x90\0", 4) + std::string(56, '\0') + std::string("\x80\0\0\0", 4);
    auto pe = [](int machine, int characteristics) {
        std::string header("PE\0\0", 4);
        header += (char)(machine & 0xFF);
        header += (char)(machine >> 8);
        header += std::string(16, '\0');
        header += (char)(characteristics & 0xFF);
        header += (char)(characteristics >> 8);
        return header;
    };
    const bool windows = kZvPathSeparator == '\\';
    const int onWindows = windows ? ZV_PROGRAM_OK : ZV_PROGRAM_FOREIGN;
    struct Case {
        const char *what;
        std::string head, pe;
        int expected;
    };
    const Case kCases[] = {
        {"x86-64 Windows program", mz, pe(0x8664, 0x0022), onWindows},
        {"32-bit x86 Windows program", mz, pe(0x014C, 0x0102), onWindows},
        {"Windows program for Itanium", mz, pe(0x0200, 0x0022), ZV_PROGRAM_FOREIGN},
        {"Windows DLL", mz, pe(0x8664, 0x2022), windows ? ZV_PROGRAM_NOT_PROGRAM : ZV_PROGRAM_FOREIGN},
        {"DOS program (MZ without PE)", mz, "", ZV_PROGRAM_FOREIGN},
        {"Windows program whose header is cut", mz, pe(0x8664, 0x0022).substr(0, 10), ZV_PROGRAM_FOREIGN},
        {"MZ and nothing more", std::string("MZ\x90\0", 4), "", windows ? ZV_PROGRAM_NOT_PROGRAM : ZV_PROGRAM_FOREIGN},
        {"x86-64 ELF", elf(2, 1, 62), "", windows ? ZV_PROGRAM_FOREIGN : ZV_PROGRAM_OK},
        {"ARM64 ELF", elf(2, 1, 183), "", ZV_PROGRAM_FOREIGN},
        {"32-bit x86 ELF", elf(1, 1, 3), "", ZV_PROGRAM_FOREIGN},
        {"big-endian PowerPC ELF", elf(2, 2, 21), "", ZV_PROGRAM_FOREIGN},
        {"script", "#!/bin/sh\nexec wine game\n", "", windows ? ZV_PROGRAM_NOT_PROGRAM : ZV_PROGRAM_OK},
        {"text", "zarvel\n", "", ZV_PROGRAM_NOT_PROGRAM},
        {"cut ELF header", elf(2, 1, 183).substr(0, 12), "", windows ? ZV_PROGRAM_FOREIGN : ZV_PROGRAM_NOT_PROGRAM},
        {"one byte", "M", "", ZV_PROGRAM_NOT_PROGRAM},
        {"empty", "", "", ZV_PROGRAM_NOT_PROGRAM},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(zv_program_kind((const unsigned char *)c.head.data(), c.head.size(),
                                  (const unsigned char *)c.pe.data(), c.pe.size()),
                  c.expected)
            << c.what;
    // The header's place is read from the first bytes, little-endian.
    EXPECT_EQ(zv_pe_header_offset((const unsigned char *)mz.data(), mz.size()), 0x80);
    EXPECT_EQ(zv_pe_header_offset((const unsigned char *)mz.data(), 40), -1);
    std::string elfHead = elf(2, 1, 62) + std::string(44, '\0');
    EXPECT_EQ(zv_pe_header_offset((const unsigned char *)elfHead.data(), elfHead.size()), -1);
}

// The game executable cannot be started: the message names the bare file and
// the reason the launcher found, in the player's language; both files are
// written all the same and the focus stays.
TEST_F(Launch, GameExecutableThatCannotStart)
{
    enum Setup { MISSING, FOLDER, FIFO, NOT_EXECUTABLE, TEXT, EMPTY, FOREIGN, CUT_WINDOWS_PROGRAM };
    struct Case {
        const char *name;
        Setup setup;
        const char *english, *portuguese;
    };
    const Case cases[] = {
        {"missing", MISSING, "Couldn't start zarvel.exe (not found). Put the game in the launcher's folder.",
         "Não foi possível iniciar zarvel.exe (não encontrado). Coloque o jogo na pasta do launcher."},
        {"a folder", FOLDER, "Couldn't start zarvel.exe (not a file). Put the game there in its place.",
         "Não foi possível iniciar zarvel.exe (não é um arquivo). Coloque o jogo lá no lugar dele."},
#ifndef _WIN32 // Windows has no FIFO in its folders, and runs a file by its name, not by a permission
        {"a FIFO", FIFO, "Couldn't start zarvel.exe (not a file). Put the game there in its place.",
         "Não foi possível iniciar zarvel.exe (não é um arquivo). Coloque o jogo lá no lugar dele."},
        {"no permission to run it", NOT_EXECUTABLE,
         "Couldn't start zarvel.exe (not executable). Make it executable: chmod +x zarvel.exe",
         "Não foi possível iniciar zarvel.exe (não é executável). Torne-o executável: chmod +x zarvel.exe"},
#else
        // Its headers pass the launcher's look; Windows itself refuses it
        // (under Wine without words for it).
        {"a Windows program cut after its headers", CUT_WINDOWS_PROGRAM,
         "Couldn't start zarvel.exe (not a program). It is empty or damaged: copy the game there again.",
         "Não foi possível iniciar zarvel.exe (não é um programa). Ele está vazio ou danificado: copie o jogo para lá "
         "de novo."},
#endif
        {"a text file", TEXT,
         "Couldn't start zarvel.exe (not a program). It is empty or damaged: copy the game there again.",
         "Não foi possível iniciar zarvel.exe (não é um programa). Ele está vazio ou danificado: copie o jogo para lá "
         "de novo."},
        {"an empty file", EMPTY,
         "Couldn't start zarvel.exe (not a program). It is empty or damaged: copy the game there again.",
         "Não foi possível iniciar zarvel.exe (não é um programa). Ele está vazio ou danificado: copie o jogo para lá "
         "de novo."},
        {"another system's program", FOREIGN,
         "Couldn't start zarvel.exe (made for another system). Put the game's build for this computer there in its "
         "place.",
         "Não foi possível iniciar zarvel.exe (feito para outro sistema). Coloque lá, no lugar dele, a versão do jogo "
         "para este computador."},
    };
    for (const Case &c : cases)
        for (int lang = 0; lang < LANG_COUNT; lang++) {
            SCOPED_TRACE(std::string(c.name) + (lang ? " (pt)" : " (en)"));
            TempDir folder;
            std::string exe = folder / "zarvel.exe";
            switch (c.setup) {
            case MISSING: break;
            case FOLDER: ASSERT_TRUE(SDL_CreateDirectory(exe.c_str())); break;
            case FIFO: ASSERT_TRUE(makeFifo(exe)); break;
            case NOT_EXECUTABLE: ASSERT_TRUE(writeFile(exe, "#!/bin/sh\n")); break; // mode 0644
            case CUT_WINDOWS_PROGRAM: ASSERT_TRUE(writeFile(exe, kCutWindowsProgram)); break;
            case TEXT:
            case EMPTY:
            case FOREIGN:
                ASSERT_TRUE(writeFile(exe, c.setup == FOREIGN ? kOtherSystemsProgram
                                           : c.setup == TEXT  ? std::string("zarvel\n")
                                                              : std::string()));
#ifndef _WIN32
                ASSERT_EQ(chmod(exe.c_str(), 0755), 0);
#endif
                break;
            }
            SDL_RemovePath((data / "settings.txt").c_str());
            SDL_RemovePath((data / "launcher.txt").c_str());
            app.lang = lang;
            setFiles(nullptr, rom1.c_str(), nullptr, nullptr);
            app.game = 1;
            app.focus = FOCUS_OPTION + 4;
            EXPECT_FALSE(launchFrom(folder.path().c_str()));
            EXPECT_STREQ(statusLine(), lang ? c.portuguese : c.english);
            EXPECT_FALSE(app.statusGood);
            EXPECT_EQ(app.focus, FOCUS_OPTION + 4);
            EXPECT_EQ(readText(data / "launcher.txt"), "game 1\nrom2 " + rom1 + "\n");
            EXPECT_TRUE(fileExists(data / "settings.txt"));
        }
}

#ifndef _WIN32 // a script whose interpreter is missing: a POSIX way to make a start fail
// Nothing wrong with the executable that the launcher can see, and still the
// process cannot be made: SDL's own text is the reason.
TEST_F(Launch, UnforeseenFailureGivesSdlsReason)
{
    std::string exe = program / "zarvel.exe";
    ASSERT_TRUE(writeFile(exe, "#!/no/such/interpreter\n"));
    ASSERT_EQ(chmod(exe.c_str(), 0755), 0);
    setFiles(rom0.c_str(), nullptr, nullptr, nullptr);
    app.game = 0;
    app.lang = 0;
    bool started = launchFrom(program.path().c_str());
    if (started) GTEST_SKIP() << "SDL reports this failure only in the started process";
    std::string status = statusLine();
    const std::string lead = "Couldn't start zarvel.exe (";
    EXPECT_EQ(status.rfind(lead, 0), 0u) << status;
    EXPECT_GT(status.size(), lead.size() + 2) << "SDL's reason is missing: " << status;
}
#endif

// Not ready: the message, the focus on what is missing, nothing written and
// nothing started.
TEST_F(Launch, NotReady)
{
    ASSERT_TRUE(installStandInGame(program.path()));
    struct Case {
        const char *what;
        int game;
        bool rom, dsp; // of the selected game; the other games have everything
        const char *english;
        const char *portuguese;
        int focus;
    };
    static const Case kCases[] = {
        {"game 0 without ROM", 0, false, true, "Choose this game's ROM first.", "Escolha primeiro a ROM deste jogo.",
         FOCUS_ROM},
        {"game 1 without ROM", 1, false, true, "Choose this game's ROM first.", "Escolha primeiro a ROM deste jogo.",
         FOCUS_ROM},
        {"game 2 without anything", 2, false, false, "Choose this game's ROM first.",
         "Escolha primeiro a ROM deste jogo.", FOCUS_ROM},
        {"game 2 without firmware", 2, true, false, "Choose the DSP-4 firmware first.",
         "Escolha primeiro o firmware DSP-4.", FOCUS_DSP},
        {"game 2 without ROM, with firmware", 2, false, true, "Choose this game's ROM first.",
         "Escolha primeiro a ROM deste jogo.", FOCUS_ROM},
    };
    for (const Case &c : kCases)
        for (int lang = 0; lang < LANG_COUNT; lang++) {
            SCOPED_TRACE(std::string(c.what) + (lang ? " (pt)" : " (en)"));
            setFiles("/r0.sfc", "/r1.sfc", "/r2.sfc", c.dsp ? "/dsp4.bin" : nullptr);
            app.haveRom[c.game] = c.rom;
            app.game = c.game;
            app.lang = lang;
            app.focus = FOCUS_OPTION + 4;
            EXPECT_FALSE(launchFrom(program.path().c_str()));
            EXPECT_STREQ(statusLine(), lang ? c.portuguese : c.english);
            EXPECT_FALSE(app.statusGood);
            EXPECT_EQ(app.focus, c.focus);
        }
    EXPECT_FALSE(fileExists(data / "launcher.txt"));
    EXPECT_FALSE(fileExists(data / "settings.txt"));
    EXPECT_FALSE(fileExists(program / "args.txt"));
}


// A file chosen and verified, then removed, replaced by a folder, cut short
// or swapped for another game's ROM: START refuses and the slot shows what
// start-up would ("Not found in ..." for a file that has gone); the same
// when the window regains focus. A file only rewritten alike still starts.
TEST_F(Launch, FileChangedSinceItWasChosen)
{
    ASSERT_TRUE(installStandInGame(program.path()));
    enum Change { REMOVED, FOLDER, TRUNCATED, SWAPPED, REWRITTEN };
    struct Case {
        const char *what;
        Change change;
        bool starts;
        bool missing;   // remembered as missing, as at start-up
        int adoptedBy;  // the slot the changed file went to, -1 none
        const char *english;
    };
    const char *gone =
        "Your file isn't there now. Plug in its card or drive and come back to this window, or choose another file.";
    const std::string changed = "zero file.sfc has changed and is not that game's file any more. Choose the file again.";
    const Case cases[] = {
        {"removed", REMOVED, false, true, -1, gone},
        {"replaced by a folder", FOLDER, false, true, -1, gone},
        {"truncated", TRUNCATED, false, false, -1, changed.c_str()},
        {"swapped for Zarvel 2's ROM", SWAPPED, false, false, 1, changed.c_str()},
        {"rewritten alike", REWRITTEN, true, false, -1, ""},
    };
    for (const Case &c : cases)
        for (bool byFocus : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byFocus ? ", focus regained" : ", START"));
            ASSERT_TRUE(writeFixture(rom0.c_str(), FIXTURE_ROM0));
            resetState();
            copyText(app.settingsPath, sizeof app.settingsPath, (data / "settings.txt").c_str());
            copyText(app.launcherPath, sizeof app.launcherPath, (data / "launcher.txt").c_str());
            importFile(rom0.c_str());
            ASSERT_TRUE(app.haveRom[0]);
            clearStatus();
            SDL_RemovePath((program / "args.txt").c_str());
            switch (c.change) {
            case REMOVED: ASSERT_TRUE(SDL_RemovePath(rom0.c_str())); break;
            case FOLDER: ASSERT_TRUE(SDL_RemovePath(rom0.c_str()) && SDL_CreateDirectory(rom0.c_str())); break;
            case TRUNCATED: ASSERT_TRUE(writeFile(rom0, readFile(rom0).substr(0, 4096))); break;
            case SWAPPED: ASSERT_TRUE(writeFixture(rom0.c_str(), FIXTURE_ROM1)); break;
            case REWRITTEN: ASSERT_TRUE(writeFixture(rom0.c_str(), FIXTURE_ROM0)); break;
            }
            app.game = 0;
            if (byFocus) {
                SDL_Event e = {};
                e.type = SDL_EVENT_WINDOW_FOCUS_GAINED;
                handleEvent(&e);
            } else {
                EXPECT_EQ(launchFrom(program.path().c_str()), c.starts);
                if (c.starts) {
                    EXPECT_EQ(standInArguments(program.path()),
                              (std::vector<std::string>{program / "zarvel.exe", rom0}));
                } else {
                    EXPECT_FALSE(fileExists(program / "args.txt"));
                }
            }
            EXPECT_STREQ(statusLine(), c.english);
            EXPECT_EQ(app.haveRom[0], c.starts);
            EXPECT_EQ(std::string(app.missingPath[0]), c.missing ? rom0 : "");
            for (int g = 1; g < GAME_COUNT; g++) EXPECT_EQ(app.haveRom[g], g == c.adoptedBy) << "game " << g;
            if (!c.starts && !byFocus) {
                EXPECT_EQ(app.focus, FOCUS_ROM);
            }
            SDL_RemovePath(rom0.c_str()); // a folder, for the next case's file
        }
}
