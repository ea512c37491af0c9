// What a file's first bytes and name make of it as an archive, the bounds of
// the work one archive may ask for, and what a walk's failures mean for the
// player; free of the library that walks it (gamearchive.cpp).
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "gamefiles/words.h"

// What a walk found: an ARCHIVE_* code (gamefiles/words.h).
enum { ARCHIVE_DETAIL_CAP = 32 };

// Limits of the work one archive may ask for. The largest game file is
// 1 MiB and change: an archive may hold all four and much besides.
enum {
    ARCHIVE_FILE_LIMIT = 64 * 1024 * 1024,  // bytes of the archive file itself
    ARCHIVE_ENTRY_LIMIT = 1000,             // entries and folders together
    ARCHIVE_DEPTH_LIMIT = 8,                // folder levels
    ARCHIVE_READ_LIMIT = 64 * 1024 * 1024,  // bytes of entries of a game file's size, read in all
    ARCHIVE_DATA_LIMIT = 256 * 1024 * 1024  // bytes all entries declare together, whatever their type
};

// The file name extensions of the kinds of archive the launcher reads, for
// the open-file dialogs' filters ("zip;7z;..."), and the same list as a table.
extern const char kArchiveExtensionList[];
enum { ARCHIVE_EXTENSION_COUNT = 11 };
extern const char *const kArchiveExtensions[ARCHIVE_EXTENSION_COUNT];

// Whether `name` ends with ".ext" for one of kArchiveExtensions (any letter
// case).
bool namedLikeArchive(const char *name);

// Whether the file at `path` is to be opened as an archive: it begins like
// one of the kinds the launcher has a word for (read or not), or is named
// like a part of a split archive, and is not itself a game file. Only a
// regular file is opened.
bool isArchive(const char *path);

// The sentences for a walk's failures are in gamefiles/words.h.
