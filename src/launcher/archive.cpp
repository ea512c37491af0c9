// Game files inside zip and 7z archives, read through PhysFS. An archive is
// never trusted: the library works inside a fixed memory budget, the walk
// counts entries and folder levels, an entry is read only when its declared
// size is one a game file can have and never beyond that size, and the name
// an extracted file gets is checked before anything is written.
//
// Index:
// [SECTION] SIGNATURES
// [SECTION] IDENTIFICATION IN MEMORY
// [SECTION] MEMORY BUDGET
// [SECTION] WALK
// [SECTION] EXTRACTION
// [SECTION] IMPORT
#include "archive.h"

#include "datafolder.h"
#include "gamefiles.h"
#include "platform.h"
#include "rom/catalogue.h"
#include "rom/rom.h"
#include "sha256/sha256.h"
#include "state.h"

#if ZV_HAVE_PHYSFS
#include <physfs.h>
#endif

bool archivesSupported() { return ZV_HAVE_PHYSFS != 0; }

// [SECTION] SIGNATURES

struct Signature {
    const char *bytes;
    size_t length;
};
// A zip begins with its first entry's local header, a 7z with its six-byte
// signature. A zip without entries (PhysFS opens none) is left to identify(),
// which calls it what it is: not one of the games' files.
static const Signature kSignatures[] = {
    {"PK\x03\x04", 4},         // zip
    {"7z\xBC\xAF\x27\x1C", 6}, // 7z
};
enum { SIGNATURE_COUNT = 2, SIGNATURE_MAX = 6 };
static_assert(sizeof kSignatures / sizeof kSignatures[0] == SIGNATURE_COUNT, "one row per signature");

bool isArchive(const char *path)
{
    SDL_PathInfo info;
    if (!archivesSupported() || !path || !SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE) return false;
    SDL_IOStream *io = SDL_IOFromFile(path, "rb");
    if (!io) return false;
    char head[SIGNATURE_MAX];
    size_t got = SDL_ReadIO(io, head, sizeof head);
    SDL_CloseIO(io);
    for (int i = 0; i < SIGNATURE_COUNT; i++)
        if (got >= kSignatures[i].length && SDL_memcmp(head, kSignatures[i].bytes, kSignatures[i].length) == 0)
            return true;
    return false;
}

// [SECTION] IDENTIFICATION IN MEMORY

enum { COPIER_HEADER = 512, FIRMWARE_SIZE = 8192 };

// The same rules as identify() and the ROM loader: a copier header is told by
// the size alone (512 bytes more than a multiple of 1024), the image must have
// a game's size and digest, and the firmware is exactly 8192 bytes.
int identifyBytes(const uint8_t *data, size_t length, int *game, char *digest)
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
    if (length != FIRMWARE_SIZE) return IDENT_UNRECOGNISED;
    return SDL_strcmp(digest, kDsp4Sha256) == 0 ? IDENT_DSP4 : IDENT_NOT_DSP4;
}

#if ZV_HAVE_PHYSFS

// [SECTION] MEMORY BUDGET
// Everything PhysFS allocates goes through here: the entry tables it builds
// when it opens an archive, its decompression state and the solid blocks of
// a 7z. An archive that declares millions of entries or a huge block asks for
// more than the budget, the request fails, and the archive is refused instead
// of growing the process. The count of blocks is bounded too: PhysFS keeps
// an archive's names in a table whose look-ups grow slower with every entry,
// so tens of thousands of tiny entries would cost seconds well within the
// bytes allowed. So is the sum of all it asks for while one archive is open:
// a 7z entry is read by decompressing the whole solid block that holds it,
// and that sum bounds the decompressing an archive of many entries in large
// blocks can cause. Every block is kept in one list, so that whatever PhysFS
// still holds once it has been shut down (its 7z reader keeps what it
// extracted) is released then.

union BlockHead {
    struct {
        BlockHead *prev, *next;
        size_t size;
    } link;
    max_align_t align;
};

static BlockHead *budgetBlocksHeld; // most recent first
static size_t budgetUsed;
static uint64_t budgetAskedFor; // since the archive was opened
static int budgetBlocks;
static bool budgetExceeded;

static void linkBlock(BlockHead *head)
{
    head->link.prev = NULL;
    head->link.next = budgetBlocksHeld;
    if (budgetBlocksHeld) budgetBlocksHeld->link.prev = head;
    budgetBlocksHeld = head;
}

static void unlinkBlock(BlockHead *head)
{
    if (head->link.prev) head->link.prev->link.next = head->link.next;
    else budgetBlocksHeld = head->link.next;
    if (head->link.next) head->link.next->link.prev = head->link.prev;
}

