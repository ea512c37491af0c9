// Taking in files: what a handed-in path is (a file, an archive, a folder),
// the messages that say what became of it, and the start-up's scan and read
// of remembered files. This is the only place that decides; identification
// (gamefiles), archives (gamearchive) and launcher.txt (launcherfile) are
// used from here and never call back.
//
// Index:
// [SECTION] BATCH AND MESSAGES
// [SECTION] IMPORT
// [SECTION] ARCHIVES
// [SECTION] FOLDERS
// [SECTION] START-UP
#include "import.h"

#include "gamearchive.h"
#include "gamefiles.h"
#include "launcherfile.h"
#include "localization.h"
#include "platform.h"
#include "platform/files.h"
#include "rom/catalogue.h"
#include "state.h"

#include <stdlib.h>

// [SECTION] BATCH AND MESSAGES

enum {
    DSP4_SIZE = 8192,
    // The longest refusal the footer's two lines of 75 columns show whole,
    // with room for the words that do not fit the end of the first line.
    FOOTER_WHOLE_REASON = 135
};

// What the paths handed in together came to.
static struct {
    bool open;
    int paths;                          // paths handed in
    int added;                          // game files imported
    int refused;                        // paths that gave none
    bool searched;                      // a folder was searched
    bool found[SLOT_COUNT];             // slots that took a file
    char lastRefused[FILE_NAME_CAP];    // the last refused path's name
    int lastWhy;                        // and why
} batch;

void beginImportBatch()
{
    if (batch.open) return;
    SDL_zero(batch);
    batch.open = true;
}

// "Found: Zarvel ROM, DSP-4 firmware." for the slots a search filled.
static void foundLine(char *out, size_t cap)
{
    char list[STATUS_CAP] = "";
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        if (!batch.found[slot]) continue;
        char item[64];
        if (slot == SLOT_DSP) copyText(item, sizeof item, tr("DSP-4 firmware"));
        else SDL_snprintf(item, sizeof item, tr("%s ROM"), zv_games[slot].title);
        if (list[0]) SDL_strlcat(list, ", ", sizeof list);
        SDL_strlcat(list, item, sizeof list);
    }
    SDL_snprintf(out, cap, tr("Found: %s."), list);
}

void endImportBatch()
{
    if (!batch.open) return;
    batch.open = false;
    char line[STATUS_CAP];
    if (batch.refused > 0 && batch.paths > 1) {
        SDL_snprintf(line, sizeof line, tr("%d added, %d refused: last refused %s (%s)."), batch.added, batch.refused,
                     batch.lastRefused, whyWords(batch.lastWhy, true));
        setStatus(line, false);
    } else if (batch.searched && batch.added > 0) {
        foundLine(line, sizeof line);
        setStatus(line, true);
    }
}

// The slot a refused path was meant for: the firmware's when Zarvel Nova is
// selected and the player was choosing the firmware or handed in a file of
// its size; else the selected game's ROM.
static int refusalSlot(Uint64 size)
{
    if (app.game == 2 && (app.focus == FOCUS_DSP || size == DSP4_SIZE)) return SLOT_DSP;
    return app.game;
}

// What the launcher says about a refused path, in each language: the
// first sentence and the detail that follows it.
struct RefusalWords {
    char first[LANG_COUNT][STATUS_CAP];
    char detail[LANG_COUNT][VERDICT_TEXT_CAP];
};

// Every text of a refusal is worded once per language, so that the slot
// keeps it through a change of language. `say` words the texts in the
// language of the moment (tr and the translated helpers follow it).
static void inEachLanguage(RefusalWords *words, void (*say)(char *first, char *detail, const void *context),
                           const void *context)
{
    const int shown = app.lang;
    for (int l = 0; l < LANG_COUNT; l++) {
        app.lang = l;
        words->first[l][0] = words->detail[l][0] = '\0';
        say(words->first[l], words->detail[l], context);
    }
    app.lang = shown;
}

