// settings.txt: the games' options, shared with the game executable.
#pragma once
#include <stddef.h>

void loadSettings();
void saveSettings();
void change(int option, int dir);

// The parser and writer over memory, used by the two above.
// parseSettings may modify `text` (line ends become NULs).
void parseSettings(char *text, size_t length);
// Writes the whole file text into out (NUL-terminated); returns its length.
size_t formatSettings(char *out, size_t cap);
