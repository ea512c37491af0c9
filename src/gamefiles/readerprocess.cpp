// The reader process: the launcher's own executable started with
// kReaderArgument, reading archives as the launcher asks and answering in
// frames (readerframes.h).
#include "gamefiles/archivereader.h"

#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/readerframes.h"
#include "platform/platform.h"

const char kReaderArgument[] = "--archive-reader";

// [SECTION] FRAME CHECKS

bool plainText(const char *text, size_t length)
{
    for (size_t i = 0; i < length; i++)
        if ((unsigned char)text[i] < 0x20 || text[i] == 0x7F) return false;
    const char *p = text;
    size_t left = length;
    while (left > 0)
        if (SDL_StepUTF8(&p, &left) == SDL_INVALID_UNICODE_CODEPOINT) return false;
    return true;
}

bool digestText(const char *digest)
{
    if (!digest[0]) {
        for (int i = 1; i < 64; i++)
            if (digest[i]) return false;
        return true;
    }
    for (int i = 0; i < 64; i++)
        if (!((digest[i] >= '0' && digest[i] <= '9') || (digest[i] >= 'a' && digest[i] <= 'f'))) return false;
    return true;
}

// [SECTION] READER PROCESS

// The reader's output is gathered and written an answer at a time (or a
// buffer at a time), so that the launcher wakes once per archive, not once
// per entry.
static Uint8 outBuffer[65536];
static size_t outUsed;

static bool flushOut()
{
    bool ok = outUsed == 0 || zv_stdout_write(outBuffer, outUsed);
    outUsed = 0;
    return ok;
}

static bool emit(const void *data, size_t length)
{
    if (outUsed + length > sizeof outBuffer && !flushOut()) return false;
    if (length > sizeof outBuffer) return zv_stdout_write(data, length);
    SDL_memcpy(outBuffer + outUsed, data, length);
    outUsed += length;
    return true;
}

struct Answer {
    bool wantBytes;
    bool ok; // every frame was written
};

static bool sendEntry(const ArchiveEntry *entry, void *user)
{
    Answer *a = (Answer *)user;
    bool game = entry->result == IDENT_ROM || entry->result == IDENT_DSP4;
    // A cut name ends on a whole character.
    size_t nameLength = wholeCharacters(entry->name, ENTRY_NAME_MAX);
    // Only a game file's bytes go, and only to an import's walk, which
    // examines them again.
    Uint32 dataLength = a->wantBytes && game && entry->data && entry->size <= GAME_FILE_MAX ? (Uint32)entry->size : 0;
    Uint8 frame[FRAME_HEAD + ENTRY_FIXED];
    SDL_zero(frame);
    SDL_memcpy(frame, kEntryTag, 4);
    put32(frame + 4, (Uint32)(ENTRY_FIXED + nameLength + dataLength));
    Uint8 *p = frame + FRAME_HEAD;
    const Verdict *v = entry->verdict;
    put64(p, entry->size);
    p[8] = (Uint8)((entry->sized ? FLAG_SIZED : 0) | (entry->nested ? FLAG_NESTED : 0) | (entry->read ? FLAG_READ : 0) |
                   (v->hasHeader ? FLAG_HEADER : 0) | (v->header.checksumMatches ? FLAG_CHECKSUM : 0));
    p[9] = (Uint8)entry->result;
    p[10] = (Uint8)(entry->result == IDENT_ROM ? entry->game : 0);
    p[11] = (Uint8)v->why;
    put64(p + 12, v->size);
    SDL_memcpy(p + 20, v->header.title, sizeof v->header.title);
    put32(p + 42, (Uint32)v->header.region);
    put32(p + 46, (Uint32)v->header.version);
    if (entry->digest && SDL_strlen(entry->digest) == 64) SDL_memcpy(p + 50, entry->digest, 64);
    p[114] = (Uint8)(nameLength & 0xFF);
    p[115] = (Uint8)(nameLength >> 8);
    put32(p + 116, dataLength);
    a->ok = a->ok && emit(frame, sizeof frame) && emit(entry->name, nameLength) &&
            (dataLength == 0 || emit(entry->data, dataLength));
    return a->ok;
}

// Exactly `length` bytes of the request: 1, 0 at the end of the input
// before the first byte, -1 for an input cut short.
static int readRequest(void *buffer, size_t length)
{
    size_t at = 0;
    while (at < length) {
        long got = zv_stdin_read((char *)buffer + at, length - at);
        if (got <= 0) return at == 0 && got == 0 ? 0 : -1;
        at += (size_t)got;
    }
    return 1;
}

int runArchiveReader()
{
    char path[COMPOSED_PATH_CAP];
    Uint8 hello[FRAME_HEAD] = {0};
    SDL_memcpy(hello, kHelloTag, 4);
    zv_keep_freed_memory();
    if (!zv_stdout_write(hello, sizeof hello)) return 3;
    for (;;) {
        Uint8 head[REQUEST_HEAD];
        int r = readRequest(head, sizeof head);
        if (r == 0) return 0;
        Uint32 length = get32(head + 8);
        if (r < 0 || SDL_memcmp(head, kRequestTag, 4) != 0 || length >= sizeof path) return 2;
        if (readRequest(path, length) != 1) return 2;
        path[length] = 0;
        zv_bound_cpu_from_now(READER_WALL_MS / 1000 + 1);
        Answer answer = {(get32(head + 4) & REQUEST_WANT_BYTES) != 0, true};
        char detail[ARCHIVE_DETAIL_CAP] = "";
        int status = readArchiveHere(path, sendEntry, &answer, detail, answer.wantBytes);
        if (!answer.ok) return 3;
        size_t detailLength = SDL_strlen(detail);
        Uint8 done[FRAME_HEAD + DONE_FIXED + ARCHIVE_DETAIL_CAP];
        SDL_memcpy(done, kDoneTag, 4);
        put32(done + 4, (Uint32)(DONE_FIXED + detailLength));
        done[FRAME_HEAD] = (Uint8)status;
        done[FRAME_HEAD + 1] = (Uint8)detailLength;
        SDL_memcpy(done + FRAME_HEAD + DONE_FIXED, detail, detailLength);
        if (!emit(done, FRAME_HEAD + DONE_FIXED + detailLength) || !flushOut()) return 3;
    }
}