// A path that gave no game file: the footer says the first sentence and the
// detail, the slot keeps its name, why and the texts until it takes a file,
// the batch counts it.
static void refuse(int slot, const char *path, int why, const RefusalWords &words, bool folder = false)
{
    Refusal &r = app.refused[slot];
    fileDisplayName(r.name, path);
    if (!r.name[0]) copyText(r.name, sizeof r.name, "?");
    r.why = why;
    r.folder = folder;
    for (int l = 0; l < LANG_COUNT; l++)
        SDL_snprintf(r.text[l], sizeof r.text[l], "%s %s", words.first[l], words.detail[l]);
    const char *text = r.text[app.lang];
    // The footer holds two lines: a reason too long for them is given there
    // in its few words, and whole in the description panel.
    int characters = 0;
    for (const char *p = text; *p; p++) characters += ((unsigned char)*p & 0xC0) != 0x80;
    if (characters <= FOOTER_WHOLE_REASON) {
        setStatus(text, false);
    } else {
        char status[STATUS_CAP];
        SDL_snprintf(status, sizeof status, "%s %s: %s.", words.first[app.lang], r.name, whyWords(why, true));
        setStatus(status, false);
    }
    batch.refused++;
    copyText(batch.lastRefused, sizeof batch.lastRefused, r.name);
    batch.lastWhy = why;
}

// [SECTION] IMPORT

static void importArchive(const char *path);
static void importFolder(const char *path);

static void importOne(const char *path)
{
    batch.paths++;
    SDL_PathInfo info;
    if (path && SDL_GetPathInfo(path, &info) && info.type == SDL_PATHTYPE_DIRECTORY) {
        importFolder(path);
        return;
    }
    if (isArchive(path)) {
        importArchive(path);
        return;
    }
    Verdict v;
    examine(path, &v);
    if (v.result == IDENT_ROM || v.result == IDENT_DSP4) {
        importIdentified(path, v.result, v.game);
        return;
    }
    struct FileRefusal {
        const char *path;
        const Verdict *v;
        bool firmware;
    } refusal = {path ? path : "", &v, refusalSlot(v.size) == SLOT_DSP};
    RefusalWords words;
    inEachLanguage(&words, [](char *first, char *detail, const void *context) {
        const FileRefusal *f = (const FileRefusal *)context;
        char name[FILE_NAME_CAP];
        fileDisplayName(name, f->path);
        copyText(first, STATUS_CAP, tr(kImportFailures[f->v->result]));
        verdictDetail(detail, VERDICT_TEXT_CAP, f->v, name, f->firmware, true);
    }, &refusal);
    refuse(refusalSlot(v.size), refusal.path, v.why, words);
}

void importFile(const char *path)
{
    bool own = !batch.open;
    if (own) beginImportBatch();
    importOne(path);
    if (own) endImportBatch();
}

// Registers the file for what it is, replacing an earlier file of that slot,
// selects its game and moves the focus on.
void importIdentified(const char *path, int result, int game)
{
    char message[STATUS_CAP];
    int slot = result == IDENT_DSP4 ? SLOT_DSP : game;
    fillSlot(slot, path);
    if (result == IDENT_DSP4) {
        app.game = 2;
        copyText(message, sizeof message,
                 app.haveRom[2] ? "DSP-4 firmware added: Zarvel Nova is ready."
                                : "DSP-4 firmware added. Now the Zarvel Nova ROM.");
    } else {
        const char *format = game == 2 && !app.haveDsp ? "%s ROM added. It needs the DSP-4 firmware too."
                                                        : "%s ROM added: ready to play.";
        SDL_snprintf(message, sizeof message, tr(format), zv_games[game].title);
        app.game = game;
    }
    batch.added++;
    batch.found[slot] = true;
    setStatus(message, true);
    saveLauncher();
    focusNextStep();
}

// [SECTION] ARCHIVES

struct ArchiveRun {
    char folder[COMPOSED_PATH_CAP];       // the "roms" folder, found at the first game file
    bool adopted;                         // a game file was imported
    bool nested;                          // an entry that is an archive itself
    char unsaved[ARCHIVE_SAVED_NAME_CAP]; // the first game file that could not be saved
    // The entry that came closest to a game file: one of a game file's
    // size, the firmware's size winning, as its verdict and name.
    bool closest;
    Verdict closestVerdict;
    char closestName[FILE_NAME_CAP];
};

