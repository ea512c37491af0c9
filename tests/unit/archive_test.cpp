// Importing game files from zip and 7z archives: what each kind of archive
// leaves in the status message, the slots and the "roms" folder, the names
// extracted files get, and the bounds that keep a hostile archive cheap.
#include <gtest/gtest.h>

#include "gamearchive.h"
#include "archives.h"
#include "datafolder.h"
#include "fixtures.h"
#include "gamefiles.h"
#include "platform.h"
#include "state.h"
#include "testutil.h"

#include <string>
#include <vector>

namespace {

const char kUnrecognised[] = "That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.";
const char kUnreadable[] = "That file couldn't be read.";
const char kNotDsp4[] = "That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs.";

// Builds a zip of 10,000 one-byte stored entries named f0 to f9999. The case that uses it expects
// the import to fail as unreadable, with every slot empty and no roms folder made.
std::string tenThousandTinyEntries()
{
    std::vector<ArchiveItem> items;
    for (int i = 0; i < 10000; i++) items.push_back({"f" + std::to_string(i), "x"});
    return zipArchive(items);
}

// One import scenario. make builds the archive bytes, which are written outside the program folder
// and imported while game 1 is selected. Every other field is an expectation checked afterwards.
struct ArchiveCase {
    const char *what;
    std::string (*make)();
    const char *existing;    // a file put into roms/ first: its name ...
    FixtureKind existingAs;  // ... and, when existingSame, the fixture it holds (else noise)
    bool existingSame;
    const char *message;
    int game;                // selected afterwards (1 before)
    // Indices below GAME_COUNT are checked against app.romPath and app.haveRom, and index 3
    // against app.dspPath and app.haveDsp. A name is relative to the roms folder.
    const char *slots[4];    // names in roms/ of the games' ROMs and the firmware; null: slot empty
    // Null means the roms folder must not exist at all after the import.
    const char *roms;        // the roms folder's listing afterwards, names joined by '|'
};

// The status message reports the game file imported last. In the second case the firmware follows
// the ROM, so the firmware message shows. In the third case the order is reversed, so the ROM
// message shows.
const ArchiveCase kCases[] = {
    {"zip holding game 1's ROM", [] { return zipArchive({{"Zarvel 2 (USA).sfc", fixtureData(FIXTURE_ROM1)}}); },
     nullptr, FIXTURE_ROM0, false, "Zarvel 2 ROM added: ready to play.", 1,
     {nullptr, "Zarvel 2 (USA).sfc", nullptr, nullptr}, "Zarvel 2 (USA).sfc"},
    {"zip holding game 2's ROM, then the firmware, deflated, in a folder",
     [] {
         // The third field marks an entry as deflated. The readme must be skipped, and the "nova/"
         // folder prefix is dropped from the extracted names.
         return zipArchive({{"nova/readme.txt", "hello", true},
                            {"nova/nova.sfc", fixtureData(FIXTURE_ROM2), true},
                            {"nova/dsp4.bin", fixtureData(FIXTURE_DSP4), true}});
     },
     nullptr, FIXTURE_ROM0, false, "DSP-4 firmware added: Zarvel Nova is ready.", 2,
     {nullptr, nullptr, "nova.sfc", "dsp4.bin"}, "dsp4.bin|nova.sfc"},
    {"zip holding the firmware, then game 2's ROM",
     [] { return zipArchive({{"dsp4.bin", fixtureData(FIXTURE_DSP4)}, {"nova.sfc", fixtureData(FIXTURE_ROM2)}}); },
     nullptr, FIXTURE_ROM0, false, "Zarvel Nova ROM added: ready to play.", 2,
     {nullptr, nullptr, "nova.sfc", "dsp4.bin"}, "dsp4.bin|nova.sfc"},
    {"7z holding game 0's ROM with a copier header",
     [] { return sevenZipArchive({{"notes.txt", "hi"}, {"zarvel.smc", fixtureData(FIXTURE_ROM0, true)}}); },
     nullptr, FIXTURE_ROM0, false, "Zarvel ROM added: ready to play.", 0, {"zarvel.smc", nullptr, nullptr, nullptr},
     "zarvel.smc"},
    {"zip holding only unrelated files",
     [] { return zipArchive({{"readme.txt", "hello"}, {"other.bin", noiseData(4096, 3)}}); }, nullptr,
     FIXTURE_ROM0, false, kUnrecognised, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    // The same message as the 8 KB file dropped bare.
    {"zip holding an 8 KB file that isn't the firmware",
     [] { return zipArchive({{"readme.txt", "hello"}, {"dsp4.bin", noiseData(8192, 3)}}); }, nullptr,
     FIXTURE_ROM0, false, kNotDsp4, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"zip holding nothing", [] { return zipArchive({}); }, nullptr, FIXTURE_ROM0, false, kUnrecognised, 1,
     {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"entry declared 1 MiB that inflates to more",
     [] {
         // The fourth field is the declared size. The entry claims 1048576 bytes but inflates to
         // 65536 more, so the import must fail rather than trust the header.
         ArchiveItem lying{"big.sfc", noiseData(1048576 + 65536, 7), true, 1048576};
         return zipArchive({lying});
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    // An entry that holds more than it declares is refused, even when what it
    // declares is a game file: nothing of that archive is taken.
    {"game 1's ROM followed by bytes beyond the declared size",
     [] {
         // The ROM bytes identify on their own, yet 4096 trailing bytes beyond the declared size
         // make the whole archive refused. The firmware entry before it is not taken either.
         ArchiveItem lying{"one.sfc", fixtureData(FIXTURE_ROM1) + noiseData(4096, 8), true, 1048576};
         return zipArchive({{"dsp4.bin", fixtureData(FIXTURE_DSP4)}, lying});
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"7z entry whose declared size is not its own",
     [] {
         // A stored 7z entry whose bytes (the ROM plus two) differ from its declared size. The 7z
         // reader must refuse this as the zip reader does.
         ArchiveItem lying{"one.sfc", fixtureData(FIXTURE_ROM1) + "xx", false, 1048576};
         return sevenZipArchive({lying});
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"truncated zip",
     [] {
         std::string zip = zipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}});
         // Halving the zip drops its end, where the zip format keeps its central directory.
         return zip.substr(0, zip.size() / 2);
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"truncated 7z",
     [] {
         std::string archive = sevenZipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}});
         return archive.substr(0, archive.size() - 20);
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"10,000 tiny entries", tenThousandTinyEntries, nullptr, FIXTURE_ROM0, false, kUnreadable, 1,
     {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"extracted name taken by another file",
     [] { return zipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}}); }, "one.sfc", FIXTURE_ROM0, false,
     "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "one (2).sfc", nullptr, nullptr}, "one (2).sfc|one.sfc"},
    {"extracted name taken by the same file",
     [] { return zipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}}); }, "one.sfc", FIXTURE_ROM1, true,
     "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "one.sfc", nullptr, nullptr}, "one.sfc"},
    {"entry name with a control character",
     [] { return zipArchive({{"bad\x01name.sfc", fixtureData(FIXTURE_ROM0)}}); }, nullptr, FIXTURE_ROM0, false,
     "Zarvel ROM added: ready to play.", 0, {"Zarvel.sfc", nullptr, nullptr, nullptr}, "Zarvel.sfc"},
};

