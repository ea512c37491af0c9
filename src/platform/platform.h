// Everything that differs between Windows and the other platforms: path
// separators, creating files, the one way the launcher replaces a file on
// disk (write a temporary file, then rename it over the old one), and
// starting the game executable. Opening files for reading lives in
// platform/files.h, which the ROM unit shares.
#pragma once
#include <SDL3/SDL.h>
#include <stddef.h>
#include <stdio.h>

#include "platform/files.h"

// Path separator used when composing the old per-user folder from APPDATA:
// a backslash on Windows, '/' elsewhere.
extern const char kZvOldFolderSeparator;
// The separator the platform's own paths use: a backslash on Windows.
extern const char kZvPathSeparator;
// Whether the system's file dialogs show a filter's patterns only when its
// name carries them ("SNES ROM (*.sfc;*.smc)"), as Windows dialogs do.
extern const bool kZvDialogNamesShowPatterns;

// Reads the text file `path` (a regular file only) whole, or, when it is
// longer than `cap` bytes, up to the last line end within the first `cap`
// bytes, so that no line is read cut. A malloc'd buffer with a NUL after its
// *length bytes (free() it), or null when the file cannot be read.
char *zv_load_lines(const char *path, size_t cap, size_t *length);

// Creates `path` and opens it for writing (a text-mode stream when `text`),
// but only when nothing of that name exists yet, not even a link or a FIFO.
// Null otherwise.
FILE *zv_create_new(const char *path, bool text);

// Replaces `to` with `from` in one step (rename over an existing file). On
// Windows a replace refused because another program briefly holds `to` (a
// virus scanner, the game) is tried again for a short moment. True on success.
bool zv_replace_file(const char *from, const char *to);

// Writes `text` to `path` through a text-mode stream without ever leaving a
// truncated file: a temporary file beside the target is created exclusively,
// written, flushed and renamed over it. When `path` is a link, the file it
// points to is replaced and the link stays. A target that exists but is not a
// regular file, or that this user may not read and write (a read-only file
// on Windows), is left as it is. On failure the old file stays byte-identical
// and the temporary file is removed. True on success.
bool zv_save_text_atomic(const char *path, const char *text, size_t length);

// The same for bytes written as they are (a binary stream, no line-end
// translation), with the same guarantees.
bool zv_save_bytes_atomic(const char *path, const void *data, size_t length);

// The name of the `attempt`th temporary file for saving `target`: `target`
// followed by ".zv-tmp-", this process's id, '-' and the attempt number, so
// that two launchers saving in one folder never share one. Empty when
// `target` is empty or the name does not fit in `cap` bytes (a cut name
// could be `target` itself).
void zv_atomic_temp_path(char *out, size_t cap, const char *target, unsigned attempt);

// Removes the temporary files that a save of `path` left behind when its
// process ended in the middle of it. Files of a process that still runs
// (another launcher saving right now) and anything that is not a plain file
// are left alone.
void zv_remove_stale_temp(const char *path);

// What a check of the game executable at `path` found before starting it.
enum {
    ZV_PROGRAM_OK = 0,         // a file this user may run (or nothing found wrong)
    ZV_PROGRAM_MISSING = 1,    // nothing of that name
    ZV_PROGRAM_NOT_FILE = 2,   // a folder, a FIFO, a device
    ZV_PROGRAM_NOT_EXECUTABLE = 3,
    ZV_PROGRAM_FOREIGN = 4,    // a program for another system or processor
    ZV_PROGRAM_NOT_PROGRAM = 5 // no program at all: empty, text, cut short
};
// On Windows, a file whose headers pass zv_program_kind is then asked of the
// system's own loader (GetBinaryTypeW), which also knows one cut short.
int zv_check_program(const char *path);
// The bytes zv_program_kind looks at: the file's first ZV_PROGRAM_HEAD, and
// for a Windows program the ZV_PROGRAM_PE_HEAD at the offset its first bytes
// name (zv_pe_header_offset).
enum { ZV_PROGRAM_HEAD = 64, ZV_PROGRAM_PE_HEAD = 24 };
// Where a Windows program's own header lies, as its first `n` bytes say; -1
// when they are no Windows program's, or too few to tell.
int64_t zv_pe_header_offset(const unsigned char *head, size_t n);
// What a program file's first `n` bytes (`head`) and the `peN` bytes of its
// Windows header (`pe`; none for other files) say:
//   - ZV_PROGRAM_FOREIGN for a program this system cannot run: a Windows
//     program on Linux; on Windows a Linux (ELF) program, a DOS or 16-bit
//     one, or one for another processor; elsewhere an ELF program of another
//     class or processor than the launcher's own;
//   - ZV_PROGRAM_NOT_PROGRAM for a file that is no program at all: empty, a
//     text file, a header cut short (on Linux anything that is neither an
//     ELF program nor a script starting "#!"; on Windows anything without
//     the "MZ" and "PE" signatures of a Windows program, or a DLL);
//   - ZV_PROGRAM_OK otherwise (the system decides).
int zv_program_kind(const unsigned char *head, size_t n, const unsigned char *pe, size_t peN);


