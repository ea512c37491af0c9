// What identify makes of a file: each game's ROM bare and with a copier
// header, the firmware, the near misses, and files that cannot be read, with
// how often each file is opened: only an 8192-byte file is read a second
// time, so a dropped file of many gigabytes is never loaded whole.
#include <gtest/gtest.h>

#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/gamefiles.h"
#include "testutil.h"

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

enum Source { FROM_FIXTURE, FROM_NOISE, FROM_SPARSE, FROM_MISSING, FROM_FOLDER, FROM_EMPTY_PATH };

struct IdentifyCase {
    const char *what;
    Source source;
    FixtureKind fixture; // FROM_FIXTURE
    bool header;         // FROM_FIXTURE: with a 512-byte copier header
    uint64_t size;       // FROM_NOISE, FROM_SPARSE
    int result;
    int game;            // IDENT_ROM only; otherwise game stays untouched
    int maxOpens;        // times the file is opened at most (and, when more than 0, at least once); -1: not checked.
                         // A file of a size no game file has is opened (one that cannot be is
                         // unreadable), never read.
};

const uint64_t kMultiGigabyte = 3ull << 30;

const IdentifyCase kCases[] = {
    {"game 0 ROM", FROM_FIXTURE, FIXTURE_ROM0, false, 0, IDENT_ROM, 0, 1},
    {"game 0 ROM, headered", FROM_FIXTURE, FIXTURE_ROM0, true, 0, IDENT_ROM, 0, 1},
    {"game 1 ROM", FROM_FIXTURE, FIXTURE_ROM1, false, 0, IDENT_ROM, 1, 1},
    {"game 1 ROM, headered", FROM_FIXTURE, FIXTURE_ROM1, true, 0, IDENT_ROM, 1, 1},
    {"game 2 ROM", FROM_FIXTURE, FIXTURE_ROM2, false, 0, IDENT_ROM, 2, 1},
    {"game 2 ROM, headered", FROM_FIXTURE, FIXTURE_ROM2, true, 0, IDENT_ROM, 2, 1},
    {"firmware", FROM_FIXTURE, FIXTURE_DSP4, false, 0, IDENT_DSP4, -1, 1},
    {"8192 bytes, not the firmware", FROM_NOISE, FIXTURE_COUNT, false, 8192, IDENT_NOT_DSP4, -1, 1},
    {"firmware with a header, 8704 bytes", FROM_FIXTURE, FIXTURE_DSP4, true, 0, IDENT_UNRECOGNISED, -1, 1},
    {"ROM-sized, matches nothing", FROM_NOISE, FIXTURE_COUNT, false, 1048576, IDENT_UNRECOGNISED, -1, 1},
    {"8193 bytes", FROM_NOISE, FIXTURE_COUNT, false, 8193, IDENT_UNRECOGNISED, -1, 1},
    {"empty file", FROM_NOISE, FIXTURE_COUNT, false, 0, IDENT_UNRECOGNISED, -1, 1},
    {"multi-gigabyte file", FROM_SPARSE, FIXTURE_COUNT, false, kMultiGigabyte, IDENT_UNRECOGNISED, -1, 1},
    {"multi-gigabyte file, 8192 past 4 GiB", FROM_SPARSE, FIXTURE_COUNT, false, (4ull << 30) + 8192,
     IDENT_UNRECOGNISED, -1, 1},
    {"missing file", FROM_MISSING, FIXTURE_COUNT, false, 0, IDENT_UNREADABLE, -1, 0},
    {"a folder", FROM_FOLDER, FIXTURE_COUNT, false, 0, IDENT_UNREADABLE, -1, -1},
    {"empty path", FROM_EMPTY_PATH, FIXTURE_COUNT, false, 0, IDENT_UNREADABLE, -1, -1},
};

} // namespace

TEST(Identify, TableOfFiles)
{
    TempDir dir;
    int n = 0;
    for (const IdentifyCase &c : kCases) {
        SCOPED_TRACE(c.what);
        std::string name = "file" + std::to_string(n++);
        std::string path = dir / name;
        switch (c.source) {
        case FROM_FIXTURE: ASSERT_TRUE(writeFixture(path.c_str(), c.fixture, c.header)); break;
        case FROM_NOISE: ASSERT_TRUE(writeNoise(path.c_str(), (size_t)c.size, 0x1D3A + n)); break;
        case FROM_SPARSE: ASSERT_TRUE(writeSparse(path, c.size)); break;
        case FROM_MISSING: break;
        case FROM_FOLDER: ASSERT_TRUE(SDL_CreateDirectory(path.c_str())); break;
        case FROM_EMPTY_PATH: path = ""; break;
        }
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
        if (c.source == FROM_SPARSE || c.source == FROM_NOISE) SDL_RemovePath(path.c_str());
    }
}