// Joins names with '|' and puts none before the first, so {"a", "b"} gives "a|b" and an empty list
// gives "".
std::string joined(const std::vector<std::string> &names)
{
    std::string out;
    for (const std::string &name : names) out += (out.empty() ? "" : "|") + name;
    return out;
}

class Archive : public ::testing::Test {
protected:
    // The data folder is process-wide, so it is reset before and after each test. This stops a
    // folder decided by one test from leaking into the next.
    void SetUp() override
    {
        resetState();
        zv_data_path_reset();
    }
    void TearDown() override
    {
        resetState();
        zv_data_path_reset();
    }
};

} // namespace

TEST_F(Archive, ImportOfEachKind)
{
    // SetUp runs once for the whole loop, so each case resets state itself and gets fresh
    // temporary folders.
    for (const ArchiveCase &c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir program, elsewhere;
        resetState();
        // The data folder is the program folder, so the expected "roms" folder lies beside
        // launcher.txt.
        zv_decide_data_folder(program.path().c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
        // Every case starts with game 1 selected, which is why failing cases expect 1 afterwards.
        app.game = 1;
        if (c.existing) {
            ASSERT_TRUE(SDL_CreateDirectory((program / "roms").c_str()));
            // With existingSame the file already holds the same fixture, so the import reuses it.
            // Otherwise it holds 1 MiB of noise, and the extracted file must take another name,
            // such as "one (2).sfc".
            std::string other = c.existingSame ? fixtureData(c.existingAs) : noiseData(1048576, 11);
            ASSERT_TRUE(writeFile(program / "roms/" + c.existing, other));
        }
        // A snapshot, so the test can show that the import never overwrites an existing file.
        std::string existingBefore = c.existing ? readFile(program / "roms/" + c.existing) : "";
        // The name ends in .zip even for the 7z cases. Since those cases expect success, the
        // importer must recognise the kind of archive by its content.
        std::string archive = elsewhere / "files.zip";
        ASSERT_TRUE(writeFile(archive, c.make()));

        importFile(archive.c_str());

        EXPECT_STREQ(app.status, c.message);
        // Pointer comparison against the constants above, as the note on kCases' messages
        // requires.
        bool success = c.message != kUnrecognised && c.message != kUnreadable && c.message != kNotDsp4;
        EXPECT_EQ(app.statusGood, success);
        EXPECT_EQ(app.game, c.game);
        for (int slot = 0; slot < 4; slot++) {
            const char *path = slot < GAME_COUNT ? app.romPath[slot] : app.dspPath;
            bool filled = slot < GAME_COUNT ? app.haveRom[slot] : app.haveDsp;
            ASSERT_EQ(filled, c.slots[slot] != nullptr) << "slot " << slot;
            if (!filled) continue;
            // A full path is built as the program folder, then "roms", the platform separator and
            // the slot's name.
            EXPECT_EQ(std::string(path), program / "roms" + kZvPathSeparator + c.slots[slot]);
            // What was extracted is the game file itself, nothing more or less.
            int game = 0;
            // Re-identifying the extracted file shows it is whole: a ROM must identify as the game
            // of its own slot, and the firmware as DSP-4.
            int result = identify(path, &game);
            if (slot < GAME_COUNT) {
                EXPECT_EQ(result, IDENT_ROM) << "slot " << slot;
                EXPECT_EQ(game, slot);
            } else {
                EXPECT_EQ(result, IDENT_DSP4);
            }
        }
        if (c.roms) {
            EXPECT_EQ(joined(listFolder(program / "roms")), c.roms);
        } else {
            // A failed import must not even create the roms folder.
            EXPECT_FALSE(fileExists(program / "roms"));
        }
        if (c.existing) {
            EXPECT_EQ(readFile(program / "roms/" + c.existing), existingBefore);
        }
        // launcher.txt is written only when the import succeeds.
        EXPECT_EQ(fileExists(program / "launcher.txt"), success);
    }
}

// Several game files in one archive are imported one after the other, and
// each rewrites launcher.txt; a "Roms" folder that is already there is used.
TEST_F(Archive, AllGameFilesOfOneArchiveAreRecorded)
{
    TempDir program, elsewhere;
    zv_decide_data_folder(program.path().c_str());
    copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
    // A capitalised "Roms" folder already exists, and the final listing shows that no separate
    // "roms" folder is added.
    ASSERT_TRUE(SDL_CreateDirectory((program / "Roms").c_str()));
    std::string archive = elsewhere / "all.7z";
    // Four game files, with b.sfc carrying a copier header. Each must be recorded with the name it
    // had in the archive.
    ASSERT_TRUE(writeFile(archive, sevenZipArchive({{"a.sfc", fixtureData(FIXTURE_ROM0)},
                                                    {"b.sfc", fixtureData(FIXTURE_ROM1, true)},
                                                    {"c.sfc", fixtureData(FIXTURE_ROM2)},
                                                    {"d.bin", fixtureData(FIXTURE_DSP4)}})));
    importFile(archive.c_str());
    // The firmware entry comes last, so its message is the one left showing.
    EXPECT_STREQ(app.status, "DSP-4 firmware added: Zarvel Nova is ready.");
    // After a successful import, focus moves to the start control.
    EXPECT_EQ(app.focus, FOCUS_START);
    std::string roms = program / "Roms" + kZvPathSeparator;
    // launcher.txt ends up with game 2 selected and one line per slot (rom, rom2, rom3, dsp4),
    // each holding a full path into Roms.
    EXPECT_EQ(readText(program / "launcher.txt"), "game 2\nrom " + roms + "a.sfc\nrom2 " + roms + "b.sfc\nrom3 " +
                                                      roms + "c.sfc\ndsp4 " + roms + "d.bin\n");
    // No second folder beside it (on Windows "roms" would name the same one).
    EXPECT_EQ(joined(listFolder(program.path())), "Roms|launcher.txt");
}

// The name an extracted file gets: the entry's last name component when it
// is a plain file name on every platform, else the generated one.
TEST(ArchiveNames, OnlySafeNamesAreKept)
{
    struct Case {
        const char *entry;
        const char *expected;
    };
    // 304 bytes, longer than the 256-byte buffer below, so the generated name must be used.
    const std::string longName = std::string(300, 'a') + ".sfc";
    const Case kNames[] = {
        {"rom.sfc", "rom.sfc"},
        {"deep/er/rom.sfc", "rom.sfc"},
        {"Zarvel (USA) [!].smc", "Zarvel (USA) [!].smc"},
        {"Zarvel Nova – cópia.sfc", "Zarvel Nova – cópia.sfc"},
        {"", "fallback.sfc"},
        {"folder/", "fallback.sfc"},
        {".", "fallback.sfc"},
        {"..", "fallback.sfc"},
        {"a/..", "fallback.sfc"},
        {"back\\slash.sfc", "fallback.sfc"},
        {"c:rom.sfc", "fallback.sfc"},
        {"tab\there.sfc", "fallback.sfc"},
        {"new\nline.sfc", "fallback.sfc"},
        {"what?.sfc", "fallback.sfc"},
        {"trailing.", "fallback.sfc"},
        {"trailing ", "fallback.sfc"},
        {"CON", "fallback.sfc"},
        {"nul.sfc", "fallback.sfc"},
        {"Com1.txt", "fallback.sfc"},
        {"console.sfc", "console.sfc"},
        {"bad\xff.sfc", "fallback.sfc"},
        {longName.c_str(), "fallback.sfc"},
    };
    for (const Case &c : kNames) {
        char out[256];
        // Writes at most sizeof out bytes. Any rejected entry name yields the fallback unchanged.
        extractedName(out, sizeof out, c.entry, "fallback.sfc");
        EXPECT_STREQ(out, c.expected) << "entry \"" << c.entry << "\"";
    }
}

// A walk refuses an archive that asks for too much before anything is
// visited: too big a file, too many entries, too deep, too much to read, an
// entry that inflates beyond what it declares.
TEST(ArchiveWalk, BoundsAreCheckedBeforeTheFirstVisit)
{
    std::string deep;
    // One more "d/" level than ARCHIVE_DEPTH_LIMIT. With a limit of 3, the path would be
    // "d/d/d/d/rom.sfc".
    for (int i = 0; i <= ARCHIVE_DEPTH_LIMIT; i++) deep += "d/";
    std::vector<ArchiveItem> many;
    // ARCHIVE_ENTRY_LIMIT + 1 entries. The first case drops the last entry to sit exactly at the
    // limit.
    for (int i = 0; i <= ARCHIVE_ENTRY_LIMIT; i++) many.push_back({"e" + std::to_string(i), "x"});
    std::vector<ArchiveItem> heavy;
    // The entries are empty but each declares 1 MiB, and the count runs until the declared total
    // passes ARCHIVE_READ_LIMIT. With a 2 MiB limit, i takes 0, 1 and 2, giving 3 MiB. The refusal
    // must therefore come from the declared sizes alone.
    for (int i = 0; i * 1048576 <= ARCHIVE_READ_LIMIT; i++)
        heavy.push_back({"big" + std::to_string(i) + ".sfc", std::string(), true, 1048576});
    struct Case {
        const char *what;
        std::string archive;
        int status;
    };
    const Case kWalks[] = {
        {"just within the entry limit", zipArchive(std::vector<ArchiveItem>(many.begin(), many.end() - 1)),
         ARCHIVE_READ},
        {"one entry too many", zipArchive(many), ARCHIVE_REFUSED},
        {"folders too deep", zipArchive({{"top.txt", "x"}, {deep + "rom.sfc", "x"}}), ARCHIVE_REFUSED},
        {"more to read than the limit", zipArchive(heavy), ARCHIVE_REFUSED},
        {"an entry inflating beyond its declared size",
         zipArchive({{"a.sfc", "x"}, {"big.sfc", noiseData(2 * 1048576, 7), true, 1048576}}), ARCHIVE_REFUSED},
        {"not an archive", "PK\x03\x04 but nothing after", ARCHIVE_DAMAGED},
        {"an archive file larger than the limit", "PK\x03\x04" + std::string(ARCHIVE_FILE_LIMIT, '\0'),
         ARCHIVE_REFUSED},
    };
    for (const Case &c : kWalks) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_TRUE(writeFile(dir / "a.zip", c.archive));
        int visits = 0;
        // The callback counts visits through the user pointer. This lets the test show that a
        // refused or damaged archive is rejected before any entry is visited.
        int status = walkArchive(
            (dir / "a.zip").c_str(),
            [](const ArchiveEntry *, void *user) {
                ++*(int *)user;
                return true;
            },
            &visits);
        EXPECT_EQ(status, c.status);
        // Only a walk that reads the archive may visit entries. Any other status must come with
        // zero visits.
        if (status != ARCHIVE_READ) {
            EXPECT_EQ(visits, 0);
        }
    }
}
