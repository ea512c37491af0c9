// Taking in what the player hands the launcher (an open-file dialog's
// choice, a drop, ZV_LAUNCHER_IMPORT): deciding whether a path is a file, an
// archive or a folder, importing the game files found, and saying what
// happened, file by file or in one summary line. Also the start-up's share
// of the same work: the remembered files, the scan of the program folder and
// its "roms" folders, and a remembered file that comes back.
#pragma once
#include <SDL3/SDL.h>

// One path: a file is imported for what it is (replacing an earlier file of
// its slot), an archive's game files are extracted and imported, a folder is
// searched. A failure changes nothing but the messages: the footer, and the
// refusal kept in the slot the player was giving a file to.
void importFile(const char *path);
// Several paths at once (a drop of many): between these two, each import
// still speaks for itself, and at the end one summary line says how many
// were added and refused when more than one path was handed in. Both may be
// called again without harm.
void beginImportBatch();
void endImportBatch();
// The rest of an import once the file at `path` is known to be a game file.
void importIdentified(const char *path, int result, int game);

// [SECTION] FOLDERS

// Limits of one search of a folder tree: folders below the one given,
// entries looked at, folders waiting to be looked into, and time.
enum {
    SEARCH_DROPPED_DEPTH = 3, // a dropped folder's subfolders
    SEARCH_ROMS_DEPTH = 2,    // a "roms" folder's subfolders at start-up
    SEARCH_ENTRY_LIMIT = 20000,
    SEARCH_FOLDER_LIMIT = 512,
    SEARCH_TIME_LIMIT_MS = 3000
};
// What a search did.
enum { SEARCH_DONE = 0, SEARCH_STOPPED = 1, SEARCH_LIMITED = 2 };

// Visits, in `folder` and its subfolders down to `depth` levels (0: the
// folder alone), every regular file of a size a game file can have, the
// shallower first; nothing else is opened. A link is followed as what it
// leads to; a folder that cannot be read is passed by. `visit` returns false
// to stop. SEARCH_LIMITED when a limit above ended it.
typedef bool (*FoundFileVisitor)(const char *path, void *user);
int searchFolder(const char *folder, int depth, FoundFileVisitor visit, void *user);

// [SECTION] START-UP

// Registers a found file, but only into a slot that is still empty.
void adoptFile(const char *path);
// Looks again for the remembered missing files: one that is back is adopted
// (into the slot its contents name) and no longer remembered as missing, and
// launcher.txt is rewritten. Run when the window regains focus.
void recheckMissingFiles();
// The files directly in `folder` (which ends with a separator).
void scanFolder(const char *folder);
// The start-up scan of `base` (ends with a separator): the folder itself,
// then every folder in it named "roms" in any letter case, with their
// subfolders, each only while a slot is still empty.
void scanFoldersIn(const char *base);
void scanProgramFolders();
// The start-up read of launcher.txt, and the same from another file (the
// program folder's copy, when the launcher saves elsewhere).
void loadLauncher();
void loadLauncherFrom(const char *path);
