// The window on the player's display: its size for a content scale and a
// usable area, its minimum size, and the frame pacer's schedule.
#include <gtest/gtest.h>

#include <math.h>

#include "ui/display.h"

TEST(DisplayTest, WindowSizeForContentScaleAndUsableArea)
{
    struct Case {
        const char *name;
        int w, h;
        float factor;
        int usableW, usableH;
        int wantW, wantH;
    };
    static const Case kCases[] = {
        {"scale 1.0",                            1280, 720,  1.0f,  1920, 1040, 1280, 720},
        {"scale 1.25",                           1280, 720,  1.25f, 1920, 1040, 1600, 900},
        {"scale 1.5 on a 2560x1440 display",     1280, 720,  1.5f,  2560, 1400, 1920, 1080},
        {"scale 2.0 on a 4K display",            1280, 720,  2.0f,  3840, 2100, 2560, 1440},
        // 1920x1080 less a 40-pixel taskbar: the height limits, 16:9 stays.
        {"scale 1.5 above a taskbar",            1280, 720,  1.5f,  1920, 1040, 1848, 1040},
        {"scale 2.0 on a display too small",     1280, 720,  2.0f,  1366, 728,  1294, 728},
        {"a narrow display limits the width",    1280, 720,  1.0f,  1024, 1200, 1024, 576},
        {"usable area unknown",                  1280, 720,  3.0f,  0,    0,    3840, 2160},
        {"scale 0 counts as 1",                  1280, 720,  0.0f,  1920, 1040, 1280, 720},
        {"negative scale counts as 1",           1280, 720,  -2.0f, 1920, 1040, 1280, 720},
        {"not a number counts as 1",             1280, 720,  NAN,   1920, 1040, 1280, 720},
        {"absurd scale is capped",               1280, 720,  1e9f,  0,    0,    10240, 5760},
        // A move between displays: the player's own size, scaled.
        {"from scale 2 to 1",                    1700, 800,  0.5f,  1920, 1040, 850,  400},
        {"from scale 1 to 2, display too small", 1000, 1000, 2.0f,  1920, 1040, 1040, 1040},
    };
    for (const Case &c : kCases) {
        WindowSize s = fitWindow(c.w, c.h, c.factor, c.usableW, c.usableH);
        EXPECT_EQ(s.w, c.wantW) << c.name;
        EXPECT_EQ(s.h, c.wantH) << c.name;
    }
}

TEST(DisplayTest, MinimumWindowSize)
{
    struct Case {
        float scale;
        WindowSize fitted, want;
    };
    static const Case kCases[] = {
        {1.0f, {1280, 720}, {640, 360}},
        {1.5f, {1920, 1080}, {960, 540}},
        {2.0f, {1294, 728}, {1280, 720}},
        {2.0f, {900, 506}, {900, 506}}, // never more than the display takes
    };
    for (const Case &c : kCases) {
        WindowSize m = minimumWindow(c.scale, c.fitted);
        EXPECT_EQ(m.w, c.want.w) << c.scale;
        EXPECT_EQ(m.h, c.want.h) << c.scale;
    }
}

