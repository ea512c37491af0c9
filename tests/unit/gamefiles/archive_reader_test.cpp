// The launcher's side of the reader process: whatever the reader does short
// of a clean answer (a crash, an exit, a hang, bytes that are no frame, a
// game file that is not one, an answer without end, silence) refuses the
// archive with the right verdict within the time bounds, visits
// nothing, and the next archive gets a reader of its own that works.
#include <gtest/gtest.h>

#include "archives.h"
#include "gamefiles/archivereader.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "testutil.h"

#ifndef ZV_STANDIN_READER
#error "ZV_STANDIN_READER must name the stand-in reader program"
#endif

namespace {

struct MisbehaviourCase {
    const char *mode;
    int status;
};

const MisbehaviourCase kMisbehaviours[] = {
    {"crash", ARCHIVE_DAMAGED},   {"exit", ARCHIVE_DAMAGED},  {"hang", ARCHIVE_REFUSED}, {"spin", ARCHIVE_REFUSED},
    {"garbage", ARCHIVE_DAMAGED}, {"forged", ARCHIVE_DAMAGED}, {"flood", ARCHIVE_DAMAGED},
    {"silent", ARCHIVE_DAMAGED},
};

bool countEntry(const ArchiveEntry *, void *user)
{
    ++*(int *)user;
    return true;
}

struct StandIn {
    explicit StandIn(const char *mode)
    {
        SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "ZV_STANDIN_READER", mode, true);
        closeArchiveReader();
        setArchiveReaderProgram(ZV_STANDIN_READER);
    }
    ~StandIn()
    {
        closeArchiveReader();
        setArchiveReaderProgram(fixtureLauncher().c_str());
    }
};

} // namespace

TEST(ArchiveReader, VerdictsOfAReaderThatMisbehaves)
{
    TempDir dir;
    std::string zip = dir / "Zarvel 2.zip";
    ASSERT_TRUE(writeFile(zip, zipArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1), true}})));
    for (const MisbehaviourCase &c : kMisbehaviours) {
        SCOPED_TRACE(c.mode);
        StandIn standIn(c.mode);
        int visits = 0;
        Uint64 start = SDL_GetTicks();
        EXPECT_EQ(walkArchive(zip.c_str(), countEntry, &visits, nullptr, true), c.status);
        EXPECT_EQ(visits, 0);
        // A reader that sleeps uses no CPU: it is waited for as one kept
        // from a CPU would be, up to READER_STARVED_MS.
        EXPECT_LT(SDL_GetTicks() - start, (Uint64)READER_STARVED_MS + 1500);
    }
    // The launcher's own reader again: a fresh one reads the archive.
    int visits = 0;
    EXPECT_EQ(walkArchive(zip.c_str(), countEntry, &visits), ARCHIVE_READ);
    EXPECT_EQ(visits, 1);
}

// The browser's look never waits: polled, it runs until the reader answers
// or the wall time ends it.
TEST(ArchiveReader, LookIsPolledToItsEnd)
{
    TempDir dir;
    std::string zip = dir / "Zarvel 2.zip";
    ASSERT_TRUE(writeFile(zip, zipArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1), true}})));
    struct LookCase {
        const char *mode; // null: the launcher's own reader
        int status;
        bool games;
    };
    const LookCase cases[] = {{nullptr, ARCHIVE_READ, true}, {"hang", ARCHIVE_REFUSED, false}};
    for (const LookCase &c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "launcher");
        if (c.mode) {
            SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "ZV_STANDIN_READER", c.mode, true);
            setArchiveReaderProgram(ZV_STANDIN_READER);
        }
        ASSERT_TRUE(beginArchiveLook(zip.c_str()));
        EXPECT_FALSE(beginArchiveLook(zip.c_str())); // one at a time
        bool games = false;
        int status, polls = 0;
        Uint64 start = SDL_GetTicks();
        while ((status = pollArchiveLook(&games)) == ARCHIVE_LOOK_RUNNING && SDL_GetTicks() - start < 20000) {
            polls++;
            SDL_Delay(5);
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(games, c.games);
        EXPECT_EQ(archiveLookPath(), nullptr);
        cancelArchiveLook();
        setArchiveReaderProgram(fixtureLauncher().c_str());
    }
}
