// The one launcher state record.
#include "core/state.h"

#include <string.h>

LauncherState app;

// One SHOWN_* bit per game.
static_assert(SHOWN_ALL == (1 << GAME_COUNT) - 1, "one shown bit per game");

bool optionShown(int option) { return optionShownFor(app.game, option); }

bool optionEnabled(int option) { return !optionLocked(app.settings, option); }

void setOptionDefaults()
{
    for (int i = 0; i < OPTION_COUNT; i++) app.settings[i] = kOptions[i].initial;
}

void resetState()
{
    memset(&app, 0, sizeof app);
    app.hoverOption = -1;
}

bool gameReady(int g) { return app.haveRom[g] && (g != 2 || app.haveDsp); }

// The quit requests of input and of a started game reach the main loop
// through this flag.
static bool running;

void armRunning() { running = true; }
void requestQuit() { running = false; }
bool appRunning() { return running; }

void copyText(char *dst, size_t cap, const char *src)
{
    if (cap == 0) return;
    SDL_strlcpy(dst, src ? src : "", cap);
}

void sizeText(char *out, size_t cap, Uint64 size)
{
    unsigned long long n = (unsigned long long)size;
    if (size >= 1048576 && size % 1048576 == 0) SDL_snprintf(out, cap, "%llu MB", n / 1048576);
    else if (size >= 1024 && size % 1024 == 0) SDL_snprintf(out, cap, "%llu KB", n / 1024);
    else SDL_snprintf(out, cap, n == 1 ? "%llu byte" : "%llu bytes", n);
}
