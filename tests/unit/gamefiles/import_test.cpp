// Importing a file the player hands in: every outcome's message in both
// languages, the game and focus afterwards, which slot takes the path, and
// that a failed import changes nothing else and writes nothing.
#include <gtest/gtest.h>

#include "app/filedialog.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "gamefiles/startup.h"
#include "store/launcherfile.h"
#include "testutil.h"

#include <string>

namespace {

enum FileKind { FILE_ROM0, FILE_ROM1, FILE_ROM2, FILE_DSP4, FILE_NOT_DSP4, FILE_ROM_SIZED, FILE_MISSING, FILE_EMPTY_PATH };

struct ImportCase {
    const char *what;
    const char *filled; // slots filled before: '0', '1', '2' for ROMs, 'd' for the firmware
    FileKind file;
    bool header;        // with a 512-byte copier header
    const char *english;
    const char *portuguese;
    int slot;           // slot that takes the path: game id, 3 for the firmware, -1 on failure
    int game;           // selected game afterwards (game 1 before every case)
    int focus;          // focus afterwards (an option row before every case)
};

const int kFocusBefore = FOCUS_OPTION + 2;

const ImportCase kCases[] = {
    {"game 0 ROM", "", FILE_ROM0, false, "Zarvel ROM added: ready to play.",
     "ROM do Zarvel adicionada: pronto para jogar.", 0, 0, FOCUS_START},
    {"game 1 ROM with a header", "0", FILE_ROM1, true, "Zarvel 2 ROM added: ready to play.",
     "ROM do Zarvel 2 adicionada: pronto para jogar.", 1, 1, FOCUS_START},
    {"game 2 ROM, no firmware yet", "01", FILE_ROM2, false, "Zarvel Nova ROM added. It needs the DSP-4 firmware too.",
     "ROM do Zarvel Nova adicionada. Também precisa do firmware DSP-4.", 2, 2, FOCUS_DSP},
    {"game 2 ROM, firmware present", "d", FILE_ROM2, true, "Zarvel Nova ROM added: ready to play.",
     "ROM do Zarvel Nova adicionada: pronto para jogar.", 2, 2, FOCUS_START},
    {"firmware, no game 2 ROM yet", "0", FILE_DSP4, false, "DSP-4 firmware added. Now the Zarvel Nova ROM.",
     "Firmware DSP-4 adicionado. Agora a ROM do Zarvel Nova.", 3, 2, FOCUS_ROM},
    {"firmware, game 2 ROM present", "2", FILE_DSP4, false, "DSP-4 firmware added: Zarvel Nova is ready.",
     "Firmware DSP-4 adicionado: o Zarvel Nova está pronto.", 3, 2, FOCUS_START},
    {"game 0 ROM into a filled slot", "012d", FILE_ROM0, true, "Zarvel ROM added: ready to play.",
     "ROM do Zarvel adicionada: pronto para jogar.", 0, 0, FOCUS_START},
    {"firmware into a filled slot", "2d", FILE_DSP4, false, "DSP-4 firmware added: Zarvel Nova is ready.",
     "Firmware DSP-4 adicionado: o Zarvel Nova está pronto.", 3, 2, FOCUS_START},
    {"8 KB, not the firmware", "02", FILE_NOT_DSP4, false, "That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs.",
     "Esse arquivo de 8 KB não é o firmware DSP-4 do Zarvel Nova.", -1, 1, kFocusBefore},
    {"firmware with a header", "0", FILE_DSP4, true,
     "That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.",
     "Não é um arquivo original de Zarvel, Zarvel 2 ou Zarvel Nova (EUA).", -1, 1, kFocusBefore},
    {"ROM-sized, matches nothing", "1", FILE_ROM_SIZED, false,
     "That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.",
     "Não é um arquivo original de Zarvel, Zarvel 2 ou Zarvel Nova (EUA).", -1, 1, kFocusBefore},
    {"missing file", "d", FILE_MISSING, false, "That file couldn't be read.", "Não foi possível ler esse arquivo.", -1,
     1, kFocusBefore},
    {"empty path", "", FILE_EMPTY_PATH, false, "That file couldn't be read.", "Não foi possível ler esse arquivo.", -1,
     1, kFocusBefore},
};

const char *const kSlotKeys[4] = {"rom", "rom2", "rom3", "dsp4"};

std::string makeFile(const TempDir &dir, FileKind kind, bool header)
{
    std::string path = dir / "picked.file";
    switch (kind) {
    case FILE_ROM0: writeFixture(path.c_str(), FIXTURE_ROM0, header); break;
    case FILE_ROM1: writeFixture(path.c_str(), FIXTURE_ROM1, header); break;
    case FILE_ROM2: writeFixture(path.c_str(), FIXTURE_ROM2, header); break;
    case FILE_DSP4: writeFixture(path.c_str(), FIXTURE_DSP4, header); break;
    case FILE_NOT_DSP4: writeNoise(path.c_str(), 8192, 4); break;
    case FILE_ROM_SIZED: writeNoise(path.c_str(), 524288, 5); break;
    case FILE_MISSING: break;
    case FILE_EMPTY_PATH: return "";
    }
    return path;
}

// Slots 0..2 are the games' ROMs, slot 3 the firmware.
char *slotPath(int slot) { return slot < GAME_COUNT ? app.romPath[slot] : app.dspPath; }
bool &slotFlag(int slot) { return slot < GAME_COUNT ? app.haveRom[slot] : app.haveDsp; }

class Import : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
    void TearDown() override { resetState(); }
};

} // namespace

