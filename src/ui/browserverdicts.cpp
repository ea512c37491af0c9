// What the browser's rows are: game files and archives identified a few at
// a time within each frame's budget, archives by the reader process.
#include "ui/filebrowser.h"

#include "core/localization.h"
#include "core/padrepeat.h"
#include "core/paths.h"
#include "gamefiles/archivereader.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "platform/platform.h"
#include "ui/picker.h"

// [SECTION] IDENTIFICATION
// A file is identified in the frame loop (a bounded read and a digest); an
// archive is handed to the reader process (archivereader.h) and its row
// says "..." until the verdict comes, a later frame's, while the window
// keeps drawing. One archive is looked into at a time.

// Whether the row's file is to be looked into by the reader.
static bool archiveRow(const FileBrowser *b, const BrowserEntry *e)
{
    return namedLikeArchive(entryName(b, e)) && e->size <= BROWSER_ARCHIVE_WALK_LIMIT;
}

// What the file at `path` (of `size` bytes, named `name`) is, for a file
// that is not handed to the reader.
static int verdictOf(const char *path, const char *name, Uint64 size)
{
    if (namedLikeArchive(name) && isArchive(path)) return VERDICT_ARCHIVE; // too large to look into here
    if (!scanSizeCanMatch(size)) return VERDICT_NOT_GAME;
    int game = 0;
    switch (identify(path, &game)) {
    case IDENT_ROM: return game >= 0 && game < GAME_COUNT ? VERDICT_ROM0 + game : VERDICT_NOT_GAME;
    case IDENT_DSP4: return VERDICT_DSP4;
    case IDENT_UNREADABLE: return VERDICT_UNREADABLE;
    default: return VERDICT_NOT_GAME;
    }
}

// A row still to identify; while the reader looks into an archive, the
// other archives wait their turn.
static bool unknownRow(const FileBrowser *b, int row, bool archives)
{
    const BrowserEntry *e = browserRowEntry(b, row);
    return e && e->kind == ENTRY_CANDIDATE && e->verdict == VERDICT_UNKNOWN && (archives || !archiveRow(b, e));
}

// The row to look at next: one in view first, else the first unknown row
// from where the last look ended. -1 when none is left.
static int nextUnknownRow(FileBrowser *b, bool archives)
{
    for (int r = b->top; r < b->top + pageRows(b) && r < b->rowCount; r++)
        if (unknownRow(b, r, archives)) return r;
    for (int i = 0; i < b->rowCount; i++) {
        int r = (b->identifyRow + i) % b->rowCount;
        if (unknownRow(b, r, archives)) return r;
    }
    return -1;
}

bool browserIdentifyPending(const FileBrowser *b)
{
    if (archiveLookPath()) return true;
    for (int r = 0; r < b->rowCount; r++)
        if (unknownRow(b, r, true)) return true;
    return false;
}

// The reader's verdict, once it has come, to the row of the archive it
// looked into (none when the browser shows another folder now).
static void takeArchiveVerdict(FileBrowser *b)
{
    const char *looked = archiveLookPath();
    if (!looked) return;
    char path[COMPOSED_PATH_CAP];
    copyText(path, sizeof path, looked);
    bool games = false;
    int status = pollArchiveLook(&games);
    if (status == ARCHIVE_LOOK_RUNNING) return;
    int verdict = status == ARCHIVE_ENCRYPTED ? VERDICT_ARCHIVE_LOCKED
                  : status != ARCHIVE_READ    ? VERDICT_ARCHIVE_BAD
                  : games                     ? VERDICT_ARCHIVE_GAMES
                                              : VERDICT_NOT_GAME;
    for (int row = 0; row < b->rowCount; row++) {
        BrowserEntry *e = (BrowserEntry *)browserRowEntry(b, row); // null for the row "up one folder"
        if (!e) continue;
        char rowPath[COMPOSED_PATH_CAP];
        SDL_snprintf(rowPath, sizeof rowPath, "%s%s", b->folder, entryName(b, e));
        if (e->verdict == VERDICT_UNKNOWN && SDL_strcmp(rowPath, path) == 0) {
            e->verdict = (Uint8)verdict;
            break;
        }
    }
}

int browserIdentifyStep(FileBrowser *b, Uint32 budgetMs)
{
    Uint64 start = SDL_GetTicksNS();
    Uint64 budget = (Uint64)budgetMs * SDL_NS_PER_MS;
    takeArchiveVerdict(b);
    int done = 0;
    do {
        bool reading = archiveLookPath() != NULL;
        int row = nextUnknownRow(b, !reading);
        if (row < 0) break;
        BrowserEntry *e = &b->entries[b->rows[row]];
        char path[COMPOSED_PATH_CAP];
        SDL_snprintf(path, sizeof path, "%s%s", b->folder, entryName(b, e));
        b->identifyRow = row + 1;
        done++;
        if (archiveRow(b, e) && isArchive(path)) {
            // A reader that cannot be started leaves the archive unreadable.
            if (!beginArchiveLook(path)) e->verdict = VERDICT_ARCHIVE_BAD;
            continue;
        }
        e->verdict = (Uint8)verdictOf(path, entryName(b, e), e->size);
    } while (SDL_GetTicksNS() - start < budget);
    return done;
}
