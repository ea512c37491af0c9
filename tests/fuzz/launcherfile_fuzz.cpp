// Fuzz target for the launcher.txt parser. Beyond memory safety it checks what
// the rest of the launcher relies on after any file: the game and language
// stay in range, every path handed on is a bounded text, and what the writer
// makes of the result reads back to the very same text. Paths go to a
// stand-in for adoptFile that takes every path into the next empty slot, so
// no file is ever opened.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "core/state.h"
#include "store/launcherfile.h"

static const char kBase[] = "C:\\Zarvel\\";

static void check(bool ok)
{
    if (!ok) abort();
}

static void takeIntoNextSlot(const char *path, int slot)
{
    check(slot >= 0 && slot < SLOT_COUNT);
    check(strnlen(path, COMPOSED_PATH_CAP) < COMPOSED_PATH_CAP);
    for (int g = 0; g < GAME_COUNT; g++)
        if (!app.haveRom[g]) {
            copyText(app.romPath[g], PATH_CAP, path);
            app.haveRom[g] = true;
            return;
        }
    if (!app.haveDsp) {
        copyText(app.dspPath, PATH_CAP, path);
        app.haveDsp = true;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    resetState();
    parseLauncher((const char *)data, size, kBase, takeIntoNextSlot);
    check(app.game >= 0 && app.game < GAME_COUNT);
    check(app.lang == 0 || app.lang == 1);
    check(app.langChosen || app.lang == 0);

    static char first[LAUNCHER_TEXT_CAP], second[LAUNCHER_TEXT_CAP];
    size_t firstLength = formatLauncher(first, sizeof first, kBase);
    check(firstLength < sizeof first - 1); // never cut
    resetState();
    parseLauncher(first, firstLength, kBase, takeIntoNextSlot);
    size_t secondLength = formatLauncher(second, sizeof second, kBase);
    check(secondLength == firstLength && memcmp(first, second, firstLength) == 0);
    return 0;
}
