// The launcher's own file browser, without its drawing: the folder shown and
// its listing, the places row, moving through the rows by keys, pad and
// pointer, and telling what each candidate file is, a few files per frame.
// Everything here works on one `FileBrowser` record that the caller owns;
// nothing draws and nothing needs a window.
#pragma once
#include <SDL3/SDL.h>

#include "core/state.h"
#include "gamefiles/folderlisting.h"
#include "gamefiles/words.h"

// [SECTION] SIZES
enum {
    BROWSER_ENTRY_CAP = LISTING_ENTRY_CAP, // entries kept of one folder: what is shown of it
    BROWSER_NAME_POOL = LISTING_NAME_POOL, // bytes of their names
    BROWSER_LIST_MS = 2000,             // time one listing may take before it stops
    BROWSER_PLACE_CAP = 40,             // places in the places row
    BROWSER_PLACE_LABEL_CAP = 64,
    BROWSER_TYPED_CAP = 32,             // bytes of a typed name prefix
    BROWSER_TYPE_RESET_MS = 1000,       // a pause this long starts a new prefix
    BROWSER_ARCHIVE_WALK_LIMIT = 8 * 1024 * 1024 // larger archives are not looked into while browsing
};

// [SECTION] ENTRIES
// A row's entry is a listed one (folderlisting.h: ENTRY_* kinds).
typedef FolderEntry BrowserEntry;

// What a file was found to be: a VERDICT_* code (gamefiles/words.h).

// [SECTION] PLACES
enum {
    PLACE_PROGRAM = 0,   // the launcher's folder
    PLACE_ROMS = 1,      // its "roms" folder
    PLACE_HOME = 2,
    PLACE_DOWNLOADS = 3,
    PLACE_DESKTOP = 4,
    PLACE_DOCUMENTS = 5,
    PLACE_MEDIA = 6,     // a removable medium: labelled with its folder's name
    PLACE_DRIVE = 7,     // a drive letter: labelled with it ("D:")
    PLACE_KIND_COUNT = 8
};
// Labels of the kinds that have a fixed one (null for media and drives).
extern const char *const kPlaceLabels[PLACE_KIND_COUNT];

struct BrowserPlace {
    int kind;
    char label[BROWSER_PLACE_LABEL_CAP];
    char path[PATH_CAP]; // ends with a separator
};

// Where places may be. Any of the strings may be null or empty; folders end
// with a separator or not, as the system gives them.
struct PlaceSources {
    const char *programFolder;
    const char *home;
    const char *downloads;
    const char *desktop;
    const char *documents;
    const char *const *mediaRoots; // folders whose every subfolder is a medium
    int mediaRootCount;
    const char *const *drives;     // drive roots ("C:\")
    int driveCount;
};

// The places row from `src`, in the order of the fields above (each medium
// in name order), each only when it is a folder that exists, and a folder
// only once. At most `cap` places; the count.
int collectPlaces(BrowserPlace *out, int cap, const PlaceSources *src);

// The same from this system: its user folders (where it names none, the
// usual name in home), removable media and drives.
int systemPlaces(BrowserPlace *out, int cap);


// [SECTION] STATE RECORD
struct FileBrowser {
    char folder[PATH_CAP];       // the folder shown, ending with a separator
    bool showAll;                // "show all files": other files, hidden names, FIFOs
    bool cut;                    // the folder had more than the listing could keep
    int cutWhy;                  // LISTING_ROOM or LISTING_TIME, when cut
    int notShown;                // entries the listing read but could not keep (LISTING_ROOM)
    BrowserEntry entries[BROWSER_ENTRY_CAP];
    int entryCount;
    char names[BROWSER_NAME_POOL];
    Uint32 namesUsed;
    // The rows shown: indexes into entries, "..", folders, then files.
    int rows[BROWSER_ENTRY_CAP + 1];
    int rowCount;
    int selected;                // row with the cursor
    int top;                     // first row in view
    int pageRows;                // rows in view, for paging and keeping the cursor in view
    BrowserPlace places[BROWSER_PLACE_CAP];
    int placeCount;
    int place;                   // the place last opened from the row, -1 none
    char typed[BROWSER_TYPED_CAP];
    Uint64 typedAt;              // when the last letter of `typed` came
    int padHeld;                 // DIR_* held on a pad, as the option list's repeat
    Uint64 padRepeatAt;
    int identifyRow;             // where the next look for an unknown file starts
};

// A zero-filled record on the heap (it is large), with no folder yet.
// Null when memory is short. SDL_free() it.
FileBrowser *browserCreate();

// [SECTION] OPENING
// The folder above `folder` (which ends with a separator), ending with one;
// false at a root ("/", "C:\", "\\server\share\").
bool browserParentFolder(char *out, size_t cap, const char *folder);

// Lists `folder` into the browser, within BROWSER_ENTRY_CAP entries kept
// (without "show all files", folders and candidates only) and
// `timeLimitMs`, and puts the cursor on the first row (or on the entry named
// `select` when given). A folder that cannot be listed leaves the browser as
// it was: false.
bool browserList(FileBrowser *b, const char *folder, const char *select = nullptr,
                 Uint32 timeLimitMs = BROWSER_LIST_MS);

// Opens the browser where a picker opens (pickerStart): on the first of the
// start folders that can be listed. False when none can.
bool browserOpen(FileBrowser *b, const char *slotFile, const char *chosenFolder, const char *programFolder);