static bool importEntry(const ArchiveEntry *entry, void *user)
{
    ArchiveRun *run = (ArchiveRun *)user;
    if (entry->nested) run->nested = true;
    if (entry->result != IDENT_ROM && entry->result != IDENT_DSP4) {
        bool candidate = entry->data && scanSizeCanMatch(entry->size);
        if (candidate && (!run->closest || run->closestVerdict.result != IDENT_NOT_DSP4)) {
            run->closest = true;
            run->closestVerdict = *entry->verdict;
            fileDisplayName(run->closestName, entry->name);
        }
        return true;
    }
    char path[COMPOSED_PATH_CAP], name[ARCHIVE_SAVED_NAME_CAP];
    if (!saveEntryInRoms(entry, run->folder, path, name)) {
        if (!run->unsaved[0]) copyText(run->unsaved, sizeof run->unsaved, name);
        return true;
    }
    // Taken from here on exactly like a file the player chose; what it is
    // is known already, from the very bytes just saved.
    importIdentified(path, entry->result, entry->game);
    run->adopted = true;
    return true;
}

// import of an archive:
//   walk   | entries                        | first sentence                         | why
//   -------+--------------------------------+----------------------------------------+-----------------
//   failed | -                              | the failure's                          | unreadable/unpack
//   read   | a game file could not be saved | "... couldn't be saved ..." (also after others) | not saved
//          | a game file adopted            | (the last one's message)               | -
//          | an 8 KB file, not the firmware | the firmware's own                     | other contents
//          | an archive inside              | "... archive inside an archive ..."    | unpack
//          | nothing of the games           | "That isn't an unmodified ..."         | no game files, or
//          |                                |                                        | the closest entry's
const char kDamagedArchive[] = "It is damaged or incomplete: copy it again.";

struct ArchiveRefusal {
    const ArchiveRun *run;
    const char *path;
    int status;
    const char *detail; // the archive reader's own words about a failure
    int why;            // set by archiveRefusal
};

// The words of an archive that gave no game file, and why, in the language
// of the moment.
static void archiveRefusal(char *first, char *more, const void *context)
{
    ArchiveRefusal *a = (ArchiveRefusal *)context;
    const ArchiveRun &run = *a->run;
    char name[FILE_NAME_CAP];
    fileDisplayName(name, a->path);
    SDL_snprintf(more, VERDICT_TEXT_CAP, tr("File: %s."), name);
    a->why = WHY_UNPACK;
    if (a->status != ARCHIVE_READ) {
        archiveFailureText(first, STATUS_CAP, a->status, a->detail, true);
        if (a->status == ARCHIVE_DAMAGED || a->status == ARCHIVE_REFUSED) a->why = WHY_UNREADABLE;
        if (a->status == ARCHIVE_DAMAGED) {
            SDL_strlcat(more, " ", VERDICT_TEXT_CAP);
            SDL_strlcat(more, tr(kDamagedArchive), VERDICT_TEXT_CAP);
        }
    } else if (run.unsaved[0]) {
        SDL_snprintf(first, STATUS_CAP, tr("%s couldn't be saved in the roms folder: make room, then try again."),
                     run.unsaved);
        a->why = WHY_NOT_SAVED;
    } else if (run.closest && run.closestVerdict.result == IDENT_NOT_DSP4) {
        copyText(first, STATUS_CAP, tr(kImportFailures[IDENT_NOT_DSP4]));
        a->why = run.closestVerdict.why;
        verdictDetail(more, VERDICT_TEXT_CAP, &run.closestVerdict, run.closestName, true, true);
    } else if (run.nested) {
        copyText(first, STATUS_CAP, tr(kNestedArchive));
    } else {
        copyText(first, STATUS_CAP, tr(kImportFailures[IDENT_UNRECOGNISED]));
        SDL_snprintf(more, VERDICT_TEXT_CAP, tr("%s holds no game file."), name);
        a->why = WHY_NO_GAME_FILES;
        if (run.closest) {
            char entry[VERDICT_TEXT_CAP];
            int slot = refusalSlot(run.closestVerdict.size);
            verdictDetail(entry, sizeof entry, &run.closestVerdict, run.closestName, slot == SLOT_DSP, true);
            SDL_strlcat(more, " ", VERDICT_TEXT_CAP);
            SDL_strlcat(more, entry, VERDICT_TEXT_CAP);
            a->why = run.closestVerdict.why;
        }
    }
}

