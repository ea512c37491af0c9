// The data folder, decided once per run: the program folder when a file can
// be written there, else SDL's per-user folder. When the program folder wins,
// files an earlier version kept in the old per-user folder are moved into it.
//
// [SECTION] DECISION
// [SECTION] WRITE PROBE
// [SECTION] MIGRATION
#include "store/datafolder.h"

#include "core/paths.h"
#include "platform/platform.h"

#include <stdio.h>

const char *const kZvMigratedFiles[MIGRATED_FILE_COUNT] = {
    "settings.txt",  // the launcher's own files
    "launcher.txt",
    "progress.txt",  // the game executable's: only ever moved
    "password2.txt",
    "ghosts.bin",
    "ghosts2.bin",
    "ghosts3.bin",
};
static_assert(sizeof(kZvMigratedFiles) / sizeof(kZvMigratedFiles[0]) == MIGRATED_FILE_COUNT,
              "one name per migrated file");

// [SECTION] DECISION

// The data folder, ending with a separator; "" when there is none.
static char dir[PATH_CAP];
// The program folder the decision was made against; "" when unknown.
static char program[PATH_CAP];
// Set before the decision is attempted, so that it is attempted only once.
static bool decided;

// A folder whose path does not fit the buffer is never cut to fit: a cut
// path names another folder (an ancestor, or a name beside it).
static bool fits(const char *folder) { return SDL_strlen(folder) < sizeof dir; }

void zv_decide_data_folder(const char *programFolder)
{
    decided = true;
    dir[0] = 0;
    copyText(program, sizeof program, programFolder && fits(programFolder) ? programFolder : "");
    if (programFolder && fits(programFolder) && zv_dir_writable(programFolder)) {
        copyText(dir, sizeof dir, programFolder);
        zv_migrate_old_files();
        return;
    }
    // SDL creates the per-user folder when it does not exist yet.
    char *pref = SDL_GetPrefPath("zarvel-pc", "Zarvel");
    if (pref) {
        if (fits(pref)) copyText(dir, sizeof dir, pref);
        SDL_free(pref);
    }
}

void zv_data_path_reset()
{
    decided = false;
    dir[0] = 0;
    program[0] = 0;
}

bool zv_saves_elsewhere()
{
    if (!decided) zv_decide_data_folder(SDL_GetBasePath());
    return program[0] && dir[0] && SDL_strcmp(program, dir) != 0;
}

static bool isRegularFile(const char *path)
{
    SDL_PathInfo info;
    return SDL_GetPathInfo(path, &info) && info.type == SDL_PATHTYPE_FILE;
}

void zv_start_path(char *out, const char *name)
{
    zv_data_path(out, name);
    if (!zv_saves_elsewhere() || isRegularFile(out)) return;
    char copy[COMPOSED_PATH_CAP];
    int n = SDL_snprintf(copy, sizeof copy, "%s%s", program, name);
    if (n > 0 && n < (int)sizeof copy && isRegularFile(copy)) copyText(out, COMPOSED_PATH_CAP, copy);
}

void zv_data_path(char *out, const char *name)
{
    // The program folder string belongs to SDL and is not freed.
    if (!decided) zv_decide_data_folder(SDL_GetBasePath());
    int n = dir[0] ? SDL_snprintf(out, COMPOSED_PATH_CAP, "%s%s", dir, name) : 0;
    if (n <= 0 || n >= COMPOSED_PATH_CAP) out[0] = 0;
}

// [SECTION] WRITE PROBE

// Creating a file is the only reliable test: permission bits say nothing about
// read-only media, network shares or an administrator's account. The probe is
// created new, so a link or a FIFO planted at its name is never written
// through or waited on; a plain file there is a probe a crash left behind.
bool zv_dir_writable(const char *folder)
{
    if (!folder) return false;
    char probe[COMPOSED_PATH_CAP];
    int n = SDL_snprintf(probe, sizeof probe, "%s.zv-write-test", folder);
    if (n <= 0 || n >= (int)sizeof probe) return false;
    FILE *f = zv_create_new(probe, false);
    SDL_PathInfo info;
    if (!f && SDL_GetPathInfo(probe, &info) && info.type == SDL_PATHTYPE_FILE && SDL_RemovePath(probe))
        f = zv_create_new(probe, false);
    if (!f) return false;
    bool written = fputc('x', f) != EOF;
    bool closed = fclose(f) == 0;
    SDL_RemovePath(probe);
    return written && closed;
}

// [SECTION] MIGRATION

static bool isFile(const char *path, Uint64 *size)
{
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE) return false;
    if (size) *size = info.size;
    return true;
}

// A copy that was not completed and verified must not stay: the game
// executable would read a truncated progress or ghost file, and the next run
// would not try again because the destination would exist. Whatever the copy
// left at `path` goes, except a folder, which was there before and is not ours.
static void dropUnverifiedCopy(const char *path)
{
    SDL_PathInfo info;
    if (SDL_GetPathInfo(path, &info) && info.type != SDL_PATHTYPE_DIRECTORY) SDL_RemovePath(path);
}

// Copies `from` to `to` (which must not be a file yet), checks the copy's size
// and only then removes `from`. The old folder may lie on another volume, so a
// rename is not enough. True when the file was moved.
static bool moveChecked(const char *from, const char *to)
{
    if (isFile(to, NULL)) return false; // an existing file is never overwritten
    size_t size = 0;
    void *data = SDL_LoadFile(from, &size);
    if (!data) return false;
    bool saved = SDL_SaveFile(to, data, size);
    SDL_free(data);
    Uint64 copied = 0;
    if (!saved || !isFile(to, &copied) || copied != (Uint64)size) {
        dropUnverifiedCopy(to);
        return false;
    }
    SDL_RemovePath(from);
    return true;
}

// Removes the old folder, then its parent ("zarvel-pc"); each goes only if it
// is empty.
static void removeOldFolders(char *old)
{
    SDL_RemovePath(old);
    size_t n = SDL_strlen(old);
    if (n < 2) return;
    old[n - 1] = 0; // the trailing separator
    char parent[PATH_CAP];
    if (folderOf(parent, sizeof parent, old)) SDL_RemovePath(parent);
}

void zv_migrate_old_files()
{
    const char *appData = SDL_getenv("APPDATA");
    if (!appData || !*appData) return;
    const char sep = kZvOldFolderSeparator;
    char old[PATH_CAP];
    SDL_snprintf(old, sizeof old, "%s%czarvel-pc%cZarvel%c", appData, sep, sep, sep);
    if (SDL_strcmp(old, dir) == 0) return;
    if (!isFolder(old)) return;

    bool allMoved = true;
    for (int i = 0; i < MIGRATED_FILE_COUNT; i++) {
        char from[COMPOSED_PATH_CAP], to[COMPOSED_PATH_CAP];
        SDL_snprintf(from, sizeof from, "%s%s", old, kZvMigratedFiles[i]);
        SDL_snprintf(to, sizeof to, "%s%s", dir, kZvMigratedFiles[i]);
        if (!isFile(from, NULL)) continue;
        if (!moveChecked(from, to)) allMoved = false;
    }
    if (allMoved) removeOldFolders(old);
}