// Whether the budget allows a block of `size` bytes while `held` bytes stay
// held; a refusal is remembered, so that the archive is refused, not damaged.
static bool budgetAllows(PHYSFS_uint64 size, size_t held, int blocks)
{
    bool ok = size <= ARCHIVE_MEMORY_LIMIT - held && blocks <= ARCHIVE_BLOCK_LIMIT &&
              size <= ARCHIVE_ALLOCATION_LIMIT - budgetAskedFor;
    if (ok) budgetAskedFor += size;
    else budgetExceeded = true;
    return ok;
}

static void *budgetMalloc(PHYSFS_uint64 size)
{
    if (!budgetAllows(size, budgetUsed, budgetBlocks + 1)) return NULL;
    BlockHead *head = (BlockHead *)SDL_malloc(sizeof(BlockHead) + (size_t)size);
    if (!head) return NULL;
    head->link.size = (size_t)size;
    linkBlock(head);
    budgetUsed += (size_t)size;
    budgetBlocks++;
    return head + 1;
}

static void budgetFree(void *block)
{
    if (!block) return;
    BlockHead *head = (BlockHead *)block - 1;
    unlinkBlock(head);
    budgetUsed -= head->link.size;
    budgetBlocks--;
    SDL_free(head);
}

static void *budgetRealloc(void *block, PHYSFS_uint64 size)
{
    if (!block) return budgetMalloc(size);
    BlockHead *head = (BlockHead *)block - 1;
    size_t old = head->link.size;
    if (!budgetAllows(size, budgetUsed - old, budgetBlocks)) return NULL;
    unlinkBlock(head);
    BlockHead *moved = (BlockHead *)SDL_realloc(head, sizeof(BlockHead) + (size_t)size);
    if (!moved) {
        linkBlock(head); // still valid: a failed realloc leaves the block alone
        return NULL;
    }
    moved->link.size = (size_t)size;
    linkBlock(moved);
    budgetUsed = budgetUsed - old + (size_t)size;
    return moved + 1;
}

// After PHYSFS_deinit nothing refers to the blocks any more.
static void releaseBudget()
{
    while (budgetBlocksHeld) budgetFree(budgetBlocksHeld + 1);
}

static const PHYSFS_Allocator kBudgetAllocator = {NULL, NULL, budgetMalloc, budgetRealloc, budgetFree};

// PhysFS lives only while one archive is open: started with the budget
// allocator, the archive mounted as its only search path, and shut down again,
// which releases everything it held.
static bool openArchive(const char *path)
{
    releaseBudget();
    budgetAskedFor = 0;
    budgetExceeded = false;
    if (!PHYSFS_setAllocator(&kBudgetAllocator) || !PHYSFS_init(NULL)) {
        releaseBudget();
        return false;
    }
    if (PHYSFS_mount(path, NULL, 0)) return true;
    PHYSFS_deinit();
    releaseBudget();
    return false;
}

// [SECTION] WALK

struct Walk {
    ArchiveVisitor visit;
    void *user;
    bool visiting; // false while counting, true while visiting
    int entries;
    int depth;
    uint64_t toRead;
    int status;
};

// The names of one folder of the archive, as PhysFS lists them.
struct Listing {
    char **names;
    int count;
    int cap;
    Walk *walk;
};

static PHYSFS_EnumerateCallbackResult collectName(void *data, const char *dir, const char *name)
{
    (void)dir;
    Listing *list = (Listing *)data;
    if (++list->walk->entries > ARCHIVE_ENTRY_LIMIT) {
        list->walk->status = ARCHIVE_REFUSED;
        return PHYSFS_ENUM_ERROR;
    }
    if (list->count == list->cap) {
        int cap = list->cap ? list->cap * 2 : 16;
        char **grown = (char **)SDL_realloc(list->names, (size_t)cap * sizeof *grown);
        if (!grown) return PHYSFS_ENUM_ERROR;
        list->names = grown;
        list->cap = cap;
    }
    list->names[list->count] = SDL_strdup(name);
    if (!list->names[list->count]) return PHYSFS_ENUM_ERROR;
    list->count++;
    return PHYSFS_ENUM_OK;
}

static bool walkFolder(Walk *walk, const char *dir);

