// Files as the launcher keeps them: folders and replacing files, the one
// atomic save, and the temporary files a save left behind.
#include "platform/platform.h"

#include <SDL3/SDL.h>

#include <errno.h>
#include <stdlib.h>

#include "platform/system.h"

// [SECTION] FOLDERS AND FILES

#ifdef _WIN32
const char kZvOldFolderSeparator = '\\';
const char kZvPathSeparator = '\\';
const bool kZvDialogNamesShowPatterns = true;
#else
const char kZvOldFolderSeparator = '/';
const char kZvPathSeparator = '/';
const bool kZvDialogNamesShowPatterns = false;
#endif

// The temporary file lies beside its target, so that the final rename never
// crosses a volume. The suffix is one the game executable never uses.
static const char kTempSuffix[] = ".zv-tmp";
// Names tried for a temporary file before a save gives up: only files that
// other programs planted, or other launchers' saves, can take them.
enum { TEMP_ATTEMPTS = 100 };

static unsigned long processId()
{
#ifdef _WIN32
    return (unsigned long)GetCurrentProcessId();
#else
    return (unsigned long)getpid();
#endif
}

char *zv_load_lines(const char *path, size_t cap, size_t *length)
{
    bool cut = false;
    char *text = zv_load_regular(path, cap, length, &cut);
    if (text && cut) {
        while (*length > 0 && text[*length - 1] != '\n' && text[*length - 1] != '\r') (*length)--;
        text[*length] = 0;
    }
    return text;
}

