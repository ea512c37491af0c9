// The launcher state record and the shared vocabularies
// (focus ids, direction codes, buffer sizes). Every other file reads and
// writes the one record `app` by field name.
#pragma once
#include <SDL3/SDL.h>
#include <stdint.h>

#include "core/options.h"
#include "rom/rom.h"

// [SECTION] SIZES
enum {
    GAME_COUNT = 3,          // 0 "Zarvel", 1 "Zarvel 2", 2 "Zarvel Nova"
    PAD_SLOTS = 4,           // gamepads open at once
    PATH_CAP = 2048,         // a stored path: at most 2047 bytes
    COMPOSED_PATH_CAP = 2400,// a path composed from a folder and a name
    EXTRA_LINES_CAP = 4096,  // kept foreign lines of settings.txt
    STATUS_CAP = 256,        // status message: at most 255 bytes
    FILE_NAME_CAP = 40,      // a file's name as the file panel shows it
    FILE_NAME_WHOLE = 24,    // longer names show 23 bytes and "~"
    REFUSAL_LINE_CAP = 64,   // the file panel's refusal line
    REFUSAL_TEXT_CAP = 640,  // what the description panel says about it
    LANG_COUNT = 2           // 0 English, 1 Portuguese (Brazil)
};

// [SECTION] OPTIONS
// The catalogue and its rules are in core/options.h; these read them for the
// record's game and values.
// Whether option `option` (0..20) exists for the selected game.
bool optionShown(int option);
// Whether option `option` can be changed now: its locking option is not 0.
bool optionEnabled(int option);

// [SECTION] FOCUS AND DIRECTIONS
enum {
    FOCUS_TABS = 0,
    FOCUS_ROM = 1,
    FOCUS_DSP = 2,     // only while game 2 is selected
    FOCUS_OPTION = 3,  // + option index, 3..23
    FOCUS_START = 24,
    FOCUS_LANGUAGE = 25,
    FOCUS_COUNT = 26
};

// File slots: the three games' ROMs, then the firmware.
enum { SLOT_DSP = GAME_COUNT, SLOT_COUNT = GAME_COUNT + 1 };

enum { DIR_NONE = 0, DIR_UP = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_RIGHT = 4 };

// What a look at a file found (the codes are in gamefiles/words.h).
struct Verdict {
    int result;               // IDENT_*
    int game;                 // the game id when result is IDENT_ROM
    int why;                  // WHY_*
    Uint64 size;              // bytes of the file as it is, copier header included
    bool hasHeader;           // `header` was read from the image
    ZvCartridgeHeader header; // for a file of a ROM's size that is not a game's
};

// [SECTION] MESSAGES
// The record keeps what a message says (codes, names, numbers), never its
// words: they are made when it is shown, in the language of the moment
// (gamefiles/words.h), so that a change of language rewords it.

enum {
    REFUSED_FILE = 0,    // a file that is no game file
    REFUSED_ARCHIVE = 1, // an archive that gave none
    REFUSAL_DETAIL_CAP = 32, // the compression method or archive kind a walk names
    REFUSAL_ENTRY_CAP = 256  // an archive's entry name as it is saved
};

// The last file a slot was given that it could not take: its name, why (a
// WHY_* code) and what was found, from which its words are made. An empty
// name: none.
struct Refusal {
    char name[FILE_NAME_CAP];      // as the file panel shows it; "?" for a path without one
    char fileName[FILE_NAME_CAP];  // as the sentences name it (may be "")
    int why;
    int kind;                      // REFUSED_*
    bool firmwareWanted;           // worded for the firmware's slot
    Verdict verdict;               // the file's; for an archive, its closest entry's
    int archiveStatus;             // ARCHIVE_* of the archive's walk
    char archiveDetail[REFUSAL_DETAIL_CAP];
    char unsaved[REFUSAL_ENTRY_CAP]; // a game file in the archive that could not be saved
    bool nested;                   // the archive holds an archive
    bool closest;                  // an entry came close to a game file: `verdict`
    char closestName[FILE_NAME_CAP];
};

// The footer's message: a sentence (an English text, translated when shown
// when the translation table has it) with up to STATUS_ARG_COUNT arguments
// for its conversions (%s, %d), and a sentence after it; or a slot's
// refusal. Its words are cut to STATUS_CAP - 1 bytes, whole characters.
enum { STATUS_NONE = 0, STATUS_SAID = 1, STATUS_REFUSAL = 2 };
enum {
    ARG_TEXT = 0,       // shown as it is (a file name, a path, a number)
    ARG_WORDS = 1,      // English words, translated when shown
    ARG_NUMBER = 2,     // an integer for a %d
    ARG_GAME_FILES = 3  // the names of the slots in a mask, joined by ", "
};
enum { STATUS_ARG_COUNT = 4 }; // arguments a sentence takes at most
struct StatusArg {
    int kind;
    int number;             // ARG_NUMBER, ARG_GAME_FILES
    char text[STATUS_CAP];  // ARG_TEXT, ARG_WORDS
};
struct Status {
    int kind;                     // STATUS_*
    char format[STATUS_CAP];      // English
    bool formatted;               // `format` has conversions; else it is shown as it is (translated)
    int argCount;
    StatusArg args[STATUS_ARG_COUNT];
    char then[STATUS_CAP];        // a sentence after a blank; "" for none
    Refusal refusal;              // STATUS_REFUSAL
};

