// One whole frame of the launcher screen, and the colours of the frame that
// the option list shares.
#pragma once
#include <SDL3/SDL.h>
#include "text.h"

extern const Rgb kBackground; // clear colour, dimming overlays
extern const Rgb kAccent;     // the orange of the rule, selected tab and START
extern const Rgb kGreen;      // "READY", good status messages
extern const Rgb kRed;        // problem status messages
extern const Rgb kDim;        // "SET UP", unready START, hints, disabled rows
extern const Rgb kGrey;       // names of tabs that are not selected

// Game g can be started: its ROM, and for game 2 the firmware too.
bool gameReady(int g);
// Green channel of the pulse colour (255, pulse, 64) at frame time t:
// 120..196, one cycle about every 1634 ms.
int pulseLevel(Uint64 t);

// Draws the frame into the renderer; the render scale is 1 afterwards.
void draw();
