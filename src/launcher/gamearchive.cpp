// Game files inside zip and 7z archives, read through libarchive. An archive
// is never trusted: its file size, its count of entries, its folder levels
// and the data it declares are bounded before anything is read; an entry is
// read only when its declared size is one a game file can have, and one that
// turns out to hold more than it declares refuses the whole archive; the name
// an extracted file gets is checked before anything is written.
//
// Index:
// [SECTION] SIGNATURES
// [SECTION] READING
// [SECTION] WALK
// [SECTION] EXTRACTION
// [SECTION] IMPORT
#include "gamearchive.h"

#include "datafolder.h"
#include "gamefiles.h"
#include "platform.h"
#include "platform/files.h"
#include "sha256/sha256.h"
#include "state.h"

#include <archive.h>
#include <archive_entry.h>

// [SECTION] SIGNATURES

struct Signature {
    const char *bytes;
    size_t length;
};
// A zip begins with its first entry's local header, a 7z with its six-byte
// signature. A zip without entries is left to identify(), which calls it what
// it is: not one of the games' files.
static const Signature kSignatures[] = {
    {"PK\x03\x04", 4},         // zip
    {"7z\xBC\xAF\x27\x1C", 6}, // 7z
};
enum { SIGNATURE_COUNT = 2, SIGNATURE_MAX = 6 };
static_assert(sizeof kSignatures / sizeof kSignatures[0] == SIGNATURE_COUNT, "one row per signature");

bool isArchive(const char *path)
{
    uint64_t size = 0;
    FILE *file = path ? zv_open_regular(path, &size) : NULL;
    if (!file) return false;
    char head[SIGNATURE_MAX];
    size_t got = fread(head, 1, sizeof head, file);
    fclose(file);
    for (int i = 0; i < SIGNATURE_COUNT; i++)
        if (got >= kSignatures[i].length && SDL_memcmp(head, kSignatures[i].bytes, kSignatures[i].length) == 0)
            return true;
    return false;
}


// [SECTION] READING
// libarchive reads the archive through the platform layer's handle, which is
// only ever a regular file, in blocks of its own buffer.

struct Source {
    FILE *file;
    uint8_t block[65536];
};

static la_ssize_t sourceRead(struct archive *, void *data, const void **buffer)
{
    Source *source = (Source *)data;
    *buffer = source->block;
    size_t got = fread(source->block, 1, sizeof source->block, source->file);
    return got == 0 && ferror(source->file) ? -1 : (la_ssize_t)got;
}

static la_int64_t sourceSeek(struct archive *, void *data, la_int64_t offset, int whence)
{
    int64_t at = zv_seek(((Source *)data)->file, offset, whence);
    return at < 0 ? ARCHIVE_FATAL : at;
}

static la_int64_t sourceSkip(struct archive *, void *data, la_int64_t request)
{
    return zv_seek(((Source *)data)->file, request, SEEK_CUR) < 0 ? 0 : request;
}

// A reader of zip and 7z over the source, from its first byte; null when the
// archive cannot even be opened.
static struct archive *openReader(Source *source)
{
    if (zv_seek(source->file, 0, SEEK_SET) != 0) return NULL;
    struct archive *reader = archive_read_new();
    if (!reader) return NULL;
    archive_read_support_format_zip(reader);
    archive_read_support_format_7zip(reader);
    archive_read_set_read_callback(reader, sourceRead);
    archive_read_set_seek_callback(reader, sourceSeek);
    archive_read_set_skip_callback(reader, sourceSkip);
    archive_read_set_callback_data(reader, source);
    if (archive_read_open1(reader) == ARCHIVE_OK) return reader;
    archive_read_free(reader);
    return NULL;
}

// The next entry's header: 1 for one, 0 at the end, -1 when the archive is
// damaged. A warning (a name the library could not convert) is no damage.
static int nextHeader(struct archive *reader, struct archive_entry **entry)
{
    int r = archive_read_next_header(reader, entry);
    if (r == ARCHIVE_EOF) return 0;
    return r == ARCHIVE_OK || r == ARCHIVE_WARN ? 1 : -1;
}

