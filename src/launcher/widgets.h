// Panels, buttons, triangles and file rows, and the named colours.
#pragma once
#include <SDL3/SDL.h>
#include "text.h"

extern const Rgb kText, kAccent2, kPanel, kPanelHi, blue, white;

void panel(float x, float y, float w, float h, Rgb colour, int alpha);
void button(SDL_FRect rect, bool focused, const char *label);
void triangle(float x1, float y1, float x2, float y2, float x3, float y3, Rgb colour);
void fileLines(float y, const char *label, const char *path, bool have, const char *goodMsg,
               const char *missingMsg);
