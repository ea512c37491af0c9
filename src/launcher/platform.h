// Everything that differs between Windows and the other platforms.
#pragma once
#include <stddef.h>

// Path separator used when composing the old per-user folder from APPDATA.
extern const char kZvOldFolderSeparator;

// Replaces `to` with `from` in one step (rename over an existing file).
// True on success.
bool zv_replace_file(const char *from, const char *to);

// Writes `text` to `path` through a text-mode stream without ever leaving a
// truncated file: a temporary file in the same folder is written, flushed and
// renamed over `path`. On failure the old file stays byte-identical and the
// temporary file is removed. True on success.
bool zv_save_text_atomic(const char *path, const char *text, size_t length);

// The temporary file's name used by zv_save_text_atomic for `path`.
void zv_atomic_temp_path(char *out, size_t cap, const char *path);

// Removes a temporary file that a crash may have left behind for `path`.
void zv_remove_stale_temp(const char *path);
