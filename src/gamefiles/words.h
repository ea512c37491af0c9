// The game files by name, and the codes for what a file is with their words:
// every table of words a verdict is said in (the file panel, the footer, the
// browser, --verify and --find) is here, in English; core/localization holds
// their Portuguese. The families of codes stay apart, as they answer
// different questions: IDENT_ what a file is, WHY_ why it gave no game file,
// VERDICT_ what the browser shows on a row, ARCHIVE_ how an archive's walk
// ended.
#pragma once
#include <SDL3/SDL.h>

#include "core/state.h"
#include "rom/rom.h"

// [SECTION] GAME FILES

// The table row of a file slot (0..2 a game's ROM, SLOT_DSP the firmware):
// its name, digest, size and fallback file name (rom/rom.h).
const ZvGame *gameFileRow(int slot);
// A game file's name as the player reads it: "Zarvel 2 ROM", "DSP-4
// firmware"; in the interface language when `translated`.
void gameFileName(char *out, size_t cap, int slot, bool translated);

// [SECTION] CODES

// What a file is.
enum {
    IDENT_ROM = 0,          // a verified ROM image; the game id comes with it
    IDENT_DSP4 = 1,         // the DSP-4 firmware
    IDENT_NOT_DSP4 = 2,     // 8192 bytes, but not the firmware
    IDENT_UNRECOGNISED = 3, // readable, but nothing we know
    IDENT_UNREADABLE = 4    // cannot be opened or read
};

// Why a file, an archive or a folder gave no game file.
enum {
    WHY_NONE = 0,       // it did: a game file
    WHY_UNREADABLE,     // it cannot be opened or read
    WHY_FOLDER,         // a folder where a file was looked for
    WHY_EMPTY,          // a file without a byte
    WHY_SIZE,           // a size no game file has
    WHY_CONTENT,        // a game file's size, other bytes, no cartridge header
    WHY_OTHER_CART,     // a ROM's size and a cartridge header, not one of the games
    WHY_MODIFIED,       // a cartridge header whose checksum the bytes do not match
    WHY_UNPACK,         // an archive that cannot be opened here: unpacking it helps
    WHY_NO_GAME_FILES,  // an archive or a folder without any game file
    WHY_NOT_SAVED,      // a game file in an archive that could not be saved
    WHY_COUNT
};

// How an archive's walk ended. Every status but ARCHIVE_READ visits nothing.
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
// What the browser found a file to be, as its row says.
enum {
    VERDICT_UNKNOWN = 0,    // not looked at yet (or nothing to say: folders)
    VERDICT_ROM0 = 1,       // game 0's ROM; VERDICT_ROM0 + g for game g
    VERDICT_ROM1 = 2,
    VERDICT_ROM2 = 3,
    VERDICT_DSP4 = 4,
    VERDICT_NOT_GAME = 5,   // read, and none of the games' files (or a size none has)
    VERDICT_UNREADABLE = 6,
    VERDICT_ARCHIVE = 7,    // an archive not looked into (too large to walk while browsing)
    VERDICT_ARCHIVE_GAMES = 8, // an archive holding at least one game file
    VERDICT_ARCHIVE_BAD = 9,   // an archive that cannot be read (damaged, too large a content, another kind)
    VERDICT_ARCHIVE_LOCKED = 10, // an archive protected by a password
    VERDICT_COUNT = 11
};

// What a look at a file found: a Verdict (core/state.h).

// [SECTION] WORDS
// The texts below are English, or in the interface language when
// `translated`. `name` is the file's name as the file panel shows it.

enum { VERDICT_TEXT_CAP = 512 };

// The first sentence a failed import shows, by identify result (null for the
// two successes).
extern const char *const kImportFailures[IDENT_UNREADABLE + 1];

// What follows the first sentence for a file: its name and why it is not a
// game file (the sizes that would fit, or what its cartridge header says).
// `firmwareWanted`: the player was choosing the firmware.
void verdictDetail(char *out, size_t cap, const Verdict *v, const char *name, bool firmwareWanted, bool translated);
// The few words for a reason ("wrong size"), as the file panel and a summary
// line show them.
const char *whyWords(int why, bool translated);
// The file panel's line for a slot's refusal, in the interface language:
// "Refused: " and its few words.
void refusalLine(char *out, size_t cap, const Refusal *refusal);
// A browser row's words for its verdict, in the interface language ("" for
// VERDICT_UNKNOWN).
void browserVerdictWords(char *out, size_t cap, int verdict);

// The sentence for an archive walk's failure (any ARCHIVE_* status but
// ARCHIVE_READ); `detail` names the method or the kind for the two that take
// one.
void archiveFailureText(char *out, size_t cap, int status, const char *detail, bool translated);
// The sentence for an entry that is itself an archive.
extern const char kNestedArchive[];
// What follows the first sentence of an archive that could not be read
// through (damaged, or cut short by a copy that did not finish).
extern const char kDamagedArchive[];

// What ended a search that gave no game file, and the advice that follows
// its first sentence for each: for a folder handed in (dropped), and for
// the browser's search, where a pad cannot drop anything.
enum { ENDED_WHOLE = 0, ENDED_UNREADABLE, ENDED_TIME, ENDED_ENTRIES, ENDED_FOLDERS, ENDED_COUNT };
const char *nothingFoundAdvice(int ended, bool inBrowser);

// [SECTION] MESSAGES
// The words of what the record keeps (core/state.h: Refusal, Status), made
// in the interface language when they are shown.

// A refusal's first sentence and what follows it, after a blank: what the
// description panel says about it.
void refusalText(char out[REFUSAL_TEXT_CAP], const Refusal *r);
// What the footer says about a refusal: the whole text when its two lines
// hold it, else the first sentence, the name and the few words for why.
void refusalFooter(char out[STATUS_CAP], const Refusal *r);
// The footer's message (empty when there is none).
void statusText(char out[STATUS_CAP], const Status *status);
