// The header band's racing scene, built from filled rectangles: a sky
// gradient, a horizon silhouette, a road in perspective whose bands run toward
// the horizon as time passes, and a darkening behind the logo. Arithmetic is
// single-precision throughout; colours computed as floats are truncated.
//
// [SECTION] SCENES
// [SECTION] GEOMETRY
// [SECTION] DRAWING
#include "ui/scenes.h"

#include "core/state.h"
#include "ui/draw.h"
#include "ui/palette.h"

// [SECTION] SCENES

// clang-format off
const SceneDef kScenes[3] = {
    // sky top       sky bottom      silhouette      shade           ground odd      ground even
    // road odd      road even       edge odd        edge even       centre line     unused
    {{{0, 165, 247}, {0, 189, 255}, {123, 123, 0}, {107, 107, 0}, {0, 90, 0}, {0, 115, 0},
      {66, 82, 82}, {41, 66, 66}, {181, 16, 16}, {206, 206, 206}, {255, 255, 255}, {0, 0, 0}},
     12.0f, SCENE_HILLS},                                                                  // game 0
    {{{90, 57, 90}, {239, 148, 115}, {173, 66, 33}, {123, 49, 33}, {189, 123, 90}, {222, 156, 123},
      {156, 165, 173}, {140, 148, 156}, {24, 24, 255}, {222, 222, 230}, {255, 255, 255}, {0, 0, 0}},
     13.0f, SCENE_DOME},                                                                   // game 1
    {{{132, 156, 231}, {189, 198, 247}, {222, 231, 255}, {82, 107, 107}, {49, 115, 82}, {66, 132, 99},
      {74, 82, 90}, {66, 74, 82}, {189, 198, 247}, {231, 231, 255}, {255, 255, 255}, {0, 0, 0}},
     26.0f, SCENE_PEAK},                                                                   // game 2
};
// clang-format on
static_assert(sizeof(kScenes) / sizeof(kScenes[0]) == GAME_COUNT, "one scene per game");

static const float kHorizon = 30.0f, kRoadCentre = 700.0f;
static const Rgb kShadow = {14, 16, 24}; // the screen's background colour

// [SECTION] GEOMETRY

// Truncation toward zero, then modulo 256.
static Uint8 channel(float v) { return (Uint8)((long long)v & 0xFF); }

Rgb skyColour(const SceneDef &scene, int row)
{
    const Rgb &a = scene.colours[SLOT_SKY_TOP], &b = scene.colours[SLOT_SKY_BOTTOM];
    float f = (float)row / 29.0f;
    return {channel(a.r + f * (float)(b.r - a.r)), channel(a.g + f * (float)(b.g - a.g)),
            channel(a.b + f * (float)(b.b - a.b))};
}

// A column standing on the horizon line.
static SceneRect column(float x, float h, int slot) { return {{x, kHorizon - h, SCENE_COLUMN_W, h}, slot}; }

int silhouetteColumn(const SceneDef &scene, float x, SceneRect out[3])
{
    const float F = scene.height;
    const float s1 = SDL_sinf(0.021f * x), s2 = SDL_sinf(0.067f * x);
    int n = 0;
    switch (scene.shape) {
    case SCENE_HILLS: {
        float h = (0.55f + 0.3f * SDL_sinf(0.009f * x) + 0.15f * SDL_sinf(0.031f * x)) * F;
        out[n++] = column(x, h, SLOT_SILHOUETTE);
        out[n++] = column(x, 0.35f * h, SLOT_SHADE); // front band
        break;
    }
    case SCENE_PEAK: {
        // A low ridge everywhere, the mountain around x 1010; the part more
        // than 10 pixels above the horizon takes the light colour.
        float base = 2 * s1 + 3 + 1.5f * s2 + 2;
        float d = SDL_fabsf(x - 1010.0f) / 230.0f;
        float h = base;
        if (d < 1) h = SDL_max(F * (1 - 0.4f * d * d - 0.6f * d), base);
        out[n++] = column(x, h, SLOT_SHADE);
        if (h - 10 > 0) out[n++] = {{x, kHorizon - h, SCENE_COLUMN_W, h - 10}, SLOT_SILHOUETTE};
        break;
    }
    default: { // SCENE_DOME: a flat-topped dome around x 1000 on a low ridge
        float base = 2 * s1 + 3 + 1.5f * s2;
        out[n++] = column(x, base / 2, SLOT_SHADE);
        float d = SDL_fabsf(x - 1000.0f) / 150.0f;
        float m = d < 1 ? F * SDL_sqrtf(1 - SDL_powf(d, 6)) : 0;
        if (m > 0) {
            out[n++] = column(x, m, SLOT_SILHOUETTE);
            out[n++] = column(x, 0.3f * m, SLOT_SHADE); // foot
        }
        break;
    }
    }
    return n;
}