static void importArchive(const char *path)
{
    ArchiveRun run = {};
    char detail[ARCHIVE_DETAIL_CAP];
    int status = walkArchive(path, importEntry, &run, detail);
    if (run.adopted && !run.unsaved[0]) return;
    ArchiveRefusal refusal = {&run, path, status, detail, WHY_UNPACK};
    RefusalWords words;
    inEachLanguage(&words, archiveRefusal, &refusal);
    refuse(refusalSlot(run.closest ? run.closestVerdict.size : 0), path, refusal.why, words);
}

// [SECTION] FOLDERS

SearchLimits droppedSearchLimits(int depth)
{
    SearchLimits limits = {depth, SEARCH_ENTRY_LIMIT, SEARCH_FOLDER_LIMIT, SEARCH_TIME_LIMIT_MS, false};
    return limits;
}

const SearchLimits kFindSearch = {FIND_DEPTH, FIND_ENTRY_LIMIT, FIND_FOLDER_LIMIT, FIND_TIME_LIMIT_MS, true};

static bool isSeparator(char c) { return c == '/' || c == kZvPathSeparator; }

// Adds a folder to look into, `length` bytes of `path`, with a separator
// after it unless it ends with one. False when a limit leaves no room.
static bool queueFolder(FolderSearch *s, const char *path, size_t length, int depth)
{
    bool separated = length > 0 && isSeparator(path[length - 1]);
    size_t need = length + (separated ? 1 : 2);
    if (s->tail >= s->limits.folders || need > COMPOSED_PATH_CAP || s->pathsUsed + need > s->pathsCap) return false;
    char *at = s->paths + s->pathsUsed;
    SDL_memcpy(at, path, length);
    if (!separated) at[length++] = kZvPathSeparator;
    at[length] = '\0';
    s->start[s->tail] = (Uint32)s->pathsUsed;
    s->level[s->tail] = (Uint8)depth;
    s->tail++;
    s->pathsUsed += need;
    return true;
}

bool beginSearch(FolderSearch *s, const char *folder, const SearchLimits *limits, FoundFileVisitor visit, void *user)
{
    SDL_zerop(s);
    s->limits = *limits;
    if (s->limits.folders < 1) s->limits.folders = 1;
    if (s->limits.depth > 255) s->limits.depth = 255;
    s->visit = visit;
    s->user = user;
    s->pathsCap = (size_t)s->limits.folders * SEARCH_PATH_AVERAGE;
    if (s->pathsCap < COMPOSED_PATH_CAP) s->pathsCap = COMPOSED_PATH_CAP;
    size_t count = (size_t)s->limits.folders;
    // One block: the offsets, the depths, then the paths.
    char *block = (char *)SDL_malloc(count * (sizeof(Uint32) + 1) + s->pathsCap);
    if (!block) {
        SDL_zerop(s);
        return false;
    }
    s->start = (Uint32 *)block;
    s->level = (Uint8 *)(block + count * sizeof(Uint32));
    s->paths = block + count * (sizeof(Uint32) + 1);
    s->deadline = SDL_GetTicks() + (Uint64)(s->limits.ms > 0 ? s->limits.ms : 0);
    s->outcome = SEARCH_RUNNING;
    // A folder whose path does not fit is searched as an empty one.
    if (folder) queueFolder(s, folder, SDL_strlen(folder), 0);
    return true;
}

void cancelSearch(FolderSearch *s)
{
    if (s->outcome == SEARCH_RUNNING) s->outcome = SEARCH_STOPPED;
}

void endSearch(FolderSearch *s)
{
    cancelSearch(s);
    SDL_free(s->start); // the block's start
    s->start = NULL;
    s->level = NULL;
    s->paths = NULL;
    s->head = s->tail = 0;
}

// One step's look at the folder at the head of the list.
struct SearchStep {
    FolderSearch *search;
    const char *folder; // ends with a separator
    int depth;
    int index;          // entries of the folder listed so far in this step
    Uint64 until;       // the step's end
    bool worked;        // looked at an entry in this step
    bool paused;        // the step ended inside the folder
};

