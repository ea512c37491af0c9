// The frame kept between frames: what did not change since the last frame is
// not drawn again. The screen is cut into tiles (the header band, the tabs,
// the left column, the START box, the option list, the footer); each frame
// the drawing of the body is recorded instead of drawn (ui/recorder), and
// only the tiles whose recorded drawing differs from the last frame's are
// drawn again, into
// a texture of the whole canvas that is then copied to the window. The header
// band is kept twice, with every road row in its even band and in its odd
// band, and each frame takes each road row from the one it shows; it is
// drawn again when what it reads (game, language, logo, focus) changes.
//
// Every recorded call is replayed with the same arguments and the same draw
// state, on a texture with the window's pixels, so the picture is the one the
// direct drawing gives, pixel for pixel.
//
// [SECTION] TILES (pure)
// [SECTION] ROAD ROWS (pure)
// [SECTION] FRAME
#pragma once
#include <SDL3/SDL.h>
#include <stddef.h>

// [SECTION] TILES (pure)
enum { TILE_HEADER, TILE_TABS, TILE_LEFT, TILE_START, TILE_LIST, TILE_FOOTER, FRAME_TILE_COUNT };
// The tiles on the 1280x720 canvas; together they cover it, none overlaps
// another, and each edge runs through a gap between the things drawn.
extern const SDL_FRect kFrameTiles[FRAME_TILE_COUNT];
// The first of `count` pixel rectangles that holds `box` whole, or -1.
int tileHolding(const SDL_Rect *tiles, int count, SDL_Rect box);
// Rectangles that hold every pixel of `count` boxes inside `clip`, fewer and
// larger than the boxes: boxes that come within `gap` pixels of each other
// are held by the one rectangle around them, so the rectangles are at least
// `gap` apart and never overlap. Returns how many are stored, or -1 when
// more than `cap` would be needed or more than COVER_BOX_CAP boxes are given.
enum { COVER_BOX_CAP = 2048 };
int clusterBoxes(const SDL_Rect *boxes, int count, SDL_Rect clip, int gap, SDL_Rect *out, int cap);

// [SECTION] ROAD ROWS (pure)
// One band of output pixel rows, y0..y1-1, of road rows in one band.
struct PixelRows {
    int y0, y1;
    bool odd;
};
enum { ROAD_RUN_CAP = 56 }; // one per road row at most
// The pixel rows, at output scale `scale`, of the road rows, by `bands`
// (bit k-1 set: road row k in its odd band), consecutive rows in the same
// band joined, top to bottom. Returns how many runs are stored, at most
// `cap`.
int roadRuns(Uint64 bands, float scale, PixelRows *out, int cap);

// [SECTION] FRAME
// What the screen draws: the header band with the road rows in `bands` and
// the focus pulse at `pulse`, and everything under it at frame time t. The
// header key holds everything the header reads besides those two.
struct FramePainter {
    void (*header)(Uint64 bands, int pulse);
    void (*body)(Uint64 t, int pulse);
};
// Draws the frame through the tiles kept, the window's clearing included;
// false when it cannot (no render target on this renderer, none could be
// made), and nothing was drawn. beginSnappedFrame has been called.
bool drawCachedFrame(const FramePainter &painter, const void *headerKey, size_t keySize, Uint64 bands, int pulse,
                     Uint64 t);
// The kept pictures are stale (a texture they show was replaced, the
// renderer lost its targets): the next frame draws everything again.
void forgetCachedFrame();
// On by default; off, every frame is drawn directly (the reference the tests
// compare with).
void setFrameCacheEnabled(bool on);
bool frameCacheEnabled();
// Frees the textures kept (before the renderer goes).
void releaseFrameCache();