TEST_F(Import, EveryOutcomeInBothLanguages)
{
    for (const ImportCase &c : kCases)
        for (int lang = 0; lang < LANG_COUNT; lang++) {
            SCOPED_TRACE(std::string(c.what) + (lang ? " (pt)" : " (en)"));
            TempDir dir;
            resetState();
            app.lang = lang;
            copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
            for (const char *f = c.filled; *f; f++) {
                int slot = *f == 'd' ? 3 : *f - '0';
                SDL_snprintf(slotPath(slot), PATH_CAP, "/earlier/file%d", slot);
                slotFlag(slot) = true;
            }
            app.game = 1;
            app.focus = kFocusBefore;
            app.scroll = 40.0f;
            app.hoverOption = 5;
            LauncherState before = app;
            std::string path = makeFile(dir, c.file, c.header);

            Uint64 t0 = SDL_GetTicks();
            importFile(path.c_str());
            Uint64 t1 = SDL_GetTicks();

            // A refusal's first sentence stays as it is; the file's name and
            // the reason follow it (their table is in refusal_test.cpp).
            std::string expected = lang ? c.portuguese : c.english, status = statusLine();
            if (c.slot >= 0) EXPECT_EQ(status, expected);
            else EXPECT_EQ(status.rfind(expected + " ", 0), 0u) << status;
            EXPECT_EQ(app.statusGood, c.slot >= 0);
            EXPECT_GE(app.statusUntil, t0 + STATUS_SHOW_MS);
            EXPECT_LE(app.statusUntil, t1 + STATUS_SHOW_MS);
            EXPECT_EQ(app.game, c.game);
            EXPECT_EQ(app.focus, c.focus);
            EXPECT_EQ(app.scroll, before.scroll);
            EXPECT_EQ(app.hoverOption, before.hoverOption);
            for (int slot = 0; slot < 4; slot++) {
                if (slot == c.slot) {
                    EXPECT_TRUE(slotFlag(slot));
                    EXPECT_EQ(path, slotPath(slot));
                } else {
                    bool wasFilled = slot < GAME_COUNT ? before.haveRom[slot] : before.haveDsp;
                    EXPECT_EQ(slotFlag(slot), wasFilled) << "slot " << slot;
                    EXPECT_STREQ(slotPath(slot), slot < GAME_COUNT ? before.romPath[slot] : before.dspPath);
                }
            }
            std::string saved = readText(dir / "launcher.txt");
            if (c.slot < 0) {
                EXPECT_FALSE(fileExists(dir / "launcher.txt"));
            } else {
                EXPECT_EQ(saved.rfind("game " + std::to_string(c.game) + "\n", 0), 0u) << saved;
                EXPECT_NE(saved.find(std::string(kSlotKeys[c.slot]) + " " + path + "\n"), std::string::npos) << saved;
            }
        }
}

