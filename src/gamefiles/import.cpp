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
#include "gamefiles/import.h"

#include "core/localization.h"
#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/archivereader.h"
#include "gamefiles/extract.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "store/launcherfile.h"

#include <stdlib.h>

// [SECTION] BATCH AND MESSAGES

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

static bool deferBatchEnd();

void endImportBatch()
{
    if (!batch.open) return;
    if (deferBatchEnd()) return; // ended once the archives handed in are read (pumpImports)
    batch.open = false;
    if (batch.refused > 0 && batch.paths > 1) {
        Status line = statusSaying("%d added, %d refused: last refused %s (%s).");
        sayNumber(&line, batch.added);
        sayNumber(&line, batch.refused);
        sayText(&line, batch.lastRefused);
        sayWords(&line, whyWords(batch.lastWhy, false));
        setStatusSaid(line, false);
    } else if (batch.searched && batch.added > 0) {
        // "Found: Zarvel ROM, DSP-4 firmware." for the slots a search filled.
        Status line = statusSaying("Found: %s.");
        unsigned slots = 0;
        for (int slot = 0; slot < SLOT_COUNT; slot++)
            if (batch.found[slot]) slots |= 1u << slot;
        sayGameFiles(&line, slots);
        setStatusSaid(line, true);
    }
}

// The slot a refused path was meant for: the firmware's when Zarvel Nova is
// selected and the player was choosing the firmware or handed in a file of
// its size; else the selected game's ROM.
static int refusalSlot(Uint64 size)
{
    if (app.game == 2 && (app.focus == FOCUS_DSP || size == ZV_DSP4_SIZE)) return SLOT_DSP;
    return app.game;
}

// A path that gave no game file: the slot keeps what was found (its words
// are made when shown), the footer says it, the batch counts it.
static void refuse(int slot, const char *path, Refusal *r)
{
    fileDisplayName(r->fileName, path);
    copyText(r->name, sizeof r->name, r->fileName[0] ? r->fileName : "?");
    app.refused[slot] = *r;
    setRefusalStatus(r);
    batch.refused++;
    copyText(batch.lastRefused, sizeof batch.lastRefused, r->name);
    batch.lastWhy = r->why;
}

// [SECTION] IMPORT

static bool importArchive(const char *path);
static void importFolder(const char *path);
static void handArchiveIn(const char *path);
static void importPlainFile(const char *path);

static struct {
    bool frames;  // the window's: archives are read while its frames go on
    bool waiting; // an archive is with the reader
    char path[COMPOSED_PATH_CAP];
    char **queue; // paths handed in meanwhile, in order (each SDL_strdup'ed)
    int queued, cap;
    bool endBatch; // the batch ends once the queue is done
} handed;

static void importOne(const char *path)
{
    batch.paths++;
    if (isFolder(path)) {
        importFolder(path);
        return;
    }
    if (isArchive(path)) {
        if (handed.frames) {
            handArchiveIn(path);
            return;
        }
        if (importArchive(path)) return;
    }
    importPlainFile(path);
}

// A path that is no folder, and no archive that could be read as one.
static void importPlainFile(const char *path)
{
    Verdict v;
    examine(path, &v);
    if (v.result == IDENT_ROM || v.result == IDENT_DSP4) {
        importIdentified(path, v.result, v.game);
        return;
    }
    Refusal r;
    SDL_zero(r);
    r.kind = REFUSED_FILE;
    r.verdict = v;
    r.why = v.why;
    r.firmwareWanted = refusalSlot(v.size) == SLOT_DSP;
    refuse(refusalSlot(v.size), path ? path : "", &r);
}

// A path handed in while an archive is with the reader waits its turn, so
// that the messages come in the order the paths came.
static bool queueHanded(const char *path)
{
    if (handed.queued == handed.cap) {
        int cap = handed.cap ? handed.cap * 2 : 16;
        char **grown = (char **)SDL_realloc(handed.queue, sizeof(char *) * (size_t)cap);
        if (!grown) return false;
        handed.queue = grown;
        handed.cap = cap;
    }
    char *copy = SDL_strdup(path ? path : "");
    if (!copy) return false;
    handed.queue[handed.queued++] = copy;
    return true;
}

static bool handedPending() { return handed.waiting || handed.queued > 0; }

