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

// Fills `r` for the ROM dialog (FOCUS_ROM) or the firmware dialog (FOCUS_DSP)
// of the selected game, from the state record:
//   title     names the game (ROM) and the file's size, in the player's language
//   location  the slot's current file; else the folder of the file the player
//             chose last in this run; else `programFolder`
//   filters   the wanted kind, then all files; with `namesShowPatterns` (the
//             Windows convention) each name is followed by its patterns
// Pure: reads the state, calls nothing that touches the system.
void describeDialog(DialogRequest *r, int focusId, const char *programFolder, bool namesShowPatterns);

// Remembers the folder of a file the player chose (dialog or drop) for the
// next dialog of this run.
void rememberChosenFolder(const char *path);

