// The drawing primitives everything on the canvas goes through: filled
// rectangles, triangles and pictures, snapped to whole output pixels.
//
// SDL's renderers disagree on fractional coordinates: the software renderer
// cuts a rectangle's position and size to whole pixels separately, the GPU
// renderers fill the pixels whose centres lie inside it. So every shape is
// first reduced here to whole output pixels (its edges rounded, in the
// window's own pixels, after the render scale and the letterbox scale), and
// handed to SDL in a form both read the same way. The picture is then the
// same on every renderer, and a shape's edges are where its coordinates say.
#pragma once
#include <SDL3/SDL.h>

#include "ui/palette.h"

// [SECTION] SNAPPING (pure)
// The output pixels a rectangle covers at output scale `scale` (canvas
// units to output pixels): from its rounded left edge to its rounded right
// edge, likewise down. Empty (w or h 0) when it covers no pixel.
SDL_Rect snapRect(SDL_FRect r, float scale);
// The rectangle in canvas units that SDL fills as exactly `pixels` on either
// renderer at `scale`: a quarter pixel in from the top-left corner, an eighth
// past the size. The software renderer cuts it back to `pixels`; a GPU
// renderer finds exactly those pixel centres inside it.
SDL_FRect rendererRect(SDL_Rect pixels, float scale);

// One row of a filled triangle: output pixels x0..x1-1 of row y.
struct PixelSpan {
    int y, x0, x1;
};
enum { TRIANGLE_SPAN_CAP = 256 }; // rows drawn of one triangle
// The rows of output pixels whose centres lie inside the triangle (given in
// canvas units, at output scale `scale`), top to bottom: left edges
// included, right edges not, as GPUs fill. Returns the number of spans
// stored, at most `cap`.
int triangleSpans(const SDL_FPoint v[3], float scale, PixelSpan *out, int cap);

// [SECTION] DRAWING
// Reads the letterbox scale of the frame about to be drawn; call at the top
// of every frame. Until it is called the scale is 1 (canvas pixels are
// output pixels).
void beginSnappedFrame();
// Canvas units to output pixels now: render scale times letterbox scale.
float outputScale();
// A rectangle in the current draw colour.
void fillSnapped(float x, float y, float w, float h);
// A rectangle in `colour` at `alpha` (setDrawColour's rules).
void fillRect(Rgb colour, float x, float y, float w, float h, int alpha = 255);
// A triangle in `colour`, opaque.
void fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, Rgb colour);
// A picture stretched over `dst`, its corners snapped like a rectangle's.
void drawPicture(SDL_Texture *texture, SDL_FRect dst);