// SDL_CreateProcessWithProperties with the new process's working folder set
// to `folder` (null or "": the launcher's own). SDL 3.2 has no property for
// it, so the launcher's working folder is changed around the call and put
// back afterwards.
SDL_Process *zv_create_process_in(SDL_PropertiesID props, const char *folder);

// The launcher is a window program on Windows, so a console it was typed in
// does not get its output by itself: this attaches to that console and points
// standard output and error at it, leaving alone a stream that is already
// redirected (to a pipe or a file). Elsewhere the streams need nothing.
void zv_attach_console();

// Writes the `n` bytes of UTF-8 `text` to `stream`. A Windows console gets
// them as UTF-16 (WriteConsoleW), so that it shows every character whatever
// its code page; a file, a pipe, and every stream elsewhere get the bytes as
// they are. False when not all of it was written.
bool zv_write_text(FILE *stream, const char *text, size_t n);
// Whether `stream` is a Windows console (false elsewhere).
bool zv_is_console(FILE *stream);

// Whether this platform has freedesktop menu entries (the XDG data home's
// applications and icons folders): true on Linux, false on Windows.
extern const bool kZvDesktopEntries;

// The launcher's own executable as an absolute path (on Linux, where
// /proc/self/exe points). False, with `out` empty, when it cannot be told or
// does not fit in `cap` bytes; always false where kZvDesktopEntries is.
bool zv_program_file(char *out, size_t cap);

// Creates the folder `path` and the folders above it that are missing (on
// Linux with mode 0700, as the XDG base directory rules ask).
// True when `path` is a folder afterwards.
bool zv_create_folders(const char *path);

// Entry names of the archive read between these two calls come out of
// libarchive as UTF-8, whatever the system's locale (on this thread only).
void zv_names_utf8_begin();
void zv_names_utf8_end();

// The code page of zip entry names stored without the zip's UTF-8 flag: on
// Windows the system's OEM code page (GetOEMCP: 850 on a Brazilian system),
// the one its own zip tool writes them in; elsewhere 437, the zip format's.
unsigned zv_zip_code_page();
// The characters of the UTF-8 `name` as the bytes of code page `codePage`,
// NUL-terminated, into `out`: on Windows for any code page the system knows.
// False when a character has no byte of its own there, when they do not fit
// in `cap`, and elsewhere (where names of code page 437 alone are read, by
// the archive reader's own table).
bool zv_code_page_bytes(unsigned codePage, const char *name, char *out, size_t cap);

// Whether the system names its drives with letters (Windows): the file
// browser's places then list every drive, not the folders media appear in.
extern const bool kZvDriveLetters;

// Where removable media appear. On Linux the folders whose subfolders are
// mounted media: /run/media/<user>/ (udisks), /media/<user>/ and /media/;
// none on Windows, where media have drive letters. At most `cap`; the count.
enum { ZV_MEDIA_ROOT_CAP = 4, ZV_MEDIA_PATH_CAP = 320, ZV_DRIVE_CAP = 26 };
int zv_media_roots(char (*roots)[ZV_MEDIA_PATH_CAP], int cap);

