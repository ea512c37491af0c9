// The game files by name, and every table of words for what a file is:
// why a file is not a game file, what an import, the browser and an
// archive's walk say about it, and what ended a search that found nothing.
//
// Index:
// [SECTION] GAME FILES
// [SECTION] IDENTIFY RESULTS AND REASONS
// [SECTION] CARTRIDGE HEADERS AND DETAILS
// [SECTION] BROWSER ROWS
// [SECTION] ARCHIVES
// [SECTION] SEARCHES
// [SECTION] REFUSALS AND THE FOOTER
#include "gamefiles/words.h"

#include "core/localization.h"
#include "core/state.h"

// [SECTION] GAME FILES

const ZvGame *gameFileRow(int slot) { return slot >= 0 && slot < GAME_COUNT ? &zv_games[slot] : &zv_firmware; }

void gameFileName(char *out, size_t cap, int slot, bool translated)
{
    if (slot >= 0 && slot < GAME_COUNT)
        SDL_snprintf(out, cap, translated ? tr("%s ROM") : "%s ROM", zv_games[slot].title);
    else
        copyText(out, cap, translated ? tr(zv_firmware.title) : zv_firmware.title);
}

// [SECTION] IDENTIFY RESULTS AND REASONS

// Messages of a failed import, by identify result.
const char *const kImportFailures[IDENT_UNREADABLE + 1] = {
    NULL,                                                                   // IDENT_ROM
    NULL,                                                                   // IDENT_DSP4
    "That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs.",           // IDENT_NOT_DSP4
    "That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.", // IDENT_UNRECOGNISED
    "That file couldn't be read.",                                          // IDENT_UNREADABLE
};
static_assert(sizeof kImportFailures / sizeof kImportFailures[0] == IDENT_UNREADABLE + 1, "one row per result");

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

// [SECTION] CARTRIDGE HEADERS AND DETAILS