// A new file, never one that exists (O_EXCL does not follow a link either).
// `mode` (POSIX permission bits, -1 for the default) is given to it whatever
// the umask says, so that a replaced file keeps its permissions.
static FILE *createNew(const char *path, bool text, int mode)
{
    if (!path || !*path) return NULL;
#ifdef _WIN32
    (void)mode;
    wchar_t *wpath = zv_widen(path);
    if (!wpath) return NULL;
    HANDLE h = CreateFileW(wpath, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    free(wpath);
    if (h == INVALID_HANDLE_VALUE) return NULL;
    int fd = _open_osfhandle((intptr_t)h, _O_WRONLY | (text ? _O_TEXT : _O_BINARY));
    if (fd < 0) {
        CloseHandle(h);
        return NULL;
    }
    FILE *f = _fdopen(fd, text ? "w" : "wb");
    if (!f) {
        _close(fd);
        SDL_RemovePath(path);
    }
    return f;
#else
    (void)text; // no line-end translation here
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return NULL;
    if (mode >= 0) fchmod(fd, (mode_t)mode);
    FILE *f = fdopen(fd, "w");
    if (!f) {
        close(fd);
        unlink(path);
    }
    return f;
#endif
}

FILE *zv_create_new(const char *path, bool text) { return createNew(path, text, -1); }

// Whether a failed replace on Windows is another program holding the file
// for a moment, which is worth waiting out.
#ifdef _WIN32
static bool briefHold(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}
#endif

bool zv_replace_file(const char *from, const char *to)
{
#ifdef _WIN32
    enum { TRIES = 10, PAUSE_MS = 50 }; // at most half a second
    wchar_t *wfrom = zv_widen(from);
    wchar_t *wto = zv_widen(to);
    bool ok = false;
    for (int i = 0; wfrom && wto && i < TRIES; i++) {
        ok = MoveFileExW(wfrom, wto, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        if (ok || !briefHold(GetLastError())) break;
        Sleep(PAUSE_MS);
    }
    free(wfrom);
    free(wto);
    return ok;
#else
    return rename(from, to) == 0;
#endif
}

// Pushes what the stream wrote through to the disk, so that the rename that
// follows never publishes a file whose contents are still only in memory.
static bool flushToDisk(FILE *f)
{
    if (fflush(f) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

// [SECTION] SAVE TARGET

// What a save may do with the file it is asked to replace.
enum {
    TARGET_NEW,     // nothing there yet: create it
    TARGET_EXISTS,  // a regular file this user may read and write
    TARGET_REFUSED  // anything else: leave it as it is
};

// Where a save of `path` really goes: `path` itself, or the file a link at
// `path` points to, so that the link stays a link. `mode` gets the existing
// file's permission bits (-1 when there are none to keep).
static int saveTarget(const char *path, char *target, size_t cap, int *mode)
{
    *mode = -1;
    target[0] = 0;
#ifdef _WIN32
    wchar_t *wpath = zv_widen(path);
    if (!wpath) return TARGET_REFUSED;
    DWORD attributes = GetFileAttributesW(wpath);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        free(wpath);
        if (error != ERROR_FILE_NOT_FOUND) return TARGET_REFUSED;
        SDL_strlcpy(target, path, cap);
        return SDL_strlen(path) < cap ? TARGET_NEW : TARGET_REFUSED;
    }
    int result = TARGET_EXISTS;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) result = TARGET_REFUSED;
    else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A link: save into the file it ends at.
        result = TARGET_REFUSED;
        HANDLE h = CreateFileW(wpath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
        if (h != INVALID_HANDLE_VALUE) {
            wchar_t final[TEMP_PATH_CAP];
            DWORD n = GetFinalPathNameByHandleW(h, final, TEMP_PATH_CAP, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            CloseHandle(h);
            DWORD finalAttributes = n > 0 && n < TEMP_PATH_CAP ? GetFileAttributesW(final) : INVALID_FILE_ATTRIBUTES;
            if (finalAttributes != INVALID_FILE_ATTRIBUTES &&
                !(finalAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) &&
                WideCharToMultiByte(CP_UTF8, 0, final, -1, target, (int)cap, NULL, NULL) > 0)
                result = TARGET_EXISTS;
        }
    } else if (SDL_strlcpy(target, path, cap) >= cap) {
        result = TARGET_REFUSED;
    }
    free(wpath);
    return result;
#else
    struct stat st;
    if (lstat(path, &st) != 0) {
        if (errno != ENOENT) return TARGET_REFUSED;
        return SDL_strlcpy(target, path, cap) < cap ? TARGET_NEW : TARGET_REFUSED;
    }
    if (S_ISLNK(st.st_mode)) {
        // A link that leads nowhere (or in a circle) is not followed: where
        // its file would be created is nobody's choice.
        char *real = realpath(path, NULL);
        bool fits = real && SDL_strlcpy(target, real, cap) < cap;
        free(real);
        if (!fits || stat(target, &st) != 0) return TARGET_REFUSED;
    } else if (SDL_strlcpy(target, path, cap) >= cap) {
        return TARGET_REFUSED;
    }
    // What this user could not read was never loaded, and what it may not
    // write is not its to replace; checked with the effective ids, as the
    // open itself would be.
    if (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, target, R_OK | W_OK, AT_EACCESS) != 0) return TARGET_REFUSED;
    *mode = (int)(st.st_mode & 07777);
    return TARGET_EXISTS;
#endif
}

// [SECTION] ATOMIC SAVE

void zv_atomic_temp_path(char *out, size_t cap, const char *target, unsigned attempt)
{
    if (cap == 0) return;
    out[0] = 0;
    if (!target || !*target) return;
    int n = SDL_snprintf(out, cap, "%s%s-%lu-%u", target, kTempSuffix, processId(), attempt);
    if (n < 0 || (size_t)n >= cap) out[0] = 0;
}

// The one save of the launcher. The old file is only ever replaced by a
// complete new one: until the rename it is untouched, and whatever goes wrong
// before it, the temporary file is removed again. `text` picks a text-mode
// stream (the platform's own line ends) or a binary one.
static bool saveAtomic(const char *path, const void *data, size_t length, bool text)
{
    if (!path || !*path) return false;
    char target[TEMP_PATH_CAP];
    int mode;
    if (saveTarget(path, target, sizeof target, &mode) == TARGET_REFUSED) return false;
    char temp[TEMP_PATH_CAP];
    FILE *f = NULL;
    for (unsigned attempt = 0; !f && attempt < TEMP_ATTEMPTS; attempt++) {
        zv_atomic_temp_path(temp, sizeof temp, target, attempt);
        if (!temp[0]) return false;
        f = createNew(temp, text, mode);
    }
    if (!f) return false;
    bool ok = fwrite(data, 1, length, f) == length;
    ok = flushToDisk(f) && ok;
    ok = fclose(f) == 0 && ok;
    if (ok) ok = zv_replace_file(temp, target);
    if (!ok) SDL_RemovePath(temp);
    return ok;
}

bool zv_save_text_atomic(const char *path, const char *text, size_t length)
{
    return saveAtomic(path, text, length, true);
}

bool zv_save_bytes_atomic(const char *path, const void *data, size_t length)
{
    return saveAtomic(path, data, length, false);
}

// [SECTION] LEFTOVERS

static bool processRunning(unsigned long pid)
{
#ifdef _WIN32
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, (DWORD)pid);
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED; // someone else's, and alive
    bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return running;
#else
    return pid <= (unsigned long)INT_MAX && (kill((pid_t)pid, 0) == 0 || errno == EPERM);
#endif
}

// Whether `name` (an entry of the target's folder) is a temporary file of a
// save of `base` whose process has ended: "<base>.zv-tmp-<pid>-<n>", or the
// plain "<base>.zv-tmp" of earlier versions.
static bool staleTempName(const char *name, const char *base)
{
    size_t n = SDL_strlen(base);
    size_t s = sizeof kTempSuffix - 1;
    if (SDL_strncmp(name, base, n) != 0 || SDL_strncmp(name + n, kTempSuffix, s) != 0) return false;
    const char *rest = name + n + s;
    if (!*rest) return true;
    char *end;
    if (*rest != '-' || !SDL_isdigit((unsigned char)rest[1])) return false;
    unsigned long pid = SDL_strtoul(rest + 1, &end, 10);
    if (*end != '-' || !SDL_isdigit((unsigned char)end[1])) return false;
    SDL_strtoul(end + 1, &end, 10);
    return *end == 0 && pid != processId() && !processRunning(pid);
}

void zv_remove_stale_temp(const char *path)
{
    char target[TEMP_PATH_CAP];
    int mode;
    if (!path || !*path || saveTarget(path, target, sizeof target, &mode) == TARGET_REFUSED) return;
    // Split the target into its folder (with the separator) and its name.
    char *slash = SDL_strrchr(target, '/');
    char *backslash = SDL_strrchr(target, '\\');
    char *cut = !slash ? backslash : !backslash ? slash : slash > backslash ? slash : backslash;
    if (!cut) return;
    char folder[TEMP_PATH_CAP];
    SDL_strlcpy(folder, target, (size_t)(cut - target) + 2);
    const char *base = cut + 1;
    int count = 0;
    char **names = SDL_GlobDirectory(folder, "*", 0, &count);
    if (!names) return;
    for (int i = 0; i < count; i++) {
        if (!staleTempName(names[i], base)) continue;
        char temp[TEMP_PATH_CAP];
        SDL_snprintf(temp, sizeof temp, "%s%s", folder, names[i]);
        // Only a plain file is taken for a leftover of ours.
        SDL_PathInfo info;
        if (SDL_GetPathInfo(temp, &info) && info.type == SDL_PATHTYPE_FILE) SDL_RemovePath(temp);
    }
    SDL_free(names);
}