static bool searchEntry(const char *name, int type, Uint64 size, void *data)
{
    SearchStep *step = (SearchStep *)data;
    FolderSearch *s = step->search;
    // The entries an earlier step went through (a folder changed between
    // steps may have a few entries looked at twice, or not at all).
    if (step->index++ < s->resumeAt) return true;
    Uint64 now = SDL_GetTicks();
    if (step->worked && now >= step->until) {
        s->resumeAt = step->index - 1;
        step->paused = true;
        return false;
    }
    if (s->entries >= s->limits.entries || now >= s->deadline) {
        s->outcome = SEARCH_LIMITED;
        return false;
    }
    s->entries++;
    step->worked = true;
    if (type == ZV_ENTRY_FILE) {
        s->files++;
        bool archive = s->limits.archives && size <= ARCHIVE_FILE_LIMIT && namedLikeArchive(name);
        if (!scanSizeCanMatch(size) && !archive) return true;
        char path[COMPOSED_PATH_CAP];
        int w = SDL_snprintf(path, sizeof path, "%s%s", step->folder, name);
        if (w < 0 || w >= (int)sizeof path) return true;
        s->found++;
        if (!s->visit(path, s->user)) s->outcome = SEARCH_STOPPED;
        // The visitor may have cancelled the search too.
        return s->outcome == SEARCH_RUNNING;
    }
    if (type == ZV_ENTRY_FOLDER && step->depth < s->limits.depth) {
        char path[COMPOSED_PATH_CAP];
        int w = SDL_snprintf(path, sizeof path, "%s%s", step->folder, name);
        if (w < 0 || w >= (int)sizeof path || !queueFolder(s, path, (size_t)w, step->depth + 1)) s->cut = true;
    }
    return true;
}

int stepSearch(FolderSearch *s, Uint32 budgetMs)
{
    if (s->outcome != SEARCH_RUNNING) return s->outcome;
    SearchStep step = {};
    step.search = s;
    step.until = SDL_GetTicks() + budgetMs;
    while (s->outcome == SEARCH_RUNNING && s->head < s->tail) {
        step.folder = s->paths + s->start[s->head];
        step.depth = s->level[s->head];
        step.index = 0;
        step.paused = false;
        if (s->resumeAt == 0) s->folders++;
        zv_list_folder(step.folder, searchEntry, &step);
        if (step.paused) return s->outcome;
        s->head++;
        s->resumeAt = 0;
        Uint64 now = SDL_GetTicks();
        if (s->outcome == SEARCH_RUNNING && now >= s->deadline && s->head < s->tail) s->outcome = SEARCH_LIMITED;
        if (now >= step.until) break;
    }
    if (s->outcome == SEARCH_RUNNING && s->head == s->tail)
        s->outcome = s->cut ? SEARCH_LIMITED : SEARCH_DONE;
    return s->outcome;
}

int searchFolder(const char *folder, const SearchLimits *limits, FoundFileVisitor visit, void *user)
{
    FolderSearch s;
    if (!beginSearch(&s, folder, limits, visit, user)) return SEARCH_LIMITED;
    int outcome;
    while ((outcome = stepSearch(&s, 1000)) == SEARCH_RUNNING) {
    }
    endSearch(&s);
    return outcome;
}

// The slot a found game file is for.
static int foundSlot(int result, int game) { return result == IDENT_DSP4 ? SLOT_DSP : game; }

// A found file of a slot that took a file earlier in the same batch is the
// same bytes (a game file is known by its digest): a copy, or the same file
// again through a link. The shallower one found first keeps the slot.
static bool slotTakenInBatch(int slot) { return batch.open && batch.found[slot]; }

struct FoundRun {
    const char *path;
    char folder[COMPOSED_PATH_CAP]; // the "roms" folder, found at the first game file saved
    FoundGameFileReport report;
    void *user;
    int imported;
};

static void reportFound(FoundRun *run, const char *path, const char *entry, Uint64 size, const char *digest,
                        int result, int game)
{
    run->imported++;
    if (!run->report) return;
    FoundGameFile file = {path, entry, size, digest, result, game};
    run->report(&file, run->user);
}

static bool importFoundEntry(const ArchiveEntry *entry, void *user)
{
    FoundRun *run = (FoundRun *)user;
    if (entry->result != IDENT_ROM && entry->result != IDENT_DSP4) return true;
    if (slotTakenInBatch(foundSlot(entry->result, entry->game))) return true;
    char path[COMPOSED_PATH_CAP], name[ARCHIVE_SAVED_NAME_CAP];
    if (!saveEntryInRoms(entry, run->folder, path, name)) return true;
    importIdentified(path, entry->result, entry->game);
    reportFound(run, run->path, entry->name, entry->size, entry->digest, entry->result, entry->game);
    return true;
}

