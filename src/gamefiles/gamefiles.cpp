// Game files: what a file is (examine, identify), why a file is not one in
// the player's words, the file slots, and the status message idiom that
// reports what happened to them.
//
// Index:
// [SECTION] IDENTIFICATION
// [SECTION] WORDS
// [SECTION] SLOTS
// [SECTION] STATUS AND NEXT STEP
#include "gamefiles/gamefiles.h"

#include "core/localization.h"
#include "core/state.h"
#include "platform/files.h"
#include "rom/catalogue.h"
#include "sha256/sha256.h"

#include <stdlib.h>

// [SECTION] IDENTIFICATION

enum { DSP4_SIZE = 8192, COPIER_HEADER = 512 };

// The only file sizes a game file can have: each ROM image bare and with a
// 512-byte copier header, and the firmware. Any other file is never opened.
static const Uint64 kCandidateSizes[] = {
    524288,  // 512 KiB image
    524800,  // 512 KiB image with a copier header
    1048576, // 1 MiB image
    1049088, // 1 MiB image with a copier header
    DSP4_SIZE,
};
enum { CANDIDATE_SIZE_COUNT = 5 };
static_assert(sizeof kCandidateSizes / sizeof kCandidateSizes[0] == CANDIDATE_SIZE_COUNT, "one row per size");

bool scanSizeCanMatch(Uint64 size)
{
    for (int i = 0; i < CANDIDATE_SIZE_COUNT; i++)
        if (kCandidateSizes[i] == size) return true;
    return false;
}

static int refuse(Verdict *v, int result, int why)
{
    v->result = result;
    v->why = why;
    return result;
}

// examine:
//   the file                           | result              | why
//   -----------------------------------+---------------------+--------------
//   path longer than a slot holds      | IDENT_UNREADABLE    | UNREADABLE
//   not there, not a regular file      | IDENT_UNREADABLE    | UNREADABLE
//   a folder                           | IDENT_UNREADABLE    | FOLDER
//   cannot be opened                   | IDENT_UNREADABLE    | UNREADABLE
//   no bytes                           | IDENT_UNRECOGNISED  | EMPTY
//   a size no game file has            | IDENT_UNRECOGNISED  | SIZE
//   cannot be read                     | IDENT_UNREADABLE    | UNREADABLE
//   read: as examineBytes says
// Only a file of a size a game file can have is read, and never beyond that
// size: a dropped file of any size (even many gigabytes) costs a look at the
// folder and an open, never a read. A file the launcher may not open is
// unreadable whatever its size. A path that a slot cannot hold whole is refused before
// anything is read: a cut path would name another file, or none.
int examine(const char *path, Verdict *v, char *digest)
{
    char ownDigest[ZV_SHA256_HEX_CAP];
    if (!digest) digest = ownDigest;
    digest[0] = 0;
    SDL_zerop(v);
    refuse(v, IDENT_UNREADABLE, WHY_UNREADABLE);
    SDL_PathInfo info;
    if (!path || SDL_strlen(path) >= PATH_CAP) return v->result;
    if (!SDL_GetPathInfo(path, &info)) return v->result;
    if (info.type == SDL_PATHTYPE_DIRECTORY) return refuse(v, IDENT_UNREADABLE, WHY_FOLDER);
    if (info.type != SDL_PATHTYPE_FILE) return v->result;
    v->size = info.size;
    if (info.size == 0 || !scanSizeCanMatch(info.size)) {
        uint64_t size = 0;
        FILE *file = zv_open_regular(path, &size);
        if (!file) return v->result;
        fclose(file);
        return refuse(v, IDENT_UNRECOGNISED, info.size == 0 ? WHY_EMPTY : WHY_SIZE);
    }
    size_t length = 0;
    bool longer = false;
    char *data = zv_load_regular(path, (size_t)info.size, &length, &longer);
    if (!data) return v->result;
    if (longer || length != info.size) {
        // It changed size since we looked: it is not the file that was there.
        v->size = longer ? info.size + 1 : length;
        refuse(v, IDENT_UNRECOGNISED, length == 0 ? WHY_EMPTY : WHY_SIZE);
    } else {
        examineBytes((const Uint8 *)data, length, v, digest);
    }
    free(data);
    return v->result;
}

int identify(const char *path, int *game)
{
    Verdict v;
    examine(path, &v);
    if (v.result == IDENT_ROM) *game = v.game;
    return v.result;
}

