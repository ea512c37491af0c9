// Platform differences: every #ifdef _WIN32 of the launcher lives in this
// folder: here, in helper.cpp (the confined helper process) and in
// files.cpp (which the ROM unit shares).
//
// [SECTION] FOLDERS AND FILES
// [SECTION] SAVE TARGET
// [SECTION] ATOMIC SAVE
// [SECTION] LEFTOVERS
// [SECTION] GAME EXECUTABLE
// [SECTION] CONSOLE
// [SECTION] DESKTOP
// [SECTION] ARCHIVE NAMES
// [SECTION] FOLDER LISTING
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
// Room for any composed path (2400 bytes) plus the suffix, or for a link's
// resolved target.
enum { TEMP_PATH_CAP = 4096 };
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

// [SECTION] GAME EXECUTABLE

// The ELF class and machine of the launcher itself (0: not checked).
#if defined(__x86_64__) || defined(_M_X64)
enum { NATIVE_ELF_CLASS = 2, NATIVE_ELF_MACHINE = 62 };
#elif defined(__aarch64__)
enum { NATIVE_ELF_CLASS = 2, NATIVE_ELF_MACHINE = 183 };
#elif defined(__i386__)
enum { NATIVE_ELF_CLASS = 1, NATIVE_ELF_MACHINE = 3 };
#else
enum { NATIVE_ELF_CLASS = 0, NATIVE_ELF_MACHINE = 0 };
#endif
// Where the ELF header's fields the check reads lie.
enum { ELF_HEAD = 20 };
// The COFF header after a Windows program's "PE\0\0": its machine, and its
// characteristics (IMAGE_FILE_EXECUTABLE_IMAGE, IMAGE_FILE_DLL).
enum { PE_MACHINE = 4, PE_CHARACTERISTICS = 22, PE_EXECUTABLE = 0x0002, PE_DLL = 0x2000 };

int64_t zv_pe_header_offset(const unsigned char *head, size_t n)
{
    if (n < ZV_PROGRAM_HEAD || head[0] != 'M' || head[1] != 'Z') return -1;
    const unsigned char *at = head + 0x3C; // e_lfanew
    return (int64_t)((uint32_t)at[0] | (uint32_t)at[1] << 8 | (uint32_t)at[2] << 16 | (uint32_t)at[3] << 24);
}

#ifdef _WIN32
// Machines a Windows program of the launcher's system may be for: 32-bit
// x86 and x86-64 run on x86-64 Windows; ARM64 Windows runs those and its own.
static const unsigned kPeMachines[] = {0x014C, 0x8664, 0xAA64};
enum { PE_MACHINE_COUNT = 3 };
static_assert(sizeof kPeMachines / sizeof kPeMachines[0] == PE_MACHINE_COUNT, "one entry per machine");

static unsigned little16(const unsigned char *p) { return (unsigned)p[0] | (unsigned)p[1] << 8; }

// A Windows program's kind, from its "PE" header: on Windows a program, a
// DLL or one for another processor; "MZ" without it is a DOS or 16-bit one.
static int windowsProgramKind(const unsigned char *pe, size_t peN)
{
    if (peN < ZV_PROGRAM_PE_HEAD || pe[0] != 'P' || pe[1] != 'E' || pe[2] != 0 || pe[3] != 0)
        return ZV_PROGRAM_FOREIGN;
    unsigned characteristics = little16(pe + PE_CHARACTERISTICS);
    if (!(characteristics & PE_EXECUTABLE) || (characteristics & PE_DLL)) return ZV_PROGRAM_NOT_PROGRAM;
    unsigned machine = little16(pe + PE_MACHINE);
    for (int i = 0; i < PE_MACHINE_COUNT; i++)
        if (kPeMachines[i] == machine) return ZV_PROGRAM_OK;
    return ZV_PROGRAM_FOREIGN;
}
#endif

