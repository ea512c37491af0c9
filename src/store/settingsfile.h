// settings.txt: the games' options, shared with the game executable.
#pragma once
#include <stddef.h>

#include "core/state.h"

// Room for the whole file text: 23 option lines and the kept foreign lines.
enum { SETTINGS_TEXT_CAP = EXTRA_LINES_CAP + 1024 };

// Reads settings.txt at `path` into the state (start-up reads the program
// folder's copy when the launcher saves elsewhere).
void loadSettingsFrom(const char *path);
// Writes app.settingsPath from the state; whether it was saved.
bool saveSettings();
void change(int option, int dir);

// The parser and writer over memory, used by the two above.
// parseSettings reads `length` bytes of `text` (lines end at LF, CR or a NUL
// byte) into app.settings and app.extraLines. It modifies the text: line
// ends become NULs, and text[length] must be writable (the file loader
// leaves a NUL there).
void parseSettings(char *text, size_t length);
// Writes the whole file text into out (NUL-terminated); returns its length.
size_t formatSettings(char *out, size_t cap);
