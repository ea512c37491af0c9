// Identification, one table of files for both of its readers: what the
// launcher's identify makes of a file (each game's ROM bare and with a
// copier header, the firmware, the near misses, files that cannot be read),
// with how often each file is opened: only an 8192-byte file is read a
// second time, so a dropped file of many gigabytes is never loaded whole;
// and what the ROM unit's loader makes of it, the whole record checked. The
// unit tests link the test catalogue, so the synthetic fixture images stand
// in for the three games.
#include <gtest/gtest.h>

#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/gamefiles.h"
#include "rom/catalogue.h"
#include "rom/rom.h"
#include "sha256/sha256.h"
#include "testutil.h"

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <vector>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <functional>
#include <map>
#include <string>

// Runs `action` and counts the times each file directly in `folder` was
// opened meanwhile, whoever opened it. Root can open any file whatever its
// permissions, so this is how the tests tell that a file was never read.
// False when the platform cannot count (not Linux); the scan tests use it too.
bool countOpens(const std::string &folder, const std::function<void()> &action, std::map<std::string, int> *opens)
{
    opens->clear();
#ifdef __linux__
    int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return false;
    // Closes are watched too: inotify merges an event with an identical one
    // still unread before it, so two opens in a row would count as one.
    if (inotify_add_watch(fd, folder.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        close(fd);
        return false;
    }
    action();
    alignas(inotify_event) char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        for (char *p = buffer; p < buffer + got;) {
            inotify_event *e = (inotify_event *)p;
            if (e->len && (e->mask & IN_OPEN)) (*opens)[e->name]++;
            p += sizeof(inotify_event) + e->len;
        }
    close(fd);
    return true;
#else
    action();
    return false;
#endif
}

namespace {

enum FileKind {
    FILE_MISSING,        // no file at the path
    FILE_NOISE,          // `size` seeded bytes
    FILE_FIXTURE,        // fixture image, bare
    FILE_FIXTURE_HEADER, // fixture image behind a 512-byte copier header
    FILE_FIXTURE_ALTERED,// fixture image with one byte changed
    FILE_SPARSE,         // `size` bytes of holes, never written
    FILE_SHORT_READ,     // a file whose content is shorter than its reported size
    FILE_FOLDER,         // a folder at the path
    FILE_EMPTY_PATH,     // the path is ""
};

enum Expect {
    DIGEST_NONE,         // sha256_hex all zero: the file was never hashed
    DIGEST_WHOLE,        // digest of every byte of the file
    DIGEST_AFTER_HEADER, // digest of the file without its first 512 bytes
    DIGEST_FIXTURE,      // the catalogue's digest of the fixture
};

// Which reader a row is for: identify, the loader of any game, the loader
// of the first game only.
enum Reader { IDENTIFY = 1, ANY = 2, FIRST_ONLY = 4 };

const uint64_t MiB = 1048576;
const uint64_t kMultiGigabyte = 3ull << 30;

struct FileCase {
    const char *what;
    FileKind file;
    FixtureKind fixture; // for the FILE_FIXTURE kinds
    uint64_t size;       // for FILE_NOISE and FILE_SPARSE
    int readers;         // Reader bits
    // identify
    int result;
    int game;            // IDENT_ROM only; otherwise game stays untouched
    int maxOpens;        // times the file is opened at most (and, when more than 0, at least once); -1: not checked.
                         // A file of a size no game file has is opened (one that cannot be is
                         // unreadable), never read.
    // the loader
    int status;
    int gameId;          // on success
    Expect digest;
};

const int BOTH = IDENTIFY | ANY;

// For the loader, each row loads one file into a record filled with junk,
// checks the whole record, and releases it twice: once after the load, once
// more on the record that is then cleared.
const FileCase kFileCases[] = {
    // what                          file                  fixture       size                readers     identify                      loader
    {"game 0 ROM",                   FILE_FIXTURE,         FIXTURE_ROM0, 0,                  BOTH,       IDENT_ROM, 0, 1,              ZV_ROM_OK,           0, DIGEST_FIXTURE},
    {"game 0 ROM, headered",         FILE_FIXTURE_HEADER,  FIXTURE_ROM0, 0,                  BOTH,       IDENT_ROM, 0, 1,              ZV_ROM_OK,           0, DIGEST_FIXTURE},
    {"game 1 ROM",                   FILE_FIXTURE,         FIXTURE_ROM1, 0,                  BOTH,       IDENT_ROM, 1, 1,              ZV_ROM_OK,           1, DIGEST_FIXTURE},
    {"game 1 ROM, headered",         FILE_FIXTURE_HEADER,  FIXTURE_ROM1, 0,                  BOTH,       IDENT_ROM, 1, 1,              ZV_ROM_OK,           1, DIGEST_FIXTURE},
    {"game 2 ROM",                   FILE_FIXTURE,         FIXTURE_ROM2, 0,                  BOTH,       IDENT_ROM, 2, 1,              ZV_ROM_OK,           2, DIGEST_FIXTURE},
    {"game 2 ROM, headered",         FILE_FIXTURE_HEADER,  FIXTURE_ROM2, 0,                  BOTH,       IDENT_ROM, 2, 1,              ZV_ROM_OK,           2, DIGEST_FIXTURE},
    {"game 2 with a changed byte",   FILE_FIXTURE_ALTERED, FIXTURE_ROM2, 0,                  ANY,        0, 0, 0,                      ZV_ROM_BAD_DIGEST,   0, DIGEST_WHOLE},
    {"firmware",                     FILE_FIXTURE,         FIXTURE_DSP4, 0,                  IDENTIFY,   IDENT_DSP4, -1, 1,            0, 0, DIGEST_NONE},
    {"8192 bytes, not the firmware", FILE_NOISE,           FIXTURE_COUNT, 8192,              IDENTIFY,   IDENT_NOT_DSP4, -1, 1,        0, 0, DIGEST_NONE},
    {"firmware with a header, 8704 bytes", FILE_FIXTURE_HEADER, FIXTURE_DSP4, 0,             BOTH,       IDENT_UNRECOGNISED, -1, 1,    ZV_ROM_WRONG_SIZE,   0, DIGEST_FIXTURE},
    {"ROM-sized, matches nothing",   FILE_NOISE,           FIXTURE_COUNT, 1048576,           IDENTIFY,   IDENT_UNRECOGNISED, -1, 1,    0, 0, DIGEST_NONE},
    {"512 KiB, other digest",        FILE_NOISE,           FIXTURE_ROM0, 512 * 1024,         ANY,        0, 0, 0,                      ZV_ROM_BAD_DIGEST,   0, DIGEST_WHOLE},
    {"1 MiB + header, other digest", FILE_NOISE,           FIXTURE_ROM0, MiB + 512,          ANY,        0, 0, 0,                      ZV_ROM_BAD_DIGEST,   0, DIGEST_AFTER_HEADER},
    {"512 KiB + 1024",               FILE_NOISE,           FIXTURE_ROM0, 512 * 1024 + 1024,  ANY,        0, 0, 0,                      ZV_ROM_WRONG_SIZE,   0, DIGEST_WHOLE},
    {"8193 bytes",                   FILE_NOISE,           FIXTURE_COUNT, 8193,              IDENTIFY,   IDENT_UNRECOGNISED, -1, 1,    0, 0, DIGEST_NONE},
    {"empty file",                   FILE_NOISE,           FIXTURE_ROM0, 0,                  BOTH,       IDENT_UNRECOGNISED, -1, 1,    ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
    {"exactly 16 MiB",               FILE_NOISE,           FIXTURE_ROM0, 16 * MiB,           ANY,        0, 0, 0,                      ZV_ROM_WRONG_SIZE,   0, DIGEST_WHOLE},
    {"16 MiB + 1",                   FILE_NOISE,           FIXTURE_ROM0, 16 * MiB + 1,       ANY,        0, 0, 0,                      ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
    {"multi-gigabyte file",          FILE_SPARSE,          FIXTURE_COUNT, kMultiGigabyte,    IDENTIFY,   IDENT_UNRECOGNISED, -1, 1,    0, 0, DIGEST_NONE},
    {"multi-gigabyte file, 8192 past 4 GiB", FILE_SPARSE,  FIXTURE_COUNT, (4ull << 30) + 8192, IDENTIFY, IDENT_UNRECOGNISED, -1, 1,    0, 0, DIGEST_NONE},
    {"sparse 4 GiB + 512 KiB",       FILE_SPARSE,          FIXTURE_ROM0, 4096 * MiB + 524288, ANY,       0, 0, 0,                      ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
    {"sparse 2 GiB + 512 KiB",       FILE_SPARSE,          FIXTURE_ROM0, 2048 * MiB + 524288, ANY,       0, 0, 0,                      ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
    {"missing file",                 FILE_MISSING,         FIXTURE_ROM0, 0,                  BOTH,       IDENT_UNREADABLE, -1, 0,      ZV_ROM_NOT_FOUND,    0, DIGEST_NONE},
    {"short read",                   FILE_SHORT_READ,      FIXTURE_ROM0, 0,                  ANY,        0, 0, 0,                      ZV_ROM_READ_FAILED,  0, DIGEST_NONE},
    {"a folder",                     FILE_FOLDER,          FIXTURE_COUNT, 0,                 IDENTIFY,   IDENT_UNREADABLE, -1, -1,     0, 0, DIGEST_NONE},
    {"empty path",                   FILE_EMPTY_PATH,      FIXTURE_COUNT, 0,                 IDENTIFY,   IDENT_UNREADABLE, -1, -1,     0, 0, DIGEST_NONE},
    {"first game only: game 0",      FILE_FIXTURE_HEADER,  FIXTURE_ROM0, 0,                  FIRST_ONLY, 0, 0, 0,                      ZV_ROM_OK,           0, DIGEST_FIXTURE},
    {"first game only: game 1",      FILE_FIXTURE,         FIXTURE_ROM1, 0,                  FIRST_ONLY, 0, 0, 0,                      ZV_ROM_WRONG_SIZE,   0, DIGEST_FIXTURE},
    {"first game only: 512 KiB",     FILE_NOISE,           FIXTURE_ROM0, 512 * 1024,         FIRST_ONLY, 0, 0, 0,                      ZV_ROM_BAD_DIGEST,   0, DIGEST_WHOLE},
    {"first game only: missing",     FILE_MISSING,         FIXTURE_ROM0, 0,                  FIRST_ONLY, 0, 0, 0,                      ZV_ROM_NOT_FOUND,    0, DIGEST_NONE},
    {"first game only: 16 MiB + 1",  FILE_NOISE,           FIXTURE_ROM0, 16 * MiB + 1,       FIRST_ONLY, 0, 0, 0,                      ZV_ROM_WRONG_SIZE,   0, DIGEST_NONE},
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

// Puts the row's file at `path` (which a row may replace), and its content
// into `bytes` when the test wrote it. False when the row cannot run here.
bool makeFile(const FileCase &c, int row, std::string *path, std::vector<uint8_t> *bytes)
{
    bytes->clear();
    switch (c.file) {
    case FILE_MISSING: break;
    case FILE_NOISE:
        bytes->resize((size_t)c.size);
        fixtureFill(bytes->data(), bytes->size(), 0x600dcafe00000000ull + (uint64_t)row);
        EXPECT_TRUE(writeFile(*path, std::string(bytes->begin(), bytes->end())));
        break;
    case FILE_FIXTURE:
    case FILE_FIXTURE_HEADER:
    case FILE_FIXTURE_ALTERED:
        *bytes = fixture(c.fixture);
        if (c.file == FILE_FIXTURE_ALTERED) (*bytes)[bytes->size() / 3] ^= 0x01;
        if (c.file == FILE_FIXTURE_HEADER) bytes->insert(bytes->begin(), 512, 0xAA);
        EXPECT_TRUE(writeFile(*path, std::string(bytes->begin(), bytes->end())));
        break;
    case FILE_SPARSE: EXPECT_TRUE(writeSparse(*path, c.size)); break;
    case FILE_SHORT_READ:
        if (!fileExists(kShortReadFile)) {
            printf("  (skipped \"%s\": %s is not there)\n", c.what, kShortReadFile);
            return false;
        }
        *path = kShortReadFile;
        break;
    case FILE_FOLDER: EXPECT_TRUE(SDL_CreateDirectory(path->c_str())); break;
    case FILE_EMPTY_PATH: *path = ""; break;
    }
    return true;
}

void removeFile(const FileCase &c, const std::string &path)
{
    if (c.file == FILE_NOISE || c.file == FILE_SPARSE || (c.file >= FILE_FIXTURE && c.file <= FILE_FIXTURE_ALTERED))
        std::filesystem::remove(path);
}

} // namespace

TEST(Identify, TableOfFiles)
{
    TempDir dir;
    int n = 0;
    for (const FileCase &c : kFileCases) {
        n++;
        if (!(c.readers & IDENTIFY)) continue;
        SCOPED_TRACE(c.what);
        std::string name = "file" + std::to_string(n);
        std::string path = dir / name;
        std::vector<uint8_t> bytes;
        if (!makeFile(c, n, &path, &bytes)) continue;
        int game = -1;
        int result = -1;
        std::map<std::string, int> opens;
        bool counted = countOpens(dir.path(), [&] { result = identify(path.c_str(), &game); }, &opens);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(game, c.result == IDENT_ROM ? c.game : -1);
        if (counted && c.maxOpens >= 0) {
            if (c.maxOpens > 0) {
                EXPECT_GE(opens[name], 1);
            }
            EXPECT_LE(opens[name], c.maxOpens);
        }
        removeFile(c, path);
    }
}

TEST(RomLoad, TableOfFiles)
{
    TempDir dir;
    int row = 0;
    for (const FileCase &c : kFileCases) {
        row++;
        if (!(c.readers & (ANY | FIRST_ONLY))) continue;
        SCOPED_TRACE(c.what);
        std::string path = dir / ("case" + std::to_string(row) + ".sfc");
        std::vector<uint8_t> bytes; // the file's content, when the test wrote it
        if (!makeFile(c, row, &path, &bytes)) continue;

        ZvRom rom;
        memset(&rom, 0x5A, sizeof rom); // the load must clear the record first
        int status = c.readers & ANY ? zv_rom_load_any(path.c_str(), &rom) : zv_rom_load(path.c_str(), &rom);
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

        // The same bytes handed over already read (as the launcher reads them,
        // bounded by itself) come to the same verdict, never held. The
        // loader's own bound on the file (16 MiB) and its reads stay its own.
        if ((c.readers & ANY) && !bytes.empty() && bytes.size() <= 16 * MiB) {
            ZvRom read;
            memset(&read, 0x5A, sizeof read);
            EXPECT_EQ(zv_rom_identify(bytes.data(), bytes.size(), &read), c.status);
            EXPECT_EQ(memcmp(read.sha256_hex, expected, sizeof expected), 0);
            EXPECT_EQ(read.game_id, c.status == ZV_ROM_OK ? c.gameId : 0);
            EXPECT_EQ(read.data, nullptr);
            EXPECT_EQ(read.size, 0u);
        }

        removeFile(c, path);
    }
}