// The roots of the drives with a letter ("C:\"), skipping removable drives
// without a medium in them (asking about those would wait or show a system
// message); none elsewhere. At most `cap`; the count.
int zv_drive_roots(char (*roots)[4], int cap);

// [SECTION] CONFINED HELPER

// A helper process of the launcher (the archive reader), bounded before it
// is handed any work: its address space or process memory, its CPU time,
// and, on Windows, its life (it ends when the launcher does). Its standard
// input and output are pipes that never make the launcher wait; its errors
// go nowhere.
struct ZvConfinement {
    Uint64 memoryBytes; // address space (Linux), process memory (Windows)
    int cpuSeconds;     // CPU time for its whole life (Linux)
};
// Starts `args` (args[0] the program) so bounded; null when it cannot be
// started or bounded (a helper that could not be bounded is ended at once).
SDL_Process *zv_start_confined(const char *const *args, const ZvConfinement *limits);
// Up to `cap` bytes the helper wrote: the count, 0 when none has come yet,
// -1 once its output has ended (it closed it, or ended).
long zv_helper_read(SDL_Process *process, void *buffer, size_t cap);
// Waits up to `ms` for output from the helper (or its end).
void zv_helper_wait(SDL_Process *process, int ms);
// Writes all `length` bytes to the helper's input within `ms`; false when
// it does not take them (it ended, or stopped reading).
bool zv_helper_write(SDL_Process *process, const void *data, size_t length, int ms);
// Ends the helper: killed when `kill`, else its input is closed so that it
// ends by itself (killed after `ms` all the same); waited for, and freed.
// Its exit code, or ZV_HELPER_SIGNAL - n when signal n ended it.
enum { ZV_HELPER_SIGNAL = -1000, ZV_HELPER_UNKNOWN = -2000 };
int zv_end_helper(SDL_Process *process, bool kill, int ms);
// The CPU time the helper has used so far, in milliseconds; -1 when it
// cannot be told.
long long zv_helper_cpu_ms(SDL_Process *process);
// Whether an exit code from zv_end_helper says that a bound ended the
// helper: its CPU time (Linux: SIGXCPU, or SIGKILL at the hard limit).
bool zv_helper_hit_bound(int exitCode);
// The launcher's own executable as an absolute path; false (and "") when it
// cannot be told or does not fit.
bool zv_own_executable(char *out, size_t cap);

// The helper's side. Its standard input and output as raw bytes (no text
// translation): up to `cap` bytes read, waiting for them (0 at the end, -1
// on an error); and all `length` bytes written (false on an error).
long zv_stdin_read(void *buffer, size_t cap);
bool zv_stdout_write(const void *data, size_t length);
// Bounds this process's CPU time to `seconds` more from now (Linux; the
// wall-time bound the launcher keeps covers Windows).
void zv_bound_cpu_from_now(int seconds);
// For a process that allocates and frees the same large buffers again and
// again (the archive reader: a decoder's window, an entry's bytes): freed
// memory is kept for the next allocation instead of being handed back to
// the system and faulted in anew, page by page. What the process may hold
// stays bounded by its confinement.
void zv_keep_freed_memory();

// [SECTION] FOLDER LISTING

// What an entry of a folder is, as stat sees it (a link followed).
enum {
    ZV_ENTRY_UNKNOWN = 0, // a broken link, a link that loops, or gone
    ZV_ENTRY_FILE = 1,    // a regular file
    ZV_ENTRY_FOLDER = 2,
    ZV_ENTRY_OTHER = 3    // a FIFO, a device, a socket
};
// Return false to stop the listing.
typedef bool (*ZvEntryVisitor)(const char *name, int type, Uint64 size, void *user);
// Lists the folder `folder` (with or without a separator at its end) in the
// system's order, "." and ".." left out, with each entry's type and a regular
// file's size; nothing is opened but the folder. On Linux each entry is
// looked at relative to the open folder, which costs far less than a full
// path's lookup. False when the folder cannot be read.
bool zv_list_folder(const char *folder, ZvEntryVisitor visit, void *user);
