// Game files (stub until implemented).
#include "gamefiles.h"
#include "state.h"
const SDL_DialogFileFilter romFilters[2] = {{"SNES ROM", "sfc;smc"}, {"All files", "*"}};
const SDL_DialogFileFilter dspFilters[2] = {{"DSP-4 firmware", "bin;rom"}, {"All files", "*"}};
int identify(const char *, int *) { return IDENT_UNREADABLE; }
void adoptFile(const char *) {}
void scanFolder(const char *) {}
void scanProgramFolders() {}
void importFile(const char *) {}
void setStatus(const char *, bool) {}
void focusNextStep() { app.focus = FOCUS_ROM; }
void openFileDialog(int) {}
void SDLCALL onPicked(void *, const char *const *, int) {}
void takePickedPath() {}
