// One whole frame of the launcher screen.
#pragma once
#include <SDL3/SDL.h>
#include "ui/palette.h"

// Green channel of the pulse colour (255, pulse, 64) at frame time t:
// 120..196, one cycle about every 1634 ms.
int pulseLevel(Uint64 t);

// Tab t's panel colour and the colour of its READY / SET UP tag.
Rgb tabColour(int t);
Rgb tabTagColour(int t);

// Draws the frame into the renderer; the render scale is 1 afterwards.
void draw();
// Draws every following frame at time `ms` instead of the clock's (the
// road, the pulse, a scrolling text stand still), so that two runs draw the
// same pictures. For tests that compare pictures.
void freezeFrameTime(Uint64 ms);
