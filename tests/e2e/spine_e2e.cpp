// The launcher's life as a player or a tool sees it: start-up, the screenshot
// mode, the environment overrides, built-in and replacement logos, and the
// exit codes.
#include <gtest/gtest.h>

#include <string.h>

#include "fixtures.h"
#include "testutil.h"

namespace {

struct ShotRun {
    int code;
    std::string shot;
};

// Runs the launcher from the program folder `folder` until its 30th frame.
ShotRun runShot(const TempDir &folder, const EnvList &extra = {})
{
    std::string exe = installLauncher(folder.path());
    EnvList env = headlessEnv();
    std::string shot = folder / "shot.bmp";
    env.push_back({"ZV_LAUNCHER_SHOT", shot});
    for (const auto &kv : extra) env.push_back(kv);
    return {runProgram({exe}, env), shot};
}

// A 24-bit BMP of w x h whose left half is `left` and right half `right`.
bool writeHalvesBmp(const std::string &path, int w, int h, Uint32 left, Uint32 right)
{
    SDL_Surface *s = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_BGR24);
    if (!s) return false;
    SDL_Rect l = {0, 0, w / 2, h}, r = {w / 2, 0, w - w / 2, h};
    SDL_FillSurfaceRect(s, &l, SDL_MapSurfaceRGB(s, left >> 16, (left >> 8) & 255, left & 255));
    SDL_FillSurfaceRect(s, &r, SDL_MapSurfaceRGB(s, right >> 16, (right >> 8) & 255, right & 255));
    bool ok = SDL_SaveBMP(s, path.c_str());
    SDL_DestroySurface(s);
    return ok;
}

const long kMagenta = 0xFF00FF;

} // namespace

// SDL's offscreen driver can save every presented frame into the working
// folder, which lets the test count them: exactly 30, the last one being
// the screenshot.
TEST(Spine, ScreenshotIsThe30thAndLastFrame)
{
    TempDir folder;
    std::string exe = installLauncher(folder.path());
    EnvList env = headlessEnv();
    env.push_back({"ZV_LAUNCHER_SHOT", folder / "shot.bmp"});
    env.push_back({"SDL_VIDEO_OFFSCREEN_SAVE_FRAMES", "1"});
    env.push_back({"SDL_FRAMEBUFFER_ACCELERATION", "0"});
    ASSERT_EQ(runProgram({exe}, env, folder.path()), 0);

    std::vector<std::string> frames;
    for (const std::string &name : listFolder(folder.path()))
        if (name.rfind("SDL_window", 0) == 0) frames.push_back(name);
    ASSERT_EQ(frames.size(), 30u);

    SDL_Surface *shot = SDL_LoadBMP((folder / "shot.bmp").c_str());
    ASSERT_NE(shot, nullptr) << SDL_GetError();
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    SDL_DestroySurface(shot);
    // The saved screenshot is what the last frame showed.
    const int points[][2] = {{0, 0}, {40, 40}, {640, 360}, {200, 630}, {1279, 719}};
    for (const auto &p : points)
        EXPECT_EQ(bmpPixel(folder / "shot.bmp", p[0], p[1]), bmpPixel(folder / frames.back(), p[0], p[1]))
            << p[0] << "," << p[1];
}

TEST(Spine, FailedVideoStartExitsWithOne)
{
    TempDir folder;
    std::string exe = installLauncher(folder.path());
    EnvList env = headlessEnv();
    env.push_back({"SDL_VIDEO_DRIVER", "no-such-driver"});
    env.push_back({"ZV_LAUNCHER_SHOT", folder / "shot.bmp"});
    // No display, so the error box cannot block the test.
    env.push_back({"DISPLAY", ""});
    env.push_back({"WAYLAND_DISPLAY", ""});
    EXPECT_EQ(runProgram({exe}, env), 1);
    EXPECT_FALSE(fileExists(folder / "shot.bmp"));
}

