// What a file is: identifying game files through the ROM unit (the codes
// and their words are in gamefiles/words.h), and the file slots it fills.
#pragma once
#include <SDL3/SDL.h>

#include "gamefiles/words.h"
#include "rom/rom.h"

// Examines the file at `path`: its size from the file system, and its bytes
// only when a game file can have that size. Fills *v and returns v->result;
// `digest` (ZV_SHA256_HEX_CAP bytes, may be null) gets the digest text of the
// image without copier header when the bytes were read, else "".
int examine(const char *path, Verdict *v, char *digest = nullptr);
// The same for `length` bytes in memory; `digest` (ZV_SHA256_HEX_CAP bytes)
// gets the digest text of the image without copier header.
int examineBytes(const Uint8 *data, size_t length, Verdict *v, char *digest);
// The same for bytes that were hashed as they were read: `digest` is the
// digest text of the image without copier header, and is not computed again.
int examineHashed(const Uint8 *data, size_t length, const char *digest, Verdict *v);
// examine() reduced to the IDENT_* result and the game id.
int identify(const char *path, int *game);

// Whether a file of `size` bytes can be a game file at all (a ROM image,
// bare or with a copier header, or the firmware); no other file is opened.
bool scanSizeCanMatch(Uint64 size);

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
// The footer's message, kept as what it says (core/state.h: Status) and
// worded when shown (statusText), for STATUS_SHOW_MS.
// A sentence: English, translated when shown.
void setStatus(const char *text, bool good);
// A sentence without conversions, as setStatus takes it.
Status statusSentence(const char *english);
// A sentence with conversions: `format` (English, %s and %d), then an
// argument per conversion, then setStatusSaid.
Status statusSaying(const char *format);
void sayText(Status *s, const char *text);      // shown as it is
void sayWords(Status *s, const char *english);  // translated when shown
void sayNumber(Status *s, int number);
void sayGameFiles(Status *s, unsigned slots);   // the slots' names in a mask, joined by ", "
void sayThen(Status *s, const char *english);   // a sentence after it
void setStatusSaid(const Status &s, bool good);
// A slot's refusal, as the footer words it (refusalFooter).
void setRefusalStatus(const Refusal *refusal);
// The footer shows the control hints again.
void clearStatus();
// The footer's message in the interface language ("" for none), in a
// buffer of its own until the next call.
const char *statusLine();
void focusNextStep();
