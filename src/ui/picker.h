// What a file picker asks for (its title, the place it opens on, its
// filters): the system's open-file dialog of the ROM and firmware buttons,
// and the launcher's own browser.
#pragma once
#include <SDL3/SDL.h>

#include "core/state.h"

enum {
    DIALOG_FILTER_COUNT = 2,      // the kind of file wanted, then "All files"
    DIALOG_TITLE_CAP = 128,
    DIALOG_FILTER_NAME_CAP = 256  // a name with its patterns, as Windows shows it
};

// Everything handed to SDL for one dialog. SDL copies the strings it is
// given; the launcher still keeps the request until the dialog ends.
struct DialogRequest {
    char title[DIALOG_TITLE_CAP];
    char location[PATH_CAP]; // a file to preselect, or a folder ending in a separator
    char patterns[DIALOG_FILTER_NAME_CAP]; // the first filter's
    char filterNames[DIALOG_FILTER_COUNT][DIALOG_FILTER_NAME_CAP];
    SDL_DialogFileFilter filters[DIALOG_FILTER_COUNT];
};

// Extensions (SDL's form: separated by ';') that a game file is commonly
// given; the first filter adds the archives' (kArchiveExtensionList).
// Identification goes by content, so these only choose what the dialog lists
// first.
extern const char kRomPatterns[];
extern const char kDspPatterns[];

// [SECTION] WHERE A PICKER OPENS
// One rule for the system's dialog and the launcher's browser.

// The file of the slot a picker is for, the selected game's ROM (FOCUS_ROM)
// or the firmware (FOCUS_DSP): the one the slot holds, else the one it
// remembers where nothing is now (a card not put in), else "". `held` says
// which of the first two it is.
const char *pickerSlotFile(int focusId, bool *held);

// Whether a picker can open on `folder` (ending with a separator): the
// browser lists it; the dialog asks that it be a folder
// (pickerFolderExists).
typedef bool (*PickerOpensOn)(const char *folder, void *user);
bool pickerFolderExists(const char *folder, void *user);

// What a picker opens on.
enum { PICKER_AT_NONE = -1, PICKER_AT_SLOT = 0, PICKER_AT_CHOSEN = 1, PICKER_AT_PROGRAM = 2 };

// Where a picker opens: the folder of the slot's file (held, or remembered
// where it is missing: its folder may still be there); else the folder of
// the file the player chose last in this run; else the program folder. The
// first of them that `opens` takes (null: the first given) goes to `out`,
// ending with a separator; PICKER_AT_* says which, with "" for none. Any
// may be null or empty; a bare name has no folder.
int pickerStart(char *out, size_t cap, const char *slotFile, const char *chosenFolder, const char *programFolder,
                PickerOpensOn opens, void *user);

// [SECTION] THE DIALOG'S REQUEST
// Fills `r` for the ROM dialog (FOCUS_ROM) or the firmware dialog (FOCUS_DSP)
// of the selected game, from the state record:
//   title     names the game (ROM) and the file's size, in the player's language
//   location  where pickerStart opens, with `opens` (null: no folder is
//             looked at); the slot's file itself when it holds one there
//   filters   the wanted kind, then all files; with `namesShowPatterns` (the
//             Windows convention) each name is followed by its patterns
// Pure with a null `opens`.
void describeDialog(DialogRequest *r, int focusId, const char *programFolder, bool namesShowPatterns,
                    PickerOpensOn opens = nullptr);

// Remembers the folder of a file the player chose (dialog or drop) for the
// next dialog of this run.
void rememberChosenFolder(const char *path);

