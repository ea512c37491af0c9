// Game files: what a file is (identify), the start-up scan of the program
// folder and its "roms" folders, registering a file the player hands in
// (importFile), and the status message idiom that reports the outcomes.
//
// Index:
// [SECTION] IDENTIFICATION
// [SECTION] START-UP SCAN
// [SECTION] STATUS AND NEXT STEP
// [SECTION] IMPORT
#include "gamefiles.h"

#include "gamearchive.h"
#include "launcherfile.h"
#include "localization.h"
#include "platform.h"
#include "rom/catalogue.h"
#include "rom/rom.h"
#include "sha256/sha256.h"
#include "state.h"

#include <stdlib.h>

// [SECTION] IDENTIFICATION

enum { DSP4_SIZE = 8192 };

// identify:
//   ROM loader says            | second look            | result
//   ---------------------------+------------------------+-------------------
//   (path longer than a slot)  | -                      | IDENT_UNREADABLE
//   OK                         | -                      | IDENT_ROM + game
//   not found / read failed    | -                      | IDENT_UNREADABLE
//   wrong size / bad digest    | not a regular file     | IDENT_UNREADABLE
//                              | size other than 8192   | IDENT_UNRECOGNISED
//                              | 8192, digest matches   | IDENT_DSP4
//                              | 8192, other digest     | IDENT_NOT_DSP4
// Only a file of exactly 8192 bytes is read a second time: the size comes
// from the file system first, so a dropped file of any size (even many
// gigabytes) is never loaded whole just to learn that it is not the firmware.
// A path that a slot cannot hold whole is refused before anything is read: a
// cut path would name another file, or none.
int identify(const char *path, int *game)
{
    if (!path || SDL_strlen(path) >= PATH_CAP) return IDENT_UNREADABLE;
    ZvRom rom;
    int loaded = zv_rom_load_any(path, &rom);
    if (loaded == ZV_ROM_OK) {
        *game = rom.game_id;
        zv_rom_free(&rom);
        return IDENT_ROM;
    }
    zv_rom_free(&rom);
    if (loaded == ZV_ROM_NOT_FOUND || loaded == ZV_ROM_READ_FAILED) return IDENT_UNREADABLE;

    // A directory or a device cannot be read as a file.
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE) return IDENT_UNREADABLE;
    if (info.size != DSP4_SIZE) return IDENT_UNRECOGNISED;

    size_t length = 0;
    bool longer = false;
    char *data = zv_load_regular(path, DSP4_SIZE, &length, &longer);
    if (!data) return IDENT_UNREADABLE;
    int result = IDENT_UNRECOGNISED; // it changed size since we looked
    char hex[ZV_SHA256_HEX_CAP];
    if (length == DSP4_SIZE && !longer) result = identifyBytes((const Uint8 *)data, length, game, hex);
    free(data);
    return result;
}

enum { COPIER_HEADER = 512 };

// The same rules as identify() and the ROM loader: a copier header is told by
// the size alone (512 bytes more than a multiple of 1024), the image must have
// a game's size and digest, and the firmware is exactly 8192 bytes.
int identifyBytes(const Uint8 *data, size_t length, int *game, char *digest)
{
    size_t skip = (length & 0x3FF) == COPIER_HEADER ? COPIER_HEADER : 0;
    uint8_t sum[32];
    zv_sha256(data + skip, length - skip, sum);
    zv_sha256_hex(sum, digest);
    for (int g = 0; g < GAME_COUNT; g++)
        if (zv_games[g].size == length - skip && SDL_strcmp(zv_games[g].sha256_hex, digest) == 0) {
            *game = g;
            return IDENT_ROM;
        }
    if (length != DSP4_SIZE) return IDENT_UNRECOGNISED;
    return SDL_strcmp(digest, kDsp4Sha256) == 0 ? IDENT_DSP4 : IDENT_NOT_DSP4;
}

// Registers a found file, but only into a slot that is still empty. Only a
// regular file of a size a game file can have is opened at all: nothing else
// can fill a slot, so a remembered or found file of any other size costs a
// look at the folder, never a read.
void adoptFile(const char *path)
{
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE || !scanSizeCanMatch(info.size)) return;
    int game = 0;
    int result = identify(path, &game);
    if (result == IDENT_ROM && !app.haveRom[game]) fillSlot(game, path);
    else if (result == IDENT_DSP4 && !app.haveDsp) fillSlot(SLOT_DSP, path);
}

void fillSlot(int slot, const char *path)
{
    if (slot == SLOT_DSP) {
        copyText(app.dspPath, PATH_CAP, path);
        app.haveDsp = true;
    } else {
        copyText(app.romPath[slot], PATH_CAP, path);
        app.haveRom[slot] = true;
    }
    app.missingPath[slot][0] = '\0';
}

static bool slotFilled(int slot) { return slot == SLOT_DSP ? app.haveDsp : app.haveRom[slot]; }

void rememberMissing(int slot, const char *path)
{
    if (slot < 0 || slot >= SLOT_COUNT || slotFilled(slot) || app.missingPath[slot][0]) return;
    if (SDL_strlen(path) >= PATH_CAP) return;
    copyText(app.missingPath[slot], PATH_CAP, path);
}

// A file that is back but is no longer what it was goes as any remembered
// file that changed does: it is dropped from launcher.txt.
void recheckMissingFiles()
{
    bool changed = false;
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        if (!app.missingPath[slot][0] || !SDL_GetPathInfo(app.missingPath[slot], NULL)) continue;
        char path[PATH_CAP];
        copyText(path, sizeof path, app.missingPath[slot]);
        app.missingPath[slot][0] = '\0';
        adoptFile(path);
        changed = true;
    }
    if (changed) saveLauncher();
}

