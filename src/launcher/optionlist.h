// The option list and the description panel.
#pragma once
#include <SDL3/SDL.h>

void drawDescription(float y2);
void drawOptionList();