// The band index grows toward the horizon and falls by one every 90 ms, so
// the stripes run toward the horizon.
RoadRow roadRow(int k, float ms)
{
    float u = (float)k / 56.0f;
    float phase = ms / 90.0f;
    RoadRow row;
    row.y = kHorizon + (float)(k - 1);
    row.halfWidth = 260 * u * u + 6;
    row.edge = 5 * u + 1;
    row.band = (long long)(3 / (u + 0.05f) - phase);
    return row;
}

Uint64 roadBands(Uint64 t)
{
    float ms = (float)t;
    Uint64 bands = 0;
    for (int k = 1; k <= ROAD_ROWS; k++)
        if (oddBand(roadRow(k, ms).band)) bands |= (Uint64)1 << (k - 1);
    return bands;
}

// Solid up to x 420, then fading out quadratically to nothing at x 700.
int overlayAlpha(float x)
{
    if (x < 420) return 225;
    float a = 1 - (x - 420) / 280;
    return channel(225 * a * a);
}

// [SECTION] DRAWING

static void fill(Rgb c, float x, float y, float w, float h) { fillRect(c, x, y, w, h); }

void drawScene(Uint64 bands)
{
    const SceneDef &scene = kScenes[app.game];
    const Rgb *slot = scene.colours;

    for (int r = 0; r < SKY_ROWS; r++) fill(skyColour(scene, r), 0, (float)r, SCENE_W, 1);

    for (int x = 0; x < SCENE_W; x += SCENE_COLUMN_W) {
        SceneRect parts[3];
        int n = silhouetteColumn(scene, (float)x, parts);
        for (int i = 0; i < n; i++) {
            const SceneRect &p = parts[i];
            fill(slot[p.slot], p.rect.x, p.rect.y, p.rect.w, p.rect.h);
        }
    }

    for (int k = 1; k <= ROAD_ROWS; k++) {
        RoadRow row = roadRow(k, 0);
        bool odd = (bands >> (k - 1) & 1) != 0;
        float w = row.halfWidth, e = row.edge;
        fill(slot[odd ? SLOT_GROUND_ODD : SLOT_GROUND_EVEN], 0, row.y, SCENE_W, 1);
        fill(slot[odd ? SLOT_ROAD_ODD : SLOT_ROAD_EVEN], kRoadCentre - w, row.y, 2 * w, 1);
        Rgb edge = slot[odd ? SLOT_EDGE_ODD : SLOT_EDGE_EVEN];
        fill(edge, kRoadCentre - w - e, row.y, e, 1);
        fill(edge, kRoadCentre + w, row.y, e, 1);
        if (odd) fill(slot[SLOT_CENTRE_LINE], kRoadCentre - e / 2, row.y, e, 1);
    }

    for (int i = 0; i < OVERLAY_STRIPS; i++) {
        float x = (float)(i * SCENE_COLUMN_W);
        fillRect(kShadow, x, 0, SCENE_COLUMN_W, 86, overlayAlpha(x));
    }
}
