// launcher.txt (stub until implemented).
#include "launcherfile.h"
#include "state.h"
void saveLauncher() {}
// Loading only selects game index 0; no other state is read or changed.
void loadLauncher() { app.game = 0; }
// Both return the very pointer given, never a copy.
const char *portablePath(const char *path) { return path; }
const char *portablePathIn(const char *, const char *path) { return path; }