// The window with its frame on the usable areas of common displays (less a
// taskbar), at the usual scales: the frame is inside the area, the window is
// centred with it, the canvas' shape stays, and the window is as large as
// the room allows up to 1280x720 times the scale. Frames: a Windows 10 one
// (title bar 31 and a 1-pixel border, plus the 7-pixel resize band, times
// the scale), and the one assumed while the system does not tell it.
TEST(DisplayTest, WindowWithItsFrameFitsTheUsableArea)
{
    const SDL_Rect kAreas[] = {{0, 0, 1366, 728}, {0, 0, 1920, 1040}, {0, 0, 1366, 768}, {0, 0, 1920, 1080},
                               {1920, 24, 1920, 1056}};
    const float kScales[] = {1.0f, 1.25f, 1.5f, 2.0f};
    for (const SDL_Rect &area : kAreas)
        for (float scale : kScales)
            for (int kind = 0; kind < 2; kind++) {
                int b = (int)SDL_ceilf(8 * scale);
                WindowFrame frame = kind == 0 ? WindowFrame{(int)SDL_ceilf(31 * scale) + b, b, b, b} : assumedFrame(scale);
                WindowPlace p = placeWindow(1280, 720, scale, area, frame);
                SCOPED_TRACE(testing::Message() << area.w << "x" << area.h << " at scale " << scale << ", frame "
                                                << kind << ": " << p.w << "x" << p.h << "+" << p.x << "+" << p.y);
                const int x0 = p.x - frame.left, y0 = p.y - frame.top;
                const int x1 = p.x + p.w + frame.right, y1 = p.y + p.h + frame.bottom;
                EXPECT_GE(x0, area.x);
                EXPECT_GE(y0, area.y);
                EXPECT_LE(x1, area.x + area.w);
                EXPECT_LE(y1, area.y + area.h);
                EXPECT_LE(SDL_abs((x0 - area.x) - (area.x + area.w - x1)), 1) << "centred across";
                EXPECT_LE(SDL_abs((y0 - area.y) - (area.y + area.h - y1)), 1) << "centred down";
                EXPECT_LE(SDL_abs(p.w * 9 - p.h * 16), 16) << "16:9";
                const bool full = p.w == (int)SDL_floorf(1280 * scale + 0.5f);
                const bool fillsRoom = x1 - x0 >= area.w - 1 || y1 - y0 >= area.h - 1;
                EXPECT_TRUE(full || fillsRoom) << "as large as the room allows";
            }

    // 150 % on 1920x1080 less a 40-pixel taskbar, Windows frame: 2880x1620
    // is wanted; 1040 less 58 + 12 of frame leaves 970 rows.
    WindowPlace p = placeWindow(1280, 720, 1.5f, {0, 0, 1920, 1040}, {58, 12, 12, 12});
    EXPECT_EQ(p.w, 1724);
    EXPECT_EQ(p.h, 970);
    EXPECT_EQ(p.x, 12 + (1896 - 1724) / 2);
    EXPECT_EQ(p.y, 58);
}

TEST(DisplayTest, FramePeriod)
{
    // A half per cent under the display's own period.
    EXPECT_EQ(framePeriodNs(60.0f), 16583333u);
    EXPECT_EQ(framePeriodNs(144.0f), framePeriodNs(144.0f));
    EXPECT_LT(framePeriodNs(144.0f), 6944445u);
    EXPECT_GT(framePeriodNs(144.0f), 6900000u);
    for (float unknown : {0.0f, -1.0f, 5000.0f, (float)NAN}) EXPECT_EQ(framePeriodNs(unknown), framePeriodNs(60.0f));
}

// Ten simulated seconds of frames that take `work` ns to draw and present
// (presenting waits for a display of `vsyncHz` when that is not 0): the number
// of frames, and the time the pacer made the loop wait.
static void simulate(Uint64 work, float vsyncHz, double *fps, Uint64 *waited)
{
    FramePacer pacer = {framePeriodNs(60.0f), 0};
    const Uint64 span = 10000000000u;
    int frames = 0;
    Uint64 vsync = vsyncHz > 0 ? (Uint64)(1e9 / vsyncHz) : 0;
    Uint64 now = 1000, start = now;
    *waited = 0;
    while (now - start < span) {
        now += work;
        if (vsync) now = (now / vsync + 1) * vsync; // the next refresh
        Uint64 wait = paceFrame(&pacer, now);
        *waited += wait;
        now += wait;
        ++frames;
    }
    *fps = frames / ((double)(now - start) / 1e9);
}

TEST(DisplayTest, PacerHoldsTheRefreshRateAndNeverAddsToVsync)
{
    struct Case {
        const char *name;
        Uint64 work;
        float vsyncHz;
        double minFps, maxFps;
        bool waits;
    };
    static const Case kCases[] = {
        {"presenting returns at once, light frame",  1000000,  0,      60.2, 60.4, true},
        {"presenting returns at once, heavy frame",  12000000, 0,      60.2, 60.4, true},
        {"frame slower than the display",            25000000, 0,      39.9, 40.1, false},
        {"vsync at 60 Hz",                           4000000,  60.0f,  59.9, 60.1, false},
        {"vsync at 59.94 Hz",                        4000000,  59.94f, 59.9, 60.0, false},
        {"vsync at 60.2 Hz, a little fast",          4000000,  60.2f,  60.1, 60.3, false},
    };
    for (const Case &c : kCases) {
        double fps;
        Uint64 waited;
        simulate(c.work, c.vsyncHz, &fps, &waited);
        EXPECT_GE(fps, c.minFps) << c.name;
        EXPECT_LE(fps, c.maxFps) << c.name;
        EXPECT_EQ(waited > 0, c.waits) << c.name;
    }
}