static bool deferBatchEnd()
{
    if (handedPending()) handed.endBatch = true;
    return handed.endBatch;
}

void importFile(const char *path)
{
    bool own = !batch.open;
    if (own) beginImportBatch();
    // Without room to wait, a path is taken at once (an archive then waits
    // in frames as well, behind the one before it: see handArchiveIn).
    if (!handedPending() || !queueHanded(path)) importOne(path);
    if (own) endImportBatch();
}

void importInFrames(bool on) { handed.frames = on; }

bool importsPending() { return handedPending(); }

// Registers the file for what it is, replacing an earlier file of that slot,
// selects its game and moves the focus on.
void importIdentified(const char *path, int result, int game)
{
    int slot = result == IDENT_DSP4 ? SLOT_DSP : game;
    fillSlot(slot, path);
    Status message;
    if (result == IDENT_DSP4) {
        app.game = 2;
        message = statusSentence(app.haveRom[2] ? "DSP-4 firmware added: Zarvel Nova is ready."
                                                : "DSP-4 firmware added. Now the Zarvel Nova ROM.");
    } else {
        message = statusSaying(game == 2 && !app.haveDsp ? "%s ROM added. It needs the DSP-4 firmware too."
                                                         : "%s ROM added: ready to play.");
        sayText(&message, zv_games[game].title);
        app.game = game;
    }
    batch.added++;
    batch.found[slot] = true;
    setStatusSaid(message, true);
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
        bool candidate = entry->read && scanSizeCanMatch(entry->size);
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
static_assert((int)ARCHIVE_DETAIL_CAP == (int)REFUSAL_DETAIL_CAP && (int)ARCHIVE_SAVED_NAME_CAP == (int)REFUSAL_ENTRY_CAP,
              "a refusal keeps what the archive's walk named whole");

// What an archive that gave no game file leaves in the slot: what its walk
// found, and why (its words: gamefiles/words.cpp).
static void archiveRefusal(Refusal *r, const ArchiveRun &run, int status, const char *detail)
{
    r->kind = REFUSED_ARCHIVE;
    r->archiveStatus = status;
    copyText(r->archiveDetail, sizeof r->archiveDetail, detail ? detail : "");
    copyText(r->unsaved, sizeof r->unsaved, run.unsaved);
    r->nested = run.nested;
    r->closest = run.closest;
    if (run.closest) {
        r->verdict = run.closestVerdict;
        copyText(r->closestName, sizeof r->closestName, run.closestName);
        r->firmwareWanted = refusalSlot(run.closestVerdict.size) == SLOT_DSP;
    }
    r->why = WHY_UNPACK;
    if (status != ARCHIVE_READ) {
        if (status == ARCHIVE_DAMAGED || status == ARCHIVE_REFUSED) r->why = WHY_UNREADABLE;
    } else if (run.unsaved[0]) {
        r->why = WHY_NOT_SAVED;
    } else if (run.closest && run.closestVerdict.result == IDENT_NOT_DSP4) {
        r->why = run.closestVerdict.why;
    } else if (!run.nested) {
        r->why = run.closest ? run.closestVerdict.why : WHY_NO_GAME_FILES;
    }
}

static bool finishArchive(const char *path, int status, const ArchiveRun &run, const char *detail);

static bool importArchive(const char *path)
{
    ArchiveRun run = {};
    char detail[ARCHIVE_DETAIL_CAP];
    int status = walkArchive(path, importEntry, &run, detail, true);
    return finishArchive(path, status, run, detail);
}

// The rest of an archive's import once its walk has ended: the same
// whether it was waited for or read in frames. A file of a game file's size
// that only begins like an archive and cannot be read as one is left to be
// refused for what it is (false): its size or its contents say more than
// "couldn't be read".
static bool finishArchive(const char *path, int status, const ArchiveRun &run, const char *detail)
{
    SDL_PathInfo info;
    if (status == ARCHIVE_DAMAGED && SDL_GetPathInfo(path, &info) && scanSizeCanMatch(info.size)) return false;
    if (run.adopted && !run.unsaved[0]) return true;
    Refusal r;
    SDL_zero(r);
    archiveRefusal(&r, run, status, detail);
    refuse(refusalSlot(run.closest ? run.closestVerdict.size : 0), path, &r);
    return true;
}

// The archive handed in, read while the frames go on.
static ArchiveRun handedRun;

static void handArchiveIn(const char *path)
{
    // One with the reader already (a path taken at once for want of room
    // in the queue): this one waits in the queue after all, or is read now.
    if (handed.waiting && queueHanded(path)) {
        batch.paths--; // counted again when its turn comes
        return;
    }
    if (handed.waiting) {
        if (!importArchive(path)) importPlainFile(path);
        return;
    }
    SDL_zero(handedRun);
    if (!beginArchiveWalk(WALK_IMPORT, path, true)) {
        if (!finishArchive(path, ARCHIVE_DAMAGED, handedRun, "")) importPlainFile(path);
        return;
    }
    handed.waiting = true;
    copyText(handed.path, sizeof handed.path, path);
    char name[FILE_NAME_CAP];
    fileDisplayName(name, path);
    Status line = statusSaying("Checking %s...");
    sayText(&line, name);
    setStatusSaid(line, true);
}

bool pumpImports()
{
    for (;;) {
        if (handed.waiting) {
            char detail[ARCHIVE_DETAIL_CAP];
            int status = pollArchiveWalk(WALK_IMPORT, importEntry, &handedRun, detail);
            if (status == ARCHIVE_LOOK_RUNNING) return true;
            handed.waiting = false;
            if (!finishArchive(handed.path, status, handedRun, detail)) importPlainFile(handed.path);
        }
        if (handed.queued == 0) break;
        char *next = handed.queue[0];
        handed.queued--;
        SDL_memmove(handed.queue, handed.queue + 1, sizeof(char *) * (size_t)handed.queued);
        importOne(next);
        SDL_free(next);
    }
    SDL_free(handed.queue);
    handed.queue = NULL;
    handed.cap = 0;
    if (handed.endBatch) {
        handed.endBatch = false;
        endImportBatch();
    }
    return false;
}

// [SECTION] FOLDERS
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
        walkArchive(path, importFoundEntry, &run, nullptr, true);
        return run.imported;
    }
    Verdict v;
    examine(path, &v);
    if (v.result != IDENT_ROM && v.result != IDENT_DSP4) return 0;
    if (slotTakenInBatch(foundSlot(v.result, v.game))) return 0;
    importIdentified(path, v.result, v.game);
    reportFound(&run, path, NULL, v.size, v.result == IDENT_DSP4 ? zv_firmware.sha256_hex : zv_games[v.game].sha256_hex, v.result,
                v.game);
    return run.imported;
}

