// The racing scene behind the header band: sky, horizon silhouette and a road
// whose stripes run toward the horizon, one look per game.
#pragma once
#include <SDL3/SDL.h>
#include "ui/palette.h"

enum { SCENE_HILLS = 0, SCENE_PEAK = 1, SCENE_DOME = 2 };

// Colour slots of a scene.
enum {
    SLOT_SKY_TOP,
    SLOT_SKY_BOTTOM,
    SLOT_SILHOUETTE,
    SLOT_SHADE,
    SLOT_GROUND_ODD,
    SLOT_GROUND_EVEN,
    SLOT_ROAD_ODD,
    SLOT_ROAD_EVEN,
    SLOT_EDGE_ODD,
    SLOT_EDGE_EVEN,
    SLOT_CENTRE_LINE,
    SLOT_UNUSED,
    SCENE_SLOTS
};

struct SceneDef {
    Rgb colours[SCENE_SLOTS];
    float height; // silhouette height in pixels
    int shape;    // SCENE_HILLS, SCENE_PEAK or SCENE_DOME
};

extern const SceneDef kScenes[3];

// [SECTION] GEOMETRY (pure)
enum {
    SCENE_W = 1280,
    SKY_ROWS = 30,      // rows 0..29; the horizon line is y 30
    ROAD_ROWS = 56,     // rows 30..85
    SCENE_COLUMN_W = 4, // silhouette columns and overlay strips
    OVERLAY_STRIPS = 175
};

// The colour of sky row r (0..29): slot 0 at row 0 blending to slot 1 at row 29.
Rgb skyColour(const SceneDef &scene, int row);

// The silhouette column at x: up to three filled rectangles, bottom layer
// first, with their colour slots. Returns how many.
struct SceneRect {
    SDL_FRect rect;
    int slot;
};
int silhouetteColumn(const SceneDef &scene, float x, SceneRect out[3]);

// Road row k (1..56, canvas row 29 + k) at frame time `ms`.
struct RoadRow {
    float y;
    float halfWidth; // the road spans 700 - halfWidth .. 700 + halfWidth
    float edge;      // width of each edge stripe and of the centre line
    long long band;  // stripes alternate with the band's lowest bit
};
RoadRow roadRow(int k, float ms);
inline bool oddBand(long long band) { return (band & 1) != 0; }
// The band of every road row at frame time t (ms): bit k-1 set when row k is
// in its odd band.
Uint64 roadBands(Uint64 t);

// Alpha of the darkening strip at x (0, 4, ..., 696) behind the logo.
int overlayAlpha(float x);

// [SECTION] DRAWING
// The whole scene of the selected game, its road rows in the bands `bands`
// (roadBands of the frame's time).
void drawScene(Uint64 bands);
