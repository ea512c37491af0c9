// The launcher's life as a player or a tool sees it: start-up, the screenshot
// mode, the environment overrides, built-in and replacement logos, and the
// exit codes.
#include <gtest/gtest.h>

#include "testutil.h"

namespace {

struct ShotRun {
    int code;
    std::string shot;
};

// Runs the launcher from a fresh program folder until its 30th frame.
ShotRun runShot(const TempDir &folder, EnvList env = {})
{
    std::string exe = installLauncher(folder.path());
    EnvList all = headlessEnv();
    std::string shot = folder / "shot.bmp";
    all.push_back({"ZV_LAUNCHER_SHOT", shot});
    for (auto &kv : env) all.push_back(kv);
    return {runProgram({exe}, all), shot};
}

} // namespace

TEST(Spine, ScreenshotOfThe30thFrame)
{
    TempDir folder;
    ShotRun run = runShot(folder);
    ASSERT_EQ(run.code, 0);
    SDL_Surface *s = SDL_LoadBMP(run.shot.c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_DestroySurface(s);
}

TEST(Spine, FailedVideoStartExitsWithOne)
{
    TempDir folder;
    std::string exe = installLauncher(folder.path());
    EnvList env = headlessEnv();
    env.push_back({"SDL_VIDEO_DRIVER", "no-such-driver"});
    // No display, so the error box cannot block the test.
    env.push_back({"DISPLAY", ""});
    env.push_back({"WAYLAND_DISPLAY", ""});
    EXPECT_EQ(runProgram({exe}, env), 1);
}
