// Taking in what the player hands the launcher (an open-file dialog's
// choice, a drop, ZV_LAUNCHER_IMPORT): deciding whether a path is a file, an
// archive or a folder, importing the game files found, and saying what
// happened, file by file or in one summary line. Also the start-up's share
// of the same work: the remembered files, the scan of the program folder and
// its "roms" folders, and a remembered file that comes back.
#pragma once
#include <SDL3/SDL.h>

#include "core/state.h"
#include "gamefiles/search.h"

// One path: a file is imported for what it is (replacing an earlier file of
// its slot), an archive's game files are extracted and imported, a folder is
// searched. A failure changes nothing but the messages: the footer, and the
// refusal kept in the slot the player was giving a file to.
// In the window (importInFrames), an archive is handed to a reader and the
// import ends in a later frame (pumpImports), while the footer says it is
// being checked; paths handed in meanwhile wait their turn. Elsewhere (the
// command line) the archive is read at once.
void importFile(const char *path);
void importInFrames(bool on);
// Called once a frame: takes the reader's verdict on an archive handed in
// when it has come, and goes on with the paths that waited; the batch ends
// once they are all done. True while an archive is still with the reader.
bool pumpImports();
// An archive handed in is with the reader, or paths wait for it.
bool importsPending();
// Several paths at once (a drop of many): between these two, each import
// still speaks for itself, and at the end one summary line says how many
// were added and refused when more than one path was handed in. Both may be
// called again without harm.
void beginImportBatch();
void endImportBatch();
// The rest of an import once the file at `path` is known to be a game file.
void importIdentified(const char *path, int result, int game);

// [SECTION] FOLDERS

// A game file a found path gave, as it was imported: `entry` is the name
// inside the archive at `path` (null for the file itself), `size` its size
// as found (copier header included), `digest` the image's SHA-256 text.
struct FoundGameFile {
    const char *path;
    const char *entry;
    Uint64 size;
    const char *digest;
    int result; // IDENT_ROM or IDENT_DSP4
    int game;
};
typedef void (*FoundGameFileReport)(const FoundGameFile *file, void *user);

// A path a search found: a game file or the firmware is imported as a drop
// imports it; an archive's game files are extracted into "roms" and
// imported, as a dropped archive's are. Anything else is passed over in
// silence: a search refuses nothing. Inside an import batch, a slot that
// took a file earlier in the batch keeps it: a second file of that slot is
// the same bytes (a copy, or the same file again through a link), and the
// first found is the shallower. `report` (may be null) hears of each file
// imported. The number imported.
int importFoundPath(const char *path, FoundGameFileReport report, void *user);

// The player's search of a folder and its subfolders, a step at a time (the
// browser's search runs a step per frame): every game file found is
// imported as a drop imports it, in one batch, whose summary line ("Found:
// ...") is the status once it ends. A search that finds nothing gives its
// summary in `first` and `detail` instead (what it looked through, what
// stopped it and what to do in the browser), for the browser to show.
struct FolderImportProgress {
    int folders; // folders looked into
    int files;   // files looked at
    int found;   // game files imported
    char first[STATUS_CAP];  // once ended with nothing found, in the interface language; else ""
    char detail[STATUS_CAP];
};
// False when a search runs already, archives handed in are still being read
// (their batch is open), or its memory cannot be had.
bool beginFolderImport(const char *folder);
// Works about `budgetMs`; SEARCH_RUNNING while there is more to do, else how
// it ended (the messages said). `progress` may be null. An archive the
// search meets goes to a reader and the step returns: the steps that follow
// take its verdict once it comes (its game files imported) and go on; the
// search's time bound counts the wait.
int stepFolderImport(Uint32 budgetMs, FolderImportProgress *progress);
// Stops a running search: what it found stays imported.
void cancelFolderImport();
// Whether a search runs: begun, neither ended nor stopped.
bool folderImportRunning();