// The same rules as the ROM loader: a copier header is told by the size alone
// (512 bytes more than a multiple of 1024), the image must have a game's size
// and digest, and the firmware is exactly 8192 bytes.
int identifyBytes(const Uint8 *data, size_t length, int *game, char *digest)
{
    size_t skip = (length & 0x3FF) == COPIER_HEADER ? COPIER_HEADER : 0;
    uint8_t sum[32];
    zv_sha256(data + skip, length - skip, sum);
    zv_sha256_hex(sum, digest);
    for (int g = 0; g < GAME_COUNT; g++)
        if (zv_games[g].size == length - skip && SDL_strcmp(zv_games[g].sha256_hex, digest) == 0) {
            *game = g;
            return IDENT_ROM;
        }
    if (length != DSP4_SIZE) return IDENT_UNRECOGNISED;
    return SDL_strcmp(digest, kDsp4Sha256) == 0 ? IDENT_DSP4 : IDENT_NOT_DSP4;
}

// A file of a ROM's size that is not a game's is asked what it is: its
// cartridge header, when it has one, names it.
int examineBytes(const Uint8 *data, size_t length, Verdict *v, char *digest)
{
    SDL_zerop(v);
    v->size = length;
    v->result = identifyBytes(data, length, &v->game, digest);
    if (v->result == IDENT_ROM || v->result == IDENT_DSP4) return v->result;
    if (length == 0) return refuse(v, v->result, WHY_EMPTY);
    if (!scanSizeCanMatch(length)) return refuse(v, v->result, WHY_SIZE);
    size_t skip = (length & 0x3FF) == COPIER_HEADER ? COPIER_HEADER : 0;
    if (length != DSP4_SIZE) v->hasHeader = zv_rom_header(data + skip, length - skip, &v->header);
    if (!v->hasHeader) return refuse(v, v->result, WHY_CONTENT);
    return refuse(v, v->result, v->header.checksumMatches ? WHY_OTHER_CART : WHY_MODIFIED);
}

// Messages of a failed import, by identify result.
const char *const kImportFailures[IDENT_UNREADABLE + 1] = {
    NULL,                                                                   // IDENT_ROM
    NULL,                                                                   // IDENT_DSP4
    "That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs.",           // IDENT_NOT_DSP4
    "That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.", // IDENT_UNRECOGNISED
    "That file couldn't be read.",                                          // IDENT_UNREADABLE
};
static_assert(sizeof kImportFailures / sizeof kImportFailures[0] == IDENT_UNREADABLE + 1, "one row per result");

// [SECTION] WORDS

static const char *say(const char *english, bool translated) { return translated ? tr(english) : english; }

// The few words for each reason; with "Refused: " before them they fit the
// file panel's 25 columns in both languages.
static const char *const kWhyWords[WHY_COUNT] = {
    "",                 // WHY_NONE
    "can't be read",    // WHY_UNREADABLE
    "a folder",         // WHY_FOLDER
    "empty file",       // WHY_EMPTY
    "wrong size",       // WHY_SIZE
    "other contents",   // WHY_CONTENT
    "other cartridge",  // WHY_OTHER_CART
    "damaged/modified", // WHY_MODIFIED
    "unpack it first",  // WHY_UNPACK
    "no game files",    // WHY_NO_GAME_FILES
    "no room to save",  // WHY_NOT_SAVED
};
static_assert(sizeof kWhyWords / sizeof kWhyWords[0] == WHY_COUNT, "one row per reason");

const char *whyWords(int why, bool translated)
{
    return say(kWhyWords[why >= 0 && why < WHY_COUNT ? why : WHY_UNREADABLE], translated);
}

void refusalLine(char *out, size_t cap, const Refusal *refusal)
{
    SDL_snprintf(out, cap, tr("Refused: %s"), whyWords(refusal->why, true));
}

// The destination codes of the cartridge header.
static const char *const kRegions[] = {
    "Japan",   "USA",   "Europe",    "Sweden",        "Finland", "Denmark", "France",    "Netherlands", "Spain",
    "Germany", "Italy", "China",     "Indonesia",     "Korea",   "International", "Canada", "Brazil",   "Australia",
};
enum { REGION_COUNT = 18 };
static_assert(sizeof kRegions / sizeof kRegions[0] == REGION_COUNT, "one name per destination code");

void sizeText(char *out, size_t cap, Uint64 size)
{
    unsigned long long n = (unsigned long long)size;
    if (size >= 1048576 && size % 1048576 == 0) SDL_snprintf(out, cap, "%llu MB", n / 1048576);
    else if (size >= 1024 && size % 1024 == 0) SDL_snprintf(out, cap, "%llu KB", n / 1024);
    else SDL_snprintf(out, cap, n == 1 ? "%llu byte" : "%llu bytes", n);
}