int zv_program_kind(const unsigned char *head, size_t n, const unsigned char *pe, size_t peN)
{
    bool windows = n >= 2 && head[0] == 'M' && head[1] == 'Z';
    bool elf = n >= 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
#ifdef _WIN32
    if (elf) return ZV_PROGRAM_FOREIGN;
    // Windows refuses anything else with a bare "not a valid Win32
    // application" (or, under Wine, no words at all).
    if (!windows || n < ZV_PROGRAM_HEAD) return ZV_PROGRAM_NOT_PROGRAM;
    return windowsProgramKind(pe, peN);
#else
    (void)pe;
    (void)peN;
    if (windows) return ZV_PROGRAM_FOREIGN;
    // Neither a program nor a script ("#!"): the system would refuse it.
    if (!elf) return n >= 2 && head[0] == '#' && head[1] == '!' ? ZV_PROGRAM_OK : ZV_PROGRAM_NOT_PROGRAM;
    if (n < ELF_HEAD) return ZV_PROGRAM_NOT_PROGRAM; // cut short
    if (NATIVE_ELF_CLASS == 0) return ZV_PROGRAM_OK;
    // e_machine is in the file's own byte order (EI_DATA: 1 little, 2 big).
    int machine = head[5] == 2 ? head[18] << 8 | head[19] : head[19] << 8 | head[18];
    return head[4] == NATIVE_ELF_CLASS && machine == NATIVE_ELF_MACHINE ? ZV_PROGRAM_OK : ZV_PROGRAM_FOREIGN;
#endif
}

int zv_check_program(const char *path)
{
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path, &info)) return ZV_PROGRAM_MISSING;
    if (info.type != SDL_PATHTYPE_FILE) return ZV_PROGRAM_NOT_FILE;
#ifndef _WIN32 // Windows runs a file by its name, not by a permission
    if (faccessat(AT_FDCWD, path, X_OK, AT_EACCESS) != 0) return ZV_PROGRAM_NOT_EXECUTABLE;
#endif
    // The first bytes tell a program the system would refuse with an
    // unhelpful error (a Windows program on Linux, another processor's, an
    // empty or a text file).
    unsigned char head[ZV_PROGRAM_HEAD], pe[ZV_PROGRAM_PE_HEAD];
    size_t n = 0, peN = 0;
    uint64_t size = 0;
    FILE *f = zv_open_regular(path, &size);
    if (!f) return ZV_PROGRAM_OK; // unreadable here: the system may still run it
    n = fread(head, 1, sizeof head, f);
    int64_t at = zv_pe_header_offset(head, n);
    if (at >= 0 && (uint64_t)at + sizeof pe <= size && zv_seek(f, at, SEEK_SET) == at)
        peN = fread(pe, 1, sizeof pe, f);
    fclose(f);
    int kind = zv_program_kind(head, n, pe, peN);
#ifdef _WIN32
    // Headers that look right may still hide a file Windows will not load
    // (cut short, damaged): its own loader has the last word.
    wchar_t *wpath = kind == ZV_PROGRAM_OK ? zv_widen(path) : NULL;
    DWORD type = 0;
    if (wpath && !GetBinaryTypeW(wpath, &type)) kind = ZV_PROGRAM_NOT_PROGRAM;
    else if (wpath && type != SCS_32BIT_BINARY && type != SCS_64BIT_BINARY) kind = ZV_PROGRAM_FOREIGN;
    free(wpath);
#endif
    return kind;
}

SDL_Process *zv_create_process_in(SDL_PropertiesID props, const char *folder)
{
    if (!folder || !*folder) return SDL_CreateProcessWithProperties(props);
#ifdef _WIN32
    wchar_t saved[TEMP_PATH_CAP];
    DWORD n = GetCurrentDirectoryW(TEMP_PATH_CAP, saved);
    wchar_t *wfolder = zv_widen(folder);
    bool moved = wfolder && SetCurrentDirectoryW(wfolder);
    free(wfolder);
    SDL_Process *process = SDL_CreateProcessWithProperties(props);
    if (moved && n > 0 && n < TEMP_PATH_CAP) SetCurrentDirectoryW(saved);
    return process;
#else
    // The folder is held open, so that even a working folder whose path has
    // since changed can be returned to.
    int saved = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool moved = chdir(folder) == 0;
    SDL_Process *process = SDL_CreateProcessWithProperties(props);
    if (moved && saved >= 0) (void)!fchdir(saved);
    if (saved >= 0) close(saved);
    return process;
#endif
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

#ifdef _WIN32
static HANDLE consoleOf(FILE *stream)
{
    DWORD mode;
    int fd = stream ? _fileno(stream) : -1;
    HANDLE h = fd >= 0 ? (HANDLE)_get_osfhandle(fd) : INVALID_HANDLE_VALUE;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) ? h : INVALID_HANDLE_VALUE;
}
#endif

