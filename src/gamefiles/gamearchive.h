// Game files inside archives (zip, 7z, RAR, tar and single files compressed
// with gzip, bzip2 or xz): walking an archive's entries within fixed bounds.
// What an archive is: archivekinds.h; saving what is found: extract.h.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "gamefiles/archivekinds.h"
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
    const uint8_t *data; // a game file's bytes (size bytes), null for any other entry; through
                         // a reader process only when asked for
    const char *digest;  // digest text of the image without copier header, "" when not read
    const Verdict *verdict; // what the entry is, and why it is not a game file
};

// Return false to stop the walk.
typedef bool (*ArchiveVisitor)(const ArchiveEntry *entry, void *user);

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
// fuzz target's). Every entry read is examined; a game file's bytes come
// with it when `keepBytes` asks for them (an import's walk), else no
// entry's bytes are kept beyond its examination.
int readArchiveHere(const char *path, ArchiveVisitor visit, void *user, char *detail = nullptr, bool keepBytes = true);
