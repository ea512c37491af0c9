// Saving a game file found in an archive into the data folder's "roms"
// folder, under a name that is safe on every system.
#pragma once
#include <stddef.h>

#include "gamefiles/gamearchive.h"

// Saves a game file entry into the "roms" folder of the data folder, under
// its own name when that is a safe file name, else the game's; a file of
// that name with other bytes is kept, and the entry gets the first free
// "name (n)". `folder` (COMPOSED_PATH_CAP bytes) is found at the first call
// when it is empty, and reused after. On success `path` (COMPOSED_PATH_CAP)
// is where it is; `name` (ARCHIVE_SAVED_NAME_CAP) gets the name it was to
// have either way.
enum { ARCHIVE_SAVED_NAME_CAP = 256 };
bool saveEntryInRoms(const ArchiveEntry *entry, char *folder, char *path, char *name);

// The name an extracted entry gets: the entry's final name component when it
// is a safe file name on every platform, else `fallback`. `out` holds `cap`.
void extractedName(char *out, size_t cap, const char *entryName, const char *fallback);
