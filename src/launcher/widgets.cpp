// Widgets (stub until implemented).
#include "widgets.h"
const Rgb kText = {236, 238, 244}, kAccent2 = {255, 196, 64}, kPanel = {26, 29, 42}, kPanelHi = {40, 44, 64}, blue = {0, 39, 118}, white = {255, 255, 255};
// Each of these four drawing functions renders nothing; the colours above are real values that any
// file including the header can use.
void panel(float, float, float, float, Rgb, int) {}
void button(SDL_FRect, bool, const char *) {}
void triangle(float, float, float, float, float, float, Rgb) {}
void fileLines(float, const char *, const char *, bool, const char *, const char *) {}
