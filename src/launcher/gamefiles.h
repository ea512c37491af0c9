// Identifying game files, the start-up scan, imports and the status message.
#pragma once
#include <SDL3/SDL.h>

enum {
    IDENT_ROM = 0,          // a verified ROM image; the game id comes with it
    IDENT_DSP4 = 1,         // the DSP-4 firmware
    IDENT_NOT_DSP4 = 2,     // 8192 bytes, but not the firmware
    IDENT_UNRECOGNISED = 3, // readable, but nothing we know
    IDENT_UNREADABLE = 4    // cannot be opened or read
};

enum { STATUS_SHOW_MS = 6000 };

int identify(const char *path, int *game);
// Identifies `length` bytes held in memory as identify() does a file: the
// IDENT_* result, the game id for IDENT_ROM, and the digest text of the image
// without copier header (ZV_SHA256_HEX_CAP bytes).
int identifyBytes(const Uint8 *data, size_t length, int *game, char *digest);
void adoptFile(const char *path);
// Puts `path` into a file slot (0..2 a game's ROM, SLOT_DSP the firmware),
// which forgets a remembered missing file of that slot.
void fillSlot(int slot, const char *path);
// Keeps `path` as the missing file of an empty slot that has none yet.
void rememberMissing(int slot, const char *path);
// Looks again for the remembered missing files: one that is back is adopted
// (into the slot its contents name) and no longer remembered as missing, and
// launcher.txt is rewritten. Run when the window regains focus.
void recheckMissingFiles();
void scanFolder(const char *folder);
// Whether a file of `size` bytes can be a game file at all (a ROM image,
// bare or with a copier header, or the firmware); the scan opens no other.
bool scanSizeCanMatch(Uint64 size);
void scanProgramFolders();
// Whether all three ROM slots and the firmware slot hold a file.
bool allSlotsFilled();
// The same scan with a given program folder (ends with a separator).
void scanFoldersIn(const char *base);
void importFile(const char *path);
// The rest of an import once identify() has said what the file at `path` is:
// registering it, the message, launcher.txt and the focus.
void importIdentified(const char *path, int result, int game);
// The status message of a failed import, by identify result (null for the
// two successes).
extern const char *const kImportFailures[IDENT_UNREADABLE + 1];
void setStatus(const char *text, bool good);
void focusNextStep();
