// The launcher's side of the reader process: starting and bounding it,
// handing it archives, and checking every frame it answers with (the
// framing: readerframes.h); the reader's own loop is readerprocess.cpp.
//
// Index:
// [SECTION] LAUNCHER SIDE
// [SECTION] WALKS
// [SECTION] BROWSER LOOK
#include "gamefiles/archivereader.h"

#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/readerframes.h"
#include "platform/platform.h"
#include "sha256/sha256.h"

// [SECTION] LAUNCHER SIDE

struct ReaderEntry {
    char *name;
    Uint64 size;
    bool sized, nested, read;
    Uint8 *data;
    char digest[ZV_SHA256_HEX_CAP];
    Verdict verdict;
};

struct Reader {
    SDL_Process *process;
    int served;         // archives handed to this process
    Uint8 *in;          // bytes received, not yet taken as frames
    size_t have;
    ReaderEntry *entries;
    int count;
    bool ready;         // the reader said it runs
    Uint64 lastUsed;    // when its last answer came (SDL_GetTicks)
    // The archive being read.
    bool busy;
    bool wantBytes;
    Uint64 deadline;
    Uint64 started;     // when the wall time of this archive began
    long long cpuAtStart; // the reader's CPU time then (ms; -1 unknown)
    Uint64 received;    // bytes of its answer
    Uint64 dataBytes;   // game files' bytes among them
    int status;
    char detail[ARCHIVE_DETAIL_CAP];
};

static char readerProgram[COMPOSED_PATH_CAP];

void setArchiveReaderProgram(const char *program) { copyText(readerProgram, sizeof readerProgram, program ? program : ""); }

static void freeEntries(Reader *r)
{
    for (int i = 0; i < r->count; i++) {
        SDL_free(r->entries[i].name);
        SDL_free(r->entries[i].data);
    }
    r->count = 0;
    r->dataBytes = 0;
}

// Ends the process (killed, or asked to end by closing its input); the
// exit code.
static int stopReader(Reader *r, bool kill)
{
    int code = zv_end_helper(r->process, kill, 200);
    r->process = NULL;
    r->served = 0;
    r->have = 0;
    r->busy = false;
    return code;
}

static void releaseReader(Reader *r)
{
    if (r->process) stopReader(r, false);
    freeEntries(r);
    SDL_free(r->in);
    SDL_free(r->entries);
    r->in = NULL;
    r->entries = NULL;
}

static bool startReader(Reader *r)
{
    if (!r->in) r->in = (Uint8 *)SDL_malloc(RECEIVE_CAP);
    if (!r->entries) r->entries = (ReaderEntry *)SDL_calloc(ARCHIVE_ENTRY_LIMIT, sizeof(ReaderEntry));
    if (!r->in || !r->entries) return false;
    char own[COMPOSED_PATH_CAP];
    const char *program = readerProgram;
    if (!program[0]) program = zv_own_executable(own, sizeof own) ? own : NULL;
    if (!program) return false;
    const char *args[] = {program, kReaderArgument, NULL};
    ZvConfinement limits = {kReaderMemory, READER_CPU_SECONDS};
    r->process = zv_start_confined(args, &limits);
    r->served = 0;
    r->have = 0;
    r->ready = false;
    return r->process != NULL;
}

// Hands the reader the archive at `path`; a reader that has served its
// share is replaced first, and one that does not take the request is
// replaced once.
static bool sendRequest(Reader *r, const char *path, bool wantBytes)
{
    freeEntries(r);
    size_t length = path ? SDL_strlen(path) : 0;
    if (!path || length >= COMPOSED_PATH_CAP) return false;
    Uint8 request[REQUEST_HEAD + COMPOSED_PATH_CAP];
    SDL_memcpy(request, kRequestTag, 4);
    put32(request + 4, wantBytes ? REQUEST_WANT_BYTES : 0);
    put32(request + 8, (Uint32)length);
    SDL_memcpy(request + REQUEST_HEAD, path, length);
    if (r->process && r->served >= READER_ARCHIVES) stopReader(r, false);
    for (int attempt = 0; attempt < 2; attempt++) {
        if (!r->process && !startReader(r)) return false;
        if (zv_helper_write(r->process, request, REQUEST_HEAD + length, READER_WALL_MS)) break;
        stopReader(r, true);
        if (attempt == 1) return false;
    }
    r->served++;
    r->busy = true;
    r->wantBytes = wantBytes;
    r->deadline = SDL_GetTicks() + (r->ready ? READER_WALL_MS : READER_START_MS);
    r->started = SDL_GetTicks();
    r->cpuAtStart = r->ready ? zv_helper_cpu_ms(r->process) : -1;
    r->received = 0;
    r->status = ARCHIVE_DAMAGED;
    r->detail[0] = 0;
    return true;
}

