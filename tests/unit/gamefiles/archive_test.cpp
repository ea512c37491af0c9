// Importing game files from zip and 7z archives: what each kind of archive
// leaves in the status message, the slots and the "roms" folder, the names
// extracted files get, and the bounds that keep a hostile archive cheap.
#include <gtest/gtest.h>

#include "app/cmdline.h"
#include "archives.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/extract.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "platform/platform.h"
#include "store/datafolder.h"
#include "testutil.h"
#include "verify_output.h"

#include <string>
#include <vector>

#include <stdio.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

const char kUnrecognised[] = "That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.";
const char kUnreadable[] = "That file couldn't be read.";
const char kTooComplex[] = "That archive is too large or too complex to check: unpack it first, then add the file.";
const char kNotDsp4[] = "That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs.";

std::string tenThousandTinyEntries()
{
    std::vector<ArchiveItem> items;
    for (int i = 0; i < 10000; i++) items.push_back({"f" + std::to_string(i), "x"});
    return zipArchive(items);
}

struct ArchiveCase {
    const char *what;
    std::string (*make)();
    const char *existing;    // a file put into roms/ first: its name ...
    FixtureKind existingAs;  // ... and, when existingSame, the fixture it holds (else noise)
    bool existingSame;
    const char *message;
    int game;                // selected afterwards (1 before)
    const char *slots[4];    // names in roms/ of the games' ROMs and the firmware; null: slot empty
    const char *roms;        // the roms folder's listing afterwards, names joined by '|'
};

