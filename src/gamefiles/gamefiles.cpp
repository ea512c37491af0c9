// Game files: what a file is (examine, identify, through the ROM unit), the
// file slots, and the status message idiom that reports what happened to
// them.
//
// Index:
// [SECTION] IDENTIFICATION
// [SECTION] SLOTS
// [SECTION] STATUS AND NEXT STEP
#include "gamefiles/gamefiles.h"

#include "core/localization.h"
#include "core/state.h"
#include "platform/files.h"
#include "sha256/sha256.h"

#include <stdlib.h>

// [SECTION] IDENTIFICATION

// The only file sizes a game file can have: each ROM image bare and with a
// 512-byte copier header, and the firmware. Any other file is never opened.
bool scanSizeCanMatch(Uint64 size)
{
    if (size == zv_firmware.size) return true;
    Uint64 image = size - zv_copier_header(size);
    for (int g = 0; g < GAME_COUNT; g++)
        if (zv_games[g].size == image) return true;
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

// What a file of `length` bytes whose image has the digest text `digest`
// is by the catalogue: a game's image, else the firmware or not.
static int identifyDigest(size_t length, const char *digest, int *game)
{
    int32_t id = 0;
    if (zv_rom_match(length, digest, &id) == ZV_ROM_OK) {
        *game = id;
        return IDENT_ROM;
    }
    if (length != zv_firmware.size) return IDENT_UNRECOGNISED;
    return zv_is_dsp4_digest(digest) ? IDENT_DSP4 : IDENT_NOT_DSP4;
}

// A file of a ROM's size that is not a game's is asked what it is: its
// cartridge header, when it has one, names it.
int examineHashed(const Uint8 *data, size_t length, const char *digest, Verdict *v)
{
    SDL_zerop(v);
    v->size = length;
    v->result = identifyDigest(length, digest, &v->game);
    if (v->result == IDENT_ROM || v->result == IDENT_DSP4) return v->result;
    if (length == 0) return refuse(v, v->result, WHY_EMPTY);
    if (!scanSizeCanMatch(length)) return refuse(v, v->result, WHY_SIZE);
    size_t skip = (size_t)zv_copier_header(length);
    if (length != zv_firmware.size) v->hasHeader = zv_rom_header(data + skip, length - skip, &v->header);
    if (!v->hasHeader) return refuse(v, v->result, WHY_CONTENT);
    return refuse(v, v->result, v->header.checksumMatches ? WHY_OTHER_CART : WHY_MODIFIED);
}

// The image's digest (the ROM unit's rule on the copier header), then the
// same as for bytes hashed as they were read.
int examineBytes(const Uint8 *data, size_t length, Verdict *v, char *digest)
{
    ZvRom rom;
    zv_rom_identify(data, length, &rom);
    copyText(digest, ZV_SHA256_HEX_CAP, rom.sha256_hex);
    return examineHashed(data, length, digest, v);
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

// The footer message is kept as what it says and worded when shown; it
// shows for STATUS_SHOW_MS. A cut never splits a UTF-8 character, so the
// screen never meets half a letter.
static void showStatus(bool good)
{
    app.statusGood = good;
    app.statusUntil = SDL_GetTicks() + STATUS_SHOW_MS;
}

Status statusSentence(const char *english)
{
    Status s;
    SDL_zero(s);
    s.kind = STATUS_SAID;
    copyText(s.format, sizeof s.format, english);
    return s;
}

Status statusSaying(const char *format)
{
    Status s = statusSentence(format);
    s.formatted = true;
    return s;
}

void setStatus(const char *text, bool good)
{
    app.status = statusSentence(text);
    showStatus(good);
}

static StatusArg *nextArg(Status *s, int kind)
{
    static StatusArg spare;
    if (s->argCount >= STATUS_ARG_COUNT) return &spare;
    StatusArg *arg = &s->args[s->argCount++];
    arg->kind = kind;
    return arg;
}

void sayText(Status *s, const char *text) { copyText(nextArg(s, ARG_TEXT)->text, STATUS_CAP, text); }
void sayWords(Status *s, const char *english) { copyText(nextArg(s, ARG_WORDS)->text, STATUS_CAP, english); }
void sayNumber(Status *s, int number) { nextArg(s, ARG_NUMBER)->number = number; }
void sayGameFiles(Status *s, unsigned slots) { nextArg(s, ARG_GAME_FILES)->number = (int)slots; }
void sayThen(Status *s, const char *english) { copyText(s->then, sizeof s->then, english); }

void setStatusSaid(const Status &s, bool good)
{
    app.status = s;
    showStatus(good);
}

void setRefusalStatus(const Refusal *refusal)
{
    SDL_zero(app.status);
    app.status.kind = STATUS_REFUSAL;
    app.status.refusal = *refusal;
    showStatus(false);
}

void clearStatus() { SDL_zero(app.status); }

const char *statusLine()
{
    static char line[STATUS_CAP];
    statusText(line, &app.status);
    return line;
}

// The control that gives the selected game what it still lacks.
void focusNextStep()
{
    if (!app.haveRom[app.game]) app.focus = FOCUS_ROM;
    else if (app.game == 2 && !app.haveDsp) app.focus = FOCUS_DSP;
    else app.focus = FOCUS_START;
}
