// One folder read once into a bounded list: each entry's name, what it is
// and a regular file's size. The browser shows such a list, and the folder
// search (the player's search, --find, dropped folders, the start-up scan)
// walks one from where it stopped, so a folder of n entries costs n looks
// however many steps its search takes.
#pragma once
#include <SDL3/SDL.h>

// [SECTION] ENTRIES
// What an entry is.
enum {
    ENTRY_PARENT = 0,    // "..": the folder above (the browser's own row)
    ENTRY_FOLDER = 1,
    ENTRY_CANDIDATE = 2, // a file that could be a game file: its size, or an archive's name
    ENTRY_FILE = 3,      // any other regular file
    ENTRY_OTHER = 4      // a FIFO, a device, a broken link or a link loop: never opened
};

struct FolderEntry {
    Uint32 name;   // offset of the NUL-terminated name in the name pool
    Uint64 size;   // bytes, for files
    Uint8 kind;    // ENTRY_*
    Uint8 verdict; // the browser's VERDICT_*: 0 (unknown) from the listing
};

// [SECTION] LISTING
enum {
    LISTING_ENTRY_CAP = 100000,        // entries one listing keeps at most
    LISTING_NAME_POOL = 4 * 1024 * 1024 // bytes of their names
};

// What a listing keeps: every entry, or only those a search or the
// browser's usual view can use (folders and candidates).
enum { LIST_EVERYTHING = 0, LIST_CANDIDATES = 1 };

// Why a listing holds less than the folder: the first bound reached.
enum {
    LISTING_WHOLE = 0,
    LISTING_ROOM = 1, // its entries or names filled the room it has; the rest counted, not kept
    LISTING_READ = 2, // the caller's count of entries to read was reached: the rest not read
    LISTING_TIME = 3  // the time given ran out: the rest not read
};

struct FolderListing {
    // The caller's storage.
    FolderEntry *entries;
    int cap;
    char *names;
    Uint32 namesCap;
    // What the last listFolder put there.
    int count;       // entries kept
    Uint32 namesUsed;
    int read;        // entries read from the folder ("." and ".." left out)
    int files;       // regular files among them
    int passed;      // read but not kept: not wanted (LIST_CANDIDATES)
    int left;        // read, wanted, but not kept for want of room
    int bound;       // LISTING_*
};

// Whether a regular file of `size` bytes named `name` could be a game file
// or an archive holding one.
bool listedCandidate(const char *name, Uint64 size);

// Reads `folder` (ending with a separator or not) in the system's order into
// `l`, keeping what `keep` says, reading at most `maxRead` entries and
// stopping at `deadline` (SDL_GetTicks). Only folders, and regular files or
// links (whose size matters) are looked at beyond their name. False, with
// `l` untouched, when the folder cannot be read.
bool listFolder(FolderListing *l, const char *folder, int keep, int maxRead, Uint64 deadline);

inline const char *listedName(const FolderListing *l, const FolderEntry *e) { return l->names + e->name; }
