// Everything that differs between Windows and the other platforms: the
// separator of the old per-user folder, opening files by UTF-8 path, and the
// one way the launcher replaces a file on disk (write a temporary file, then
// rename it over the old one).
#pragma once
#include <stddef.h>
#include <stdio.h>

// Path separator used when composing the old per-user folder from APPDATA:
// a backslash on Windows, '/' elsewhere.
extern const char kZvOldFolderSeparator;

// fopen for a UTF-8 path (on Windows through the wide-character API, so that
// folders with non-ASCII names work).
FILE *zv_fopen(const char *path, const char *mode);

// Replaces `to` with `from` in one step (rename over an existing file).
// True on success.
bool zv_replace_file(const char *from, const char *to);

// Writes `text` to `path` through a text-mode stream without ever leaving a
// truncated file: a temporary file in the same folder is written, flushed and
// renamed over `path`. On failure the old file stays byte-identical and the
// temporary file is removed. True on success.
bool zv_save_text_atomic(const char *path, const char *text, size_t length);

// The same for bytes written as they are (binary mode), such as a game file
// taken out of an archive. True on success.
bool zv_save_bytes_atomic(const char *path, const void *data, size_t length);

// The temporary file's name used by zv_save_text_atomic for `path`: `path`
// followed by ".zv-tmp". Empty when `path` is empty or the name does not fit
// in `cap` bytes (a cut name could be `path` itself).
void zv_atomic_temp_path(char *out, size_t cap, const char *path);

// Removes a temporary file that a crash may have left behind for `path`.
void zv_remove_stale_temp(const char *path);

// The launcher is a window program on Windows, so a console it was typed in
// does not get its output by itself: this attaches to that console and points
// standard output and error at it, leaving alone a stream that is already
// redirected (to a pipe or a file). Elsewhere the streams need nothing.
void zv_attach_console();
