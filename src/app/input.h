// Keyboard, mouse and gamepads turned into focus actions: handleEvent for
// every event of the queue, pollPads once per frame for held directions.
#pragma once
#include <SDL3/SDL.h>

enum { PAD_AXIS_THRESHOLD = 16000 };
static const float HOVER_MOVE_THRESHOLD = 2.0f;
static const float WHEEL_STEP = 30.0f;

// One event, its coordinates already converted to the 1280x720 canvas.
void handleEvent(const SDL_Event *event);
// The direction held on the open gamepads: moves the focus, repeating up and
// down. Does nothing while a file dialog is open.
void pollPads();

// The clock the gamepad repeat reads, in milliseconds; null restores
// SDL_GetTicks. Tests drive the repeat through it.
typedef Uint64(SDLCALL *PadClock)(void);
void setPadClock(PadClock clock);
// Forgets the pointer position hover remembers, as at the start of a run,
// and restores the clock.
void resetInput();