bool zv_is_console(FILE *stream)
{
#ifdef _WIN32
    return consoleOf(stream) != INVALID_HANDLE_VALUE;
#else
    (void)stream;
    return false;
#endif
}

bool zv_write_text(FILE *stream, const char *text, size_t n)
{
#ifdef _WIN32
    // A console shows bytes in its own code page (CP850 in Brazil), which
    // garbles UTF-8: it gets the characters themselves instead.
    HANDLE console = consoleOf(stream);
    if (console != INVALID_HANDLE_VALUE) {
        enum { CHUNK = 512 }; // UTF-8 bytes, never fewer than their UTF-16 units
        wchar_t wide[CHUNK];
        if (fflush(stream) != 0) return false; // what the stream holds comes first
        while (n > 0) {
            size_t take = n < (size_t)CHUNK ? n : (size_t)CHUNK;
            size_t whole = take;
            while (whole < n && whole > 0 && ((unsigned char)text[whole] & 0xC0) == 0x80) whole--;
            if (whole > 0) take = whole; // a character is never split between two chunks
            int units = MultiByteToWideChar(CP_UTF8, 0, text, (int)take, wide, CHUNK);
            DWORD written = 0;
            if (units <= 0 || !WriteConsoleW(console, wide, (DWORD)units, &written, NULL) || written != (DWORD)units)
                return false;
            text += take;
            n -= take;
        }
        return true;
    }
#endif
    return fwrite(text, 1, n, stream) == n;
}

// [SECTION] DESKTOP

#ifdef _WIN32
const bool kZvDesktopEntries = false;

bool zv_program_file(char *out, size_t cap)
{
    if (cap) out[0] = 0;
    return false; // only the freedesktop menu entry asks, and Windows has none
}

bool zv_create_folders(const char *path) { return SDL_CreateDirectory(path); }
#else
const bool kZvDesktopEntries = true;

bool zv_program_file(char *out, size_t cap)
{
    if (cap == 0) return false;
    ssize_t n = readlink("/proc/self/exe", out, cap);
    if (n <= 0 || (size_t)n >= cap) {
        out[0] = 0;
        return false;
    }
    out[n] = 0;
    return out[0] == '/';
}

// mkdir -p with the mode the XDG base directory rules ask for the
// folders a program creates (0700); folders that exist are left as they are.
bool zv_create_folders(const char *path)
{
    char partial[TEMP_PATH_CAP];
    size_t length = SDL_strlcpy(partial, path, sizeof partial);
    if (length == 0 || length >= sizeof partial) return false;
    for (size_t i = 1; i <= length; i++) {
        if (partial[i] != '/' && partial[i] != 0) continue;
        char kept = partial[i];
        partial[i] = 0;
        struct stat info;
        if (mkdir(partial, 0700) != 0 && !(errno == EEXIST && stat(partial, &info) == 0 && S_ISDIR(info.st_mode)))
            return false;
        partial[i] = kept;
    }
    return true;
}
#endif

// [SECTION] ARCHIVE NAMES
// [SECTION] REMOVABLE MEDIA AND DRIVES

#ifndef _WIN32
#include <locale.h>
static locale_t namesLocale;
static locale_t namesBefore;
#endif

// libarchive converts entry names through the C library's character set:
// on Linux that is the locale's, "C" (plain ASCII) in a program that never
// sets one, so a UTF-8 locale is put in place for this thread alone while
// an archive is read. Windows converts through its own wide-character API.
void zv_names_utf8_begin()
{
#ifndef _WIN32
    if (!namesLocale) namesLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
    if (!namesLocale) namesLocale = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", (locale_t)0);
    namesBefore = namesLocale ? uselocale(namesLocale) : (locale_t)0;
#endif
}

void zv_names_utf8_end()
{
#ifndef _WIN32
    if (namesBefore) uselocale(namesBefore);
    namesBefore = (locale_t)0;
#endif
}

