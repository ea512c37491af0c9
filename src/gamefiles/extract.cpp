// Saving a game file found in an archive into the data folder's "roms"
// folder, under a name that is safe on every system.
#include "gamefiles/extract.h"

#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "store/datafolder.h"

// [SECTION] EXTRACTION

enum {
        // The longest name an extracted file keeps: room is left for " (100)"
    // and for the temporary name of the atomic save (".zv-tmp-<pid>-<n>")
    // within the 255 bytes file systems allow a name.
    EXTRACTED_NAME_MAX = 200,
    FREE_NAME_TRIES = 100 // "name.sfc", "name (2).sfc" ... "name (100).sfc"
};

// Names that Windows keeps for devices, with or without an extension, and
// with blanks or dots before it ("CON .sfc" is CON too).
static const char *const kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM0", "COM1", "COM2", "COM3", "COM4", "COM5",
    "COM6", "COM7", "COM8", "COM9", "LPT0",   "LPT1",    "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7",
    "LPT8", "LPT9", "COM\xC2\xB9", "COM\xC2\xB2", "COM\xC2\xB3", "LPT\xC2\xB9", "LPT\xC2\xB2", "LPT\xC2\xB3",
};
enum { DEVICE_NAME_COUNT = 32 };
static_assert(sizeof kDeviceNames / sizeof kDeviceNames[0] == DEVICE_NAME_COUNT, "one row per device name");

// A name the entry may keep: not empty, not "." or "..", valid UTF-8 without
// control characters (C0, DEL or C1), separators or characters Windows
// refuses, not ending in a dot or a blank (Windows drops those), not a device
// name, and short enough to be saved.
static bool safeFileName(const char *name)
{
    size_t length = SDL_strlen(name);
    if (length == 0 || length > EXTRACTED_NAME_MAX) return false;
    if (SDL_strcmp(name, ".") == 0 || SDL_strcmp(name, "..") == 0) return false;
    if (name[length - 1] == '.' || name[length - 1] == ' ') return false;
    for (const char *p = name; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if (c < 0x20 || c == 0x7F || SDL_strchr("/\\:*?\"<>|", c)) return false;
    }
    const char *step = name;
    size_t left = length;
    while (left > 0) {
        Uint32 c = SDL_StepUTF8(&step, &left);
        if (c == SDL_INVALID_UNICODE_CODEPOINT || (c >= 0x80 && c <= 0x9F)) return false;
    }
    const char *dot = SDL_strchr(name, '.');
    size_t stem = dot ? (size_t)(dot - name) : length;
    while (stem > 0 && (name[stem - 1] == ' ' || name[stem - 1] == '.')) stem--;
    for (int i = 0; i < DEVICE_NAME_COUNT; i++)
        if (SDL_strlen(kDeviceNames[i]) == stem && SDL_strncasecmp(name, kDeviceNames[i], stem) == 0) return false;
    return true;
}

void extractedName(char *out, size_t cap, const char *entryName, const char *fallback)
{
    const char *slash = SDL_strrchr(entryName, '/');
    const char *last = slash ? slash + 1 : entryName;
    copyText(out, cap, safeFileName(last) ? last : fallback);
}

static bool firstRomsFolder(const char *folder, const char *name, void *user)
{
    (void)name;
    copyText((char *)user, COMPOSED_PATH_CAP, folder);
    return false;
}

// The "roms" folder of the data folder: one that is already there in any
// letter case (the start-up scan finds those too), else a new "roms".
// Ends with the platform's separator, like the paths the start-up scan
// composes; false when there is no data folder to put it in.
static bool romsFolder(char *out)
{
    char base[COMPOSED_PATH_CAP];
    zv_data_path(base, "");
    if (!base[0]) return false;
    out[0] = 0;
    forEachRomsFolder(base, firstRomsFolder, out);
    if (out[0]) return true;
    SDL_snprintf(out, COMPOSED_PATH_CAP, "%sroms", base);
    SDL_CreateDirectory(out);
    if (!isFolder(out)) return false;
    char separator[2] = {kZvPathSeparator, 0};
    SDL_strlcat(out, separator, COMPOSED_PATH_CAP);
    return true;
}

// Whether the regular file at `path` holds exactly these bytes; it is read
// only when its size is `length`.
static bool sameContent(const char *path, const uint8_t *data, size_t length)
{
    uint64_t size = 0;
    FILE *file = zv_open_regular(path, &size);
    if (!file) return false;
    uint8_t chunk[16384];
    size_t at = 0;
    bool same = size == length;
    while (same) {
        size_t got = fread(chunk, 1, sizeof chunk, file);
        if (got == 0) break;
        same = got <= length - at && SDL_memcmp(chunk, data + at, got) == 0;
        at += got;
    }
    fclose(file);
    return same && at == length;
}

// Saves the bytes under `path` when nothing at all has that name, not even a
// link that leads nowhere: the name is claimed by creating the file, then
// filled through the atomic save. 1 when saved, 0 when the name is taken,
// -1 when the save failed (the claimed file is removed again).
static int saveNew(const char *path, const uint8_t *data, size_t length)
{
    FILE *claim = zv_create_new(path, false);
    if (!claim) return 0;
    fclose(claim);
    if (zv_save_bytes_atomic(path, data, length)) return 1;
    SDL_RemovePath(path);
    return -1;
}

// Puts the entry into `folder` under its own name, or under the first free
// "name (n)" when another file (or a link, or anything) has that name, and
// says where in `out`. A file of that name with the same bytes is taken as
// it is.
static bool placeEntry(const char *folder, const ArchiveEntry *entry, char *out, char *name)
{
    extractedName(name, ARCHIVE_SAVED_NAME_CAP, entry->name,
                  gameFileRow(entry->result == IDENT_ROM ? entry->game : SLOT_DSP)->file_name);
    const char *dot = SDL_strrchr(name, '.');
    if (dot == name) dot = NULL; // ".sfc" is all name
    int stem = (int)(dot ? dot - name : (ptrdiff_t)SDL_strlen(name));
    for (int n = 1; n <= FREE_NAME_TRIES; n++) {
        int w = n == 1 ? SDL_snprintf(out, COMPOSED_PATH_CAP, "%s%s", folder, name)
                       : SDL_snprintf(out, COMPOSED_PATH_CAP, "%s%.*s (%d)%s", folder, stem, name, n, dot ? dot : "");
        // A path a slot could not hold whole would be recorded cut: refused.
        if (w < 0 || w >= PATH_CAP) return false;
        if (sameContent(out, entry->data, (size_t)entry->size)) return true;
        int saved = saveNew(out, entry->data, (size_t)entry->size);
        if (saved != 0) return saved > 0;
    }
    return false;
}

bool saveEntryInRoms(const ArchiveEntry *entry, char *folder, char *path, char *name)
{
    name[0] = 0;
    if (!folder[0] && !romsFolder(folder)) {
        extractedName(name, ARCHIVE_SAVED_NAME_CAP, entry->name,
                      gameFileRow(entry->result == IDENT_ROM ? entry->game : SLOT_DSP)->file_name);
        return false;
    }
    if (placeEntry(folder, entry, path, name)) return true;
    folder[0] = 0; // found again for the next entry: it may have gone
    return false;
}
