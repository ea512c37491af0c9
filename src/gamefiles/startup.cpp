// The start-up's share of taking in files: the remembered files of
// launcher.txt, the scan of the program folder and its "roms" folders, and a
// remembered file that comes back or changes.
#include "gamefiles/startup.h"

#include "core/localization.h"
#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "store/launcherfile.h"

#include <stdlib.h>

// Only a regular file of a size a game file can have is opened at all:
// nothing else can fill a slot, so a remembered or found file of any other
// size costs a look at the folder, never a read.
void adoptFile(const char *path)
{
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE || !scanSizeCanMatch(info.size)) return;
    int game = 0;
    int result = identify(path, &game);
    if (result == IDENT_ROM && !app.haveRom[game]) fillSlot(game, path);
    else if (result == IDENT_DSP4 && !app.haveDsp) fillSlot(SLOT_DSP, path);
}

// A file that is back but is no longer what it was goes as any remembered
// file that changed does: it is dropped from launcher.txt.
void recheckMissingFiles()
{
    bool changed = false;
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        SDL_PathInfo info;
        if (!app.missingPath[slot][0] || !SDL_GetPathInfo(app.missingPath[slot], &info) ||
            info.type != SDL_PATHTYPE_FILE)
            continue;
        char path[PATH_CAP];
        copyText(path, sizeof path, app.missingPath[slot]);
        app.missingPath[slot][0] = '\0';
        adoptFile(path);
        changed = true;
    }
    if (changed) saveLauncher();
}

// The words a slot's vanished file gets, those of the description panel.
static const char kFileGone[] =
    "Your file isn't there now. Plug in its card or drive and come back to this window, or choose another file.";
static const char kFileChanged[] = "%s has changed and is not that game's file any more. Choose the file again.";

unsigned recheckSlotFiles(unsigned slots)
{
    unsigned lost = 0;
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        if (!(slots & (1u << slot)) || !slotFilled(slot)) continue;
        char path[PATH_CAP];
        copyText(path, sizeof path, slot == SLOT_DSP ? app.dspPath : app.romPath[slot]);
        SDL_PathInfo info;
        if (!SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE) {
            emptySlot(slot);
            rememberMissing(slot, path);
            setStatus(kFileGone, false);
            lost |= 1u << slot;
            continue;
        }
        if (info.size == app.slotSize[slot] && info.modify_time == app.slotTime[slot]) continue;
        int game = 0;
        int result = identify(path, &game);
        if (result == (slot == SLOT_DSP ? IDENT_DSP4 : IDENT_ROM) && (slot == SLOT_DSP || game == slot)) {
            app.slotSize[slot] = info.size; // the same file, touched: its new size and time noted
            app.slotTime[slot] = info.modify_time;
            continue;
        }
        emptySlot(slot);
        adoptFile(path);
        char name[FILE_NAME_CAP];
        fileDisplayName(name, path);
        Status line = statusSaying(kFileChanged);
        sayText(&line, name);
        setStatusSaid(line, false);
        lost |= 1u << slot;
    }
    if (lost) saveLauncher();
    return lost;
}

static bool adoptFound(const char *path, void *)
{
    adoptFile(path);
    return !allSlotsFilled();
}

// The platform's listing order; the first suitable file wins a slot.
void scanFolder(const char *folder)
{
    SearchLimits limits = droppedSearchLimits(0);
    if (!allSlotsFilled()) searchFolder(folder, &limits, adoptFound, NULL);
}

static bool scanRomsFolder(const char *folder, const char *name, void *user)
{
    (void)name;
    (void)user;
    if (allSlotsFilled()) return false;
    SearchLimits limits = droppedSearchLimits(SEARCH_ROMS_DEPTH);
    searchFolder(folder, &limits, adoptFound, NULL);
    return true;
}

// Remembered files were adopted before, so they keep their slots.
void scanFoldersIn(const char *base)
{
    if (!base || !base[0]) return;
    scanFolder(base);
    forEachRomsFolder(base, scanRomsFolder, NULL);
}

// Without a known program folder there is nothing to scan.
void scanProgramFolders() { scanFoldersIn(SDL_GetBasePath()); }

// The file the launcher writes is a handful of lines; a longer one is read
// up to this many bytes, so that a huge file never turns start-up into a wait.
enum { LAUNCHER_READ_CAP = 65536 };
// Distinct paths identified in one read: the file names four files at most,
// so a file naming more than this many is not the launcher's, and the rest
// of its paths are not looked at.
enum { TRIED_PATH_COUNT = 64 };
static char triedPaths[TRIED_PATH_COUNT][PATH_CAP];
static int triedCount;

// adoptFile for the start-up read: a path is identified once however often
// the file repeats it, and nothing more is identified once every slot is
// filled (what follows could only lose to what came first). A path where
// nothing is (its card or share not there now) is kept for the slot its
// key names, as the first such line of that slot.
static void adoptOnce(const char *path, int slot)
{
    if (allSlotsFilled() || SDL_strlen(path) >= PATH_CAP) return;
    for (int i = 0; i < triedCount; i++)
        if (SDL_strcmp(triedPaths[i], path) == 0) return;
    if (triedCount == TRIED_PATH_COUNT) return;
    copyText(triedPaths[triedCount++], PATH_CAP, path);
    if (!SDL_GetPathInfo(path, NULL)) rememberMissing(slot, path);
    else adoptFile(path);
}

// The start-up read. The game starts at 0 whether or not there is a file;
// nothing read from here is ever reported to the player. Only a regular file
// is read, so a FIFO in its place is a missing file, not a wait.
void loadLauncherFrom(const char *path)
{
    app.game = 0;
    triedCount = 0;
    if (!path[0]) return;
    size_t length = 0;
    char *text = zv_load_lines(path, LAUNCHER_READ_CAP, &length);
    if (!text) return;
    parseLauncher(text, length, SDL_GetBasePath(), adoptOnce);
    free(text);
}