unsigned zv_zip_code_page()
{
#ifdef _WIN32
    // The system locale's OEM code page, which the system's own zip tool
    // writes names in. Not GetOEMCP: the launcher's manifest makes UTF-8 its
    // process code page, and with it GetOEMCP answers 65001 whatever the
    // system's is, which would leave every unflagged name unreadable.
    wchar_t text[8];
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTCODEPAGE, text, 8) > 0) {
        unsigned codePage = (unsigned)wcstoul(text, NULL, 10);
        if (codePage != 0 && codePage != CP_UTF8 && IsValidCodePage(codePage)) return codePage;
    }
    unsigned oem = GetOEMCP();
    return oem != CP_UTF8 ? oem : 437;
#else
    return 437;
#endif
}

bool zv_code_page_bytes(unsigned codePage, const char *name, char *out, size_t cap)
{
    if (cap == 0) return false;
    out[0] = 0;
#ifdef _WIN32
    wchar_t *wide = zv_widen(name);
    if (!wide) return false;
    BOOL lossy = FALSE;
    // No best fit: a character without a byte of its own is no match.
    int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, -1, out, (int)cap, NULL, &lossy);
    free(wide);
    if (n <= 0 || lossy) {
        out[0] = 0;
        return false;
    }
    return true;
#else
    (void)codePage;
    (void)name;
    return false;
#endif
}

// [SECTION] REMOVABLE MEDIA AND DRIVES

#ifdef _WIN32
const bool kZvDriveLetters = true;

int zv_media_roots(char (*roots)[ZV_MEDIA_PATH_CAP], int cap)
{
    (void)roots;
    (void)cap;
    return 0;
}

int zv_drive_roots(char (*roots)[4], int cap)
{
    // A drive without a medium must not bring up "There is no disk in the
    // drive": failures are reported to us instead, on this thread only.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode);
    DWORD mask = GetLogicalDrives();
    int n = 0;
    for (int d = 0; d < 26 && n < cap; d++) {
        if (!(mask & (1u << d))) continue;
        wchar_t root[4] = {(wchar_t)(L'A' + d), L':', L'\\', 0};
        UINT type = GetDriveTypeW(root);
        if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR) continue;
        if ((type == DRIVE_REMOVABLE || type == DRIVE_CDROM) &&
            !GetVolumeInformationW(root, NULL, 0, NULL, NULL, NULL, NULL, 0))
            continue; // no medium in it
        roots[n][0] = (char)('A' + d);
        roots[n][1] = ':';
        roots[n][2] = '\\';
        roots[n][3] = '\0';
        n++;
    }
    SetThreadErrorMode(oldMode, NULL);
    return n;
}
#else
#include <pwd.h>

const bool kZvDriveLetters = false;

int zv_media_roots(char (*roots)[ZV_MEDIA_PATH_CAP], int cap)
{
    // The account's name, as the mount helpers name their folders after it.
    const struct passwd *pw = getpwuid(getuid());
    const char *user = pw && pw->pw_name && pw->pw_name[0] ? pw->pw_name : SDL_getenv("USER");
    int n = 0;
    if (user && user[0] && SDL_strchr(user, '/') == NULL) {
        if (n < cap) SDL_snprintf(roots[n++], ZV_MEDIA_PATH_CAP, "/run/media/%s/", user);
        if (n < cap) SDL_snprintf(roots[n++], ZV_MEDIA_PATH_CAP, "/media/%s/", user);
    }
    if (n < cap) SDL_snprintf(roots[n++], ZV_MEDIA_PATH_CAP, "/media/");
    return n;
}

int zv_drive_roots(char (*roots)[4], int cap)
{
    (void)roots;
    (void)cap;
    return 0;
}
#endif

// [SECTION] FOLDER LISTING

