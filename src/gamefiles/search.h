// The search of a folder and its subfolders, a step at a time, within
// limits; and how much of each frame the browser's search takes.
#pragma once
#include <SDL3/SDL.h>

#include "core/state.h"
#include "gamefiles/folderlisting.h"

// Limits of one search of a folder tree: folders below the one given,
// entries looked at, folders looked into, and time, each for the whole
// search; and whether archives are visited too.
struct SearchLimits {
    int depth;    // levels below the folder given (0: the folder alone)
    int entries;  // entries looked at, files and folders
    int folders;  // folders looked into, the first included
    int ms;       // time from the start of the search
    bool archives; // also visit files named like an archive (see below)
};
enum {
    SEARCH_DROPPED_DEPTH = 3, // a dropped folder's subfolders
    SEARCH_ROMS_DEPTH = 2,    // a "roms" folder's subfolders at start-up
    SEARCH_ENTRY_LIMIT = 20000,
    SEARCH_FOLDER_LIMIT = 512,
    SEARCH_TIME_LIMIT_MS = 3000,
    // The search a player asks for (--find, the browser's search action):
    // a home folder four levels down. Room for twice the entries and
    // folders of a large one (100,000 files in 5,000 folders, searched
    // whole in under a second with a warm cache); the time bounds a slow
    // disk or network share, and the folder count the memory (about 5 MiB:
    // SEARCH_PATH_AVERAGE bytes of path per folder).
    FIND_DEPTH = 4,
    FIND_ENTRY_LIMIT = 250000,
    FIND_FOLDER_LIMIT = 10000,
    FIND_TIME_LIMIT_MS = 30000,
    // The longest one folder's reading may take (it is read in one step).
    SEARCH_LIST_MS = 2000,
    // Bytes of path kept per folder to look into, on average; a search
    // whose paths run longer stops adding folders (SEARCH_LIMITED).
    SEARCH_PATH_AVERAGE = 512
};
// The dropped folder's, the start-up's (depth 0 for a folder alone, or
// SEARCH_ROMS_DEPTH), and the player's search.
SearchLimits droppedSearchLimits(int depth);
extern const SearchLimits kFindSearch;

// What a search did: ended, stopped by its visitor or cancelled, or cut
// short by a limit; SEARCH_RUNNING while a resumable one has more to do.
enum { SEARCH_DONE = 0, SEARCH_STOPPED = 1, SEARCH_LIMITED = 2, SEARCH_RUNNING = 3 };

// `visit` returns false to stop the search.
typedef bool (*FoundFileVisitor)(const char *path, void *user);

// What stopped a search short (SEARCH_LIMITED), the first one met.
enum {
    SEARCH_STOP_NONE = 0,
    SEARCH_STOP_TIME = 1,    // its time ran out
    SEARCH_STOP_ENTRIES = 2, // it looked at as many entries as it may, or a folder held more than a listing keeps
    SEARCH_STOP_FOLDERS = 3  // more folders than it may look into (or room for their paths)
};

// A search that does its work in steps, for a caller that must not wait
// (the browser's search runs a step per frame). It visits, in the folder
// and its subfolders down to the limits' depth, every regular file of a
// size a game file can have, and, with `archives`, every regular file named
// like an archive (kArchiveExtensions) of at most ARCHIVE_FILE_LIMIT bytes;
// the shallower first; nothing is opened but folders. Each folder is read
// once into a listing, which later steps go on through. A link is followed
// as what it leads to; a folder that cannot be read is passed by (and
// counted); FIFOs and devices are never opened; a link that loops ends at
// the depth limit.
struct FolderSearch {
    SearchLimits limits;
    FoundFileVisitor visit;
    void *user;
    // Progress, for the caller to show.
    int folders; // folders looked into (also while being looked into)
    int files;   // regular files looked at
    int found;   // files handed to `visit`
    int outcome; // SEARCH_*
    int stop;    // SEARCH_STOP_*, once limited
    int unreadable; // folders that could not be read (the first one given among them)
    // The search's own.
    Uint64 deadline;
    int entries;
    int head, tail;  // folders looked into so far, and to look into
    bool listed;     // the head folder's listing is in `listing`
    int at;          // entries of that listing gone through
    bool cut;        // a folder was left out for want of room
    bool held;       // the step ends after the visit under way (holdSearch)
    FolderListing listing;
    Uint32 *start;   // per folder to look into: its path's offset in `paths`
    Uint8 *level;    // and its depth
    char *paths;
    size_t pathsUsed, pathsCap;
};

// Starts a search of `folder`. False (and nothing to end) when its memory
// cannot be had; the folder itself is first looked at by the first step.
bool beginSearch(FolderSearch *s, const char *folder, const SearchLimits *limits, FoundFileVisitor visit,
                 void *user);
// Works for about `budgetMs` (at least one entry; a visit that takes longer
// runs to its end), then returns the outcome: SEARCH_RUNNING while there is
// more to do. Once ended, it stays so.
int stepSearch(FolderSearch *s, Uint32 budgetMs);
// Called by a visitor that handed its file to work that goes on (an
// archive to a reader): the step returns after this visit, the search still
// running, for the caller to wait without holding up the frame.
void holdSearch(FolderSearch *s);
// Ends a running search as stopped; its visitor is called no more.
void cancelSearch(FolderSearch *s);
// Ends a running search as limited by `why` (SEARCH_STOP_*), unless it
// ended already; the first reason given is kept.
void limitSearch(FolderSearch *s, int why);
// Frees what beginSearch took. May be called on an ended or cancelled one.
void endSearch(FolderSearch *s);

// The whole search at once: SEARCH_DONE, SEARCH_STOPPED or SEARCH_LIMITED
// (then `stop`, when given, says what stopped it: SEARCH_STOP_*).
int searchFolder(const char *folder, const SearchLimits *limits, FoundFileVisitor visit, void *user,
                 int *stop = nullptr);

// How much of each frame the browser's search takes. The search shows only
// its progress and a way to stop it, so it makes frames of up to
// SEARCH_PACE_FRAME_MS (about 15 a second) and fills them: its step starts
// at three quarters of that (SEARCH_PACE_START_MS while the display's period
// is not known yet), grows a display period at a time while the frames are
// shorter than aimed at, then by half of what the rest of the frame
// (drawing, and waiting for the display) left beyond SEARCH_PACE_RESERVE_MS.
// A frame that came late though its step kept to its budget lowers its
// ceiling for good, below that budget. The shortest frame seen is taken for
// the display's period.
struct SearchPacing {
    Uint64 frameStart, stepEnd, shortest; // ns; 0 before the first frame
    Uint32 budgetMs, ceilingMs;
};
enum {
    SEARCH_PACE_START_MS = 8,
    SEARCH_PACE_MIN_MS = 2,
    SEARCH_PACE_RESERVE_MS = 2,
    SEARCH_PACE_FRAME_MS = 67,
    SEARCH_PACE_MAX_MS = 100
};
// Made ready for a search; the display's period learnt so far is kept (a
// zero-filled record knows none).
void searchPaceReset(SearchPacing *p);
// A frame without a search, at `nowNs`: the display's period is learnt.
void searchPaceIdle(SearchPacing *p, Uint64 nowNs);
// The budget of the step this frame makes; called as the step begins.
Uint32 searchPaceBegin(SearchPacing *p, Uint64 nowNs);
// Called as the step ends.
void searchPaceEnd(SearchPacing *p, Uint64 nowNs);
