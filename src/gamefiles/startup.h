// The start-up's share of taking in files: remembered files, the scan of
// the program folder and its "roms" folders, and files that come back or
// change while the launcher runs.
#pragma once
#include <SDL3/SDL.h>

#include "core/state.h"

// Registers a found file, but only into a slot that is still empty.
void adoptFile(const char *path);
// Looks again for the remembered missing files: one that is back is adopted
// (into the slot its contents name) and no longer remembered as missing, and
// launcher.txt is rewritten. Run when the window regains focus.
void recheckMissingFiles();
// Looks again at the files of the slots in `slots` (bit 1 << slot) that
// hold one: a file that has gone, or is no longer a regular file, empties
// its slot and is remembered as missing, as at start-up ("Not found in
// ..."); one whose size or modification time changed is identified again,
// and when it is no longer that slot's file its slot is emptied (and it goes
// to the slot its contents name, if empty). The footer says what happened
// and what to do; launcher.txt is rewritten. The slots that lost their file.
unsigned recheckSlotFiles(unsigned slots);
enum { ALL_SLOTS = (1u << SLOT_COUNT) - 1 };
// The files directly in `folder` (which ends with a separator).
void scanFolder(const char *folder);
// The start-up scan of `base` (ends with a separator): the folder itself,
// then every folder in it named "roms" in any letter case, with their
// subfolders, each only while a slot is still empty.
void scanFoldersIn(const char *base);
void scanProgramFolders();
// The start-up read of launcher.txt at `path` (the program folder's copy
// when the launcher saves elsewhere).
void loadLauncherFrom(const char *path);
