// Programs: the game executable and how it is started, the console of a
// program built for the window, and the desktop's program file and folders.
#include "platform/platform.h"

#include <SDL3/SDL.h>

#include <errno.h>
#include <stdlib.h>

#include "platform/system.h"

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
