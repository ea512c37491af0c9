// The framing the reader process and the launcher speak over the pipes.
//
// A request (launcher to reader): "ZVRQ", flags (u32), path length (u32),
// the path. The reader's frames: an 8-byte head (a tag and the payload's
// length, u32) and a payload:
//   "ZVH1"  once, when it starts (no payload): the wall time of the first
//           archive runs from here, not from the process start (seconds
//           under Wine);
//   "ZVE1"  one entry: the fixed part below, its name, then its bytes when
//           they are sent (a game file's, when the request asked for them);
//   "ZVD1"  the end of the answer: the walk's status (u8), the detail's
//           length (u8) and the detail.
// Numbers are little-endian. Entries come in the archive's order, and are
// visited only once the end frame says the walk read the whole archive.
#pragma once
#include <SDL3/SDL.h>

#include "gamefiles/archivekinds.h"

enum {
    REQUEST_HEAD = 12,
    REQUEST_WANT_BYTES = 1,
    FRAME_HEAD = 8,
    // The fixed part of an entry frame: size (8), flags (1), result, game,
    // why (1 each), the verdict's size (8), the cartridge title (22), region
    // and version (4 each), the digest (64), the name's length (2) and the
    // bytes' length (4).
    ENTRY_FIXED = 8 + 1 + 3 + 8 + 22 + 4 + 4 + 64 + 2 + 4,
    ENTRY_NAME_MAX = 1023,
    GAME_FILE_MAX = 1048576 + 512, // the largest game file: a 1 MiB image with a copier header
    FRAME_PAYLOAD_MAX = ENTRY_FIXED + ENTRY_NAME_MAX + GAME_FILE_MAX,
    RECEIVE_CAP = FRAME_HEAD + FRAME_PAYLOAD_MAX + 65536,
    DONE_FIXED = 2
};
// All one answer may hold: every entry with the longest name, and the bytes
// of the game files read (ARCHIVE_READ_LIMIT at most).
static const Uint64 kAnswerLimit =
    (Uint64)ARCHIVE_ENTRY_LIMIT * (FRAME_HEAD + ENTRY_FIXED + ENTRY_NAME_MAX) + ARCHIVE_READ_LIMIT + 4096;

enum { FLAG_SIZED = 1, FLAG_NESTED = 2, FLAG_READ = 4, FLAG_HEADER = 8, FLAG_CHECKSUM = 16, FLAG_ALL = 31 };

static const char kRequestTag[4] = {'Z', 'V', 'R', 'Q'};
static const char kEntryTag[4] = {'Z', 'V', 'E', '1'};
static const char kDoneTag[4] = {'Z', 'V', 'D', '1'};
static const char kHelloTag[4] = {'Z', 'V', 'H', '1'};

static inline void put32(Uint8 *p, Uint32 v)
{
    for (int i = 0; i < 4; i++) p[i] = (Uint8)(v >> (8 * i));
}
static inline void put64(Uint8 *p, Uint64 v)
{
    for (int i = 0; i < 8; i++) p[i] = (Uint8)(v >> (8 * i));
}
static inline Uint32 get32(const Uint8 *p) { return (Uint32)p[0] | (Uint32)p[1] << 8 | (Uint32)p[2] << 16 | (Uint32)p[3] << 24; }
static inline Uint64 get64(const Uint8 *p) { return (Uint64)get32(p) | (Uint64)get32(p + 4) << 32; }

// Whether `text` (`length` bytes) is UTF-8 without control characters: a
// name or a detail the reader may hand over.
bool plainText(const char *text, size_t length);
// Whether `digest` (64 bytes and a NUL) is a digest's text, or all NULs.
bool digestText(const char *digest);
