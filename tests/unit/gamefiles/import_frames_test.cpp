// Archives read while the window's frames go on: the browser's search hands
// an archive it meets to a reader and its step returns, the verdict taken in
// a later step before the search goes on; a dropped archive is with the
// reader while the footer says so, the paths dropped with it wait their
// turn, and the import ends with the messages, slots and launcher.txt of an
// import read at once.
#include <gtest/gtest.h>

#include <string>

#include "archives.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/archivereader.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "program_folder.h"
#include "statustext.h"
#include "testutil.h"

#ifndef ZV_STANDIN_READER
#error "ZV_STANDIN_READER must name the stand-in reader program"
#endif

namespace {

// The reader the next walks start: a stand-in in `mode`, or (null) the
// launcher's own.
void useReader(const char *mode)
{
    closeArchiveReader();
    if (mode) {
        SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "ZV_STANDIN_READER", mode, true);
        setArchiveReaderProgram(ZV_STANDIN_READER);
    } else {
        setArchiveReaderProgram(fixtureLauncher().c_str());
    }
}

class InFrames : public InProgramFolder {
protected:
    void TearDown() override
    {
        importInFrames(false);
        useReader(nullptr);
        InProgramFolder::TearDown();
    }
};

// Frames until the work ends; false when it never does (a bound failed).
template <typename Frame> bool framesUntilDone(Frame frame)
{
    Uint64 start = SDL_GetTicks();
    while (frame()) {
        if (SDL_GetTicks() - start > 60000) return false;
        SDL_Delay(2);
    }
    return true;
}

} // namespace

TEST_F(InFrames, SearchHoldsForAnArchiveAndGoesOnWithItsVerdict)
{
    TempDir dir;
    ASSERT_TRUE(writeFile(dir / "Zarvel 2.zip", zipArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1), true}})));
    ASSERT_TRUE(SDL_CreateDirectory((dir / "deeper").c_str()));
    ASSERT_TRUE(writeFile(dir / "deeper/Zarvel.sfc", fixtureData(FIXTURE_ROM0)));
    struct Case {
        const char *reader; // null: the launcher's own
        bool fromArchive;   // Zarvel 2's ROM imported from the archive
    };
    const Case cases[] = {{nullptr, true}, {"hang", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reader ? c.reader : "launcher");
        resetState();
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
        useReader(c.reader);
        ASSERT_TRUE(beginFolderImport(dir.path().c_str()));
        FolderImportProgress progress;
        // The first step meets the archive and returns with it handed over,
        // the folder below not yet looked into.
        ASSERT_EQ(stepFolderImport(1000, &progress), SEARCH_RUNNING);
        EXPECT_TRUE(archiveWalkRunning(WALK_SEARCH));
        EXPECT_FALSE(app.haveRom[0]);
        EXPECT_FALSE(app.haveRom[1]);
        int outcome = SEARCH_RUNNING;
        ASSERT_TRUE(framesUntilDone([&] { return (outcome = stepFolderImport(10, &progress)) == SEARCH_RUNNING; }));
        EXPECT_EQ(outcome, SEARCH_DONE);
        EXPECT_FALSE(archiveWalkRunning(WALK_SEARCH));
        EXPECT_TRUE(app.haveRom[0]) << "the search went on past the archive";
        EXPECT_EQ(app.haveRom[1], c.fromArchive);
        EXPECT_STREQ(statusLine(), c.fromArchive ? "Found: Zarvel ROM, Zarvel 2 ROM." : "Found: Zarvel ROM.");
    }
}

