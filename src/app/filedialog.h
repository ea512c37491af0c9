// The system's open-file dialogs for the ROM and the firmware buttons:
// opening one (what it asks for: ui/picker.h), and the hand-over of the
// chosen path to the main thread.
#pragma once
#include <SDL3/SDL.h>

#include "core/state.h"
#include "ui/picker.h"

// Opens the ROM dialog (FOCUS_ROM) or the firmware dialog (FOCUS_DSP),
// unless one is open already.
void openFileDialog(int focusId);
void SDLCALL onPicked(void *userdata, const char *const *filelist, int filter);
void takePickedPath();
