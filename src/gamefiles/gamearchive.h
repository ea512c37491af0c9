// Game files inside archives (zip, 7z, RAR, tar and single files compressed
// with gzip, bzip2 or xz): telling an archive by its first bytes, walking its
// entries within fixed bounds, and saving a game file found in it into the
// data folder's "roms" folder.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "gamefiles/gamefiles.h"

// One entry of an archive as the walk hands it to its visitor.
struct ArchiveEntry {
    const char *name;    // path inside the archive, '/'-separated, UTF-8
    uint64_t size;       // uncompressed size the archive declares (or, for a single compressed file, holds)
    bool sized;          // false when the size is not known (a compressed file larger than any game file)
    int result;          // IDENT_* (IDENT_UNRECOGNISED for a size no game file has)
    int game;            // the game id when result is IDENT_ROM
    bool nested;         // the entry is itself an archive (by its name or its first bytes)
    bool read;           // its bytes were read and examined
    const uint8_t *data; // the bytes read (size bytes), null when not read; through a reader
                         // process only a game file's, and only when asked for
    const char *digest;  // digest text of the image without copier header, "" when not read
    const Verdict *verdict; // what the entry is, and why it is not a game file
};

// Return false to stop the walk.
typedef bool (*ArchiveVisitor)(const ArchiveEntry *entry, void *user);

// What a walk found. Every status but ARCHIVE_READ visits nothing.
enum {
    ARCHIVE_READ = 0,      // every entry was visited
    ARCHIVE_DAMAGED = 1,   // not a readable archive (missing, not a file, truncated, corrupt)
    ARCHIVE_REFUSED = 2,   // too much work: too many entries, too much data, memory or time
    ARCHIVE_ENCRYPTED = 3, // protected by a password
    ARCHIVE_SPLIT = 4,     // one part of a split or multi-volume archive
    ARCHIVE_METHOD = 5,    // a compression method that cannot be read (named in the detail)
    ARCHIVE_KIND = 6,      // a kind of archive that is not read (named in the detail)
    ARCHIVE_STATUS_COUNT = 7
};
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

// Visits the regular-file entries of the archive at `path` in the order the
// archive lists them. Only an entry whose declared size a game file can have
// is read, and never beyond that size: one that holds more refuses the
// archive. Entries are visited only once the whole archive has been checked
// against the bounds above and read, so an archive that fails visits nothing.
// For ARCHIVE_METHOD and ARCHIVE_KIND, `detail` (ARCHIVE_DETAIL_CAP bytes,
// may be null) names the method or the kind.
//
// The archive is read by a reader process (archivereader.h), bounded in
// memory and time, so that no archive can end, freeze or fill the
// launcher; `withBytes` asks for the bytes of the game files found (an
// import's), which the launcher checks again itself.
int walkArchive(const char *path, ArchiveVisitor visit, void *user, char *detail = nullptr, bool withBytes = false);

// The same walk in this process: the reader process's own work (and the
// fuzz target's). Every entry read comes with its bytes. Without
// `identify`, the entries read are not examined (their digest is "" and
// their verdict the one their size gives): whoever takes the bytes
// examines them itself, and they are hashed once.
int readArchiveHere(const char *path, ArchiveVisitor visit, void *user, char *detail = nullptr, bool identify = true);

// The sentence for a walk's failure (any status but ARCHIVE_READ), in
// English, or in the interface language when `translated`.
void archiveFailureText(char *out, size_t cap, int status, const char *detail, bool translated);

// The sentence for an entry that is itself an archive.
extern const char kNestedArchive[];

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
