// The ROM unit: loading and verifying files of every kind that matters, and
// the status texts. The unit tests link the test catalogue, so the synthetic
// fixture images stand in for the three games.
#include <gtest/gtest.h>

#include "archives.h"
#include "fixtures.h"
#include "rom/catalogue.h"
#include "rom/rom.h"
#include "sha256/sha256.h"
#include "testutil.h"

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

enum FileKind {
    FILE_MISSING,        // no file at the path
    FILE_NOISE,          // `size` seeded bytes
    FILE_FIXTURE,        // fixture image, bare
    FILE_FIXTURE_HEADER, // fixture image behind a 512-byte copier header
    FILE_FIXTURE_ALTERED,// fixture image with one byte changed
    FILE_SPARSE,         // `size` bytes of holes, never written
    FILE_SHORT_READ,     // a file whose content is shorter than its reported size
};

enum Expect {
    DIGEST_NONE,         // sha256_hex all zero: the file was never hashed
    DIGEST_WHOLE,        // digest of every byte of the file
    DIGEST_AFTER_HEADER, // digest of the file without its first 512 bytes
    DIGEST_FIXTURE,      // the catalogue's digest of the fixture
};

enum Loader { ANY, FIRST_ONLY };

struct LoadCase {
    const char *name;
    FileKind file;
    FixtureKind fixture; // for the FILE_FIXTURE kinds
    uint64_t size;       // for FILE_NOISE and FILE_SPARSE
    Loader loader;
    int status;
    int gameId;          // on success
    Expect digest;
};

const uint64_t MiB = 1048576;

