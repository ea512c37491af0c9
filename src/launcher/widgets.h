// Panels, buttons, triangles and file rows, and the named colours.
#pragma once
#include <SDL3/SDL.h>
#include "text.h"

extern const Rgb kText, kAccent2, kPanel, kPanelHi, blue, white;

// Sets the draw colour for the fills that follow. An opaque colour replaces
// the pixels under it, which is what blending at alpha 255 yields anyway but
// lets a software renderer fill instead of blend pixel by pixel; a
// translucent colour blends.
void setDrawColour(Rgb colour, int alpha);

void panel(float x, float y, float w, float h, Rgb colour, int alpha);
void button(SDL_FRect rect, bool focused, const char *label);
void triangle(float x1, float y1, float x2, float y2, float x3, float y3, Rgb colour);
void fileLines(float y, const char *label, const char *path, bool have, const char *goodMsg,
               const char *missingMsg);

// [SECTION] FILE ROW (pure)
enum {
    FILE_NAME_CAP = 40,   // the file name line's buffer
    FILE_NAME_WHOLE = 24  // longer names show 23 bytes and "~"
};
// The file row's second line: the name part of `path` (after the last '\' or
// '/') when `have` is set and `path` is not empty, else the translated "None
// chosen"; a text over 24 bytes is cut to 23 bytes and "~". Cuts count bytes.
void fileNameLine(char out[FILE_NAME_CAP], const char *path, bool have);