// One entry frame, checked field by field; false when it is malformed. A
// game file's bytes are examined again here: the reader's word alone never
// puts a file in the roms folder.
static bool takeEntry(Reader *r, const Uint8 *p, Uint32 length)
{
    if (length < ENTRY_FIXED || r->count >= ARCHIVE_ENTRY_LIMIT) return false;
    Uint32 nameLength = (Uint32)p[114] | (Uint32)p[115] << 8;
    Uint32 dataLength = get32(p + 116);
    if (nameLength > ENTRY_NAME_MAX || dataLength > GAME_FILE_MAX || length != ENTRY_FIXED + nameLength + dataLength)
        return false;
    int flags = p[8], result = p[9], game = p[10], why = p[11];
    if ((flags & ~FLAG_ALL) || result > IDENT_UNREADABLE || game >= GAME_COUNT || why >= WHY_COUNT) return false;
    const char *name = (const char *)p + ENTRY_FIXED;
    char digest[ZV_SHA256_HEX_CAP];
    SDL_memcpy(digest, p + 50, 64);
    digest[64] = 0;
    // A name may hold any character an archive gives it (its readers show
    // control characters as '?'), but no NUL, which would cut it.
    if (SDL_strnlen(name, nameLength) != nameLength || !digestText(digest)) return false;
    ReaderEntry *e = &r->entries[r->count];
    SDL_zerop(e);
    e->size = get64(p);
    e->sized = (flags & FLAG_SIZED) != 0;
    e->nested = (flags & FLAG_NESTED) != 0;
    e->read = (flags & FLAG_READ) != 0;
    copyText(e->digest, sizeof e->digest, digest);
    Verdict *v = &e->verdict;
    v->result = result;
    v->game = game;
    v->why = why;
    v->size = get64(p + 12);
    v->hasHeader = (flags & FLAG_HEADER) != 0;
    SDL_memcpy(v->header.title, p + 20, sizeof v->header.title);
    v->header.title[sizeof v->header.title - 1] = 0;
    if (!plainText(v->header.title, SDL_strlen(v->header.title))) return false;
    v->header.region = (int)get32(p + 42);
    v->header.version = (int)get32(p + 46);
    v->header.checksumMatches = (flags & FLAG_CHECKSUM) != 0;
    bool gameFile = result == IDENT_ROM || result == IDENT_DSP4;
    if (dataLength > 0) {
        // Only asked-for bytes of a game file, of the size the entry says.
        if (!r->wantBytes || !gameFile || dataLength != e->size || r->dataBytes + dataLength > ARCHIVE_READ_LIMIT)
            return false;
        const Uint8 *bytes = p + ENTRY_FIXED + nameLength;
        // The reader's word alone never puts a file in the roms folder:
        // the launcher identifies the bytes itself, and takes them only
        // when it finds what the reader said.
        Verdict mine;
        char own[ZV_SHA256_HEX_CAP];
        examineBytes(bytes, dataLength, &mine, own);
        if (mine.result != result || (result == IDENT_ROM && mine.game != game) || SDL_strcmp(own, digest) != 0)
            return false;
        r->dataBytes += dataLength;
        e->data = (Uint8 *)SDL_malloc(dataLength);
        if (!e->data) return false;
        SDL_memcpy(e->data, bytes, dataLength);
    }
    e->name = (char *)SDL_malloc(nameLength + 1);
    if (!e->name) {
        SDL_free(e->data);
        return false;
    }
    SDL_memcpy(e->name, name, nameLength);
    e->name[nameLength] = 0;
    r->count++;
    return true;
}

