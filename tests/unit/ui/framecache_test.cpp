// The kept frame: the pure geometry it copies by (tiles, covered pixels, road
// runs), and whole frames drawn through it compared pixel for pixel with the
// same frames drawn directly, after the state changed from one frame to the
// next in each of the ways a stale picture would show.
//
// The frames are drawn on SDL's software renderer into a surface of their
// own. With ZV_FRAME_TEST_WINDOW set they are drawn in a window instead, on
// the renderer SDL_RENDER_DRIVER names: tests/xvfb/framecache_test.sh runs
// them so with OpenGL (Mesa) under Xvfb.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "ui/assets.h"
#include "ui/browserview.h"
#include "ui/draw.h"
#include "ui/framecache.h"
#include "ui/layout.h"
#include "ui/scenes.h"
#include "ui/screen.h"

namespace {

// [SECTION] PURE GEOMETRY

TEST(FrameTiles, CoverTheCanvasOnceAndHoldOnlyWholeBoxes)
{
    SDL_Rect tiles[FRAME_TILE_COUNT];
    for (int i = 0; i < FRAME_TILE_COUNT; i++) tiles[i] = snapRect(kFrameTiles[i], 1.0f);
    std::vector<int> covered(1280 * 720, 0);
    for (const SDL_Rect &t : tiles)
        for (int y = t.y; y < t.y + t.h; y++)
            for (int x = t.x; x < t.x + t.w; x++) covered[(size_t)y * 1280 + x]++;
    int wrong = 0;
    for (int c : covered) wrong += c != 1;
    EXPECT_EQ(wrong, 0) << "canvas pixels not in exactly one tile";

    struct Case {
        SDL_Rect box;
        int tile;
    };
    const Case cases[] = {
        {{40, 100, 392, 34}, TILE_TABS},     // a tab
        {{40, 592, 440, 80}, TILE_START},    // the START box
        {{526, 168, 718, 28}, TILE_LIST},    // a focused row
        {{0, 0, 1280, 88}, TILE_HEADER},     // the header band whole
        {{0, 87, 10, 2}, -1},                // across the header's edge
        {{480, 300, 40, 10}, -1},            // across the left column's edge
        {{1270, 700, 20, 5}, -1},            // off the canvas
    };
    for (const Case &c : cases)
        EXPECT_EQ(tileHolding(tiles, FRAME_TILE_COUNT, c.box), c.tile)
            << c.box.x << "," << c.box.y << " " << c.box.w << "x" << c.box.h;
}

// The rectangles copied, on a small grid: every pixel of the boxes inside the
// clip is in one of them, none is in two, none is outside the clip, and
// boxes far apart stay apart.
TEST(ClusterBoxes, HoldEveryBoxedPixelOnce)
{
    enum { W = 64, H = 48, GAP = 4 };
    struct Case {
        const char *name;
        std::vector<SDL_Rect> boxes;
        SDL_Rect clip;
        int most; // rectangles at most
    };
    std::vector<Case> cases = {
        {"nothing", {}, {0, 0, W, H}, 0},
        {"one box", {{3, 4, 10, 5}}, {0, 0, W, H}, 1},
        {"overlapping", {{3, 4, 10, 5}, {8, 6, 10, 8}, {5, 5, 2, 2}}, {0, 0, W, H}, 1},
        {"letters of a line", {{0, 0, 8, 8}, {10, 0, 8, 8}, {20, 1, 8, 8}}, {0, 0, W, H}, 1},
        {"far apart", {{0, 0, 4, 4}, {40, 0, 4, 4}, {0, 30, 4, 4}}, {0, 0, W, H}, 3},
        {"cut by the clip", {{-5, -5, 20, 20}, {50, 40, 30, 30}}, {4, 4, 50, 40}, 2},
        {"outside the clip", {{0, 0, 4, 4}}, {10, 10, 20, 20}, 0},
        // Merged into one rectangle that then comes near a third.
        {"chain", {{0, 0, 10, 2}, {12, 0, 2, 20}, {0, 22, 4, 4}}, {0, 0, W, H}, 1},
    };
    // Scattered boxes, as many short text lines make.
    Uint32 seed = 7;
    Case scattered = {"scattered", {}, {0, 0, W, H}, 60};
    for (int i = 0; i < 60; i++) {
        seed = seed * 1103515245u + 12345u;
        int x = (int)(seed >> 8) % W, y = (int)(seed >> 16) % H;
        scattered.boxes.push_back({x - 3, y - 2, (int)(seed >> 4) % 12 + 1, (int)(seed >> 12) % 6 + 1});
    }
    cases.push_back(scattered);

    for (const Case &c : cases) {
        std::vector<SDL_Rect> out(512);
        int n = clusterBoxes(c.boxes.data(), (int)c.boxes.size(), c.clip, GAP, out.data(), (int)out.size());
        ASSERT_GE(n, 0) << c.name;
        EXPECT_LE(n, c.most) << c.name;
        std::vector<int> got(W * H, 0);
        for (int i = 0; i < n; i++) {
            SDL_Rect inside;
            EXPECT_TRUE(SDL_GetRectIntersection(&out[i], &c.clip, &inside) && SDL_RectsEqual(&inside, &out[i]))
                << c.name << ": a rectangle reaches out of the clip";
            for (int y = out[i].y; y < out[i].y + out[i].h; y++)
                for (int x = out[i].x; x < out[i].x + out[i].w; x++)
                    if (x >= 0 && x < W && y >= 0 && y < H) got[(size_t)y * W + x]++;
        }
        int twice = 0, missing = 0;
        for (int v : got) twice += v > 1;
        for (const SDL_Rect &b : c.boxes)
            for (int y = SDL_max(b.y, c.clip.y); y < SDL_min(b.y + b.h, c.clip.y + c.clip.h); y++)
                for (int x = SDL_max(b.x, c.clip.x); x < SDL_min(b.x + b.w, c.clip.x + c.clip.w); x++)
                    missing += got[(size_t)y * W + x] == 0;
        EXPECT_EQ(twice, 0) << c.name;
        EXPECT_EQ(missing, 0) << c.name;
    }

    // More rectangles than room for them: refused, not cut short.
    SDL_Rect two[2] = {{0, 0, 2, 2}, {40, 0, 2, 2}}, one[1];
    EXPECT_EQ(clusterBoxes(two, 2, {0, 0, W, H}, GAP, one, 1), -1);
}

// Every pixel row of the road lies in one run, in the band of its road row,
// at the canvas's own scale and at a window's.
TEST(RoadRuns, EachRoadRowInItsBand)
{
    const Uint64 patterns[] = {0, ~(Uint64)0, 0x5555555555555555ULL, 0x00F0F0F000FF00FFULL, roadBands(4321)};
    for (float scale : {1.0f, 0.78125f, 1.5f})
        for (Uint64 bands : patterns) {
            PixelRows runs[ROAD_RUN_CAP];
            int n = roadRuns(bands, scale, runs, ROAD_RUN_CAP);
            ASSERT_GT(n, 0);
            SDL_Rect road = snapRect({0, 30, SCENE_W, ROAD_ROWS}, scale);
            EXPECT_EQ(runs[0].y0, road.y);
            EXPECT_EQ(runs[n - 1].y1, road.y + road.h);
            for (int i = 1; i < n; i++) {
                EXPECT_EQ(runs[i].y0, runs[i - 1].y1) << "runs leave a gap or overlap";
                EXPECT_NE(runs[i].odd, runs[i - 1].odd) << "neighbouring runs in one band are joined";
            }
            for (int k = 1; k <= ROAD_ROWS; k++) {
                SDL_Rect row = snapRect({0, roadRow(k, 0).y, SCENE_W, 1}, scale);
                for (int y = row.y; y < row.y + row.h; y++)
                    for (int i = 0; i < n; i++) {
                        if (y < runs[i].y0 || y >= runs[i].y1) continue;
                        EXPECT_EQ(runs[i].odd, (bands >> (k - 1) & 1) != 0)
                            << "scale " << scale << ", road row " << k;
                    }
            }
        }
}

// [SECTION] WHOLE FRAMES

struct Canvas {
    const char *name;
    int w, h;
    bool letterbox; // the window's logical presentation, as at start-up
};

void PrintTo(const Canvas &c, std::ostream *os) { *os << c.name; }

// A change between two frames: the state of the first frame, what changes,
// and the frame times of both.
struct Change {
    const char *name;
    void (*before)();
    void (*after)();
    Uint64 t0, t1;
};

void none() {}
void readyGame0()
{
    app.haveRom[0] = true;
    copyText(app.romPath[0], PATH_CAP, "C:\\roms\\zarvel.sfc");
}
void focusRom() { app.focus = FOCUS_ROM; }
void focusStart()
{
    readyGame0();
    app.focus = FOCUS_START;
}
void focusLanguage() { app.focus = FOCUS_LANGUAGE; }
void hoverRow() { app.hoverOption = 4; }
void focusOption() { app.focus = FOCUS_OPTION + 3; }
void portuguese() { app.lang = 1; }
void game2() { app.game = 2; }
void focusLastRow() { app.focus = FOCUS_OPTION + lastVisibleRow(); }
void longDescription()
{
    app.game = 2;
    app.lang = 1;
    app.focus = 20;
}
void statusShown()
{
    setStatus("Saved.", true);
    app.statusUntil = 5000;
}
void chooseRom() { readyGame0(); }
void openRomBrowser() { openBrowser(FOCUS_ROM); }

const Change kChanges[] = {
    // name                          first frame      change        t0    t1
    {"pointer on a row",             focusRom,        hoverRow,     1000, 1000},
    {"focus to an option",           focusRom,        focusOption,  1000, 1000},
    {"language",                     focusRom,        portuguese,   1000, 1000},
    {"game",                         focusRom,        game2,        1000, 1000},
    {"list glides to its end",       focusOption,     focusLastRow, 1000, 1016},
    {"road moves",                   focusRom,        none,         1000, 1045},
    {"START pulses",                 focusStart,      none,         1000, 1300},
    {"language selector pulses",     focusLanguage,   none,         1000, 1300},
    {"status message expires",       statusShown,     none,         1000, 6000},
    {"status message appears",       focusRom,        statusShown,  1000, 1000},
    {"description scrolls",          longDescription, none,         1000, 9000},
    {"ROM chosen",                   focusRom,        chooseRom,    1000, 1000},
    {"file browser opens",           focusRom,        openRomBrowser, 1000, 1000},
};

class FrameCacheFrames : public ::testing::TestWithParam<Canvas> {
protected:
    void SetUp() override
    {
        resetState();
        const Canvas &c = GetParam();
        if (SDL_getenv("ZV_FRAME_TEST_WINDOW")) {
            ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
            ASSERT_TRUE(SDL_CreateWindowAndRenderer("Zarvel", c.w, c.h, 0, &app.window, &app.renderer))
                << SDL_GetError();
        } else {
            surface = SDL_CreateSurface(c.w, c.h, SDL_PIXELFORMAT_XRGB8888);
            ASSERT_NE(surface, nullptr) << SDL_GetError();
            app.renderer = SDL_CreateSoftwareRenderer(surface);
            ASSERT_NE(app.renderer, nullptr) << SDL_GetError();
        }
        if (c.letterbox)
            SDL_SetRenderLogicalPresentation(app.renderer, 1280, 720, SDL_LOGICAL_PRESENTATION_LETTERBOX);
        SDL_SetRenderDrawBlendMode(app.renderer, SDL_BLENDMODE_BLEND);
    }
    void TearDown() override
    {
        closeBrowser();
        setFrameCacheEnabled(true);
        releaseFrameCache();
        for (SDL_Surface *&s : app.logoSurface) {
            SDL_DestroySurface(s);
            s = NULL;
        }
        if (app.renderer) SDL_DestroyRenderer(app.renderer);
        if (app.window) SDL_DestroyWindow(app.window);
        SDL_DestroySurface(surface);
        resetState();
    }
    // The logos and the START artwork, as start-up makes them.
    void loadPictures()
    {
        const unsigned char *logos[GAME_COUNT] = {kLogoBmp, kLogo2Bmp, kLogo3Bmp};
        const size_t *sizes[GAME_COUNT] = {&kLogoBmpSize, &kLogo2BmpSize, &kLogo3BmpSize};
        for (int g = 0; g < GAME_COUNT; g++) {
            SDL_Surface *s = SDL_LoadBMP_IO(SDL_IOFromConstMem(logos[g], *sizes[g]), true);
            ASSERT_NE(s, nullptr);
            SDL_SetSurfaceColorKey(s, true, SDL_MapSurfaceRGB(s, 255, 0, 255));
            app.logoSurface[g] = SDL_ConvertSurface(s, SDL_PIXELFORMAT_ARGB8888);
            SDL_DestroySurface(s);
            app.logoTex[g] = SDL_CreateTextureFromSurface(app.renderer, app.logoSurface[g]);
            SDL_SetTextureScaleMode(app.logoTex[g], SDL_SCALEMODE_LINEAR);
        }
        const unsigned char *arts[LANG_COUNT] = {kStartArt, kIniciarArt};
        const int widths[LANG_COUNT] = {START_ART_W, INICIAR_ART_W}, heights[LANG_COUNT] = {START_ART_H, INICIAR_ART_H};
        for (int l = 0; l < LANG_COUNT; l++) {
            SDL_Surface *s = SDL_CreateSurfaceFrom(widths[l], heights[l], SDL_PIXELFORMAT_ABGR8888, (void *)arts[l],
                                                   widths[l] * 4);
            app.startTex[l] = SDL_CreateTextureFromSurface(app.renderer, s);
            SDL_DestroySurface(s);
            SDL_SetTextureBlendMode(app.startTex[l], SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(app.startTex[l], SDL_SCALEMODE_NEAREST);
        }
    }
    // One frame at time t, every pixel of the window's output.
    std::vector<Uint32> frame(Uint64 t)
    {
        freezeFrameTime(t);
        draw();
        SDL_Surface *read;
        if (surface) {
            SDL_FlushRenderer(app.renderer);
            read = SDL_ConvertSurface(surface, SDL_PIXELFORMAT_XRGB8888);
        } else {
            // Read past the letterbox: the bars are part of the picture.
            int w, h;
            SDL_RendererLogicalPresentation mode;
            SDL_GetRenderLogicalPresentation(app.renderer, &w, &h, &mode);
            SDL_SetRenderLogicalPresentation(app.renderer, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
            SDL_Surface *shot = SDL_RenderReadPixels(app.renderer, NULL);
            SDL_SetRenderLogicalPresentation(app.renderer, w, h, mode);
            read = shot ? SDL_ConvertSurface(shot, SDL_PIXELFORMAT_XRGB8888) : NULL;
            SDL_DestroySurface(shot);
            SDL_RenderPresent(app.renderer);
        }
        std::vector<Uint32> pixels;
        if (!read) return pixels;
        for (int y = 0; y < read->h; y++) {
            const Uint32 *row = (const Uint32 *)((const Uint8 *)read->pixels + (size_t)y * read->pitch);
            for (int x = 0; x < read->w; x++) pixels.push_back(row[x] & 0xFFFFFF);
        }
        SDL_DestroySurface(read);
        return pixels;
    }
    SDL_Surface *surface = nullptr;
};

// The first frame, two more kept, the change, then the frame after it: the
// same pixels as that frame drawn directly from the same state.
TEST_P(FrameCacheFrames, KeptFramesEqualDirectOnes)
{
    const int w = GetParam().w;
    for (const Change &c : kChanges) {
        SCOPED_TRACE(c.name);
        SDL_Renderer *renderer = app.renderer;
        SDL_Window *window = app.window;
        resetState();
        app.renderer = renderer;
        app.window = window;
        loadPictures();
        app.hoverOption = -1;
        setOptionDefaults();
        c.before();
        setFrameCacheEnabled(true);
        for (int i = 0; i < 3; i++) frame(c.t0);
        c.after();
        LauncherState state = app; // drawing moves the list's easing on
        std::vector<Uint32> kept = frame(c.t1);
        // ... and may have made the logos again at the size they are drawn.
        SDL_memcpy(state.logoTex, app.logoTex, sizeof state.logoTex);
        app = state;
        setFrameCacheEnabled(false);
        std::vector<Uint32> direct = frame(c.t1);
        ASSERT_FALSE(kept.empty());
        ASSERT_EQ(kept.size(), direct.size());
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < kept.size(); i++)
            if (kept[i] != direct[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "first at x " << first % (size_t)w << ", y " << first / (size_t)w << ": kept "
                              << std::hex << kept[first] << ", direct " << direct[first];
        closeBrowser();
        for (SDL_Texture *&t : app.logoTex) SDL_DestroyTexture(t), t = NULL;
        for (SDL_Texture *&t : app.startTex) SDL_DestroyTexture(t), t = NULL;
        for (SDL_Surface *&s : app.logoSurface) SDL_DestroySurface(s), s = NULL;
    }
}

const Canvas kCanvases[] = {
    {"Canvas1280x720", 1280, 720, false},
    {"Letterbox1024x700", 1024, 700, true}, // 1024x576 with bars of 62 above and below
    {"Pillarbox1500x720", 1500, 720, true}, // 1280x720 with bars of 110 left and right
    {"Scaled960x540", 960, 540, true},
    {"Letterbox1000x700", 1000, 700, true}, // 1000x562.5: drawn directly
    {"Pillarbox1707x960", 1707, 960, true}, // 1706.67x960: drawn directly
    {"Scaled1920x1080", 1920, 1080, true},
};
INSTANTIATE_TEST_SUITE_P(Sizes, FrameCacheFrames, ::testing::ValuesIn(kCanvases),
                         [](const ::testing::TestParamInfo<Canvas> &i) { return std::string(i.param.name); });

} // namespace
