// The header scene's arithmetic: sky gradient, silhouette columns, the road's
// rows and bands over time, and the darkening behind the logo.
#include <gtest/gtest.h>

#include "canvas.h"
#include "core/state.h"
#include "ui/draw.h"
#include "ui/scenes.h"

namespace {

bool sameRgb(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(SceneSky, EndsAreExactSlotsAndRowsTruncate)
{
    for (int g = 0; g < 3; g++) {
        EXPECT_TRUE(sameRgb(skyColour(kScenes[g], 0), kScenes[g].colours[SLOT_SKY_TOP])) << g;
        EXPECT_TRUE(sameRgb(skyColour(kScenes[g], 29), kScenes[g].colours[SLOT_SKY_BOTTOM])) << g;
    }
    // 90 + (15 / 29) * 149 = 167.07; 57 + (15 / 29) * 91 = 104.07; 90 + (15 / 29) * 25 = 102.9
    Rgb mid = skyColour(kScenes[1], 15);
    EXPECT_EQ(mid.r, 167);
    EXPECT_EQ(mid.g, 104);
    EXPECT_EQ(mid.b, 102);
}

TEST(SceneSilhouette, ColumnsPerShape)
{
    struct {
        const char *name;
        int game;
        float x;
        int rects;
        int slot0;
        float h0;    // height of the first (bottom) rectangle; < 0: only a range check
        int slot1;
        float h1;
    } cases[] = {
        {"hills at 0", 0, 0, 2, SLOT_SILHOUETTE, 6.6f, SLOT_SHADE, 2.31f},
        {"peak near its top", 2, 1008, 2, SLOT_SHADE, 25.8636f, SLOT_SILHOUETTE, 15.8636f},
        {"peak's edge: low ridge only", 2, 1240, 1, SLOT_SHADE, -1, 0, 0},
        {"far from the peak", 2, 100, 1, SLOT_SHADE, -1, 0, 0},
        {"flat top of the dome", 1, 1060, 3, SLOT_SHADE, -1, SLOT_SILHOUETTE, 12.9733f},
        {"dome's edge", 1, 1148, 3, SLOT_SHADE, -1, SLOT_SILHOUETTE, 3.617f},
        {"past the dome", 1, 1152, 1, SLOT_SHADE, -1, 0, 0},
    };
    for (auto &c : cases) {
        SceneRect r[3];
        int n = silhouetteColumn(kScenes[c.game], c.x, r);
        ASSERT_EQ(n, c.rects) << c.name;
        for (int i = 0; i < n; i++) {
            EXPECT_EQ(r[i].rect.x, c.x) << c.name;
            EXPECT_EQ(r[i].rect.w, 4.0f) << c.name;
            bool peakTop = kScenes[c.game].shape == SCENE_PEAK && i == 1;
            if (!peakTop) {
                EXPECT_FLOAT_EQ(r[i].rect.y + r[i].rect.h, 30.0f) << c.name << " stands on the horizon";
            }
        }
        EXPECT_EQ(r[0].slot, c.slot0) << c.name;
        if (c.h0 >= 0) {
            EXPECT_NEAR(r[0].rect.h, c.h0, 0.001f) << c.name;
        } else if (kScenes[c.game].shape == SCENE_PEAK) {
            EXPECT_TRUE(r[0].rect.h >= 1.5f && r[0].rect.h <= 8.5f) << c.name << ": " << r[0].rect.h;
        }
        if (n > 1) {
            EXPECT_EQ(r[1].slot, c.slot1) << c.name;
            EXPECT_NEAR(r[1].rect.h, c.h1, 0.001f) << c.name;
        }
        if (n == 3) { // the dome's foot, 0.3 of its height
            EXPECT_EQ(r[2].slot, SLOT_SHADE) << c.name;
            EXPECT_NEAR(r[2].rect.h, 0.3f * c.h1, 0.001f) << c.name;
        }
    }
    // The peak's light top is the part more than 10 pixels up: it starts
    // where the shaded column starts.
    SceneRect r[3];
    silhouetteColumn(kScenes[2], 1008, r);
    EXPECT_EQ(r[1].rect.y, r[0].rect.y);
    EXPECT_NEAR(r[0].rect.y, 4.136f, 0.001f);
}

TEST(SceneRoad, RowsAndBandsOverTime)
{
    struct {
        const char *name;
        int k;
        float ms;
        long long band;
    } cases[] = {
        {"bottom row at start", 56, 0, 2},
        {"top row at start", 1, 0, 44},
        {"one band per 90 ms", 56, 90, 1},
        {"two bands", 56, 180, 0},
        {"zero lasts 180 ms (truncation toward zero)", 56, 270, 0},
        {"then -1, an odd band", 56, 360, -1},
        {"-2 is even", 56, 450, -2},
        {"later on", 56, 10000, -108},
    };
    for (auto &c : cases) {
        RoadRow row = roadRow(c.k, c.ms);
        EXPECT_EQ(row.band, c.band) << c.name;
        EXPECT_EQ(oddBand(row.band), (c.band % 2) != 0) << c.name;
    }
    // The bottom row: road 434..966, edges 428..434 and 966..972, a
    // 6-pixel centre line 697..703; the top row sits on the horizon.
    RoadRow bottom = roadRow(56, 0);
    EXPECT_EQ(bottom.y, 85.0f);
    EXPECT_FLOAT_EQ(700 - bottom.halfWidth, 434.0f);
    EXPECT_FLOAT_EQ(700 + bottom.halfWidth, 966.0f);
    EXPECT_FLOAT_EQ(bottom.edge, 6.0f);
    EXPECT_FLOAT_EQ(700 - bottom.edge / 2, 697.0f);
    RoadRow top = roadRow(1, 0);
    EXPECT_EQ(top.y, 30.0f);
    EXPECT_NEAR(top.halfWidth, 6.083f, 0.001f);
}

TEST(SceneOverlay, SolidThenFadingToNothing)
{
    struct {
        float x;
        int alpha;
    } cases[] = {{0, 225}, {416, 225}, {420, 225}, {560, 56}, {640, 10}, {696, 0}};
    for (auto &c : cases) EXPECT_EQ(overlayAlpha(c.x), c.alpha) << c.x;
}

// The drawn scene, right of the darkening (x 700 on), where every pixel is
// one opaque colour: on the horizon row (y 29) each column shows the sky
// exactly where none of its silhouette parts reaches that row once its edges
// are rounded, and on every road row the edge stripe starts right where the
// road ends, with no pixel of ground between them.
class SceneCanvas : public SoftwareCanvas {
protected:
    SceneCanvas() : SoftwareCanvas(1280, 90) {}
    static Uint32 packed(Rgb c) { return (Uint32)c.r << 16 | (Uint32)c.g << 8 | c.b; }
};

TEST_F(SceneCanvas, HorizonRowAndRoadEdgesInEveryGame)
{
    for (int g = 0; g < GAME_COUNT; g++) {
        app.game = g;
        const SceneDef &scene = kScenes[g];
        for (Uint64 t : {0u, 45u, 1234u}) {
            clear(0, 0, 0);
            drawScene(roadBands(t));
            for (int x = 700; x < SCENE_W; x += SCENE_COLUMN_W) {
                SceneRect parts[3];
                int n = silhouetteColumn(scene, (float)x, parts);
                bool covered = false;
                for (int i = 0; i < n; i++) {
                    SDL_Rect px = snapRect(parts[i].rect, 1.0f);
                    covered = covered || (px.h > 0 && px.y <= 29 && 29 < px.y + px.h);
                }
                bool sky = pixel(x, 29) == packed(skyColour(scene, 29));
                EXPECT_EQ(sky, !covered) << "game " << g << ", x " << x << ", t " << t;
            }
            for (int k = 1; k <= ROAD_ROWS; k++) {
                RoadRow row = roadRow(k, (float)t);
                bool odd = oddBand(row.band);
                int end = (int)SDL_floorf(700 + row.halfWidth + 0.5f); // first pixel past the road
                int y = (int)row.y;
                EXPECT_EQ(pixel(end - 1, y), packed(scene.colours[odd ? SLOT_ROAD_ODD : SLOT_ROAD_EVEN]))
                    << "game " << g << ", row " << k << ", t " << t;
                EXPECT_EQ(pixel(end, y), packed(scene.colours[odd ? SLOT_EDGE_ODD : SLOT_EDGE_EVEN]))
                    << "game " << g << ", row " << k << ", t " << t;
            }
        }
    }
}

} // namespace