int importFoundPath(const char *path, FoundGameFileReport report, void *user)
{
    FoundRun run = {};
    run.path = path;
    run.report = report;
    run.user = user;
    if (isArchive(path)) {
        walkArchive(path, importFoundEntry, &run);
        return run.imported;
    }
    Verdict v;
    examine(path, &v);
    if (v.result != IDENT_ROM && v.result != IDENT_DSP4) return 0;
    if (slotTakenInBatch(foundSlot(v.result, v.game))) return 0;
    importIdentified(path, v.result, v.game);
    reportFound(&run, path, NULL, v.size, v.result == IDENT_DSP4 ? kDsp4Sha256 : kZvRomDigest[v.game], v.result,
                v.game);
    return run.imported;
}

static bool importFound(const char *path, void *)
{
    importFoundPath(path, NULL, NULL);
    return true;
}

// What a search of a folder the player handed in came to, when it gave no
// game file: the folder refused, and why.
static void folderGaveNothing(const char *path, int outcome)
{
    // The folder's own name, without the separator a path may end with.
    char folder[COMPOSED_PATH_CAP];
    copyText(folder, sizeof folder, path);
    size_t length = SDL_strlen(folder);
    while (length > 1 && (folder[length - 1] == '/' || folder[length - 1] == kZvPathSeparator)) folder[--length] = 0;
    struct FolderRefusal {
        const char *folder;
        int outcome;
    } refusal = {folder, outcome};
    RefusalWords words;
    inEachLanguage(&words, [](char *first, char *detail, const void *context) {
        const FolderRefusal *f = (const FolderRefusal *)context;
        char name[FILE_NAME_CAP];
        fileDisplayName(name, f->folder);
        SDL_snprintf(first, STATUS_CAP, tr("No game files in %s or its subfolders."), name);
        copyText(detail, VERDICT_TEXT_CAP,
                 tr(f->outcome == SEARCH_LIMITED
                        ? "It holds too many files to look through: drop the folder that holds the game files."
                        : "Drop the folder that holds them, or the files themselves."));
    }, &refusal);
    refuse(refusalSlot(0), folder, WHY_NO_GAME_FILES, words, true);
}

// A folder handed in is searched like the start-up scan, subfolders
// included; its game files are imported, the rest passed over in silence.
static void importFolder(const char *path)
{
    batch.searched = true;
    int added = batch.added;
    SearchLimits limits = droppedSearchLimits(SEARCH_DROPPED_DEPTH);
    int outcome = searchFolder(path, &limits, importFound, NULL);
    if (batch.added == added) folderGaveNothing(path, outcome);
}

// The browser's search: the player's search profile, a step per frame, the
// found files imported as they come, all in one batch of its own.
static struct {
    FolderSearch search;
    bool running;
    char folder[PATH_CAP];
} folderImport;

bool beginFolderImport(const char *folder)
{
    if (folderImport.running || SDL_strlen(folder) >= PATH_CAP) return false;
    if (!beginSearch(&folderImport.search, folder, &kFindSearch, importFound, NULL)) return false;
    copyText(folderImport.folder, sizeof folderImport.folder, folder);
    folderImport.running = true;
    endImportBatch(); // a batch left open by a drop that never completed
    beginImportBatch();
    batch.searched = true;
    batch.paths = 1;
    return true;
}

int stepFolderImport(Uint32 budgetMs, FolderImportProgress *progress)
{
    if (!folderImport.running) return SEARCH_DONE;
    FolderSearch &s = folderImport.search;
    int outcome = stepSearch(&s, budgetMs);
    if (progress) *progress = {s.folders, s.files, batch.added};
    if (outcome == SEARCH_RUNNING) return outcome;
    endSearch(&s);
    folderImport.running = false;
    if (batch.added == 0) folderGaveNothing(folderImport.folder, outcome);
    endImportBatch();
    return outcome;
}

void cancelFolderImport()
{
    if (!folderImport.running) return;
    cancelSearch(&folderImport.search);
    endSearch(&folderImport.search);
    folderImport.running = false;
    // What was found so far stays imported, and is said so.
    if (batch.added == 0) setStatus("Search stopped: nothing found so far.", false);
    endImportBatch();
}

// [SECTION] START-UP