// What the header says, and whether the bytes agree with its checksum.
static void headerText(char *out, size_t cap, const Verdict *v, const char *name, bool translated)
{
    const ZvCartridgeHeader &h = v->header;
    char region[48], version[16];
    if (h.region >= 0 && h.region < REGION_COUNT) copyText(region, sizeof region, say(kRegions[h.region], translated));
    else SDL_snprintf(region, sizeof region, say("region %d", translated), h.region);
    SDL_snprintf(version, sizeof version, "1.%d", h.version);
    char says[VERDICT_TEXT_CAP];
    SDL_snprintf(says, sizeof says, say("%s: its header says \"%s\", %s, version %s.", translated), name, h.title,
                 region, version);
    const char *sum = h.checksumMatches ? "Its checksum matches: it is another cartridge or version."
                                        : "Its checksum doesn't match: the image is damaged or modified.";
    SDL_snprintf(out, cap, "%s %s", says, say(sum, translated));
}

void verdictDetail(char *out, size_t cap, const Verdict *v, const char *name, bool firmwareWanted, bool translated)
{
    char size[32];
    sizeText(size, sizeof size, v->size);
    switch (v->why) {
    case WHY_EMPTY: SDL_snprintf(out, cap, say("%s is empty.", translated), name); break;
    case WHY_SIZE:
        // A size near the firmware's (one with a copier header, say) is
        // told the firmware's, any other the ROMs'.
        if (firmwareWanted || (v->size >= DSP4_SIZE - 1024 && v->size <= DSP4_SIZE + 1024))
            SDL_snprintf(out, cap, say("%s is %s; the DSP-4 firmware is 8 KB.", translated), name, size);
        else
            SDL_snprintf(out, cap,
                         say("%s is %s; the games' ROMs are 512 KB or 1 MB, with or without a 512-byte header.",
                             translated),
                         name, size);
        break;
    case WHY_CONTENT:
        SDL_snprintf(out, cap,
                     say(v->size == DSP4_SIZE ? "%s has the firmware's size, but other contents."
                                              : "%s has a ROM's size, but other contents.",
                         translated),
                     name);
        break;
    case WHY_OTHER_CART:
    case WHY_MODIFIED: headerText(out, cap, v, name, translated); break;
    case WHY_FOLDER: SDL_snprintf(out, cap, say("%s is a folder.", translated), name); break;
    case WHY_UNREADABLE:
        SDL_snprintf(out, cap, say("Check that %s is still there and that you're allowed to open it.", translated),
                     name && name[0] ? name : say("the file", translated));
        break;
    default: SDL_snprintf(out, cap, say("File: %s.", translated), name); break;
    }
}

// [SECTION] SLOTS

void fillSlot(int slot, const char *path)
{
    if (slot == SLOT_DSP) {
        copyText(app.dspPath, PATH_CAP, path);
        app.haveDsp = true;
    } else {
        copyText(app.romPath[slot], PATH_CAP, path);
        app.haveRom[slot] = true;
    }
    app.missingPath[slot][0] = '\0';
    app.refused[slot].name[0] = '\0';
    SDL_PathInfo info;
    bool known = SDL_GetPathInfo(path, &info);
    app.slotSize[slot] = known ? info.size : 0;
    app.slotTime[slot] = known ? info.modify_time : 0;
}

void emptySlot(int slot)
{
    if (slot == SLOT_DSP) {
        app.dspPath[0] = '\0';
        app.haveDsp = false;
    } else {
        app.romPath[slot][0] = '\0';
        app.haveRom[slot] = false;
    }
    app.slotSize[slot] = 0;
    app.slotTime[slot] = 0;
}

bool slotFilled(int slot) { return slot == SLOT_DSP ? app.haveDsp : app.haveRom[slot]; }

void rememberMissing(int slot, const char *path)
{
    if (slot < 0 || slot >= SLOT_COUNT || slotFilled(slot) || app.missingPath[slot][0]) return;
    if (SDL_strlen(path) >= PATH_CAP) return;
    copyText(app.missingPath[slot], PATH_CAP, path);
}

bool allSlotsFilled()
{
    return app.haveRom[0] && app.haveRom[1] && app.haveRom[2] && app.haveDsp;
}

// [SECTION] STATUS AND NEXT STEP

// The footer message: stored translated, shown for STATUS_SHOW_MS. A cut
// never splits a UTF-8 character, so the screen never meets half a letter.
void setStatus(const char *text, bool good)
{
    SDL_utf8strlcpy(app.status, tr(text), STATUS_CAP);
    app.statusGood = good;
    app.statusUntil = SDL_GetTicks() + STATUS_SHOW_MS;
}

// The control that gives the selected game what it still lacks.
void focusNextStep()
{
    if (!app.haveRom[app.game]) app.focus = FOCUS_ROM;
    else if (app.game == 2 && !app.haveDsp) app.focus = FOCUS_DSP;
    else app.focus = FOCUS_START;
}