// [SECTION] STATE RECORD
struct LauncherState {
    SDL_Window *window;
    SDL_Renderer *renderer;
    SDL_Gamepad *pads[PAD_SLOTS];
    int settings[OPTION_COUNT];
    char settingsPath[COMPOSED_PATH_CAP];
    char launcherPath[COMPOSED_PATH_CAP];
    char extraLines[EXTRA_LINES_CAP];
    int game;
    char romPath[GAME_COUNT][PATH_CAP];
    bool haveRom[GAME_COUNT];
    char dspPath[PATH_CAP];
    bool haveDsp;
    // A file launcher.txt names for an empty slot but that was not there at
    // start-up (a card not plugged in, a share not mounted): kept, shown as
    // not found, tried again when the window regains focus, and forgotten
    // once the slot holds a file.
    char missingPath[SLOT_COUNT][PATH_CAP];
    // Size and modification time of each slot's file when it was last
    // identified: a file that differs in either is identified again before
    // it is used (a card swapped, a file overwritten).
    Uint64 slotSize[SLOT_COUNT];
    SDL_Time slotTime[SLOT_COUNT];
    // Kept until the slot takes a file.
    Refusal refused[SLOT_COUNT];
    // What the last look at the game executable found (ZV_PROGRAM_*, 0: fine).
    int programStatus;
    int focus;
    int hoverOption;
    SDL_AtomicInt dialogOpen;  // cleared by the dialog callback on another thread
    SDL_Mutex *pickLock;
    char pickedPath[PATH_CAP];
    bool pickPending;
    // The dialog reported an error (no dialog program, no portal): the
    // launcher's own browser opens for the button it was for.
    bool dialogFailed;
    int dialogFor;
    // The folder (ending in a separator) of the file the player chose last
    // in this run, where the next dialog opens when its slot is empty.
    char chosenFolder[PATH_CAP];
    Status status;
    bool statusGood;
    Uint64 statusUntil;
    float scroll;
    // The wheel moved the list: it stays where the wheel left it, and stops
    // easing toward the focused row until the focus moves by other means
    // than the pointer (the row the pointer gave it is `freeListFocus`), a
    // key or a pad moves or acts on the focus, or the game changes.
    bool freeList;
    int freeListFocus;
    int padHeld;
    Uint64 padRepeatAt;
    // A game's logo as loaded (with alpha where it was magenta), and the
    // texture the screen draws: the logo scaled once, on the processor, to
    // the pixels it covers, so that every renderer draws it pixel for pixel
    // alike (their own filtering of a scaled picture differs). Made again
    // when the window's size changes what it covers.
    SDL_Surface *logoSurface[GAME_COUNT];
    SDL_Texture *logoTex[GAME_COUNT];
    SDL_Texture *startTex[LANG_COUNT];
    int lang;
    bool langChosen;
    // The language launcher.txt records. It differs from `lang` only while
    // ZV_LAUNCHER_LANG overrides the language for one run, which is never saved.
    int savedLang;
};

extern LauncherState app;

// Option values before settings.txt is read: each option's `initial` column.
void setOptionDefaults();

// The record as a fresh process has it: zero-filled, no option row hovered.
// Start-up and tests begin from here.
void resetState();

// The dialog-open flag is shared with the dialog callback's thread.
inline bool dialogIsOpen() { return SDL_GetAtomicInt(&app.dialogOpen) != 0; }
inline void setDialogOpen(bool open) { SDL_SetAtomicInt(&app.dialogOpen, open ? 1 : 0); }

// Game g can be started: its ROM, and for game 2 the firmware too.
bool gameReady(int g);

// [SECTION] RUNNING FLAG
// Sets the running flag; the main loop does so at the start of every frame.
void armRunning();
// Ends the main loop after the current frame (the rest of the frame still runs).
void requestQuit();
// True until something has asked to quit in this frame.
bool appRunning();

// Bounded copy of a NUL-terminated text into a buffer of `cap` bytes.
void copyText(char *dst, size_t cap, const char *src);

// A size as the player reads it, the same in both languages: "2 MB",
// "8 KB", "1048000 bytes".
void sizeText(char *out, size_t cap, Uint64 size);