// Only a regular file of a size a game file can have is opened at all:
// nothing else can fill a slot, so a remembered or found file of any other
// size costs a look at the folder, never a read.
void adoptFile(const char *path)
{
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE || !scanSizeCanMatch(info.size)) return;
    int game = 0;
    int result = identify(path, &game);
    if (result == IDENT_ROM && !app.haveRom[game]) fillSlot(game, path);
    else if (result == IDENT_DSP4 && !app.haveDsp) fillSlot(SLOT_DSP, path);
}

// A file that is back but is no longer what it was goes as any remembered
// file that changed does: it is dropped from launcher.txt.
void recheckMissingFiles()
{
    bool changed = false;
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        if (!app.missingPath[slot][0] || !SDL_GetPathInfo(app.missingPath[slot], NULL)) continue;
        char path[PATH_CAP];
        copyText(path, sizeof path, app.missingPath[slot]);
        app.missingPath[slot][0] = '\0';
        adoptFile(path);
        changed = true;
    }
    if (changed) saveLauncher();
}

static bool adoptFound(const char *path, void *)
{
    adoptFile(path);
    return !allSlotsFilled();
}

// The platform's listing order; the first suitable file wins a slot.
void scanFolder(const char *folder)
{
    SearchLimits limits = droppedSearchLimits(0);
    if (!allSlotsFilled()) searchFolder(folder, &limits, adoptFound, NULL);
}

// Remembered files were adopted before, so they keep their slots.
void scanFoldersIn(const char *base)
{
    if (!base || !base[0]) return;
    scanFolder(base);
    int count = 0;
    char **names = SDL_GlobDirectory(base, "roms", SDL_GLOB_CASEINSENSITIVE, &count);
    if (!names) return;
    for (int i = 0; i < count && !allSlotsFilled(); i++) {
        char folder[COMPOSED_PATH_CAP];
        SDL_snprintf(folder, sizeof folder, "%s%s%c", base, names[i], kZvPathSeparator);
        SDL_PathInfo info;
        if (SDL_GetPathInfo(folder, &info) && info.type == SDL_PATHTYPE_DIRECTORY)
        {
            SearchLimits limits = droppedSearchLimits(SEARCH_ROMS_DEPTH);
            searchFolder(folder, &limits, adoptFound, NULL);
        }
    }
    SDL_free(names);
}

// Without a known program folder there is nothing to scan.
void scanProgramFolders() { scanFoldersIn(SDL_GetBasePath()); }

// The file the launcher writes is a handful of lines; a longer one is read
// up to this many bytes, so that a huge file never turns start-up into a wait.
enum { LAUNCHER_READ_CAP = 65536 };
// Distinct paths identified in one read: the file names four files at most,
// so a file naming more than this many is not the launcher's, and the rest
// of its paths are not looked at.
enum { TRIED_PATH_COUNT = 64 };
static char triedPaths[TRIED_PATH_COUNT][PATH_CAP];
static int triedCount;

// adoptFile for the start-up read: a path is identified once however often
// the file repeats it, and nothing more is identified once every slot is
// filled (what follows could only lose to what came first). A path where
// nothing is (its card or share not there now) is kept for the slot its
// key names, as the first such line of that slot.
static void adoptOnce(const char *path, int slot)
{
    if (allSlotsFilled() || SDL_strlen(path) >= PATH_CAP) return;
    for (int i = 0; i < triedCount; i++)
        if (SDL_strcmp(triedPaths[i], path) == 0) return;
    if (triedCount == TRIED_PATH_COUNT) return;
    copyText(triedPaths[triedCount++], PATH_CAP, path);
    if (!SDL_GetPathInfo(path, NULL)) rememberMissing(slot, path);
    else adoptFile(path);
}

// The start-up read. The game starts at 0 whether or not there is a file;
// nothing read from here is ever reported to the player. Only a regular file
// is read, so a FIFO in its place is a missing file, not a wait.
void loadLauncher() { loadLauncherFrom(app.launcherPath); }

void loadLauncherFrom(const char *path)
{
    app.game = 0;
    triedCount = 0;
    if (!path[0]) return;
    size_t length = 0;
    char *text = zv_load_lines(path, LAUNCHER_READ_CAP, &length);
    if (!text) return;
    parseLauncher(text, length, SDL_GetBasePath(), adoptOnce);
    free(text);
}