static const char *entryName(struct archive_entry *entry)
{
    const char *name = archive_entry_pathname_utf8(entry);
    if (!name) name = archive_entry_pathname(entry);
    return name ? name : "";
}

// Folder levels above an entry: the separators in its name, a folder's own
// trailing one aside.
static int entryDepth(const char *name)
{
    int depth = 0;
    for (const char *p = name; *p; p++)
        if (*p == '/' && p[1]) depth++;
    return depth;
}

// The size an entry declares, 0 when it declares none.
static uint64_t declaredSize(struct archive_entry *entry)
{
    la_int64_t size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    return size > 0 ? (uint64_t)size : 0;
}

// Reads exactly `size` bytes of the current entry and makes sure there is not
// one more: ARCHIVE_READ with the bytes, ARCHIVE_REFUSED when the entry would
// inflate beyond what it declares, ARCHIVE_DAMAGED when it cannot be read
// whole (its data or its checksum is wrong).
static int readEntry(struct archive *reader, uint8_t *bytes, uint64_t size)
{
    uint64_t at = 0;
    while (at < size) {
        la_ssize_t got = archive_read_data(reader, bytes + at, (size_t)(size - at));
        if (got <= 0) return ARCHIVE_DAMAGED;
        at += (uint64_t)got;
    }
    uint8_t beyond;
    la_ssize_t more = archive_read_data(reader, &beyond, 1);
    if (more > 0) return ARCHIVE_REFUSED;
    return more == 0 ? ARCHIVE_READ : ARCHIVE_DAMAGED;
}

// [SECTION] WALK

// One regular-file entry, as the second pass keeps it until the visits.
struct Kept {
    char *name;
    uint64_t size;
    int result;
    int game;
    uint8_t *data;
    char digest[ZV_SHA256_HEX_CAP];
};

// First pass, headers only: the archive's bounds. A 7z's entries are listed
// without decompressing anything, a zip's come from its central directory.
static int checkBounds(Source *source)
{
    struct archive *reader = openReader(source);
    if (!reader) return ARCHIVE_DAMAGED;
    int status = ARCHIVE_READ, entries = 0, r;
    uint64_t toRead = 0, declared = 0;
    struct archive_entry *entry;
    while (status == ARCHIVE_READ && (r = nextHeader(reader, &entry)) != 0) {
        if (r < 0) {
            status = ARCHIVE_DAMAGED;
            break;
        }
        uint64_t size = declaredSize(entry);
        if (++entries > ARCHIVE_ENTRY_LIMIT || entryDepth(entryName(entry)) > ARCHIVE_DEPTH_LIMIT)
            status = ARCHIVE_REFUSED;
        if (archive_entry_filetype(entry) != AE_IFREG) continue;
        declared += size;
        if (scanSizeCanMatch(size)) toRead += size;
        if (toRead > ARCHIVE_READ_LIMIT || declared > ARCHIVE_DATA_LIMIT) status = ARCHIVE_REFUSED;
    }
    archive_read_free(reader);
    return status;
}

// Second pass: every regular-file entry kept, those of a game file's size
// read and identified.
static int readEntries(Source *source, Kept *kept, int *count)
{
    struct archive *reader = openReader(source);
    if (!reader) return ARCHIVE_DAMAGED;
    int status = ARCHIVE_READ, r;
    struct archive_entry *entry;
    while (status == ARCHIVE_READ && *count < ARCHIVE_ENTRY_LIMIT && (r = nextHeader(reader, &entry)) != 0) {
        if (r < 0) {
            status = ARCHIVE_DAMAGED;
            break;
        }
        if (archive_entry_filetype(entry) != AE_IFREG) continue;
        Kept *k = &kept[(*count)++];
        k->name = SDL_strdup(entryName(entry));
        k->size = declaredSize(entry);
        k->result = IDENT_UNRECOGNISED;
        if (!k->name) {
            status = ARCHIVE_REFUSED;
            break;
        }
        if (!scanSizeCanMatch(k->size)) continue;
        k->data = (uint8_t *)SDL_malloc((size_t)k->size);
        int read = k->data ? readEntry(reader, k->data, k->size) : ARCHIVE_REFUSED;
        if (read == ARCHIVE_READ) {
            k->result = identifyBytes(k->data, (size_t)k->size, &k->game, k->digest);
            continue;
        }
        // An entry that cannot be read whole, or holds more than it says,
        // leaves the library unable to go on: the archive is taken as a whole.
        status = read;
    }
    archive_read_free(reader);
    return status;
}