static bool takeDone(Reader *r, const Uint8 *p, Uint32 length)
{
    if (length < DONE_FIXED || p[0] >= ARCHIVE_STATUS_COUNT || p[1] >= ARCHIVE_DETAIL_CAP ||
        length != (Uint32)DONE_FIXED + p[1])
        return false;
    if (!plainText((const char *)p + DONE_FIXED, p[1])) return false;
    r->status = p[0];
    SDL_memcpy(r->detail, p + DONE_FIXED, p[1]);
    r->detail[p[1]] = 0;
    return true;
}

// The frames received whole: 1 when the answer is complete, 0 while more
// is to come, -1 when a frame is malformed (or follows the end).
static int takeFrames(Reader *r)
{
    size_t at = 0;
    int outcome = 0;
    while (outcome == 0 && r->have - at >= FRAME_HEAD) {
        const Uint8 *head = r->in + at;
        Uint32 length = get32(head + 4);
        bool entry = SDL_memcmp(head, kEntryTag, 4) == 0, done = SDL_memcmp(head, kDoneTag, 4) == 0;
        if (SDL_memcmp(head, kHelloTag, 4) == 0 && length == 0 && !r->ready && r->count == 0) {
            r->ready = true;
            r->started = SDL_GetTicks();
            r->deadline = r->started + READER_WALL_MS;
            r->cpuAtStart = zv_helper_cpu_ms(r->process);
            at += FRAME_HEAD;
            continue;
        }
        if (!r->ready || (!entry && !done) || length > FRAME_PAYLOAD_MAX) return -1;
        if (r->have - at < FRAME_HEAD + (size_t)length) break;
        const Uint8 *payload = head + FRAME_HEAD;
        if (entry ? !takeEntry(r, payload, length) : !takeDone(r, payload, length)) return -1;
        at += FRAME_HEAD + length;
        if (done) outcome = 1;
    }
    if (outcome == 1 && at != r->have) return -1;
    SDL_memmove(r->in, r->in + at, r->have - at);
    r->have -= at;
    return outcome;
}

// The end of an archive's reading that the reader did not finish cleanly:
// the reader goes, and the archive is refused, as too much work when a
// bound ended it (a reader that never started is no archive's doing).
static int failReader(Reader *r, bool kill, bool bound)
{
    bound = bound && r->ready;
    int code = stopReader(r, kill);
    freeEntries(r);
    r->detail[0] = 0;
    r->status = bound || (!kill && zv_helper_hit_bound(code)) ? ARCHIVE_REFUSED : ARCHIVE_DAMAGED;
    return r->status;
}

// Whether a reader past its wall time was kept from a CPU (a busy machine,
// a slow start under Wine) rather than busy with the archive: it used less
// than half its wall time on a CPU, and READER_STARVED_MS have not passed.
// An archive's work shows as CPU time; waiting for a CPU is no archive's
// doing.
static bool starved(Reader *r, Uint64 now)
{
    if (!r->ready || r->cpuAtStart < 0 || now - r->started >= READER_STARVED_MS) return false;
    long long used = zv_helper_cpu_ms(r->process);
    return used >= 0 && used - r->cpuAtStart < READER_STARVED_CPU_MS;
}

// Takes in what the reader wrote, waiting up to `waitMs` in all: the walk's
// status once the answer is complete (or the reader failed), else
// ARCHIVE_LOOK_RUNNING.
static int pumpReader(Reader *r, int waitMs)
{
    if (!r->busy) return r->status;
    Uint64 until = SDL_GetTicks() + (Uint64)waitMs;
    for (;;) {
        long got = r->have < RECEIVE_CAP ? zv_helper_read(r->process, r->in + r->have, RECEIVE_CAP - r->have) : 0;
        if (got > 0) {
            r->have += (size_t)got;
            r->received += (Uint64)got;
            int taken = r->received > kAnswerLimit ? -1 : takeFrames(r);
            if (taken < 0) return failReader(r, true, false);
            if (taken > 0) {
                r->busy = false;
                return r->status;
            }
            continue;
        }
        if (got < 0) return failReader(r, false, false);
        Uint64 now = SDL_GetTicks();
        if (now >= r->deadline && starved(r, now)) r->deadline = now + 250;
        if (now >= r->deadline) return failReader(r, true, true);
        if (r->have == RECEIVE_CAP) return failReader(r, true, false);
        if (now >= until) return ARCHIVE_LOOK_RUNNING;
        Uint64 left = (r->deadline < until ? r->deadline : until) - now;
        zv_helper_wait(r->process, (int)(left < 50 ? left : 50));
    }
}

