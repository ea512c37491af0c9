// The file dialog's hand-over: what the completion callback makes of each
// kind of answer, and a stress run in which another thread delivers paths
// while the main thread takes them over. tests/gamefiles.cmake also builds
// this file alone under ThreadSanitizer.
#include <gtest/gtest.h>

#include "app/filedialog.h"
#include "core/state.h"
#include "fixtures.h"
#include "gamefiles/gamefiles.h"
#include "testutil.h"
#include "ui/browserview.h"

#include <string>

namespace {

class Handover : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetState();
        app.pickLock = SDL_CreateMutex();
    }
    void TearDown() override
    {
        SDL_DestroyMutex(app.pickLock);
        resetState();
    }
};

} // namespace

// An error (no list), a cancel (an empty list, or zenity's list of one empty
// name) and a choice all close the dialog; only a choice is imported. A
// cancel shows nothing; an error opens the launcher's own browser instead,
// and says so.
TEST_F(Handover, AnswersOfTheDialog)
{
    TempDir dir;
    std::string nova = dir / "nova.sfc";
    ASSERT_TRUE(writeFixture(nova.c_str(), FIXTURE_ROM2));
    const char *const chosen[] = {nova.c_str(), nullptr};
    const char *const chosenTwo[] = {nova.c_str(), "/other/file", nullptr};
    const char *const empty[] = {nullptr};
    const char *const zenityCancel[] = {"", nullptr};
    struct Case {
        const char *what;
        const char *const *list;
        bool imported;
    };
    const Case kCases[] = {
        {"error", nullptr, false},
        {"cancel", empty, false},
        {"cancel as zenity reports it", zenityCancel, false},
        {"a file", chosen, true},
        {"the first of two files", chosenTwo, true},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        SDL_Mutex *lock = app.pickLock;
        resetState();
        app.pickLock = lock;
        app.focus = FOCUS_ROM;
        setDialogOpen(true);
        onPicked(nullptr, c.list, 0);
        EXPECT_FALSE(dialogIsOpen());
        EXPECT_EQ(app.pickPending, c.imported);
        takePickedPath();
        EXPECT_FALSE(app.pickPending);
        EXPECT_EQ(app.haveRom[2], c.imported);
        if (c.imported) {
            EXPECT_EQ(nova, app.romPath[2]);
            EXPECT_STREQ(statusLine(), "Zarvel Nova ROM added. It needs the DSP-4 firmware too.");
            EXPECT_EQ(app.focus, FOCUS_DSP);
        } else {
            bool error = c.list == nullptr;
            EXPECT_STREQ(statusLine(),
                         error ? "The system's file dialog couldn't be shown: choose the file here instead." : "");
            EXPECT_EQ(browserIsOpen(), error);
            EXPECT_EQ(app.focus, FOCUS_ROM);
        }
        closeBrowser();
        // Nothing is taken over twice.
        app.haveRom[2] = false;
        takePickedPath();
        EXPECT_FALSE(app.haveRom[2]);
    }
}

// Another thread answers dialogs as fast as it can while the main thread
// takes paths over frame by frame. Two firmware files with long names stand
// in for the answers: a path torn by a race would name no file at all. The
// last answer is always taken over, intact.
namespace {

struct Deliveries {
    std::string paths[2];
    int count;
};

int SDLCALL deliver(void *data)
{
    Deliveries *d = (Deliveries *)data;
    const char *const cancel[] = {"", nullptr};
    for (int i = 0; i < d->count; i++) {
        setDialogOpen(true);
        if (i % 7 == 3) {
            onPicked(nullptr, cancel, 0);
            continue;
        }
        const char *const list[] = {d->paths[i % 2].c_str(), nullptr};
        onPicked(nullptr, list, 0);
    }
    return 0;
}

} // namespace

TEST_F(Handover, StressWithAnotherThread)
{
    TempDir dir;
    Deliveries d;
    d.paths[0] = dir / (std::string(200, 'a') + ".bin");
    d.paths[1] = dir / (std::string(200, 'b') + ".bin");
    d.count = 3001;
    for (const std::string &p : d.paths) ASSERT_TRUE(writeFixture(p.c_str(), FIXTURE_DSP4));

    SDL_Thread *thread = SDL_CreateThread(deliver, "deliver", &d);
    ASSERT_NE(thread, nullptr) << SDL_GetError();
    int taken = 0;
    int frames = 0;
    for (;;) {
        bool done = SDL_GetThreadState(thread) == SDL_THREAD_COMPLETE;
        app.haveDsp = false;
        takePickedPath();
        frames++;
        if (app.haveDsp) {
            taken++;
            ASSERT_TRUE(d.paths[0] == app.dspPath || d.paths[1] == app.dspPath) << app.dspPath;
            ASSERT_STREQ(statusLine(), "DSP-4 firmware added. Now the Zarvel Nova ROM.");
        }
        if (done) break;
    }
    SDL_WaitThread(thread, nullptr);
    // The thread's last answer was a file: (count - 1) % 7 != 3.
    ASSERT_NE((d.count - 1) % 7, 3);
    EXPECT_EQ(d.paths[(d.count - 1) % 2], app.dspPath);
    EXPECT_GT(taken, 0);
    EXPECT_LE(taken, frames);
    EXPECT_FALSE(dialogIsOpen());
}