// The destination codes of the cartridge header.
static const char *const kRegions[] = {
    "Japan",   "USA",   "Europe",    "Sweden",        "Finland", "Denmark", "France",    "Netherlands", "Spain",
    "Germany", "Italy", "China",     "Indonesia",     "Korea",   "International", "Canada", "Brazil",   "Australia",
};
enum { REGION_COUNT = 18 };
static_assert(sizeof kRegions / sizeof kRegions[0] == REGION_COUNT, "one name per destination code");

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
        if (firmwareWanted || (v->size >= ZV_DSP4_SIZE - 1024 && v->size <= ZV_DSP4_SIZE + 1024))
            SDL_snprintf(out, cap, say("%s is %s; the DSP-4 firmware is 8 KB.", translated), name, size);
        else
            SDL_snprintf(out, cap,
                         say("%s is %s; the games' ROMs are 512 KB or 1 MB, with or without a 512-byte header.",
                             translated),
                         name, size);
        break;
    case WHY_CONTENT:
        SDL_snprintf(out, cap,
                     say(v->size == ZV_DSP4_SIZE ? "%s has the firmware's size, but other contents."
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

// [SECTION] BROWSER ROWS

static const char *const kVerdictTexts[VERDICT_COUNT] = {
    "",                          // VERDICT_UNKNOWN
    NULL,                        // VERDICT_ROM0: the game file's name
    NULL,                        // VERDICT_ROM1
    NULL,                        // VERDICT_ROM2
    NULL,                        // VERDICT_DSP4
    "not one of the games",      // VERDICT_NOT_GAME
    "can't be read",             // VERDICT_UNREADABLE
    "archive",                   // VERDICT_ARCHIVE
    "archive with game files",   // VERDICT_ARCHIVE_GAMES
    "archive that can't be read", // VERDICT_ARCHIVE_BAD
    "archive with a password"     // VERDICT_ARCHIVE_LOCKED
};
static_assert(sizeof kVerdictTexts / sizeof kVerdictTexts[0] == VERDICT_COUNT, "one text per verdict");
static_assert(VERDICT_ROM0 + GAME_COUNT - 1 == VERDICT_ROM2, "one ROM verdict per game");

void browserVerdictWords(char *out, size_t cap, int verdict)
{
    if (verdict >= VERDICT_ROM0 && verdict <= VERDICT_ROM2) gameFileName(out, cap, verdict - VERDICT_ROM0, true);
    else if (verdict == VERDICT_DSP4) gameFileName(out, cap, SLOT_DSP, true);
    else copyText(out, cap, tr(kVerdictTexts[verdict >= 0 && verdict < VERDICT_COUNT ? verdict : VERDICT_UNKNOWN]));
}

// [SECTION] ARCHIVES

// The sentences, by status; the %s ones take the detail.
static const char *const kFailureTexts[ARCHIVE_STATUS_COUNT] = {
    NULL,                                                                       // ARCHIVE_READ
    "That file couldn't be read.",                                              // ARCHIVE_DAMAGED
    "That archive is too large or too complex to check: unpack it first, then add the file.", // ARCHIVE_REFUSED
    "That archive has a password: unpack it first, then add the file.",        // ARCHIVE_ENCRYPTED
    "That's one part of a split archive: unpack it first, then add the file.", // ARCHIVE_SPLIT
    "That archive uses %s compression, which can't be read: unpack it first.",  // ARCHIVE_METHOD
    "%s archives can't be opened: unpack this one first, then add the file.",   // ARCHIVE_KIND
};
static_assert(sizeof kFailureTexts / sizeof kFailureTexts[0] == ARCHIVE_STATUS_COUNT, "one row per status");

const char kNestedArchive[] = "That's an archive inside an archive: unpack the outer one first.";

void archiveFailureText(char *out, size_t cap, int status, const char *detail, bool translated)
{
    if (status <= ARCHIVE_READ || status >= ARCHIVE_STATUS_COUNT) status = ARCHIVE_DAMAGED;
    const char *text = kFailureTexts[status];
    if (translated) text = tr(text);
    if (status == ARCHIVE_METHOD || status == ARCHIVE_KIND)
        SDL_snprintf(out, cap, text, detail && detail[0] ? detail : "?");
    else
        copyText(out, cap, text);
}

const char kDamagedArchive[] = "It is damaged or incomplete: copy it again.";

// [SECTION] SEARCHES

// What a search that gave no game file says after its first sentence, by
// what ended it: for a folder handed in (dropped), and for the browser's
// search, where a pad cannot drop anything.
static const char *const kNothingFound[ENDED_COUNT][2] = {
    {"Drop the folder that holds them, or the files themselves.",
     "Open the folder that holds them, or search another one."},
    {"Some of its folders couldn't be read: drop the folder that holds the game files.",
     "Some of its folders couldn't be read: open the folder that holds the game files and search there."},
    {"Looking through it took too long: drop the folder that holds the game files.",
     "Searching it took too long: open the folder that holds the game files and search there."},
    {"It holds too many files to look through: drop the folder that holds the game files.",
     "It holds too many files to search: open the folder that holds the game files and search there."},
    {"It holds too many folders to look through: drop the folder that holds the game files.",
     "It holds too many folders to search: open the folder that holds the game files and search there."},
};
static_assert(sizeof kNothingFound / sizeof kNothingFound[0] == ENDED_COUNT, "words for each end of a search");

const char *nothingFoundAdvice(int ended, bool inBrowser)
{
    return kNothingFound[ended >= 0 && ended < ENDED_COUNT ? ended : ENDED_WHOLE][inBrowser ? 1 : 0];
}

// [SECTION] REFUSALS AND THE FOOTER

enum {
    // The longest refusal the footer's two lines of 75 columns show whole,
    // with room for the words that do not fit the end of the first line.
    FOOTER_WHOLE_REASON = 135
};

// An archive's first sentence and what follows it.
static void archiveRefusalWords(char first[STATUS_CAP], char more[VERDICT_TEXT_CAP], const Refusal *r)
{
    SDL_snprintf(more, VERDICT_TEXT_CAP, tr("File: %s."), r->fileName);
    if (r->archiveStatus != ARCHIVE_READ) {
        archiveFailureText(first, STATUS_CAP, r->archiveStatus, r->archiveDetail, true);
        if (r->archiveStatus == ARCHIVE_DAMAGED) {
            SDL_strlcat(more, " ", VERDICT_TEXT_CAP);
            SDL_strlcat(more, tr(kDamagedArchive), VERDICT_TEXT_CAP);
        }
    } else if (r->unsaved[0]) {
        SDL_snprintf(first, STATUS_CAP, tr("%s couldn't be saved in the roms folder: make room, then try again."),
                     r->unsaved);
    } else if (r->closest && r->verdict.result == IDENT_NOT_DSP4) {
        copyText(first, STATUS_CAP, tr(kImportFailures[IDENT_NOT_DSP4]));
        verdictDetail(more, VERDICT_TEXT_CAP, &r->verdict, r->closestName, true, true);
    } else if (r->nested) {
        copyText(first, STATUS_CAP, tr(kNestedArchive));
    } else {
        copyText(first, STATUS_CAP, tr(kImportFailures[IDENT_UNRECOGNISED]));
        SDL_snprintf(more, VERDICT_TEXT_CAP, tr("%s holds no game file."), r->fileName);
        if (r->closest) {
            char entry[VERDICT_TEXT_CAP];
            verdictDetail(entry, sizeof entry, &r->verdict, r->closestName, r->firmwareWanted, true);
            SDL_strlcat(more, " ", VERDICT_TEXT_CAP);
            SDL_strlcat(more, entry, VERDICT_TEXT_CAP);
        }
    }
}

static void refusalWords(char first[STATUS_CAP], char detail[VERDICT_TEXT_CAP], const Refusal *r)
{
    first[0] = detail[0] = '\0';
    if (r->kind == REFUSED_ARCHIVE) {
        archiveRefusalWords(first, detail, r);
        return;
    }
    int result = r->verdict.result >= IDENT_NOT_DSP4 && r->verdict.result <= IDENT_UNREADABLE ? r->verdict.result
                                                                                             : IDENT_UNREADABLE;
    copyText(first, STATUS_CAP, tr(kImportFailures[result]));
    verdictDetail(detail, VERDICT_TEXT_CAP, &r->verdict, r->fileName, r->firmwareWanted, true);
}

void refusalText(char out[REFUSAL_TEXT_CAP], const Refusal *r)
{
    char first[STATUS_CAP], detail[VERDICT_TEXT_CAP];
    refusalWords(first, detail, r);
    SDL_snprintf(out, REFUSAL_TEXT_CAP, "%s %s", first, detail);
}

void refusalFooter(char out[STATUS_CAP], const Refusal *r)
{
    char text[REFUSAL_TEXT_CAP];
    refusalText(text, r);
    // The footer holds two lines: a reason too long for them is given there
    // in its few words, and whole in the description panel.
    int characters = 0;
    for (const char *p = text; *p; p++) characters += ((unsigned char)*p & 0xC0) != 0x80;
    if (characters <= FOOTER_WHOLE_REASON) {
        SDL_utf8strlcpy(out, tr(text), STATUS_CAP);
    } else {
        char first[STATUS_CAP], detail[VERDICT_TEXT_CAP], line[STATUS_CAP];
        refusalWords(first, detail, r);
        SDL_snprintf(line, sizeof line, "%s %s: %s.", first, r->name, whyWords(r->why, true));
        SDL_utf8strlcpy(out, tr(line), STATUS_CAP);
    }
}

// One argument's words. A %d takes a number; any other conversion a text.
static void argumentText(char *out, size_t cap, const StatusArg *arg)
{
    switch (arg->kind) {
    case ARG_WORDS: copyText(out, cap, tr(arg->text)); break;
    case ARG_NUMBER: SDL_snprintf(out, cap, "%d", arg->number); break;
    case ARG_GAME_FILES:
        out[0] = '\0';
        for (int slot = 0; slot < SLOT_COUNT; slot++) {
            if (!(arg->number & (1 << slot))) continue;
            char item[64];
            gameFileName(item, sizeof item, slot, true);
            if (out[0]) SDL_strlcat(out, ", ", cap);
            SDL_strlcat(out, item, cap);
        }
        break;
    default: copyText(out, cap, arg->text); break;
    }
}

// `format` with its conversions (%s, %d; %% for a percent sign) replaced by
// the arguments' words in order, cut as SDL_snprintf cuts into `cap` bytes.
static void fillIn(char *out, size_t cap, const char *format, const Status *s)
{
    size_t at = 0;
    int next = 0;
    out[0] = '\0';
    for (const char *p = format; *p && at + 1 < cap; p++) {
        char piece[STATUS_CAP];
        const char *add = piece;
        if (p[0] == '%' && p[1] == '%') {
            copyText(piece, sizeof piece, "%");
            p++;
        } else if (p[0] == '%' && (p[1] == 's' || p[1] == 'd')) {
            if (next < s->argCount) argumentText(piece, sizeof piece, &s->args[next++]);
            else piece[0] = '\0';
            p++;
        } else {
            piece[0] = *p;
            piece[1] = '\0';
        }
        at += SDL_strlcpy(out + at, add, cap - at);
        if (at >= cap) at = cap - 1;
    }
}

void statusText(char out[STATUS_CAP], const Status *status)
{
    out[0] = '\0';
    if (status->kind == STATUS_REFUSAL) {
        refusalFooter(out, &status->refusal);
        return;
    }
    if (status->kind != STATUS_SAID) return;
    char line[STATUS_CAP];
    if (status->formatted) fillIn(line, sizeof line, tr(status->format), status);
    else copyText(line, sizeof line, tr(status->format));
    if (status->then[0]) {
        size_t length = SDL_strlen(line);
        if (length + 1 < sizeof line) SDL_snprintf(line + length, sizeof line - length, " %s", tr(status->then));
    }
    SDL_utf8strlcpy(out, tr(line), STATUS_CAP);
}
