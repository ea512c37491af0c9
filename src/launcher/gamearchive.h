// Game files inside zip and 7z archives: telling an archive by its first
// bytes, walking its entries within fixed bounds, and importing the game
// files found in it by extracting them into the data folder's "roms" folder.
#pragma once
#include <stddef.h>
#include <stdint.h>

// One entry of an archive as the walk hands it to its visitor.
struct ArchiveEntry {
    const char *name;    // path inside the archive, '/'-separated
    uint64_t size;       // uncompressed size the archive declares
    int result;          // IDENT_* (IDENT_UNRECOGNISED for a size no game file has)
    int game;            // the game id when result is IDENT_ROM
    const uint8_t *data; // the bytes read (size bytes), null when not read
    const char *digest;  // digest text of the image without copier header, "" when not read
};

// Return false to stop the walk.
typedef bool (*ArchiveVisitor)(const ArchiveEntry *entry, void *user);

enum {
    ARCHIVE_READ = 0,    // every entry was visited
    ARCHIVE_DAMAGED = 1, // not a readable archive (missing, not a file, truncated, corrupt)
    ARCHIVE_REFUSED = 2  // too much work: too many entries, too much data, too much memory
};

// Limits of the work one archive may ask for. The largest game file is
// 1 MiB and change: an archive may hold all four and much besides.
enum {
    ARCHIVE_FILE_LIMIT = 64 * 1024 * 1024,  // bytes of the archive file itself
    ARCHIVE_ENTRY_LIMIT = 1000,             // entries and folders together
    ARCHIVE_DEPTH_LIMIT = 8,                // folder levels
    ARCHIVE_READ_LIMIT = 64 * 1024 * 1024,  // bytes of entries of a game file's size, read in all
    ARCHIVE_DATA_LIMIT = 256 * 1024 * 1024  // bytes all entries declare together
};

// Whether the file at `path` begins like a zip or a 7z archive. Only a
// regular file is opened.
bool isArchive(const char *path);

// Visits the regular-file entries of the archive at `path` in the order the
// archive lists them. Only an entry whose declared size a game file can have
// is read, and never beyond that size: one that holds more refuses the
// archive. Entries are visited only once the whole archive has been checked
// against the bounds above and read, so a refused or damaged archive visits
// nothing.
int walkArchive(const char *path, ArchiveVisitor visit, void *user);

// The import of an archive (importFile hands it over): every entry that is a
// game file is extracted into the "roms" folder of the data folder and
// imported from there, in entry order; the last one's message stays.
void importArchive(const char *path);

// The name an extracted entry gets: the entry's final name component when it
// is a safe file name on every platform, else `fallback`. `out` holds `cap`.
void extractedName(char *out, size_t cap, const char *entryName, const char *fallback);