static bool importFound(const char *path, void *)
{
    importFoundPath(path, NULL, NULL);
    return true;
}

static int searchEnd(int outcome, const FolderSearch *s)
{
    if (outcome == SEARCH_LIMITED) {
        switch (s->stop) {
        case SEARCH_STOP_TIME: return ENDED_TIME;
        case SEARCH_STOP_FOLDERS: return ENDED_FOLDERS;
        default: return ENDED_ENTRIES;
        }
    }
    return s->unreadable > 0 ? ENDED_UNREADABLE : ENDED_WHOLE;
}

// The search's summary when it gave no game file, in the interface
// language: "No game files in <folder> ..." and what to do.
// A folder's own name as shown, without the separator its path may end with.
static void folderDisplayName(char out[FILE_NAME_CAP], const char *path)
{
    char folder[COMPOSED_PATH_CAP];
    copyText(folder, sizeof folder, path);
    size_t length = SDL_strlen(folder);
    while (length > 1 && isSeparator(folder[length - 1])) folder[--length] = 0;
    fileDisplayName(out, folder);
}

static void nothingFoundWords(char *first, size_t firstCap, char *detail, size_t detailCap, const char *path,
                              int outcome, const FolderSearch *s, bool inBrowser)
{
    char name[FILE_NAME_CAP];
    folderDisplayName(name, path);
    SDL_snprintf(first, firstCap, tr("No game files in %s or its subfolders."), name);
    copyText(detail, detailCap, tr(nothingFoundAdvice(searchEnd(outcome, s), inBrowser)));
}

