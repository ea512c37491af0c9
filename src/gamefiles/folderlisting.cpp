// Reading a folder into a bounded list, through the platform's listing.
#include "gamefiles/folderlisting.h"

#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "platform/platform.h"

// Either a size a game file could have or a name like an archive's is enough.
bool listedCandidate(const char *name, Uint64 size) { return scanSizeCanMatch(size) || namedLikeArchive(name); }

namespace {

// The state of one listing, passed to keepEntry through the listing callback's pointer; it starts
// zeroed, so bound begins as LISTING_WHOLE.
struct ListRun {
    FolderListing *l;
    int keep;
    int maxRead;
    Uint64 deadline;
    int count, read, files, passed, left, bound;
    Uint32 namesUsed;
};

bool keepEntry(const char *name, int type, Uint64 size, void *data)
{
    ListRun *run = (ListRun *)data;
    // Both stops are checked before the entry is counted, so read never passes maxRead; returning
    // false ends the platform's listing.
    if (run->read >= run->maxRead) {
        run->bound = LISTING_READ;
        return false;
    }
    if (SDL_GetTicks() >= run->deadline) {
        run->bound = LISTING_TIME;
        return false;
    }
    run->read++;
    Uint8 kind = type == ZV_ENTRY_FOLDER ? ENTRY_FOLDER
               : type != ZV_ENTRY_FILE  ? ENTRY_OTHER
               : listedCandidate(name, size) ? ENTRY_CANDIDATE : ENTRY_FILE;
    if (type == ZV_ENTRY_FILE) run->files++;
    // Unwanted entries still count in read and files, and in passed instead of the listing.
    if (run->keep == LIST_CANDIDATES && kind != ENTRY_FOLDER && kind != ENTRY_CANDIDATE) {
        run->passed++;
        return true;
    }
    FolderListing *l = run->l;
    size_t len = SDL_strlen(name);
    // The name needs its NUL too: with 10 bytes of pool left, a 9-byte name fits and a 10-byte one
    // does not.
    if (run->count >= l->cap || run->namesUsed + len + 1 > l->namesCap) {
        // Counted on, so that the player hears how many are not shown.
        if (run->bound == LISTING_WHOLE) run->bound = LISTING_ROOM;
        run->left++;
        return true;
    }
    FolderEntry *e = &l->entries[run->count++];
    e->name = run->namesUsed;
    e->size = type == ZV_ENTRY_FILE ? size : 0;
    e->kind = kind;
    e->verdict = 0;
    SDL_memcpy(l->names + run->namesUsed, name, len + 1);
    run->namesUsed += (Uint32)len + 1;
    return true;
}

} // namespace

bool listFolder(FolderListing *l, const char *folder, int keep, int maxRead, Uint64 deadline)
{
    ListRun run = {};
    run.l = l;
    run.keep = keep;
    run.maxRead = maxRead;
    run.deadline = deadline;
    // The counts are copied into the listing only when the folder could be listed.
    if (!zv_list_folder(folder, keepEntry, &run)) return false;
    l->count = run.count;
    l->namesUsed = run.namesUsed;
    l->read = run.read;
    l->files = run.files;
    l->passed = run.passed;
    l->left = run.left;
    l->bound = run.bound;
    return true;
}