// Files dropped together are imported in order; each success rewrites
// launcher.txt and the last message is the one left showing.
TEST_F(Import, SeveralFilesOneAfterAnother)
{
    TempDir dir;
    copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
    ASSERT_TRUE(writeFixture((dir / "nova.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture((dir / "dsp4.bin").c_str(), FIXTURE_DSP4));
    ASSERT_TRUE(writeNoise((dir / "other.bin").c_str(), 8192, 9));

    importFile((dir / "nova.sfc").c_str());
    EXPECT_EQ(readText(dir / "launcher.txt"), "game 2\nrom3 " + (dir / "nova.sfc") + "\n");
    importFile((dir / "dsp4.bin").c_str());
    importFile((dir / "other.bin").c_str());
    EXPECT_EQ(readText(dir / "launcher.txt"),
              "game 2\nrom3 " + (dir / "nova.sfc") + "\ndsp4 " + (dir / "dsp4.bin") + "\n");
    EXPECT_EQ(std::string(statusLine()).rfind("That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs. ", 0), 0u);
    EXPECT_FALSE(app.statusGood);
    EXPECT_EQ(app.focus, FOCUS_START);
}

// A message longer than 255 bytes is cut, but never inside a character: the
// footer would otherwise draw half a letter.
TEST_F(Import, LongMessageIsCutBetweenCharacters)
{
    std::string ascii(300, 'x');
    setStatus(ascii.c_str(), false);
    EXPECT_EQ(std::string(statusLine()), ascii.substr(0, STATUS_CAP - 1));

    std::string accented = std::string(254, 'x') + "ção";
    setStatus(accented.c_str(), true);
    EXPECT_EQ(std::string(statusLine()), std::string(254, 'x'));
    EXPECT_TRUE(app.statusGood);
}

#ifndef _WIN32 // Windows refuses ordinary paths over 260 characters: folders this deep cannot be made there
// A game-file path longer than a slot holds (2047 bytes) is refused from
// every entry point, like a file that cannot be read; it is never stored cut.
// The ROM at the long path is real, and so is a ROM of another game at the
// path it would be cut to.
TEST_F(Import, PathThatDoesNotFitIsRefusedEverywhere)
{
    enum Entry { DROP, DIALOG, REMEMBERED, SCAN };
    struct Case {
        const char *name;
        Entry entry;
        bool message; // the player handed it in: "That file couldn't be read."
    };
    const Case cases[] = {
        {"dropped (or ZV_LAUNCHER_IMPORT)", DROP, true},
        {"chosen in the dialog", DIALOG, true},
        {"remembered in launcher.txt", REMEMBERED, false},
        {"found by the start-up scan", SCAN, false},
    };
    TempDir root;
    std::string folder = makeFolderOfLength(root.path(), PATH_CAP - 1 - 8);
    ASSERT_FALSE(folder.empty());
    std::string cut = folder + "zero.sfc"; // 2047 bytes: what the long path is cut to
    std::string path = cut + std::string(2100 - cut.size(), 'x');
    ASSERT_EQ(cut.size(), (size_t)PATH_CAP - 1);
    ASSERT_TRUE(writeFixture(path.c_str(), FIXTURE_ROM0));
    ASSERT_TRUE(writeFixture(cut.c_str(), FIXTURE_ROM1));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        resetState();
        copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
        app.game = 2;
        app.focus = kFocusBefore;
        switch (c.entry) {
        case DROP: importFile(path.c_str()); break;
        case DIALOG: {
            const char *const list[] = {path.c_str(), nullptr};
            onPicked(nullptr, list, 0);
            takePickedPath();
            break;
        }
        case REMEMBERED:
            ASSERT_TRUE(writeFile(dir / "launcher.txt", "game 2\nrom " + path + "\n"));
            loadLauncherFrom(app.launcherPath);
            break;
        case SCAN: scanFoldersIn(folder.c_str()); break;
        }
        EXPECT_FALSE(app.haveRom[0]);
        EXPECT_STREQ(app.romPath[0], "");
        if (c.entry != SCAN) {
            EXPECT_FALSE(app.haveRom[1]) << "the file at the cut path is not taken either";
        }
        if (c.message) {
            EXPECT_EQ(std::string(statusLine()).rfind("That file couldn't be read. ", 0), 0u) << statusLine();
            EXPECT_FALSE(app.statusGood);
            EXPECT_EQ(app.game, 2);
            EXPECT_EQ(app.focus, kFocusBefore);
            EXPECT_FALSE(fileExists(dir / "launcher.txt"));
        }
    }
}
#endif

#ifndef _WIN32 // FIFOs and child processes are POSIX
// A FIFO handed in, or named in launcher.txt, is a file that cannot be read: the import fails with that message, the start-up read
// skips it, and neither ever waits for a writer.
TEST_F(Import, FifoIsNeverWaitedOn)
{
    enum Entry { IMPORT, REMEMBERED };
    struct Case {
        const char *name;
        Entry entry;
    };
    const Case cases[] = {
        {"FIFO handed in", IMPORT},
        {"FIFO in launcher.txt", REMEMBERED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        resetState();
        std::string path = dir / "game.sfc";
        ASSERT_TRUE(makeFifo(path));
        copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
        if (c.entry == REMEMBERED) {
            ASSERT_TRUE(writeFile(dir / "launcher.txt", "game 1\nrom2 " + path + "\n"));
        }
        ChildLimits limits;
        limits.timeoutMs = 5000;
        // The child answers: 1 for the unreadable-file message, 2 for a slot.
        int answer = runInChild(
            [&] {
                if (c.entry == IMPORT) importFile(path.c_str());
                else loadLauncherFrom(app.launcherPath);
                bool slot = app.haveRom[0] || app.haveRom[1] || app.haveRom[2] || app.haveDsp;
                return (SDL_strncmp(statusLine(), "That file couldn't be read. ", 28) == 0 ? 1 : 0) | (slot ? 2 : 0);
            },
            limits);
        EXPECT_EQ(answer, c.entry == IMPORT ? 1 : 0);
        if (c.entry == IMPORT) {
            EXPECT_FALSE(fileExists(dir / "launcher.txt"));
        }
    }
}
#endif
