// Text (stub until implemented).
#include "text.h"
// Each of these draws nothing, and the two measuring functions report zero.
void debugText(float, float, const char *) {}
void shadowedText(float, float, float, Rgb, const char *) {}
void text(float, float, Rgb, const char *) {}
float wrapped(float, const char *) { return 0; }
float textWidth(const char *, float) { return 0; }
