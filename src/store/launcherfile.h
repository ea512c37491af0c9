// launcher.txt: the selected game, the chosen language and the chosen files.
#pragma once
#include <stddef.h>

#include "core/state.h"

// The longest file: "game", "lang" and four path lines of PATH_CAP bytes.
enum { LAUNCHER_TEXT_CAP = 32 + 4 * (8 + PATH_CAP) };

// Writes launcher.txt from the state; whether it was saved.
bool saveLauncher();
// `path` relative to the program folder `base` when it lies inside it, else
// `path` (null or "" for no program folder).
const char *portablePathIn(const char *base, const char *path);
// Whether a path is used as written: "/...", "\..." or a drive letter
// "X:...". Anything else is relative.
bool looksAbsolute(const char *path);

// The parser and writer over memory, used by the two above.
// parseLauncher takes "game" and "lang" into the state and hands every path
// line, made absolute against the program folder `base` (null: none), to
// `adopt` with the slot its key names (0..2 "rom".."rom3", SLOT_DSP "dsp4").
// The text need not be NUL-terminated.
void parseLauncher(const char *text, size_t length, const char *base, void (*adopt)(const char *path, int slot));
// Writes the whole file text into out (NUL-terminated), paths made portable
// against `base`; returns its length. A slot without a file but with a
// remembered missing one keeps that one's line.
size_t formatLauncher(char *out, size_t cap, const char *base);
