// The search of a folder tree, a step at a time: one listing per folder
// (folderlisting), gone through from where the last step stopped, within
// the limits of depth, entries, folders and time; and the pacing of the
// browser's search within its frames.
#include "gamefiles/search.h"

#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "platform/platform.h"

SearchLimits droppedSearchLimits(int depth)
{
    SearchLimits limits = {depth, SEARCH_ENTRY_LIMIT, SEARCH_FOLDER_LIMIT, SEARCH_TIME_LIMIT_MS, false};
    return limits;
}

const SearchLimits kFindSearch = {FIND_DEPTH, FIND_ENTRY_LIMIT, FIND_FOLDER_LIMIT, FIND_TIME_LIMIT_MS, true};

// Adds a folder to look into, `length` bytes of `path`, with a separator
// after it unless it ends with one. False when a limit leaves no room.
static bool queueFolder(FolderSearch *s, const char *path, size_t length, int depth)
{
    bool separated = length > 0 && isSeparator(path[length - 1]);
    size_t need = length + (separated ? 1 : 2);
    if (s->tail >= s->limits.folders || need > COMPOSED_PATH_CAP || s->pathsUsed + need > s->pathsCap) return false;
    char *at = s->paths + s->pathsUsed;
    SDL_memcpy(at, path, length);
    if (!separated) at[length++] = kZvPathSeparator;
    at[length] = '\0';
    s->start[s->tail] = (Uint32)s->pathsUsed;
    s->level[s->tail] = (Uint8)depth;
    s->tail++;
    s->pathsUsed += need;
    return true;
}

bool beginSearch(FolderSearch *s, const char *folder, const SearchLimits *limits, FoundFileVisitor visit, void *user)
{
    SDL_zerop(s);
    s->limits = *limits;
    if (s->limits.folders < 1) s->limits.folders = 1;
    if (s->limits.depth > 255) s->limits.depth = 255;
    s->visit = visit;
    s->user = user;
    s->pathsCap = (size_t)s->limits.folders * SEARCH_PATH_AVERAGE;
    if (s->pathsCap < COMPOSED_PATH_CAP) s->pathsCap = COMPOSED_PATH_CAP;
    size_t count = (size_t)s->limits.folders;
    // One block: the offsets, the depths, then the paths.
    char *block = (char *)SDL_malloc(count * (sizeof(Uint32) + 1) + s->pathsCap);
    if (!block) {
        SDL_zerop(s);
        return false;
    }
    s->start = (Uint32 *)block;
    s->level = (Uint8 *)(block + count * sizeof(Uint32));
    s->paths = block + count * (sizeof(Uint32) + 1);
    // The listing of one folder: room for as many entries as the search may
    // look at, within a listing's bounds.
    int cap = s->limits.entries < LISTING_ENTRY_CAP ? s->limits.entries : LISTING_ENTRY_CAP;
    if (cap < 16) cap = 16;
    size_t namesCap = (size_t)cap * 64;
    if (namesCap > LISTING_NAME_POOL) namesCap = LISTING_NAME_POOL;
    char *room = (char *)SDL_malloc(sizeof(FolderEntry) * (size_t)cap + namesCap);
    if (!room) {
        SDL_free(block);
        SDL_zerop(s);
        return false;
    }
    s->listing.entries = (FolderEntry *)room;
    s->listing.cap = cap;
    s->listing.names = room + sizeof(FolderEntry) * (size_t)cap;
    s->listing.namesCap = (Uint32)namesCap;
    s->deadline = SDL_GetTicks() + (Uint64)(s->limits.ms > 0 ? s->limits.ms : 0);
    s->outcome = SEARCH_RUNNING;
    // A folder whose path does not fit is searched as an empty one.
    if (folder) queueFolder(s, folder, SDL_strlen(folder), 0);
    return true;
}

void holdSearch(FolderSearch *s) { s->held = true; }

void cancelSearch(FolderSearch *s)
{
    if (s->outcome == SEARCH_RUNNING) s->outcome = SEARCH_STOPPED;
}

