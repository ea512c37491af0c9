// Opening files by UTF-8 path, shared by the launcher and the ROM unit. Every
// file either of them reads is opened here, and only when it is a regular
// file: a FIFO, a device or a folder behaves like a file that cannot be read,
// so nothing ever blocks on one.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef _WIN32
#include <wchar.h>
// UTF-8 to UTF-16 for the wide Windows API; null on failure. free() it.
wchar_t *zv_widen(const char *utf8);
#endif

// Opens `path` for reading bytes when it is a regular file, and puts its size
// into *size. Null for anything else (missing, unreadable, a FIFO, a device,
// a folder); opening never waits for another program.
FILE *zv_open_regular(const char *path, uint64_t *size);

// Moves to `offset` bytes from `whence` (SEEK_SET, SEEK_CUR, SEEK_END) in a
// file of any size, and says where it then is; -1 when it cannot.
int64_t zv_seek(FILE *file, int64_t offset, int whence);

// Reads the regular file `path` whole, or its first `cap` bytes when it is
// longer (then *cut is set). Returns a malloc'd buffer holding *length bytes
// and a NUL after them, to be released with free(); null when the file is not
// a regular file or cannot be read.
char *zv_load_regular(const char *path, size_t cap, size_t *length, bool *cut);
