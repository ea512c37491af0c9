// What a file is: identifying game files by size and digest, the reasons a
// file is not one, in the player's words, and the file slots it fills.
#pragma once
#include <SDL3/SDL.h>

#include "rom/rom.h"

struct Refusal;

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

// What a look at a file found.
struct Verdict {
    int result;               // IDENT_*
    int game;                 // the game id when result is IDENT_ROM
    int why;                  // WHY_*
    Uint64 size;              // bytes of the file as it is, copier header included
    bool hasHeader;           // `header` was read from the image
    ZvCartridgeHeader header; // for a file of a ROM's size that is not a game's
};

// Examines the file at `path`: its size from the file system, and its bytes
// only when a game file can have that size. Fills *v and returns v->result;
// `digest` (ZV_SHA256_HEX_CAP bytes, may be null) gets the digest text of the
// image without copier header when the bytes were read, else "".
int examine(const char *path, Verdict *v, char *digest = nullptr);
// The same for `length` bytes in memory; `digest` (ZV_SHA256_HEX_CAP bytes)
// gets the digest text of the image without copier header.
int examineBytes(const Uint8 *data, size_t length, Verdict *v, char *digest);
// examine() reduced to the IDENT_* result and the game id.
int identify(const char *path, int *game);
int identifyBytes(const Uint8 *data, size_t length, int *game, char *digest);

// Whether a file of `size` bytes can be a game file at all (a ROM image,
// bare or with a copier header, or the firmware); no other file is opened.
bool scanSizeCanMatch(Uint64 size);

// The first sentence a failed import shows, by identify result (null for the
// two successes).
extern const char *const kImportFailures[IDENT_UNREADABLE + 1];

// [SECTION] WORDS
// The texts below are English, or in the interface language when
// `translated`. `name` is the file's name as the file panel shows it.

enum { VERDICT_TEXT_CAP = 512 };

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
// A size as the player reads it: "2 MB", "8 KB", "1048000 bytes".
void sizeText(char *out, size_t cap, Uint64 size);

// [SECTION] SLOTS

enum { STATUS_SHOW_MS = 6000 };

// Puts `path` into a file slot (0..2 a game's ROM, SLOT_DSP the firmware),
// which forgets a remembered missing file of that slot and its last refusal,
// and notes the file's size and modification time.
void fillSlot(int slot, const char *path);
// Leaves a slot without a file.
void emptySlot(int slot);
// Keeps `path` as the missing file of an empty slot that has none yet.
void rememberMissing(int slot, const char *path);
bool slotFilled(int slot);
// Whether all three ROM slots and the firmware slot hold a file.
bool allSlotsFilled();
void setStatus(const char *text, bool good);
void focusNextStep();