// Bounds first, so that a refused archive is neither decompressed nor
// visited; then the entries are read, and visited only when the whole archive
// read well.
int walkArchive(const char *path, ArchiveVisitor visit, void *user)
{
    uint64_t fileSize = 0;
    FILE *file = path ? zv_open_regular(path, &fileSize) : NULL;
    if (!file) return ARCHIVE_DAMAGED;
    Source *source = (Source *)SDL_malloc(sizeof(Source));
    if (!source) {
        fclose(file);
        return ARCHIVE_REFUSED;
    }
    source->file = file;
    int status = fileSize > ARCHIVE_FILE_LIMIT ? ARCHIVE_REFUSED : checkBounds(source);
    Kept *kept = status == ARCHIVE_READ ? (Kept *)SDL_calloc(ARCHIVE_ENTRY_LIMIT, sizeof(Kept)) : NULL;
    int count = 0;
    if (status == ARCHIVE_READ) status = kept ? readEntries(source, kept, &count) : ARCHIVE_REFUSED;
    fclose(source->file);
    SDL_free(source);
    bool more = status == ARCHIVE_READ;
    for (int i = 0; i < count; i++) {
        Kept *k = &kept[i];
        ArchiveEntry entry = {k->name, k->size, k->result, k->game, k->data, k->digest};
        if (more) more = visit(&entry, user);
        SDL_free(k->name);
        SDL_free(k->data);
    }
    SDL_free(kept);
    return status;
}

// [SECTION] EXTRACTION

enum {
    EXTRACTED_NAME_CAP = 256, // longest name an extracted file may keep, and then some
    FREE_NAME_TRIES = 100     // "name.sfc", "name (2).sfc" ... "name (100).sfc"
};

// Names that Windows keeps for devices, with or without an extension.
static const char *const kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};
enum { DEVICE_NAME_COUNT = 22 };
static_assert(sizeof kDeviceNames / sizeof kDeviceNames[0] == DEVICE_NAME_COUNT, "one row per device name");