#ifdef _WIN32
// The listing's own data gives each entry's attributes and size, so nothing
// but a link is looked at again; a link (a reparse point) is opened for
// what it leads to, as stat follows one.
static int linkTarget(const wchar_t *path, Uint64 *size)
{
    HANDLE h = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (h == INVALID_HANDLE_VALUE) return ZV_ENTRY_UNKNOWN;
    BY_HANDLE_FILE_INFORMATION info;
    int type = ZV_ENTRY_UNKNOWN;
    if (GetFileInformationByHandle(h, &info)) {
        type = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? ZV_ENTRY_FOLDER
             : GetFileType(h) == FILE_TYPE_DISK ? ZV_ENTRY_FILE : ZV_ENTRY_OTHER;
        *size = type == ZV_ENTRY_FILE ? ((Uint64)info.nFileSizeHigh << 32) | info.nFileSizeLow : 0;
    }
    CloseHandle(h);
    return type;
}

bool zv_list_folder(const char *folder, ZvEntryVisitor visit, void *user)
{
    if (!folder || !folder[0]) return false;
    size_t n = SDL_strlen(folder);
    bool separated = folder[n - 1] == '\\' || folder[n - 1] == '/';
    char pattern[TEMP_PATH_CAP];
    int w = SDL_snprintf(pattern, sizeof pattern, "%s%s*", folder, separated ? "" : "\\");
    if (w <= 0 || w >= (int)sizeof pattern) return false;
    wchar_t *wpattern = zv_widen(pattern);
    if (!wpattern) return false;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(wpattern, FindExInfoBasic, &data, FindExSearchNameMatch, NULL,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
        // An empty folder still has "." and ".."; only a drive's root may
        // have neither, and it lists as empty.
        bool empty = false;
        if (GetLastError() == ERROR_FILE_NOT_FOUND) {
            wpattern[wcslen(wpattern) - 1] = 0;
            DWORD attributes = GetFileAttributesW(wpattern);
            empty = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        }
        free(wpattern);
        return empty;
    }
    size_t folderChars = wcslen(wpattern) - 1; // the pattern without its "*"
    do {
        const wchar_t *wname = data.cFileName;
        if (wname[0] == L'.' && (wname[1] == 0 || (wname[1] == L'.' && wname[2] == 0))) continue;
        char name[1024];
        if (WideCharToMultiByte(CP_UTF8, 0, wname, -1, name, (int)sizeof name, NULL, NULL) <= 0) continue;
        int type;
        Uint64 size = 0;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            wchar_t path[TEMP_PATH_CAP];
            size_t nameChars = wcslen(wname);
            if (folderChars + nameChars + 1 > TEMP_PATH_CAP) continue;
            SDL_memcpy(path, wpattern, folderChars * sizeof(wchar_t));
            SDL_memcpy(path + folderChars, wname, (nameChars + 1) * sizeof(wchar_t));
            type = linkTarget(path, &size);
        } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            type = ZV_ENTRY_FOLDER;
        } else {
            type = ZV_ENTRY_FILE;
            size = ((Uint64)data.nFileSizeHigh << 32) | data.nFileSizeLow;
        }
        if (!visit(name, type, size, user)) break;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    free(wpattern);
    return true;
}
#else
bool zv_list_folder(const char *folder, ZvEntryVisitor visit, void *user)
{
    if (!folder || !folder[0]) return false;
    // O_DIRECTORY refuses anything else before it is opened: a FIFO never
    // makes this wait.
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    DIR *dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return false;
    }
    for (struct dirent *e; (e = readdir(dir)) != NULL;) {
        const char *name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        int type = ZV_ENTRY_UNKNOWN;
        Uint64 size = 0;
        // What the listing itself says spares a look at folders and at
        // FIFOs, devices and sockets; a file's size, and what a link leads
        // to, take one.
        switch (e->d_type) {
        case DT_DIR: type = ZV_ENTRY_FOLDER; break;
        case DT_FIFO:
        case DT_CHR:
        case DT_BLK:
        case DT_SOCK: type = ZV_ENTRY_OTHER; break;
        default: {
            struct stat st;
            if (fstatat(fd, name, &st, 0) == 0) {
                type = S_ISREG(st.st_mode) ? ZV_ENTRY_FILE : S_ISDIR(st.st_mode) ? ZV_ENTRY_FOLDER : ZV_ENTRY_OTHER;
                size = S_ISREG(st.st_mode) ? (Uint64)st.st_size : 0;
            }
        }
        }
        if (!visit(name, type, size, user)) break;
    }
    closedir(dir); // closes fd too
    return true;
}
#endif
