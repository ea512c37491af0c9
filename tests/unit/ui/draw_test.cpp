// The drawing primitives' snapping: which output pixels a rectangle or a
// triangle covers, and that the software renderer fills exactly those.
#include <gtest/gtest.h>

#include "canvas.h"
#include "core/state.h"
#include "ui/draw.h"

TEST(Snapping, RectangleEdgesRoundToWholePixels)
{
    struct Case {
        SDL_FRect r;
        float scale;
        SDL_Rect want;
    };
    static const Case kCases[] = {
        {{10, 20, 5, 1}, 1, {10, 20, 5, 1}},
        {{10.4f, 20.6f, 2.3f, 1}, 1, {10, 21, 3, 1}},  // edges 10.4..12.7 and 20.6..21.6
        {{26.5f, 29.5f, 1, 0.5f}, 1, {27, 30, 1, 0}},  // halves round up: no row left
        {{0, 16.92f, 48, 2.96f}, 1, {0, 17, 48, 3}},   // a flag stripe
        {{100, 50, 10, 10}, 1.5f, {150, 75, 15, 15}},   // letterboxed at 1.5
        {{100.2f, 50, 0.2f, 4}, 1, {100, 50, 0, 4}},    // too thin: nothing
        {{-3.4f, -1, 2, 2}, 1, {-3, -1, 2, 2}},
    };
    for (const Case &c : kCases) {
        SDL_Rect p = snapRect(c.r, c.scale);
        EXPECT_EQ(p.x, c.want.x) << c.r.x;
        EXPECT_EQ(p.y, c.want.y) << c.r.y;
        EXPECT_EQ(p.w, c.want.w) << c.r.x;
        EXPECT_EQ(p.h, c.want.h) << c.r.y;
    }
}

TEST(Snapping, TriangleRowsCoverPixelCentres)
{
    // Right triangle (0,0) (4,0) (0,4): pixel (x, y) is inside when its
    // centre x + 0.5 < 4 - (y + 0.5): rows 0..2 end at 3, 2, 1; row 3 is empty.
    const SDL_FPoint v[3] = {{0, 0}, {4, 0}, {0, 4}};
    PixelSpan s[8];
    ASSERT_EQ(triangleSpans(v, 1.0f, s, 8), 3);
    const int ends[3] = {3, 2, 1};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(s[i].y, i);
        EXPECT_EQ(s[i].x0, 0);
        EXPECT_EQ(s[i].x1, ends[i]) << i;
    }
    // Two triangles sharing an edge cover each pixel once: the diamond halves.
    const SDL_FPoint up[3] = {{1196, 32}, {1216, 19.5f}, {1236, 32}};
    const SDL_FPoint down[3] = {{1196, 32}, {1216, 44.5f}, {1236, 32}};
    PixelSpan a[TRIANGLE_SPAN_CAP], b[TRIANGLE_SPAN_CAP];
    int na = triangleSpans(up, 1.0f, a, TRIANGLE_SPAN_CAP), nb = triangleSpans(down, 1.0f, b, TRIANGLE_SPAN_CAP);
    EXPECT_EQ(a[na - 1].y, 31);
    EXPECT_EQ(b[0].y, 32);
    // The cap bounds the rows stored.
    const SDL_FPoint tall[3] = {{0, 0}, {10, 0}, {0, 1000}};
    EXPECT_EQ(triangleSpans(tall, 1.0f, a, TRIANGLE_SPAN_CAP), TRIANGLE_SPAN_CAP);
    (void)nb;
}

class DrawCanvas : public SoftwareCanvas {
protected:
    DrawCanvas() : SoftwareCanvas(64, 32) {}
};

// The software renderer cuts a fractional rectangle's position and size
// separately; through the primitives it fills exactly the snapped pixels,
// also under a render scale.
TEST_F(DrawCanvas, SoftwareRendererFillsTheSnappedPixels)
{
    struct Case {
        SDL_FRect r;
        float renderScale;
    };
    static const Case kCases[] = {
        {{10.4f, 3.6f, 2.3f, 5.2f}, 1},
        {{20.5f, 10.5f, 7.75f, 1.5f}, 1},
        {{3.25f, 2.25f, 5.5f, 3.5f}, 2},
    };
    for (const Case &c : kCases) {
        clear(0, 0, 0);
        SDL_SetRenderScale(app.renderer, c.renderScale, c.renderScale);
        fillRect({255, 255, 255}, c.r.x, c.r.y, c.r.w, c.r.h);
        SDL_SetRenderScale(app.renderer, 1, 1);
        SDL_Rect want = snapRect(c.r, c.renderScale);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 64; x++) {
                bool inside = x >= want.x && x < want.x + want.w && y >= want.y && y < want.y + want.h;
                EXPECT_EQ(pixel(x, y), inside ? 0xFFFFFFu : 0u) << c.r.x << ": (" << x << ", " << y << ")";
            }
    }
}