void endSearch(FolderSearch *s)
{
    cancelSearch(s);
    SDL_free(s->start); // the block's start
    SDL_free(s->listing.entries);
    s->listing.entries = NULL;
    s->listing.names = NULL;
    s->listing.count = 0;
    s->listed = false;
    s->start = NULL;
    s->level = NULL;
    s->paths = NULL;
    s->head = s->tail = 0;
}

void limitSearch(FolderSearch *s, int why)
{
    if (s->outcome == SEARCH_RUNNING) s->outcome = SEARCH_LIMITED;
    if (s->stop == SEARCH_STOP_NONE) s->stop = why;
}

// Reads the folder at the head into the listing: the entries passed over
// count as looked at, the rest are gone through by the steps.
static void listHead(FolderSearch *s)
{
    const char *folder = s->paths + s->start[s->head];
    int room = s->limits.entries - s->entries;
    if (room <= 0) {
        limitSearch(s, SEARCH_STOP_ENTRIES);
        return;
    }
    s->folders++;
    // One folder is read at once, within its own time as well, so that a
    // slow disk or share holds a step (a frame) up for a bounded time.
    Uint64 until = SDL_GetTicks() + SEARCH_LIST_MS;
    if (!listFolder(&s->listing, folder, LIST_CANDIDATES, room, until < s->deadline ? until : s->deadline)) {
        s->unreadable++;
        s->head++;
        return;
    }
    s->entries += s->listing.passed + s->listing.left;
    s->files += s->listing.files;
    s->at = 0;
    s->listed = true;
}

// The end of the head folder's listing: a listing that held less than the
// folder ends the search short, once what it held was gone through.
static void finishHead(FolderSearch *s)
{
    s->listed = false;
    s->head++;
    switch (s->listing.bound) {
    case LISTING_TIME: limitSearch(s, SEARCH_STOP_TIME); break;
    case LISTING_READ:
    case LISTING_ROOM: limitSearch(s, SEARCH_STOP_ENTRIES); break;
    default: break;
    }
}

// One entry of the head folder's listing.
static void searchEntry(FolderSearch *s, const FolderEntry *e)
{
    const char *folder = s->paths + s->start[s->head];
    const char *name = listedName(&s->listing, e);
    int depth = s->level[s->head];
    s->entries++;
    char path[COMPOSED_PATH_CAP];
    int w = SDL_snprintf(path, sizeof path, "%s%s", folder, name);
    bool fits = w > 0 && w < (int)sizeof path;
    if (e->kind == ENTRY_CANDIDATE) {
        bool archive = s->limits.archives && e->size <= ARCHIVE_FILE_LIMIT && namedLikeArchive(name);
        if (!fits || (!scanSizeCanMatch(e->size) && !archive)) return;
        s->found++;
        // The visitor may have cancelled the search too.
        if (!s->visit(path, s->user) && s->outcome == SEARCH_RUNNING) s->outcome = SEARCH_STOPPED;
        return;
    }
    if (e->kind == ENTRY_FOLDER && depth < s->limits.depth) {
        if (!fits || !queueFolder(s, path, (size_t)w, depth + 1)) s->cut = true;
    }
}

int stepSearch(FolderSearch *s, Uint32 budgetMs)
{
    if (s->outcome != SEARCH_RUNNING) return s->outcome;
    Uint64 until = SDL_GetTicks() + budgetMs;
    bool worked = false;
    while (s->outcome == SEARCH_RUNNING) {
        Uint64 now = SDL_GetTicks();
        if (worked && now >= until) return s->outcome;
        if (!s->listed) {
            if (s->head == s->tail) break;
            if (now >= s->deadline) {
                limitSearch(s, SEARCH_STOP_TIME);
                break;
            }
            listHead(s);
            worked = true;
            continue;
        }
        if (s->at == s->listing.count) {
            finishHead(s);
            continue;
        }
        if (now >= s->deadline) {
            limitSearch(s, SEARCH_STOP_TIME);
            break;
        }
        searchEntry(s, &s->listing.entries[s->at++]);
        worked = true;
        if (s->held) {
            s->held = false;
            return s->outcome;
        }
    }
    if (s->outcome == SEARCH_RUNNING && s->head == s->tail) {
        if (s->cut) limitSearch(s, SEARCH_STOP_FOLDERS);
        else s->outcome = SEARCH_DONE;
    }
    return s->outcome;
}