// A name the entry may keep: not empty, not "." or "..", valid UTF-8 without
// control characters, separators or characters Windows refuses, not ending in
// a dot or a blank (Windows drops those), and not a device name.
static bool safeFileName(const char *name)
{
    size_t length = SDL_strlen(name);
    if (length == 0 || length >= EXTRACTED_NAME_CAP) return false;
    if (SDL_strcmp(name, ".") == 0 || SDL_strcmp(name, "..") == 0) return false;
    if (name[length - 1] == '.' || name[length - 1] == ' ') return false;
    for (const char *p = name; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if (c < 0x20 || c == 0x7F || SDL_strchr("/\\:*?\"<>|", c)) return false;
    }
    const char *step = name;
    size_t left = length;
    while (left > 0)
        if (SDL_StepUTF8(&step, &left) == SDL_INVALID_UNICODE_CODEPOINT) return false;
    const char *dot = SDL_strchr(name, '.');
    size_t stem = dot ? (size_t)(dot - name) : length;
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

// The name a game file gets when its own is not safe to use.
static const char *const kFallbackNames[GAME_COUNT + 1] = {
    "Zarvel.sfc",      // game 0
    "Zarvel 2.sfc",    // game 1
    "Zarvel Nova.sfc", // game 2
    "dsp4.bin",        // the firmware
};

// The "roms" folder of the data folder: one that is already there in any
// letter case (the start-up scan finds those too), else a new "roms".
// Ends with a separator; false when there is no data folder to put it in.
static bool romsFolder(char *out)
{
    char base[COMPOSED_PATH_CAP];
    zv_data_path(base, "");
    if (!base[0]) return false;
    int count = 0;
    char **names = SDL_GlobDirectory(base, "roms", SDL_GLOB_CASEINSENSITIVE, &count);
    for (int i = 0; names && i < count; i++) {
        SDL_snprintf(out, COMPOSED_PATH_CAP, "%s%s/", base, names[i]);
        SDL_PathInfo info;
        if (SDL_GetPathInfo(out, &info) && info.type == SDL_PATHTYPE_DIRECTORY) {
            SDL_free(names);
            return true;
        }
    }
    SDL_free(names);
    SDL_snprintf(out, COMPOSED_PATH_CAP, "%sroms", base);
    SDL_CreateDirectory(out);
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(out, &info) || info.type != SDL_PATHTYPE_DIRECTORY) return false;
    SDL_strlcat(out, "/", COMPOSED_PATH_CAP);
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

// Puts the entry into `folder` under its own name, or under the first free
// "name (n)" when another file has that name, and says where in `out`. A file
// of that name with the same bytes is taken as it is.
static bool placeEntry(const char *folder, const ArchiveEntry *entry, char *out)
{
    char name[EXTRACTED_NAME_CAP];
    extractedName(name, sizeof name, entry->name,
                  kFallbackNames[entry->result == IDENT_ROM ? entry->game : GAME_COUNT]);
    const char *dot = SDL_strrchr(name, '.');
    if (dot == name) dot = NULL; // ".sfc" is all name
    int stem = (int)(dot ? dot - name : (ptrdiff_t)SDL_strlen(name));
    for (int n = 1; n <= FREE_NAME_TRIES; n++) {
        int w = n == 1 ? SDL_snprintf(out, COMPOSED_PATH_CAP, "%s%s", folder, name)
                       : SDL_snprintf(out, COMPOSED_PATH_CAP, "%s%.*s (%d)%s", folder, stem, name, n, dot ? dot : "");
        // A path a slot could not hold whole would be recorded cut: refused.
        if (w < 0 || w >= PATH_CAP) return false;
        SDL_PathInfo info;
        if (!SDL_GetPathInfo(out, &info)) return zv_save_bytes_atomic(out, entry->data, (size_t)entry->size);
        if (sameContent(out, entry->data, (size_t)entry->size)) return true;
    }
    return false;
}

// [SECTION] IMPORT

struct ImportRun {
    char folder[COMPOSED_PATH_CAP]; // the "roms" folder, found at the first game file
    bool adopted;                   // a game file was imported
    bool failed;                    // an entry could not be read, or a game file not saved
};

static bool importEntry(const ArchiveEntry *entry, void *user)
{
    ImportRun *run = (ImportRun *)user;
    if (entry->result == IDENT_UNREADABLE) run->failed = true;
    if (entry->result != IDENT_ROM && entry->result != IDENT_DSP4) return true;
    char path[COMPOSED_PATH_CAP];
    if ((!run->folder[0] && !romsFolder(run->folder)) || !placeEntry(run->folder, entry, path)) {
        run->folder[0] = 0;
        run->failed = true;
        return true;
    }
    // Taken from here on exactly like a file the player chose; what it is
    // is known already, from the very bytes just saved.
    importIdentified(path, entry->result, entry->game);
    run->adopted = true;
    return true;
}

// Nothing adopted: a damaged or refused archive, an entry that could not be
// read and a game file that could not be saved all read as "couldn't be read";
// an archive that was read whole and holds no game file is "not one of ours".
void importArchive(const char *path)
{
    ImportRun run = {};
    int status = walkArchive(path, importEntry, &run);
    if (run.adopted) return;
    setStatus(kImportFailures[status != ARCHIVE_READ || run.failed ? IDENT_UNREADABLE : IDENT_UNRECOGNISED], false);
}