// The browser's places row from this system, looked at again (a card put in
// since the browser opened shows up).
void browserLoadPlaces(FileBrowser *b);

// Switches "show all files", keeping the cursor on its entry when it stays.
void browserShowAll(FileBrowser *b, bool on);

// The entry of row `row`, null outside the rows; and its name ("..").
const BrowserEntry *browserRowEntry(const FileBrowser *b, int row);
const char *browserRowName(const FileBrowser *b, int row);
// The rows a page holds (at least one).
int pageRows(const FileBrowser *b);
// An entry's name, from the browser's name store.
const char *entryName(const FileBrowser *b, const BrowserEntry *e);

// [SECTION] ACTIONS
enum {
    BROWSE_UP = 0,
    BROWSE_DOWN,
    BROWSE_PAGE_UP,
    BROWSE_PAGE_DOWN,
    BROWSE_HOME,
    BROWSE_END,
    BROWSE_ENTER,      // open the folder, or choose the file, under the cursor
    BROWSE_BACK,       // up one folder; at a root, close
    BROWSE_CLOSE,
    BROWSE_PREV_PLACE,
    BROWSE_NEXT_PLACE,
    BROWSE_TOGGLE_ALL,
    BROWSE_ACTION_COUNT
};

// What an action did.
enum {
    BROWSED_NOTHING = 0,
    BROWSED_MOVED = 1,      // the cursor or the view moved
    BROWSED_FOLDER = 2,     // another folder is shown
    BROWSED_CHOSEN = 3,     // a file was chosen: its path is in `chosen`
    BROWSED_CLOSE = 4,      // the player leaves the browser
    BROWSED_UNREADABLE = 5  // the folder to open could not be listed; the old one stays
};
// The footer's sentences: for BROWSED_UNREADABLE, and while a folder is
// shown cut (`cut`): for want of room (a format of the entries not shown),
// or of time.
extern const char kBrowseUnreadable[];
extern const char kBrowseCutRoom[];
extern const char kBrowseCutTime[];
// The footer's message for a folder shown cut; false when it is shown whole.
bool browserCutStatus(const FileBrowser *b, Status *out);

// Does `action`; a chosen file's path goes to `chosen` (`cap` bytes).
int browserAct(FileBrowser *b, int action, char *chosen, size_t cap);

// A letter typed at `nowMs`: the cursor jumps to the first row from the
// cursor on whose name begins with what was typed since the last pause of
// BROWSER_TYPE_RESET_MS (any letter case). The same letter again and again
// steps through the names beginning with it.
int browserType(FileBrowser *b, const char *text, Uint64 nowMs);

// The action of a key or a pad button, -1 for none. Keys: arrows, Page Up
// and Down, Home, End, Enter, Backspace (back), Escape (close), Tab and
// Shift+Tab (places), Ctrl+H (show all files). Pad: A enter, B back,
// shoulders the places, Y show all files, Back close.
int browserKeyAction(SDL_Keycode key, SDL_Keymod mod);
int browserPadAction(Uint8 button);

// A held pad direction (DIR_*) at `nowMs`, with the option list's repeat:
// up and down act at once, again after PAD_REPEAT_DELAY_MS, then every
// PAD_REPEAT_INTERVAL_MS; left and right page once per press. DIR_NONE ends
// a hold.
int browserPadHeld(FileBrowser *b, int dir, Uint64 nowMs);

// [SECTION] POINTER
// Geometry on the canvas: `list` is the rectangle of the rows, the scroll bar
// taking its right BROWSER_BAR_W pixels. Rows are BROWSER_ROW_H high.
enum { BROWSER_ROW_H = 32, BROWSER_BAR_W = 16, BROWSER_THUMB_MIN = 24, BROWSER_WHEEL_ROWS = 3 };

// Rows that fit in `list`: the caller sets pageRows from it.
int browserRowsIn(const SDL_FRect *list);

// The row under (x, y), -1 for none (the bar, below the last row, outside).
int browserRowAt(const FileBrowser *b, const SDL_FRect *list, float x, float y);

// The scroll bar's thumb; false when every row is in view (no bar drawn).
bool browserThumb(const FileBrowser *b, const SDL_FRect *list, SDL_FRect *thumb);

// What the pointer is over on the bar.
enum { BAR_NONE = 0, BAR_ABOVE = 1, BAR_THUMB = 2, BAR_BELOW = 3 };
int browserBarAt(const FileBrowser *b, const SDL_FRect *list, float x, float y);

// Moves the view so that the thumb's middle is at `y` (dragging the thumb).
void browserScrollToBar(FileBrowser *b, const SDL_FRect *list, float y);

// The wheel: BROWSER_WHEEL_ROWS rows per notch, the cursor kept in view.
int browserWheel(FileBrowser *b, float dy);

// A click: on a row, the cursor goes there and the row is entered (a folder
// opens, a file is chosen); above or below the thumb, a page; on the thumb,
// nothing (the caller drags it).
int browserClick(FileBrowser *b, const SDL_FRect *list, float x, float y, char *chosen, size_t cap);

// [SECTION] IDENTIFICATION
// Looks at the candidates still unknown, those in view first, until
// `budgetMs` has passed, but at least one per call (budget 0: exactly one).
// The number looked at: 0 when every candidate has its verdict.
int browserIdentifyStep(FileBrowser *b, Uint32 budgetMs);

// Whether files remain to be looked at.
bool browserIdentifyPending(const FileBrowser *b);