int searchFolder(const char *folder, const SearchLimits *limits, FoundFileVisitor visit, void *user, int *stop)
{
    FolderSearch s;
    if (stop) *stop = SEARCH_STOP_ENTRIES;
    if (!beginSearch(&s, folder, limits, visit, user)) return SEARCH_LIMITED;
    int outcome;
    while ((outcome = stepSearch(&s, 1000)) == SEARCH_RUNNING) {
    }
    endSearch(&s);
    if (stop) *stop = s.stop;
    return outcome;
}

// [SECTION] PACING

// The frame the search aims at: as many display periods as fit in
// SEARCH_PACE_FRAME_MS, at least one.
static Uint64 paceTarget(Uint64 period)
{
    Uint64 target = (Uint64)SEARCH_PACE_FRAME_MS * SDL_NS_PER_MS / period * period;
    return target < period ? period : target;
}

void searchPaceReset(SearchPacing *p)
{
    Uint64 period = p->shortest;
    SDL_zerop(p);
    p->shortest = period;
    p->ceilingMs = SEARCH_PACE_MAX_MS;
    // With the display's period known, the first step takes three quarters
    // of the frame aimed at, and the rest is found from there.
    p->budgetMs = SEARCH_PACE_START_MS;
    if (period) p->budgetMs = (Uint32)(paceTarget(period) * 3 / 4 / SDL_NS_PER_MS);
    if (p->budgetMs < SEARCH_PACE_MIN_MS) p->budgetMs = SEARCH_PACE_MIN_MS;
    if (p->budgetMs > SEARCH_PACE_MAX_MS) p->budgetMs = SEARCH_PACE_MAX_MS;
}

void searchPaceIdle(SearchPacing *p, Uint64 nowNs)
{
    if (p->frameStart && nowNs > p->frameStart) {
        Uint64 interval = nowNs - p->frameStart;
        if (!p->shortest || interval < p->shortest) p->shortest = interval;
    }
    p->frameStart = nowNs;
}

Uint32 searchPaceBegin(SearchPacing *p, Uint64 nowNs)
{
    if (p->frameStart && nowNs > p->frameStart && nowNs >= p->stepEnd) {
        Uint64 interval = nowNs - p->frameStart, rest = nowNs - p->stepEnd, took = p->stepEnd - p->frameStart;
        if (!p->shortest || interval < p->shortest) p->shortest = interval;
        Uint64 period = p->shortest, target = paceTarget(period);
        bool overran = took > (Uint64)(p->budgetMs + 1) * SDL_NS_PER_MS; // a long visit (an archive), not the budget
        if (interval > target + period / 2) {
            // Late: the step left the frame too little.
            if (!overran) {
                p->ceilingMs = p->budgetMs > 1 ? p->budgetMs - 1 : 1;
                p->budgetMs = p->ceilingMs > 2 ? p->ceilingMs - 2 : 1;
            }
        } else if (interval + period / 2 < target) {
            // Short of the frame aimed at: a period more.
            Uint64 grown = p->budgetMs + period / SDL_NS_PER_MS;
            p->budgetMs = grown < p->ceilingMs ? (Uint32)grown : p->ceilingMs;
        } else if (rest > (Uint64)SEARCH_PACE_RESERVE_MS * SDL_NS_PER_MS) {
            // Half of what the rest of the frame left unused (its drawing is
            // in there too, so the whole would overshoot).
            Uint64 spare = (rest / SDL_NS_PER_MS - SEARCH_PACE_RESERVE_MS + 1) / 2;
            Uint64 grown = p->budgetMs + spare;
            p->budgetMs = grown < p->ceilingMs ? (Uint32)grown : p->ceilingMs;
        }
        if (p->budgetMs < SEARCH_PACE_MIN_MS) p->budgetMs = SEARCH_PACE_MIN_MS;
    }
    p->frameStart = nowNs;
    p->stepEnd = nowNs;
    return p->budgetMs;
}

void searchPaceEnd(SearchPacing *p, Uint64 nowNs) { p->stepEnd = nowNs; }
