// The racing scene behind the header band.
#pragma once
#include <SDL3/SDL.h>

void drawScene(Uint64 t);