// Each row loads one file into a record filled with junk, checks the whole
// record, and releases it twice: once after the load, once more on the
// record that is then cleared.
const LoadCase kLoadCases[] = {
    // name                         file                  fixture       size              loader      status               game digest
    {"missing file",                FILE_MISSING,         FIXTURE_ROM0, 0,                ANY,        ZV_ROM_NOT_FOUND,    0, DIGEST_NONE},
    {"short read",                  FILE_SHORT_READ,      FIXTURE_ROM0, 0,                ANY,        ZV_ROM_READ_FAILED,  0, DIGEST_NONE},
    {"empty file",                  FILE_NOISE,           FIXTURE_ROM0, 0,                ANY,        ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
    {"exactly 16 MiB",              FILE_NOISE,           FIXTURE_ROM0, 16 * MiB,         ANY,        ZV_ROM_WRONG_SIZE,   0, DIGEST_WHOLE},
    {"16 MiB + 1",                  FILE_NOISE,           FIXTURE_ROM0, 16 * MiB + 1,     ANY,        ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
    {"sparse 4 GiB + 512 KiB",      FILE_SPARSE,          FIXTURE_ROM0, 4096 * MiB + 524288, ANY,     ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
    {"sparse 2 GiB + 512 KiB",      FILE_SPARSE,          FIXTURE_ROM0, 2048 * MiB + 524288, ANY,     ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
    {"game 0 bare",                 FILE_FIXTURE,         FIXTURE_ROM0, 0,                ANY,        ZV_ROM_OK,           0, DIGEST_FIXTURE},
    {"game 0 headered",             FILE_FIXTURE_HEADER,  FIXTURE_ROM0, 0,                ANY,        ZV_ROM_OK,           0, DIGEST_FIXTURE},
    {"game 1 bare",                 FILE_FIXTURE,         FIXTURE_ROM1, 0,                ANY,        ZV_ROM_OK,           1, DIGEST_FIXTURE},
    {"game 1 headered",             FILE_FIXTURE_HEADER,  FIXTURE_ROM1, 0,                ANY,        ZV_ROM_OK,           1, DIGEST_FIXTURE},
    {"game 2 bare",                 FILE_FIXTURE,         FIXTURE_ROM2, 0,                ANY,        ZV_ROM_OK,           2, DIGEST_FIXTURE},
    {"game 2 headered",             FILE_FIXTURE_HEADER,  FIXTURE_ROM2, 0,                ANY,        ZV_ROM_OK,           2, DIGEST_FIXTURE},
    {"game 2 with a changed byte",  FILE_FIXTURE_ALTERED, FIXTURE_ROM2, 0,                ANY,        ZV_ROM_BAD_DIGEST,   0, DIGEST_WHOLE},
    {"512 KiB, other digest",       FILE_NOISE,           FIXTURE_ROM0, 512 * 1024,       ANY,        ZV_ROM_BAD_DIGEST,   0, DIGEST_WHOLE},
    {"1 MiB + header, other digest",FILE_NOISE,           FIXTURE_ROM0, MiB + 512,        ANY,        ZV_ROM_BAD_DIGEST,   0, DIGEST_AFTER_HEADER},
    {"512 KiB + 1024",              FILE_NOISE,           FIXTURE_ROM0, 512 * 1024 + 1024, ANY,       ZV_ROM_WRONG_SIZE,   0, DIGEST_WHOLE},
    {"8704 bytes (firmware+header)",FILE_FIXTURE_HEADER,  FIXTURE_DSP4, 0,                ANY,        ZV_ROM_WRONG_SIZE,   0, DIGEST_FIXTURE},
    {"first game only: game 0",     FILE_FIXTURE_HEADER,  FIXTURE_ROM0, 0,                FIRST_ONLY, ZV_ROM_OK,           0, DIGEST_FIXTURE},
    {"first game only: game 1",     FILE_FIXTURE,         FIXTURE_ROM1, 0,                FIRST_ONLY, ZV_ROM_WRONG_SIZE,   0, DIGEST_FIXTURE},
    {"first game only: 512 KiB",    FILE_NOISE,           FIXTURE_ROM0, 512 * 1024,       FIRST_ONLY, ZV_ROM_BAD_DIGEST,   0, DIGEST_WHOLE},
    {"first game only: missing",    FILE_MISSING,         FIXTURE_ROM0, 0,                FIRST_ONLY, ZV_ROM_NOT_FOUND,    0, DIGEST_NONE},
    {"first game only: 16 MiB + 1", FILE_NOISE,           FIXTURE_ROM0, 16 * MiB + 1,     FIRST_ONLY, ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
};

// A sysfs attribute reports a size of a whole page but holds a few bytes,
// which is the one dependable way to make a read come up short.
const char *const kShortReadFile = "/sys/devices/system/cpu/online";

std::string digestText(const std::vector<uint8_t> &bytes, size_t from)
{
    uint8_t digest[32];
    char hex[ZV_SHA256_HEX_CAP];
    zv_sha256(bytes.data() + from, bytes.size() - from, digest);
    zv_sha256_hex(digest, hex);
    return hex;
}

std::vector<uint8_t> fixture(FixtureKind kind)
{
    std::vector<uint8_t> bytes(kFixtures[kind].size);
    fixtureBytes(kind, bytes.data());
    return bytes;
}

} // namespace

TEST(RomLoad, TableOfFiles)
{
    TempDir dir;
    int row = 0;
    for (const LoadCase &c : kLoadCases) {
        SCOPED_TRACE(c.name);
        std::string path = dir / ("case" + std::to_string(row++) + ".sfc");
        std::vector<uint8_t> bytes; // the file's content, when the test wrote it
        switch (c.file) {
        case FILE_MISSING:
            break;
        case FILE_NOISE:
            bytes.resize((size_t)c.size);
            fixtureFill(bytes.data(), bytes.size(), 0x600dcafe00000000ull + (uint64_t)row);
            ASSERT_TRUE(writeFile(path, std::string(bytes.begin(), bytes.end())));
            break;
        case FILE_FIXTURE:
        case FILE_FIXTURE_HEADER:
        case FILE_FIXTURE_ALTERED:
            bytes = fixture(c.fixture);
            if (c.file == FILE_FIXTURE_ALTERED) bytes[bytes.size() / 3] ^= 0x01;
            if (c.file == FILE_FIXTURE_HEADER) bytes.insert(bytes.begin(), 512, 0xAA);
            ASSERT_TRUE(writeFile(path, std::string(bytes.begin(), bytes.end())));
            break;
        case FILE_SPARSE: {
            ASSERT_TRUE(writeSparse(path, c.size));
            break;
        }
        case FILE_SHORT_READ:
            if (!fileExists(kShortReadFile)) {
                printf("  (skipped \"%s\": %s is not there)\n", c.name, kShortReadFile);
                continue;
            }
            path = kShortReadFile;
            break;
        }

        ZvRom rom;
        memset(&rom, 0x5A, sizeof rom); // the load must clear the record first
        int status = c.loader == ANY ? zv_rom_load_any(path.c_str(), &rom) : zv_rom_load(path.c_str(), &rom);
        EXPECT_EQ(status, c.status);

        char expected[ZV_SHA256_HEX_CAP];
        memset(expected, 0, sizeof expected);
        switch (c.digest) {
        case DIGEST_NONE: break;
        case DIGEST_WHOLE: snprintf(expected, sizeof expected, "%s", digestText(bytes, 0).c_str()); break;
        case DIGEST_AFTER_HEADER: snprintf(expected, sizeof expected, "%s", digestText(bytes, 512).c_str()); break;
        case DIGEST_FIXTURE:
            snprintf(expected, sizeof expected, "%s", c.fixture == FIXTURE_DSP4 ? kDsp4Sha256 : kZvRomDigest[c.fixture]);
            break;
        }
        EXPECT_EQ(memcmp(rom.sha256_hex, expected, sizeof expected), 0) << "digest text \"" << std::string(rom.sha256_hex, 64) << "\"";

        if (c.status == ZV_ROM_OK) {
            std::vector<uint8_t> image = fixture(c.fixture);
            EXPECT_EQ(rom.game_id, c.gameId);
            ASSERT_EQ(rom.size, image.size());
            ASSERT_NE(rom.data, nullptr);
            EXPECT_EQ(memcmp(rom.data, image.data(), image.size()), 0) << "the image, header removed";
        } else {
            EXPECT_EQ(rom.data, nullptr);
            EXPECT_EQ(rom.size, 0u);
            EXPECT_EQ(rom.game_id, 0);
        }

        // Releasing keeps what was learnt about the file; a second release
        // meets a cleared record and must do no harm.
        int32_t gameId = rom.game_id;
        for (int pass = 0; pass < 2; pass++) {
            zv_rom_free(&rom);
            EXPECT_EQ(rom.data, nullptr);
            EXPECT_EQ(rom.size, 0u);
            EXPECT_EQ(rom.game_id, gameId);
            EXPECT_EQ(memcmp(rom.sha256_hex, expected, sizeof expected), 0);
        }

        if (c.file != FILE_SHORT_READ) std::filesystem::remove(path);
    }
}

#ifndef _WIN32 // FIFOs and child processes are POSIX
// Only a regular file is opened: a FIFO, which would wait for a writer
// forever, is a file that cannot be opened.
TEST(RomLoad, FifoIsNotOpened)
{
    TempDir dir;
    std::string path = dir / "fifo.sfc";
    ASSERT_TRUE(makeFifo(path));
    ChildLimits limits;
    limits.timeoutMs = 5000;
    EXPECT_EQ(runInChild(
                  [&] {
                      ZvRom rom;
                      int status = zv_rom_load_any(path.c_str(), &rom);
                      zv_rom_free(&rom);
                      return status;
                  },
                  limits),
              ZV_ROM_NOT_FOUND);
}
#endif

TEST(RomStatusMessage, EveryCode)
{
    struct Case {
        int code;
        const char *text;
    };
    static const Case kCases[] = {
        {ZV_ROM_OK, "OK"},
        {ZV_ROM_NOT_FOUND, "ROM file not found."},
        {ZV_ROM_READ_FAILED, "Could not read the ROM file."},
        {ZV_ROM_WRONG_SIZE, "This is not a Zarvel (USA) ROM: wrong size."},
        {ZV_ROM_BAD_DIGEST, "This is not an unmodified Zarvel (USA) ROM: SHA-256 does not match."},
        {5, "Unknown error."},
        {-1, "Unknown error."},
    };
    for (const Case &c : kCases) EXPECT_STREQ(zv_rom_status_message(c.code), c.text) << c.code;
}

// The cartridge header: the bank whose checksum and complement agree, its
// map mode breaking a tie; the title as printed, blanks at the end dropped
// and bytes outside printable ASCII shown as '?'; the checksum checked
// against the bytes.
TEST(RomHeader, BankTitleRegionVersionChecksum)
{
    struct Case {
        const char *what;
        std::string image;
        bool found;
        const char *title;
        int region, version;
        bool checksumMatches;
    };
    std::string both = cartridgeData(1048576, {"HIGH BANK", 1, 0, true}, 7);
    // A LoROM-looking header in the first bank too, checksum pair agreeing
    // but its map mode naming the other layout: the second bank wins.
    both.replace(0x7FC0, 9, "LOW  BANK");
    both[0x7FD5] = 0x21;
    both.replace(0x7FDC, 4, "\x00\x00\xFF\xFF", 4);
    std::string controls = cartridgeData(524288, {"A\x01" "B\x7F" "C\xC3\xA9", 0, 2}, 8);
    std::string none = noiseData(524288, 9);
    none.replace(0x7FDC, 4, "\x12\x34\x56\x78", 4);
    none.replace(0xFFDC, 4, "\x12\x34\x56\x78", 4);
    const Case cases[] = {
        {"LoROM, Europe, version 1.1", cartridgeData(1048576, {"SOME TITLE", 2, 1}, 1), true, "SOME TITLE", 2, 1, true},
        {"HiROM, checksum wrong", cartridgeData(1048576, {"OTHER", 1, 0, true, false}, 2), true, "OTHER", 1, 0, false},
        {"both banks agree: the map mode decides", both, true, "HIGH BANK", 1, 0, false},
        {"unprintable bytes", controls, true, "A?B?C??", 0, 2, true},
        {"no header", none, false, "", 0, 0, false},
        {"shorter than a bank", std::string(100, '\0'), false, "", 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZvCartridgeHeader h;
        EXPECT_EQ(zv_rom_header((const uint8_t *)c.image.data(), c.image.size(), &h), c.found);
        EXPECT_STREQ(h.title, c.title);
        EXPECT_EQ(h.region, c.region);
        EXPECT_EQ(h.version, c.version);
        EXPECT_EQ(h.checksumMatches, c.checksumMatches);
    }
}
