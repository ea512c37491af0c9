// Platform differences: every #ifdef _WIN32 of the launcher lives here.
//
// [SECTION] FOLDERS AND FILES
// [SECTION] ATOMIC SAVE
// [SECTION] CONSOLE
#include "platform.h"

#include <SDL3/SDL.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

// [SECTION] FOLDERS AND FILES

#ifdef _WIN32
const char kZvOldFolderSeparator = '\\';
#else
const char kZvOldFolderSeparator = '/';
#endif

// The temporary file lies beside its target, so that the final rename never
// crosses a volume. The suffix is one the game executable never uses.
static const char kTempSuffix[] = ".zv-tmp";
// Room for any composed path (2400 bytes) plus the suffix.
enum { TEMP_PATH_CAP = 4096 };

#ifdef _WIN32
// UTF-8 to UTF-16 for the wide Windows API; null on failure. SDL_free it.
static wchar_t *widen(const char *utf8)
{
    return (wchar_t *)SDL_iconv_string("UTF-16LE", "UTF-8", utf8, SDL_strlen(utf8) + 1);
}
#endif

FILE *zv_fopen(const char *path, const char *mode)
{
    if (!path || !*path) return NULL;
#ifdef _WIN32
    wchar_t *wpath = widen(path);
    wchar_t *wmode = widen(mode);
    FILE *f = (wpath && wmode) ? _wfopen(wpath, wmode) : NULL;
    SDL_free(wpath);
    SDL_free(wmode);
    return f;
#else
    return fopen(path, mode);
#endif
}

bool zv_replace_file(const char *from, const char *to)
{
#ifdef _WIN32
    wchar_t *wfrom = widen(from);
    wchar_t *wto = widen(to);
    bool ok = wfrom && wto && MoveFileExW(wfrom, wto, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    SDL_free(wfrom);
    SDL_free(wto);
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

// [SECTION] ATOMIC SAVE

void zv_atomic_temp_path(char *out, size_t cap, const char *path)
{
    if (cap == 0) return;
    out[0] = 0;
    if (!path || !*path) return;
    int n = SDL_snprintf(out, cap, "%s%s", path, kTempSuffix);
    if (n < 0 || (size_t)n >= cap) out[0] = 0;
}

// The old file is only ever replaced by a complete new one: until the rename
// it is untouched, and whatever goes wrong before it, the temporary file is
// removed again. `mode` is "w" (text) or "wb" (binary).
static bool saveAtomic(const char *path, const void *data, size_t length, const char *mode)
{
    char temp[TEMP_PATH_CAP];
    zv_atomic_temp_path(temp, sizeof temp, path);
    if (!temp[0]) return false;
    FILE *f = zv_fopen(temp, mode);
    if (!f) return false;
    bool ok = fwrite(data, 1, length, f) == length;
    ok = flushToDisk(f) && ok;
    ok = fclose(f) == 0 && ok;
    if (ok) ok = zv_replace_file(temp, path);
    if (!ok) SDL_RemovePath(temp);
    return ok;
}

// Text mode, so that line ends are the platform's own.
bool zv_save_text_atomic(const char *path, const char *text, size_t length)
{
    return saveAtomic(path, text, length, "w");
}

bool zv_save_bytes_atomic(const char *path, const void *data, size_t length)
{
    return saveAtomic(path, data, length, "wb");
}

// Only a plain file is taken for a leftover of ours; anything else of that
// name is not ours to remove.
void zv_remove_stale_temp(const char *path)
{
    char temp[TEMP_PATH_CAP];
    zv_atomic_temp_path(temp, sizeof temp, path);
    SDL_PathInfo info;
    if (temp[0] && SDL_GetPathInfo(temp, &info) && info.type == SDL_PATHTYPE_FILE) SDL_RemovePath(temp);
}

// [SECTION] CONSOLE

#ifdef _WIN32
static bool streamRedirected(DWORD which)
{
    HANDLE h = GetStdHandle(which);
    return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}
#endif

void zv_attach_console()
{
#ifdef _WIN32
    bool outRedirected = streamRedirected(STD_OUTPUT_HANDLE);
    bool errRedirected = streamRedirected(STD_ERROR_HANDLE);
    if ((outRedirected && errRedirected) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outRedirected) freopen("CONOUT$", "w", stdout);
    if (!errRedirected) freopen("CONOUT$", "w", stderr);
#endif
}