// [SECTION] START-UP SCAN

// The only file sizes a game file can have: each ROM image bare and with a
// 512-byte copier header, and the firmware. Any other file is never opened.
static const Uint64 kCandidateSizes[] = {
    524288,  // 512 KiB image
    524800,  // 512 KiB image with a copier header
    1048576, // 1 MiB image
    1049088, // 1 MiB image with a copier header
    DSP4_SIZE,
};
enum { CANDIDATE_SIZE_COUNT = 5 };
static_assert(sizeof kCandidateSizes / sizeof kCandidateSizes[0] == CANDIDATE_SIZE_COUNT, "one row per size");

bool scanSizeCanMatch(Uint64 size)
{
    for (int i = 0; i < CANDIDATE_SIZE_COUNT; i++)
        if (kCandidateSizes[i] == size) return true;
    return false;
}

bool allSlotsFilled()
{
    return app.haveRom[0] && app.haveRom[1] && app.haveRom[2] && app.haveDsp;
}

// Looks at the files directly in `folder` (which ends with a separator), in
// the order the platform lists them; the first suitable file wins a slot.
void scanFolder(const char *folder)
{
    if (allSlotsFilled()) return;
    int count = 0;
    char **names = SDL_GlobDirectory(folder, "*", SDL_GLOB_CASEINSENSITIVE, &count);
    if (!names) return;
    for (int i = 0; i < count && !allSlotsFilled(); i++) {
        char path[COMPOSED_PATH_CAP];
        SDL_snprintf(path, sizeof path, "%s%s", folder, names[i]);
        adoptFile(path);
    }
    SDL_free(names);
}

// The start-up scan of `base` (ends with a separator): the folder itself,
// then every folder directly in it that is named "roms" in any letter case,
// each only while a slot is still empty. Remembered files were adopted
// before, so they keep their slots.
void scanFoldersIn(const char *base)
{
    if (!base || !base[0]) return;
    if (!allSlotsFilled()) scanFolder(base);
    int count = 0;
    char **names = SDL_GlobDirectory(base, "roms", SDL_GLOB_CASEINSENSITIVE, &count);
    if (!names) return;
    for (int i = 0; i < count && !allSlotsFilled(); i++) {
        char folder[COMPOSED_PATH_CAP];
        SDL_snprintf(folder, sizeof folder, "%s%s%c", base, names[i], kZvPathSeparator);
        SDL_PathInfo info;
        if (SDL_GetPathInfo(folder, &info) && info.type == SDL_PATHTYPE_DIRECTORY) scanFolder(folder);
    }
    SDL_free(names);
}

// Without a known program folder there is nothing to scan.
void scanProgramFolders() { scanFoldersIn(SDL_GetBasePath()); }

// [SECTION] STATUS AND NEXT STEP

// The footer message: stored translated, shown for STATUS_SHOW_MS. A cut
// never splits a UTF-8 character, so the screen never meets half a letter.
void setStatus(const char *text, bool good)
{
    SDL_utf8strlcpy(app.status, tr(text), STATUS_CAP);
    app.statusGood = good;
    app.statusUntil = SDL_GetTicks() + STATUS_SHOW_MS;
}

// The control that gives the selected game what it still lacks.
void focusNextStep()
{
    if (!app.haveRom[app.game]) app.focus = FOCUS_ROM;
    else if (app.game == 2 && !app.haveDsp) app.focus = FOCUS_DSP;
    else app.focus = FOCUS_START;
}

// [SECTION] IMPORT

// Messages of a failed import, by identify result.
const char *const kImportFailures[IDENT_UNREADABLE + 1] = {
    NULL,                                                                   // IDENT_ROM
    NULL,                                                                   // IDENT_DSP4
    "That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs.",           // IDENT_NOT_DSP4
    "That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.", // IDENT_UNRECOGNISED
    "That file couldn't be read.",                                          // IDENT_UNREADABLE
};
static_assert(sizeof kImportFailures / sizeof kImportFailures[0] == IDENT_UNREADABLE + 1, "one row per result");

// Registers a file the player handed in (dialog, drop or ZV_LAUNCHER_IMPORT)
// for what it is, replacing an earlier file of that slot, selects its game
// and moves the focus on. A failure changes nothing but the status message.
void importFile(const char *path)
{
    // A zip or 7z is opened and the game files inside it imported instead.
    if (isArchive(path)) {
        importArchive(path);
        return;
    }
    int game = 0;
    int result = identify(path, &game);
    importIdentified(path, result, game);
}

void importIdentified(const char *path, int result, int game)
{
    if (result != IDENT_ROM && result != IDENT_DSP4) {
        setStatus(kImportFailures[result], false);
        return;
    }
    char message[STATUS_CAP];
    if (result == IDENT_DSP4) {
        fillSlot(SLOT_DSP, path);
        app.game = 2;
        copyText(message, sizeof message,
                 app.haveRom[2] ? "DSP-4 firmware added: Zarvel Nova is ready."
                                : "DSP-4 firmware added. Now the Zarvel Nova ROM.");
    } else {
        fillSlot(game, path);
        const char *format = game == 2 && !app.haveDsp ? "%s ROM added. It needs the DSP-4 firmware too."
                                                        : "%s ROM added: ready to play.";
        SDL_snprintf(message, sizeof message, tr(format), zv_games[game].title);
        app.game = game;
    }
    setStatus(message, true);
    saveLauncher();
    focusNextStep();
}