// A folder that gave nothing is said in the footer and counted in the
// batch; no file slot takes it as its refusal (it was no file of theirs).
static void folderGaveNothing(const char *path, int outcome, const FolderSearch *s)
{
    char name[FILE_NAME_CAP];
    folderDisplayName(name, path);
    Status line = statusSaying("No game files in %s or its subfolders.");
    sayText(&line, name);
    sayThen(&line, nothingFoundAdvice(searchEnd(outcome, s), false));
    setStatusSaid(line, false);
    batch.refused++;
    folderDisplayName(batch.lastRefused, path);
    batch.lastWhy = WHY_NO_GAME_FILES;
}

// A folder handed in is searched like the start-up scan, subfolders
// included; its game files are imported, the rest passed over in silence.
static void importFolder(const char *path)
{
    batch.searched = true;
    int added = batch.added;
    SearchLimits limits = droppedSearchLimits(SEARCH_DROPPED_DEPTH);
    FolderSearch s;
    int outcome = SEARCH_LIMITED;
    if (beginSearch(&s, path, &limits, importFound, NULL)) {
        while ((outcome = stepSearch(&s, 1000)) == SEARCH_RUNNING) {
        }
        endSearch(&s);
    } else {
        SDL_zero(s);
    }
    if (batch.added == added) folderGaveNothing(path, outcome, &s);
}

// The browser's search: the player's search profile, a step per frame, the
// found files imported as they come, all in one batch of its own.
static struct {
    FolderSearch search;
    bool running;
    bool waiting; // an archive it met is with the reader
    char archive[COMPOSED_PATH_CAP];
    FoundRun run; // that archive's import
    char folder[PATH_CAP];
} folderImport;

// A path the browser's search found: an archive is handed to the reader,
// and the search holds until its verdict comes (stepFolderImport); any other
// file is imported at once.
static bool searchFound(const char *path, void *)
{
    if (!isArchive(path)) {
        importFoundPath(path, NULL, NULL);
        return true;
    }
    // A reader that cannot start reads nothing: the archive is passed over.
    if (!beginArchiveWalk(WALK_SEARCH, path, true)) return true;
    copyText(folderImport.archive, sizeof folderImport.archive, path);
    SDL_zero(folderImport.run);
    folderImport.run.path = folderImport.archive;
    folderImport.waiting = true;
    holdSearch(&folderImport.search);
    return true;
}

// The verdict on the archive the search holds for, once it comes; the
// search's time bound holds the wait too.
static void pollFoundArchive()
{
    FolderSearch &s = folderImport.search;
    if (SDL_GetTicks() >= s.deadline) {
        cancelArchiveWalk(WALK_SEARCH);
        folderImport.waiting = false;
        limitSearch(&s, SEARCH_STOP_TIME);
        return;
    }
    if (pollArchiveWalk(WALK_SEARCH, importFoundEntry, &folderImport.run, NULL) != ARCHIVE_LOOK_RUNNING)
        folderImport.waiting = false;
}

bool beginFolderImport(const char *folder)
{
    // Not while archives handed in are being read: their batch is open.
    if (folderImport.running || handedPending() || SDL_strlen(folder) >= PATH_CAP) return false;
    if (!beginSearch(&folderImport.search, folder, &kFindSearch, searchFound, NULL)) return false;
    folderImport.waiting = false;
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
    if (folderImport.waiting) pollFoundArchive();
    int outcome = folderImport.waiting ? SEARCH_RUNNING : stepSearch(&s, budgetMs);
    if (progress) {
        progress->folders = s.folders;
        progress->files = s.files;
        progress->found = batch.added;
        progress->first[0] = progress->detail[0] = '\0';
    }
    if (outcome == SEARCH_RUNNING) return outcome;
    endSearch(&s);
    folderImport.running = false;
    // Nothing found: the browser shows its summary, and stays open.
    if (batch.added == 0 && progress)
        nothingFoundWords(progress->first, sizeof progress->first, progress->detail, sizeof progress->detail,
                          folderImport.folder, outcome, &s, true);
    endImportBatch();
    return outcome;
}

bool folderImportRunning() { return folderImport.running; }

void cancelFolderImport()
{
    if (!folderImport.running) return;
    cancelArchiveWalk(WALK_SEARCH);
    folderImport.waiting = false;
    cancelSearch(&folderImport.search);
    endSearch(&folderImport.search);
    folderImport.running = false;
    // What was found so far stays imported, and is said so.
    if (batch.added == 0) setStatus("Search stopped: nothing found so far.", false);
    endImportBatch();
}