const ArchiveCase kCases[] = {
    {"zip holding game 1's ROM", [] { return zipArchive({{"Zarvel 2 (USA).sfc", fixtureData(FIXTURE_ROM1)}}); },
     nullptr, FIXTURE_ROM0, false, "Zarvel 2 ROM added: ready to play.", 1,
     {nullptr, "Zarvel 2 (USA).sfc", nullptr, nullptr}, "Zarvel 2 (USA).sfc"},
    {"zip holding game 2's ROM, then the firmware, deflated, in a folder",
     [] {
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
    // Hashed as it is read: a single compressed file's length, known at its
    // end, says whether a copier header is to be left out of the digest.
    {"gzip of game 1's ROM", [] { return gzipFile(fixtureData(FIXTURE_ROM1)); }, nullptr, FIXTURE_ROM0, false,
     "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "files", nullptr, nullptr}, "files"},
    {"gzip of game 0's ROM with a copier header", [] { return gzipFile(fixtureData(FIXTURE_ROM0, true)); }, nullptr,
     FIXTURE_ROM0, false, "Zarvel ROM added: ready to play.", 0, {"files", nullptr, nullptr, nullptr}, "files"},
    // Entries of a game file's size that are none are examined where they
    // are read; only the game file's bytes go on to be saved.
    {"zip holding a ROM-sized file that is no game's, then game 1's ROM",
     [] { return zipArchive({{"other.sfc", noiseData(1048576, 4)}, {"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}); },
     nullptr, FIXTURE_ROM0, false, "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "Zarvel 2.sfc", nullptr, nullptr},
     "Zarvel 2.sfc"},
    {"zip holding only unrelated files",
     [] { return zipArchive({{"readme.txt", "hello"}, {"other.bin", noiseData(4096, 3)}}); }, nullptr,
     FIXTURE_ROM0, false, kUnrecognised, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    // The same message as the 8 KB file dropped bare.
    {"zip holding an 8 KB file that isn't the firmware",
     [] { return zipArchive({{"readme.txt", "hello"}, {"dsp4.bin", noiseData(8192, 3)}}); }, nullptr,
     FIXTURE_ROM0, false, kNotDsp4, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"zip holding nothing", [] { return zipArchive({}); }, nullptr, FIXTURE_ROM0, false, kUnrecognised, 1,
     {nullptr, nullptr, nullptr, nullptr}, nullptr},
    // A ROM-sized file that merely begins like a 7z is refused for its
    // contents, as it would be bare.
    {"ROM-sized file beginning like a 7z",
     [] { return std::string("7z\xBC\xAF\x27\x1C", 6) + noiseData(1048576 - 6, 5); }, nullptr, FIXTURE_ROM0,
     false, kUnrecognised, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    // Honest archives of a kind libarchive does not read: the method named.
    {"RAR5 with a 128 MiB dictionary", [] { return rar5LargeDictionary("one.sfc"); }, nullptr, FIXTURE_ROM0, false,
     "That archive uses RAR 5 large-dictionary compression, which can't be read: unpack it first.", 1,
     {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"entry declared 1 MiB that inflates to more",
     [] {
         ArchiveItem lying{"big.sfc", noiseData(1048576 + 65536, 7), true, 1048576};
         return zipArchive({lying});
     },
     nullptr, FIXTURE_ROM0, false, kTooComplex, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    // An entry that holds more than it declares is refused, even when what it
    // declares is a game file: nothing of that archive is taken.
    {"game 1's ROM followed by bytes beyond the declared size",
     [] {
         ArchiveItem lying{"one.sfc", fixtureData(FIXTURE_ROM1) + noiseData(4096, 8), true, 1048576};
         return zipArchive({{"dsp4.bin", fixtureData(FIXTURE_DSP4)}, lying});
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"7z entry whose declared size is not its own",
     [] {
         ArchiveItem lying{"one.sfc", fixtureData(FIXTURE_ROM1) + "xx", false, 1048576};
         return sevenZipArchive({lying});
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"truncated zip",
     [] {
         std::string zip = zipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}});
         return zip.substr(0, zip.size() / 2);
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"truncated 7z",
     [] {
         std::string archive = sevenZipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}});
         return archive.substr(0, archive.size() - 20);
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    // A tar ends with blocks of zeros: one cut off right after an entry is
    // as incomplete as one with garbage after it, compressed or not. (A tar
    // of a 1 MiB ROM alone cut off there is 512 bytes and the ROM: a game
    // file with a copier header, which the size alone makes it.)
    {"tar holding game 1's ROM", [] { return tarArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}); }, nullptr,
     FIXTURE_ROM0, false, "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "Zarvel 2.sfc", nullptr, nullptr},
     "Zarvel 2.sfc"},
    {"tar cut off after the ROM",
     [] { return tarArchive({{"readme.txt", "hello"}, {"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}, false); },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"tar.gz cut off after the ROM",
     [] { return gzipFile(tarArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}, false)); }, nullptr,
     FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"tar with garbage after the ROM",
     [] {
         return tarArchive({{"readme.txt", "hello"}, {"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}, false) +
                noiseData(1024, 9);
     },
     nullptr,
     FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    // RAR: a stored RAR5 entry's CRC is checked, service headers count as
    // entries, and an entry is counted by the size it declares.
    {"RAR5 holding game 1's ROM, stored", [] { return rar5Archive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}); },
     nullptr, FIXTURE_ROM0, false, "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "Zarvel 2.sfc", nullptr, nullptr},
     "Zarvel 2.sfc"},
    {"RAR5 stored ROM whose CRC is wrong",
     [] {
         ArchiveItem rom{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)};
         rom.wrongCrc = true;
         return rar5Archive({rom});
     },
     nullptr, FIXTURE_ROM0, false, kUnreadable, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"RAR5 entry declaring 2^62 bytes", [] { return rar5Archive({{"huge.bin", "", false, 1ull << 62}}); }, nullptr,
     FIXTURE_ROM0, false, kTooComplex, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"RAR5 with as many service headers as the entry limit before the ROM",
     [] { return rar5Archive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}, ARCHIVE_ENTRY_LIMIT); }, nullptr,
     FIXTURE_ROM0, false, kTooComplex, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"RAR 4 holding game 1's ROM after service headers",
     [] { return rar4Archive({{"readme.txt", "hello"}, {"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}, 3); }, nullptr,
     FIXTURE_ROM0, false, "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "Zarvel 2.sfc", nullptr, nullptr},
     "Zarvel 2.sfc"},
    {"RAR 4 with as many service headers as the entry limit before the ROM",
     [] { return rar4Archive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}, ARCHIVE_ENTRY_LIMIT); }, nullptr,
     FIXTURE_ROM0, false, kTooComplex, 1, {nullptr, nullptr, nullptr, nullptr}, nullptr},
    // A gzip holding a gzip is an archive inside an archive, as a zip
    // holding one is, however many layers libarchive would peel.
    {"gzip of a gzip of a gzip of the ROM", [] { return gzipFile(gzipFile(gzipFile(fixtureData(FIXTURE_ROM1)))); },
     nullptr, FIXTURE_ROM0, false, "That's an archive inside an archive: unpack the outer one first.", 1,
     {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"10,000 tiny entries", tenThousandTinyEntries, nullptr, FIXTURE_ROM0, false, kTooComplex, 1,
     {nullptr, nullptr, nullptr, nullptr}, nullptr},
    {"extracted name taken by another file",
     [] { return zipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}}); }, "one.sfc", FIXTURE_ROM0, false,
     "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "one (2).sfc", nullptr, nullptr}, "one (2).sfc|one.sfc"},
    {"extracted name taken by the same file",
     [] { return zipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}}); }, "one.sfc", FIXTURE_ROM1, true,
     "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "one.sfc", nullptr, nullptr}, "one.sfc"},
    // Names without the zip's UTF-8 flag are CP437, as the zip format says;
    // flagged ones are UTF-8.
    {"zip entry named in CP437",
     [] { return zipArchive({{"Zarvel 2 \x82\x87.sfc", fixtureData(FIXTURE_ROM1)}}); }, nullptr, FIXTURE_ROM0, false,
     "Zarvel 2 ROM added: ready to play.", 1, {nullptr, "Zarvel 2 \xC3\xA9\xC3\xA7.sfc", nullptr, nullptr},
     "Zarvel 2 \xC3\xA9\xC3\xA7.sfc"},
    {"zip entry named in UTF-8, flagged",
     [] {
         ArchiveItem item{"Zarvel 2 (EUA) \xE2\x80\x93 vers\xC3\xA3o.sfc", fixtureData(FIXTURE_ROM1)};
         item.utf8Flag = true;
         return zipArchive({item});
     },
     nullptr, FIXTURE_ROM0, false, "Zarvel 2 ROM added: ready to play.", 1,
     {nullptr, "Zarvel 2 (EUA) \xE2\x80\x93 vers\xC3\xA3o.sfc", nullptr, nullptr},
     "Zarvel 2 (EUA) \xE2\x80\x93 vers\xC3\xA3o.sfc"},
    {"entry name with a control character",
     [] { return zipArchive({{"bad\x01name.sfc", fixtureData(FIXTURE_ROM0)}}); }, nullptr, FIXTURE_ROM0, false,
     "Zarvel ROM added: ready to play.", 0, {"Zarvel.sfc", nullptr, nullptr, nullptr}, "Zarvel.sfc"},
};

std::string joined(const std::vector<std::string> &names)
{
    std::string out;
    for (const std::string &name : names) out += (out.empty() ? "" : "|") + name;
    return out;
}

class Archive : public ::testing::Test {
protected:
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
    for (const ArchiveCase &c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir program, elsewhere;
        resetState();
        zv_decide_data_folder(program.path().c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
        app.game = 1;
        if (c.existing) {
            ASSERT_TRUE(SDL_CreateDirectory((program / "roms").c_str()));
            std::string other = c.existingSame ? fixtureData(c.existingAs) : noiseData(1048576, 11);
            ASSERT_TRUE(writeFile(program / "roms/" + c.existing, other));
        }
        std::string existingBefore = c.existing ? readFile(program / "roms/" + c.existing) : "";
        std::string archive = elsewhere / "files.zip";
        ASSERT_TRUE(writeFile(archive, c.make()));

        importFile(archive.c_str());

        bool success = SDL_strstr(c.message, "added") != nullptr;
        if (success) EXPECT_STREQ(statusLine(), c.message);
        else EXPECT_TRUE(beginsWithSentence(statusLine(), c.message)) << statusLine();
        EXPECT_EQ(app.statusGood, success);
        EXPECT_EQ(app.game, c.game);
        for (int slot = 0; slot < 4; slot++) {
            const char *path = slot < GAME_COUNT ? app.romPath[slot] : app.dspPath;
            bool filled = slot < GAME_COUNT ? app.haveRom[slot] : app.haveDsp;
            ASSERT_EQ(filled, c.slots[slot] != nullptr) << "slot " << slot;
            if (!filled) continue;
            EXPECT_EQ(std::string(path), program / "roms" + kZvPathSeparator + c.slots[slot]);
            // What was extracted is the game file itself, nothing more or less.
            int game = 0;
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
            EXPECT_FALSE(fileExists(program / "roms"));
        }
        if (c.existing) {
            EXPECT_EQ(readFile(program / "roms/" + c.existing), existingBefore);
        }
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
    ASSERT_TRUE(SDL_CreateDirectory((program / "Roms").c_str()));
    std::string archive = elsewhere / "all.7z";
    ASSERT_TRUE(writeFile(archive, sevenZipArchive({{"a.sfc", fixtureData(FIXTURE_ROM0)},
                                                    {"b.sfc", fixtureData(FIXTURE_ROM1, true)},
                                                    {"c.sfc", fixtureData(FIXTURE_ROM2)},
                                                    {"d.bin", fixtureData(FIXTURE_DSP4)}})));
    importFile(archive.c_str());
    EXPECT_STREQ(statusLine(), "DSP-4 firmware added: Zarvel Nova is ready.");
    EXPECT_EQ(app.focus, FOCUS_START);
    std::string roms = program / "Roms" + kZvPathSeparator;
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
    const std::string longName = std::string(300, 'a') + ".sfc";
    // Room is kept for " (n)" and the atomic save's temporary name within
    // the 255 bytes of a file name.
    const std::string name200 = std::string(196, 'a') + ".sfc";
    const std::string name201 = std::string(197, 'a') + ".sfc";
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
        {"CON .sfc", "fallback.sfc"},
        {"NUL  .sfc", "fallback.sfc"},
        {"CONIN$", "fallback.sfc"},
        {"conout$.sfc", "fallback.sfc"},
        {"COM0.sfc", "fallback.sfc"},
        {"LPT0", "fallback.sfc"},
        {"COM\xC2\xB9.sfc", "fallback.sfc"},
        {"COM10.sfc", "COM10.sfc"},
        {"C1 \xC2\x85 control.sfc", "fallback.sfc"},
        {name200.c_str(), name200.c_str()},
        {name201.c_str(), "fallback.sfc"},
        {"bad\xff.sfc", "fallback.sfc"},
        {longName.c_str(), "fallback.sfc"},
    };
    for (const Case &c : kNames) {
        char out[256];
        extractedName(out, sizeof out, c.entry, "fallback.sfc");
        EXPECT_STREQ(out, c.expected) << "entry \"" << c.entry << "\"";
    }
}

// Zip names without the UTF-8 flag are read in the system's code page: on
// Windows the OEM one its own zip tool wrote them in (850 in Brazil, where
// "vers\xC6o" is "versão"), elsewhere CP437 unless the bytes are UTF-8.
TEST(ArchiveNames, UnflaggedNamesInTheSystemsCodePage)
{
    unsigned codePage = zv_zip_code_page();
    // A run on a Brazilian system (Wine in a pt_BR locale) names the code
    // page it must be in.
    if (const char *expected = SDL_getenv("ZV_TEST_ZIP_CODE_PAGE")) {
        ASSERT_EQ(codePage, (unsigned)SDL_atoi(expected));
    }
    if (codePage != 437 && codePage != 850) GTEST_SKIP() << "names checked for code pages 437 and 850, not " << codePage;
    struct Case {
        const char *stored;
        bool flagged;
        const char *in437, *in850;
    };
    const Case kNames[] = {
        {"Zarvel 2 vers\xC6o.sfc", false, "Zarvel 2 vers\xE2\x95\x9Eo.sfc", "Zarvel 2 vers\xC3\xA3o.sfc"},
        {"Zarvel 2 \x82\x87.sfc", false, "Zarvel 2 \xC3\xA9\xC3\xA7.sfc", "Zarvel 2 \xC3\xA9\xC3\xA7.sfc"},
        // UTF-8 bytes without the flag (Info-ZIP's zip), and with it.
        {"Zarvel 2 vers\xC3\xA3o.sfc", false, "Zarvel 2 vers\xC3\xA3o.sfc", "Zarvel 2 vers\xC3\xA3o.sfc"},
        {"Zarvel 2 vers\xC3\xA3o.sfc", true, "Zarvel 2 vers\xC3\xA3o.sfc", "Zarvel 2 vers\xC3\xA3o.sfc"},
    };
    TempDir folder;
    for (const Case &c : kNames) {
        ArchiveItem item{c.stored, fixtureData(FIXTURE_ROM1)};
        item.utf8Flag = c.flagged;
        std::string path = folder / "names.zip";
        ASSERT_TRUE(writeFile(path, zipArchive({item})));
        std::string name;
        auto visit = [](const ArchiveEntry *entry, void *user) {
            *(std::string *)user = entry->name;
            return true;
        };
        EXPECT_EQ(walkArchive(path.c_str(), visit, &name), ARCHIVE_READ);
        EXPECT_EQ(name, codePage == 850 ? c.in850 : c.in437) << "stored as \"" << c.stored << "\"";
    }
}

// A walk refuses an archive that asks for too much before anything is
// visited: too big a file, too many entries, too deep, too much to read, an
// entry that inflates beyond what it declares.
namespace {

// An entry declaring 1 MiB that holds nothing (it cannot be read whole),
// before `items`.
std::vector<ArchiveItem> afterCutEntry(const std::vector<ArchiveItem> &items)
{
    std::vector<ArchiveItem> out = {{"cut.sfc", std::string(), true, 1048576}};
    out.insert(out.end(), items.begin(), items.end());
    return out;
}

} // namespace

TEST(ArchiveWalk, BoundsAreCheckedBeforeTheFirstVisit)
{
    std::string deep;
    for (int i = 0; i <= ARCHIVE_DEPTH_LIMIT; i++) deep += "d/";
    std::vector<ArchiveItem> many;
    for (int i = 0; i <= ARCHIVE_ENTRY_LIMIT; i++) many.push_back({"e" + std::to_string(i), "x"});
    std::vector<ArchiveItem> heavy;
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
        // A tar is bounded as it is read: its 1,001st entry still refuses it.
        {"a tar just within the entry limit", tarArchive(std::vector<ArchiveItem>(many.begin(), many.end() - 1)),
         ARCHIVE_READ},
        {"a tar with one entry too many", tarArchive(many), ARCHIVE_REFUSED},
        {"folders too deep", zipArchive({{"top.txt", "x"}, {deep + "rom.sfc", "x"}}), ARCHIVE_REFUSED},
        {"more to read than the limit", zipArchive(heavy), ARCHIVE_REFUSED},
        {"an entry inflating beyond its declared size",
         zipArchive({{"a.sfc", "x"}, {"big.sfc", noiseData(2 * 1048576, 7), true, 1048576}}), ARCHIVE_REFUSED},
        // Read in one pass, damage met first does not hide a bound beyond
        // it: the archive is refused as it would be had the bound come first.
        {"a damaged entry, then one entry too many", zipArchive(afterCutEntry(many)), ARCHIVE_REFUSED},
        {"a damaged entry within the bounds", zipArchive(afterCutEntry({{"a.txt", "x"}})), ARCHIVE_DAMAGED},
        {"not an archive", "PK\x03\x04 but nothing after", ARCHIVE_DAMAGED},
        {"an archive file larger than the limit", "PK\x03\x04" + std::string(ARCHIVE_FILE_LIMIT, '\0'),
         ARCHIVE_REFUSED},
    };
    for (const Case &c : kWalks) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_TRUE(writeFile(dir / "a.zip", c.archive));
        int visits = 0;
        int status = walkArchive(
            (dir / "a.zip").c_str(),
            [](const ArchiveEntry *, void *user) {
                ++*(int *)user;
                return true;
            },
            &visits);
        EXPECT_EQ(status, c.status);
        if (status != ARCHIVE_READ) {
            EXPECT_EQ(visits, 0);
        }
    }
}

// [SECTION] HOSTILE ARCHIVES
// Archives that ask libarchive itself for the work: a type that hides data
// from the declared-data bound, a link whose content is read with the
// headers, headers declaring millions of entries or gigabytes of padding,
// CRCs kept per folder, PPMd models of the archive's size (the 7z's 1 GiB
// does not fit the reader's address space; the zip's first entry goes on
// past the 1 MiB it declares). Each is walked in a child process (under an
// address-space limit on Linux, with a time limit that only catches hangs)
// and must fail without taking anything, within the memory goal.

namespace {

struct HostileCase {
    int which;  // HOSTILE_* of the test support
    int status; // what the walk says
};

const HostileCase kHostile[] = {
    {HOSTILE_SOLID_FIFO, ARCHIVE_REFUSED},    {HOSTILE_SOLID_FOLDER, ARCHIVE_REFUSED},
    {HOSTILE_SOLID_DEVICE, ARCHIVE_REFUSED},  {HOSTILE_SOLID_SOCKET, ARCHIVE_REFUSED},
    {HOSTILE_LONG_LINK, ARCHIVE_REFUSED},     {HOSTILE_MANY_ENTRIES, ARCHIVE_DAMAGED},
    {HOSTILE_HEADER_PADDING, ARCHIVE_DAMAGED}, {HOSTILE_FOLDER_CRC, ARCHIVE_DAMAGED},
    {HOSTILE_SOLID_SHORT, ARCHIVE_DAMAGED},    {HOSTILE_RAR5_NAME, ARCHIVE_DAMAGED},
    {HOSTILE_TAR_REALSIZE, ARCHIVE_REFUSED},  {HOSTILE_GZIP_NAME, ARCHIVE_REFUSED},
    {HOSTILE_TAR_SPARSE, ARCHIVE_REFUSED},    {HOSTILE_7Z_PPMD_MODEL, ARCHIVE_REFUSED},
    {HOSTILE_ZIP_PPMD, ARCHIVE_REFUSED},
};
static_assert(sizeof kHostile / sizeof kHostile[0] == HOSTILE_COUNT, "one row per hostile archive");

#ifndef _WIN32
long peakKiB()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
#endif

} // namespace

TEST(ArchiveHostile, RefusedWithinBounds)
{
    for (const HostileCase &c : kHostile) {
        SCOPED_TRACE(kHostileArchives[c.which].what);
        TempDir dir;
        std::string path = dir / (std::string("hostile.") + kHostileArchives[c.which].extension);
        ASSERT_TRUE(writeFile(path, hostileArchive(c.which)));
#ifdef _WIN32
        // No fork here: the launcher's own --verify is the child.
        TempDir program;
        std::string exe = installLauncher(program.path());
        ProgramOutput run = runCaptured({exe, "--verify", path}, headlessEnv());
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_EQ(run.out.find("ROM\n"), std::string::npos) << run.out;
#else
        ChildLimits limits;
        limits.timeoutMs = 60000;
        std::string file = path;
        int expected = c.status;
        bool memoryBound = c.which == HOSTILE_7Z_PPMD_MODEL; // refused by the reader's address space alone
        (void)memoryBound;
        int code = runInChild(
            [file, expected, memoryBound] {
#ifndef __SANITIZE_ADDRESS__ // AddressSanitizer's shadow memory takes far more address space
                rlimit space = {4ull << 30, 4ull << 30};
                if (setrlimit(RLIMIT_AS, &space) != 0) return 100;
#endif
                long before = peakKiB();
                int visits = 0;
                int status = walkArchive(
                    file.c_str(),
                    [](const ArchiveEntry *, void *user) {
                        ++*(int *)user;
                        return true;
                    },
                    &visits);
                if (peakKiB() - before > 64 * 1024) return 101; // over the memory goal
                if (visits) return 102;
#ifdef __SANITIZE_ADDRESS__
                // Without the reader's address-space bound (see above) the
                // 1 GiB model is had, and the stream after it is damage.
                if (expected == ARCHIVE_REFUSED && status == ARCHIVE_DAMAGED && memoryBound) return 0;
#endif
                return status == expected ? 0 : 110 + status;
            },
            limits);
        EXPECT_EQ(code, 0) << "101: over 64 MiB, 102: entries visited, 11x: walk status x, negative: crashed or hung";
#endif
    }
}

// [SECTION] EXTRACTION AND VERIFY EDGES

namespace {

// A program folder as the data folder, with launcher.txt in it.
struct ImportFolder {
    TempDir program, elsewhere;
    ImportFolder()
    {
        resetState();
        zv_data_path_reset();
        zv_decide_data_folder(program.path().c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
    }
    ~ImportFolder()
    {
        resetState();
        zv_data_path_reset();
    }
    std::string roms(const std::string &name) const { return program / "roms" + kZvPathSeparator + name; }
};

} // namespace

#ifndef _WIN32
// A link that leads nowhere holds the name: the file takes "(2)" instead of
// writing through the link, and the link stays as it was.
TEST(ArchiveExtraction, DanglingLinkAtTheNameTakesTheNextName)
{
    ImportFolder f;
    ASSERT_TRUE(SDL_CreateDirectory((f.program / "roms").c_str()));
    ASSERT_EQ(symlink((f.elsewhere / "nowhere.sfc").c_str(), f.roms("one.sfc").c_str()), 0);
    std::string archive = f.elsewhere / "a.zip";
    ASSERT_TRUE(writeFile(archive, zipArchive({{"one.sfc", fixtureData(FIXTURE_ROM1)}})));
    importFile(archive.c_str());
    EXPECT_STREQ(statusLine(), "Zarvel 2 ROM added: ready to play.");
    EXPECT_EQ(std::string(app.romPath[1]), f.roms("one (2).sfc"));
    EXPECT_FALSE(fileExists(f.elsewhere / "nowhere.sfc"));
}

// A disk that fills up after the first game file: the second is named as not
// saved, and the first stays imported.
TEST(ArchiveExtraction, FullDiskSaysWhatWasNotSaved)
{
    TempDir dir;
    std::string archive = dir / "two.zip";
    ASSERT_TRUE(writeFile(archive, zipArchive({{"first.sfc", fixtureData(FIXTURE_ROM0)},
                                               {"second.sfc", fixtureData(FIXTURE_ROM1)}})));
    ChildLimits limits;
    limits.maxFileSize = 600 * 1024; // the 512 KiB ROM fits, the 1 MiB one does not
    int code = runInChild(
        [archive] {
            ImportFolder f;
            importFile(archive.c_str());
            if (SDL_strcmp(statusLine(),
                           "second.sfc couldn't be saved in the roms folder: make room, then try again. File: two.zip."))
                return 1;
            if (app.statusGood || !app.haveRom[0] || app.haveRom[1]) return 2;
            if (fileExists(f.roms("second.sfc"))) return 3;
            return 0;
        },
        limits);
    EXPECT_EQ(code, 0);
}

// --verify fails when its lines cannot be written, even for a good file.
TEST(ArchiveVerify, UnwritableOutputIsAFailure)
{
    TempDir dir;
    std::string rom = dir / "rom.sfc";
    ASSERT_TRUE(writeFile(rom, fixtureData(FIXTURE_ROM1)));
    FILE *full = fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    char *argv[] = {(char *)rom.c_str()};
    EXPECT_EQ(verifyFiles(1, argv, full), 1);
    fclose(full);
}
#endif

// Entry names on a --verify line: C1 controls show as '?', like C0 ones;
// each failure of the archive reads as the import's sentence, and each
// entry that is no game file says why.
TEST(ArchiveVerify, LinesNameEntriesAndFailures)
{
    TempDir dir;
    struct Case {
        const char *what;
        std::string archive;
        const char *expected; // a whole line, the archive's path left out
    };
    const Case kLines[] = {
        {"C1 control in a name", zipArchive({{"a\xC2\x85" "b.txt", "x", false, UINT64_MAX, 0, true}}),
         "/a?b.txt\t1\t-\tThat isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file. a?b.txt is 1 byte; the "
         "games' ROMs are 512 KB or 1 MB, with or without a 512-byte header.\n"},
        {"an 8 KB file that isn't the firmware", zipArchive({{"dsp4.bin", noiseData(8192, 3)}}),
         "That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs. dsp4.bin has the firmware's size, but other "
         "contents.\n"},
        {"an archive inside", zipArchive({{"inner.7z", "7z"}}),
         "/inner.7z\t2\t-\tThat's an archive inside an archive: unpack the outer one first.\n"},
        // The outer layer's content is the next layer, not read: no size.
        {"a gzip of a gzip", gzipFile(gzipFile("x")),
         "/a\t-\t-\tThat's an archive inside an archive: unpack the outer one first.\n"},
        {"Zstandard", std::string("\x28\xB5\x2F\xFD") + std::string(64, '\0'),
         "\tThat archive uses Zstandard compression, which can't be read: unpack it first.\n"},
        {"CAB", std::string("MSCF\0\0\0\0", 8) + std::string(64, '\0'),
         "\tCAB archives can't be opened: unpack this one first, then add the file.\n"},
    };
    for (const Case &c : kLines) {
        SCOPED_TRACE(c.what);
        std::string path = dir / "a.bin";
        ASSERT_TRUE(writeFile(path, c.archive));
        int code = 0;
        std::string text = verifyOutput(path, &code);
        EXPECT_EQ(code, 1);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}