// The overrides, seen on the screen: the sky's top row is the selected game's
// colour, the selected tab is lit, the chosen language's flag is framed, and
// a focused START box is lighter.
TEST(Spine, EnvironmentOverridesTakeEffect)
{
    struct Case {
        const char *game, *lang, *focus;
        long sky;        // pixel (1000, 0): the top sky row of the selected game
        int litTab;      // tab whose panel is lit
        bool portuguese; // which flag has the frame
        bool startFocus; // the START box shows the focus
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 0x00A5F7, 0, false, false},
        {"1", "pt", "24", 0x5A395A, 1, true, true},
        {"4", "en", "99", 0x5A395A, 1, false, false}, // 4 wraps to 1; focus 99 is ignored
        {"-1", "xx", "-3", 0x849CE7, 2, false, false}, // -1 wraps to 2; any other language is English
        {"2", "pt", "25", 0x849CE7, 2, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("game=") + (c.game ? c.game : "-") + " lang=" + (c.lang ? c.lang : "-") +
                     " focus=" + (c.focus ? c.focus : "-"));
        TempDir folder;
        EnvList env;
        if (c.game) env.push_back({"ZV_LAUNCHER_GAME", c.game});
        if (c.lang) env.push_back({"ZV_LAUNCHER_LANG", c.lang});
        if (c.focus) env.push_back({"ZV_LAUNCHER_FOCUS", c.focus});
        ShotRun run = runShot(folder, env);
        ASSERT_EQ(run.code, 0);
        EXPECT_EQ(bmpPixel(run.shot, 1000, 0), c.sky);
        for (int t = 0; t < 3; t++) {
            long tab = bmpPixel(run.shot, 40 + 404 * t + 200, 102);
            // A selected tab is kPanelHi (or orange while the tabs have the focus).
            EXPECT_EQ(tab == 0x282C40 || tab == 0xFF5C38, t == c.litTab) << "tab " << t;
        }
        // The frame of the chosen flag is kText while the selector has no
        // focus, the pulse colour (255, 120..196, 64) while it has.
        long en = bmpPixel(run.shot, 1132, 14), pt = bmpPixel(run.shot, 1190, 14);
        auto framed = [](long p) { return p == 0xECEEF4 || ((p >> 16) == 255 && (p & 255) == 64); };
        EXPECT_EQ(framed(pt), c.portuguese);
        EXPECT_EQ(framed(en), !c.portuguese);
        EXPECT_EQ(bmpPixel(run.shot, 50, 660), c.startFocus ? 0x282C40 : 0x1A1D2A);
    }
}

// A logo file next to the program replaces the built-in one, and its magenta
// pixels let the header show through.
TEST(Spine, LogoFileReplacesBuiltInLogo)
{
    // 200 x 100 is drawn at (32, 5) scaled to 156 x 78: the left half covers
    // x 32..110, the right half x 110..188.
    TempDir withLogo, transparent;
    ASSERT_TRUE(writeHalvesBmp(withLogo / "logo2.bmp", 200, 100, 0xFF0000, kMagenta));
    ASSERT_TRUE(writeHalvesBmp(transparent / "logo2.bmp", 200, 100, kMagenta, kMagenta));
    EnvList game1 = {{"ZV_LAUNCHER_GAME", "1"}};
    ShotRun a = runShot(withLogo, game1), b = runShot(transparent, game1);
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(b.code, 0);
    EXPECT_EQ(bmpPixel(a.shot, 60, 40), 0xFF0000);
    for (int y : {8, 14, 20}) { // sky rows: the road below them moves with time
        long behind = bmpPixel(a.shot, 160, y);
        EXPECT_NE(behind, kMagenta);
        EXPECT_EQ(behind, bmpPixel(b.shot, 160, y)) << "y " << y;
    }
    // Game 0 keeps its built-in logo.
    TempDir plain;
    ShotRun c = runShot(withLogo, {{"ZV_LAUNCHER_GAME", "0"}});
    ShotRun d = runShot(plain, {{"ZV_LAUNCHER_GAME", "0"}});
    EXPECT_EQ(bmpPixel(c.shot, 60, 40), bmpPixel(d.shot, 60, 40));
}

// ZV_LAUNCHER_LANG changes the language of one run only: a save during that
// run keeps the language the player chose, and without a choice none is saved.
TEST(Spine, LanguageOverrideIsNeverSaved)
{
    struct Case {
        const char *stored, *override_;
        const char *expectedLang; // "lang" line after the import's save, or "" for none
    };
    const Case cases[] = {
        {"lang en\n", "pt", "lang en\n"},
        {"lang pt\n", "en", "lang pt\n"},
        {"", "pt", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " + ZV_LAUNCHER_LANG=" + c.override_);
        TempDir folder, files;
        ASSERT_TRUE(writeFile(folder / "launcher.txt", std::string("game 0\n") + c.stored));
        ASSERT_TRUE(writeFixture((files / "game.sfc").c_str(), FIXTURE_ROM1));
        // The import rewrites launcher.txt during the run.
        ShotRun run = runShot(folder, {{"ZV_LAUNCHER_LANG", c.override_}, {"ZV_LAUNCHER_IMPORT", files / "game.sfc"}});
        ASSERT_EQ(run.code, 0);
        std::string saved = readText(folder / "launcher.txt");
        EXPECT_NE(saved.find("game 1\n"), std::string::npos) << saved;
        if (*c.expectedLang) EXPECT_NE(saved.find(c.expectedLang), std::string::npos) << saved;
        else EXPECT_EQ(saved.find("lang"), std::string::npos) << saved;
    }
}
