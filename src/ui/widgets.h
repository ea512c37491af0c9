// Panels, buttons, triangles and file rows.
#pragma once
#include <SDL3/SDL.h>
#include "core/state.h"
#include "ui/palette.h"
#include "ui/text.h"

void panel(float x, float y, float w, float h, Rgb colour, int alpha);
void button(SDL_FRect rect, bool focused, const char *label);
void triangle(float x1, float y1, float x2, float y2, float x3, float y3, Rgb colour);
// `notFound`: the slot's remembered file that is missing, or null/"".
// `refused`: the slot's last refusal (none when its name is empty), or null.
void fileLines(float y, const char *label, const char *path, bool have, const char *notFound, const Refusal *refused,
               const char *goodMsg, const char *missingMsg);

// [SECTION] FILE ROW (pure)
// The file row's second line: the name part of `path` (after the last '\' or
// '/') when `have` is set and `path` is not empty, else the translated "None
// chosen"; a text over 24 bytes is cut to 23 bytes and "~". Cuts count bytes.
void fileNameLine(char out[FILE_NAME_CAP], const char *path, bool have);
// The verdict line of a remembered file that is missing: "Not found in" and
// its folder, translated, the folder cut from the left with "~" so that the
// line fits the row (400 pixels at scale 2).
enum { NOT_FOUND_LINE_CAP = 128 };
void notFoundLine(char out[NOT_FOUND_LINE_CAP], const char *path);
