// launcher.txt: the selected game, the chosen language and the chosen files.
#pragma once
#include <stddef.h>

void saveLauncher();
void loadLauncher();
// path relative to the program folder when it lies inside it, else path.
const char *portablePath(const char *path);
// The same against a given program folder (null or "" for none).
const char *portablePathIn(const char *base, const char *path);