TEST_F(InFrames, StoppedSearchEndsTheReadOfItsArchive)
{
    TempDir dir;
    ASSERT_TRUE(writeFile(dir / "Zarvel 2.zip", zipArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1), true}})));
    useReader("hang");
    ASSERT_TRUE(beginFolderImport(dir.path().c_str()));
    ASSERT_EQ(stepFolderImport(1000, nullptr), SEARCH_RUNNING);
    ASSERT_TRUE(archiveWalkRunning(WALK_SEARCH));
    cancelFolderImport();
    EXPECT_FALSE(archiveWalkRunning(WALK_SEARCH));
    EXPECT_FALSE(app.haveRom[1]);
    // A new search starts clean, and its archive is read through.
    useReader(nullptr);
    ASSERT_TRUE(beginFolderImport(dir.path().c_str()));
    ASSERT_TRUE(framesUntilDone([] { return stepFolderImport(10, nullptr) == SEARCH_RUNNING; }));
    EXPECT_TRUE(app.haveRom[1]);
}

// A drop of an archive and a file that is no game file: read in frames, it
// ends as the same drop read at once does.
TEST_F(InFrames, DroppedArchiveEndsAsAnImportReadAtOnce)
{
    TempDir dir;
    std::string zip = dir / "Zarvel 2.zip", notes = dir / "notes.txt";
    ASSERT_TRUE(writeFile(zip, zipArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1), true}})));
    ASSERT_TRUE(writeFile(notes, "notes"));
    struct Result {
        std::string status, launcher, refused;
        bool haveRom;
    };
    Result results[2];
    for (int frames = 0; frames < 2; frames++) {
        SCOPED_TRACE(frames ? "in frames" : "at once");
        resetState();
        copyText(app.launcherPath, sizeof app.launcherPath, (program / "launcher.txt").c_str());
        SDL_RemovePath((program / "launcher.txt").c_str());
        SDL_RemovePath((program / "roms/Zarvel 2.sfc").c_str());
        importInFrames(frames == 1);
        beginImportBatch();
        importFile(zip.c_str());
        importFile(notes.c_str());
        endImportBatch();
        if (frames) {
            // Nothing of the drop is done yet: the footer says what is being
            // read, and the file after it waits.
            EXPECT_TRUE(importsPending());
            EXPECT_STREQ(statusLine(), "Checking Zarvel 2.zip...");
            EXPECT_FALSE(app.haveRom[1]);
            EXPECT_STREQ(app.refused[app.game].name, "");
            ASSERT_TRUE(framesUntilDone([] { return pumpImports(); }));
            EXPECT_FALSE(importsPending());
        }
        results[frames] = {statusLine(), readFile(program / "launcher.txt"), refusalTextIn(app.refused[app.game], 0),
                           app.haveRom[1]};
    }
    EXPECT_TRUE(results[0].haveRom);
    EXPECT_EQ(results[0].status, "1 added, 1 refused: last refused notes.txt (wrong size).");
    EXPECT_EQ(results[1].status, results[0].status);
    EXPECT_EQ(results[1].launcher, results[0].launcher);
    EXPECT_EQ(results[1].refused, results[0].refused);
    EXPECT_EQ(results[1].haveRom, results[0].haveRom);
}

// A reader that never answers holds no frame: the drop returns at once,
// and the archive is refused once the reader's time is over.
TEST_F(InFrames, DroppedArchiveOfAHangingReaderIsRefusedLater)
{
    TempDir dir;
    std::string zip = dir / "Zarvel 2.zip";
    ASSERT_TRUE(writeFile(zip, zipArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1), true}})));
    useReader("hang");
    importInFrames(true);
    importFile(zip.c_str());
    EXPECT_TRUE(importsPending());
    EXPECT_TRUE(archiveWalkRunning(WALK_IMPORT));
    // No search starts while the drop's batch is open.
    EXPECT_FALSE(beginFolderImport(dir.path().c_str()));
    ASSERT_TRUE(framesUntilDone([] { return pumpImports(); }));
    EXPECT_FALSE(app.haveRom[1]);
    EXPECT_STREQ(app.refused[app.game].name, "Zarvel 2.zip");
    EXPECT_STRNE(statusLine(), "Checking Zarvel 2.zip...");
}