// One entry: a folder is walked in turn, a regular file counted (first pass)
// or read and visited (second pass); links and special entries are passed
// over. False ends the walk.
static bool walkEntry(Walk *walk, const char *dir, const char *name)
{
    char path[COMPOSED_PATH_CAP];
    int n = SDL_snprintf(path, sizeof path, "%s%s%s", dir, dir[0] ? "/" : "", name);
    PHYSFS_Stat stat;
    // A name too long to hold, or one PhysFS will not look up (".." and the
    // like), is passed over too.
    if (n < 0 || (size_t)n >= sizeof path || !PHYSFS_stat(path, &stat)) return true;

    if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY) {
        if (walk->depth >= ARCHIVE_DEPTH_LIMIT) {
            walk->status = ARCHIVE_REFUSED;
            return false;
        }
        walk->depth++;
        bool ok = walkFolder(walk, path);
        walk->depth--;
        return ok;
    }
    if (stat.filetype != PHYSFS_FILETYPE_REGULAR) return true;

    uint64_t size = stat.filesize > 0 ? (uint64_t)stat.filesize : 0;
    bool candidate = scanSizeCanMatch(size);
    if (!walk->visiting) {
        if (candidate) walk->toRead += size;
        if (walk->toRead <= ARCHIVE_READ_LIMIT) return true;
        walk->status = ARCHIVE_REFUSED;
        return false;
    }

    char digest[ZV_SHA256_HEX_CAP] = "";
    ArchiveEntry entry = {path, size, IDENT_UNRECOGNISED, 0, NULL, digest};
    uint8_t *bytes = NULL;
    if (candidate) {
        // A buffer of the declared size, and a read of at most that much:
        // whatever the entry would inflate to beyond it is never produced.
        bytes = (uint8_t *)SDL_malloc((size_t)size);
        PHYSFS_File *file = PHYSFS_openRead(path);
        if (bytes && file && PHYSFS_readBytes(file, bytes, size) == (PHYSFS_sint64)size) {
            entry.result = identifyBytes(bytes, (size_t)size, &entry.game, digest);
            entry.data = bytes;
        } else {
            entry.result = IDENT_UNREADABLE;
        }
        if (file) PHYSFS_close(file);
    }
    bool more = walk->visit(&entry, walk->user);
    SDL_free(bytes);
    return more;
}

// PhysFS lists a folder's entries newest first (each one it meets goes to
// the front of its folder), so the listing is walked backwards: that is the
// order the archive itself gives them.
static bool walkFolder(Walk *walk, const char *dir)
{
    Listing list = {NULL, 0, 0, walk};
    bool ok = PHYSFS_enumerate(dir, collectName, &list) != 0;
    if (!ok && walk->status == ARCHIVE_READ) walk->status = budgetExceeded ? ARCHIVE_REFUSED : ARCHIVE_DAMAGED;
    for (int i = list.count - 1; ok && i >= 0; i--) ok = walkEntry(walk, dir, list.names[i]);
    for (int i = 0; i < list.count; i++) SDL_free(list.names[i]);
    SDL_free(list.names);
    return ok;
}

// Two passes over the same listing: the first only counts entries, levels and
// the bytes the second would read, so that a refused archive visits nothing.
int walkArchive(const char *path, ArchiveVisitor visit, void *user)
{
    SDL_PathInfo info;
    if (!path || !SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE) return ARCHIVE_DAMAGED;
    if (!openArchive(path)) return budgetExceeded ? ARCHIVE_REFUSED : ARCHIVE_DAMAGED;
    Walk walk = {visit, user, false, 0, 0, 0, ARCHIVE_READ};
    for (int pass = 0; pass < 2 && walk.status == ARCHIVE_READ; pass++) {
        walk.visiting = pass == 1;
        walk.entries = 0;
        walkFolder(&walk, "");
    }
    PHYSFS_deinit();
    releaseBudget();
    return walk.status;
}

#else // no PhysFS: nothing is taken for an archive, and none is ever opened

int walkArchive(const char *path, ArchiveVisitor visit, void *user)
{
    (void)path;
    (void)visit;
    (void)user;
    return ARCHIVE_DAMAGED;
}

#endif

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
// only as far as `length` and one byte more.
static bool sameContent(const char *path, const uint8_t *data, size_t length)
{
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE || info.size != length) return false;
    SDL_IOStream *io = SDL_IOFromFile(path, "rb");
    if (!io) return false;
    uint8_t chunk[16384];
    size_t at = 0;
    bool same = true;
    while (same) {
        size_t got = SDL_ReadIO(io, chunk, sizeof chunk);
        if (got == 0) break;
        same = got <= length - at && SDL_memcmp(chunk, data + at, got) == 0;
        at += got;
    }
    SDL_CloseIO(io);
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