// [SECTION] WALKS

// The blocking walks' reader, and one per kind of walk that is waited for
// in frames (a drop's import, the browser's search, the browser's look into
// a row), so that one never ends another's work.
static Reader walkReader;
static Reader frameReaders[WALK_KINDS];

void closeArchiveReader()
{
    releaseReader(&walkReader);
    for (Reader &r : frameReaders) releaseReader(&r);
}

void closeIdleArchiveReader(Uint64 nowMs)
{
    if (walkReader.process && !walkReader.busy && nowMs - walkReader.lastUsed >= READER_IDLE_MS)
        releaseReader(&walkReader);
    for (Reader &r : frameReaders)
        if (r.process && !r.busy && nowMs - r.lastUsed >= READER_IDLE_MS) releaseReader(&r);
}

// The end of a walk: its detail, and each entry handed to `visit` when the
// archive was read through.
static void finishWalk(Reader *r, int status, ArchiveVisitor visit, void *user, char *detail)
{
    if (detail) copyText(detail, ARCHIVE_DETAIL_CAP, r->detail);
    r->lastUsed = SDL_GetTicks();
    bool more = status == ARCHIVE_READ;
    for (int i = 0; more && i < r->count; i++) {
        ReaderEntry *e = &r->entries[i];
        ArchiveEntry entry = {e->name,   e->size,    e->sized,  e->verdict.result, e->verdict.game,
                              e->nested, e->read,    e->data,   e->digest,         &e->verdict};
        more = visit(&entry, user);
    }
    freeEntries(r);
}

int walkArchive(const char *path, ArchiveVisitor visit, void *user, char *detail, bool withBytes)
{
    if (detail) detail[0] = 0;
    Reader *r = &walkReader;
    if (r->busy) failReader(r, true, false); // a walk left unfinished
    if (!sendRequest(r, path, withBytes)) return ARCHIVE_DAMAGED;
    int status;
    while ((status = pumpReader(r, READER_WALL_MS)) == ARCHIVE_LOOK_RUNNING) {
    }
    finishWalk(r, status, visit, user, detail);
    return status;
}

bool beginArchiveWalk(int kind, const char *path, bool withBytes)
{
    if (kind < 0 || kind >= WALK_KINDS || frameReaders[kind].busy) return false;
    return sendRequest(&frameReaders[kind], path, withBytes);
}

bool archiveWalkRunning(int kind) { return kind >= 0 && kind < WALK_KINDS && frameReaders[kind].busy; }

int pollArchiveWalk(int kind, ArchiveVisitor visit, void *user, char *detail)
{
    if (detail) detail[0] = 0;
    if (!archiveWalkRunning(kind)) return ARCHIVE_DAMAGED;
    Reader *r = &frameReaders[kind];
    int status = pumpReader(r, 0);
    if (status == ARCHIVE_LOOK_RUNNING) return status;
    finishWalk(r, status, visit, user, detail);
    return status;
}

void cancelArchiveWalk(int kind)
{
    if (archiveWalkRunning(kind)) failReader(&frameReaders[kind], true, false);
}

// [SECTION] BROWSER LOOK
// The browser's look is a walk of its own kind whose entries only say
// whether a game file is among them.

static char lookPath[COMPOSED_PATH_CAP];

bool beginArchiveLook(const char *path)
{
    if (!path || !beginArchiveWalk(WALK_LOOK, path, false)) return false;
    copyText(lookPath, sizeof lookPath, path);
    return true;
}

static bool noteGameFile(const ArchiveEntry *entry, void *user)
{
    if (entry->result != IDENT_ROM && entry->result != IDENT_DSP4) return true;
    *(bool *)user = true;
    return false;
}

int pollArchiveLook(bool *games)
{
    bool found = false;
    int status = pollArchiveWalk(WALK_LOOK, noteGameFile, &found, NULL);
    if (status == ARCHIVE_LOOK_RUNNING) return status;
    *games = status == ARCHIVE_READ && found;
    lookPath[0] = 0;
    return status;
}

const char *archiveLookPath() { return lookPath[0] ? lookPath : NULL; }

void cancelArchiveLook()
{
    cancelArchiveWalk(WALK_LOOK);
    lookPath[0] = 0;
    releaseReader(&frameReaders[WALK_LOOK]);
}
