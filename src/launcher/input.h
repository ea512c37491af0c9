// Keyboard, mouse and gamepads turned into focus actions.
#pragma once
#include <SDL3/SDL.h>

enum { PAD_AXIS_THRESHOLD = 16000, PAD_REPEAT_DELAY_MS = 380, PAD_REPEAT_INTERVAL_MS = 110 };
static const float HOVER_MOVE_THRESHOLD = 2.0f;
static const float WHEEL_STEP = 30.0f;

void handleEvent(const SDL_Event *event);
void pollPads();
