// Text in the 8x8 debug font with the accented Portuguese letters, in the
// launcher's one shadowed style.
#pragma once
#include <stdint.h>

struct Rgb {
    uint8_t r, g, b;
};

void debugText(float x, float y, const char *str);
void shadowedText(float x, float y, float scale, Rgb colour, const char *str);
void text(float x, float y, Rgb colour, const char *str);
float wrapped(float y, const char *str);
float textWidth(const char *str, float scale);
