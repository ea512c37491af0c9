// The file browser's model: listing, places, moving, pointer geometry and the
// per-frame identification of the files listed.
//
// [SECTION] TEXTS
// [SECTION] PATHS
// [SECTION] LISTING
// [SECTION] ROWS
// [SECTION] ACTIONS
// [SECTION] TYPING
// [SECTION] KEYS AND PAD
// [SECTION] POINTER
#include "ui/filebrowser.h"

#include "core/localization.h"
#include "core/padrepeat.h"
#include "core/paths.h"
#include "gamefiles/archivereader.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "platform/platform.h"
#include "ui/picker.h"

// [SECTION] TEXTS

const char *const kPlaceLabels[PLACE_KIND_COUNT] = {
    "Launcher folder", // PLACE_PROGRAM
    "roms",            // PLACE_ROMS
    "Home",            // PLACE_HOME
    "Downloads",       // PLACE_DOWNLOADS
    "Desktop",         // PLACE_DESKTOP
    "Documents",       // PLACE_DOCUMENTS
    nullptr,           // PLACE_MEDIA: the medium's folder name
    nullptr,           // PLACE_DRIVE: the drive letter
};
static_assert(sizeof kPlaceLabels / sizeof kPlaceLabels[0] == PLACE_KIND_COUNT, "one label per place kind");

const char kBrowseUnreadable[] = "That folder couldn't be opened. Choose another one.";
const char kBrowseCutRoom[] = "%d entries of this folder are not shown: it holds more than the list can keep. "
                              "Open a folder inside it, or search it.";
const char kBrowseCutTime[] = "This folder took too long to read: only part of it is shown. Open a folder inside it, "
                              "or search it.";

FileBrowser *browserCreate()
{
    FileBrowser *b = (FileBrowser *)SDL_calloc(1, sizeof(FileBrowser));
    if (b) b->place = -1;
    return b;
}

// [SECTION] PATHS

//   folder              parent
//   /                   none
//   /home/              /
//   /home/ana/roms/     /home/ana/
//   C:\                 none
//   C:\Games\           C:\           (Windows)
//   \\server\share\     none          (Windows)
bool browserParentFolder(char *out, size_t cap, const char *folder)
{
    size_t n = SDL_strlen(folder);
    while (n > 0 && isSeparator(folder[n - 1])) n--; // the separator at the end
    size_t cut = n;
    while (cut > 0 && !isSeparator(folder[cut - 1])) cut--;
    if (cut == 0 || n == 0) return false; // "/", "C:\" or a bare name
    // A share's root: "\\server\share" has only the server's part above it.
    if (kZvPathSeparator == '\\' && n >= 2 && isSeparator(folder[0]) && isSeparator(folder[1])) {
        int parts = 0;
        for (size_t i = 2; i < cut; i++)
            if (isSeparator(folder[i])) parts++;
        if (parts < 2) return false;
    }
    if (cut >= cap) return false;
    SDL_memcpy(out, folder, cut);
    out[cut] = '\0';
    return true;
}


// [SECTION] LISTING
// The folder is listed straight into the browser's own arrays: a folder that
// cannot be read is known before anything is written there, and leaves the
// one shown untouched.

const char *entryName(const FileBrowser *b, const BrowserEntry *e) { return b->names + e->name; }

// Folders before files, then by name in any letter case (UTF-8 aware), then
// byte by byte so that the order never depends on the listing's.
static int SDLCALL compareEntries(void *user, const void *pa, const void *pb)
{
    const FileBrowser *b = (const FileBrowser *)user;
    const BrowserEntry *x = (const BrowserEntry *)pa;
    const BrowserEntry *y = (const BrowserEntry *)pb;
    bool fx = x->kind == ENTRY_FOLDER, fy = y->kind == ENTRY_FOLDER;
    if (fx != fy) return fx ? -1 : 1;
    int c = SDL_strcasecmp(entryName(b, x), entryName(b, y));
    return c != 0 ? c : SDL_strcmp(entryName(b, x), entryName(b, y));
}

static void buildRows(FileBrowser *b);
static void selectRow(FileBrowser *b, int row);

bool browserList(FileBrowser *b, const char *folder, const char *select, Uint32 timeLimitMs)
{
    if (!folder || !folder[0]) return false;
    char target[PATH_CAP], keep[PATH_CAP] = "";
    withSeparator(target, sizeof target, folder);
    if (select) copyText(keep, sizeof keep, select); // it may be a name of the listing about to be replaced
    // Without "show all files" only what can be shown is kept, so a folder
    // of photos with a game file among them lists the game file.
    FolderListing l = {};
    l.entries = b->entries;
    l.cap = BROWSER_ENTRY_CAP;
    l.names = b->names;
    l.namesCap = BROWSER_NAME_POOL;
    if (!listFolder(&l, target, b->showAll ? LIST_EVERYTHING : LIST_CANDIDATES, SDL_MAX_SINT32,
                    SDL_GetTicks() + timeLimitMs))
        return false;
    b->entryCount = l.count;
    b->namesUsed = l.namesUsed;
    for (int i = 0; i < b->entryCount; i++) // no game file has such a file's size: known unread
        if (b->entries[i].kind == ENTRY_FILE) b->entries[i].verdict = VERDICT_NOT_GAME;
    SDL_qsort_r(b->entries, (size_t)b->entryCount, sizeof(BrowserEntry), compareEntries, b);
    copyText(b->folder, PATH_CAP, target);
    b->place = -1;
    for (int i = 0; i < b->placeCount; i++)
        if (samePath(b->places[i].path, target)) b->place = i;
    b->cut = l.bound != LISTING_WHOLE;
    b->cutWhy = l.bound;
    b->notShown = l.left;
    b->typed[0] = '\0';
    b->identifyRow = 0;
    b->top = 0;
    buildRows(b);
    int row = 0;
    if (keep[0])
        for (int r = 0; r < b->rowCount; r++)
            if (b->rows[r] >= 0 && SDL_strcmp(browserRowName(b, r), keep) == 0) row = r;
    b->selected = 0;
    selectRow(b, row);
    return true;
}

bool browserCutStatus(const FileBrowser *b, Status *out)
{
    if (!b->cut) return false;
    if (b->cutWhy == LISTING_ROOM) {
        *out = statusSaying(kBrowseCutRoom);
        sayNumber(out, b->notShown);
    } else {
        *out = statusSentence(kBrowseCutTime);
    }
    return true;
}

static bool listsFolder(const char *folder, void *user) { return browserList((FileBrowser *)user, folder); }

bool browserOpen(FileBrowser *b, const char *slotFile, const char *chosenFolder, const char *programFolder)
{
    char folder[PATH_CAP];
    return pickerStart(folder, sizeof folder, slotFile, chosenFolder, programFolder, listsFolder, b) != PICKER_AT_NONE;
}

// [SECTION] ROWS

// Names beginning with a dot are hidden files on Linux: shown with all files.
static bool rowShown(const FileBrowser *b, const BrowserEntry *e)
{
    if (b->showAll) return true;
    if (entryName(b, e)[0] == '.') return false;
    return e->kind == ENTRY_FOLDER || e->kind == ENTRY_CANDIDATE;
}

static void buildRows(FileBrowser *b)
{
    char parent[PATH_CAP];
    b->rowCount = 0;
    if (browserParentFolder(parent, sizeof parent, b->folder)) b->rows[b->rowCount++] = -1;
    for (int i = 0; i < b->entryCount; i++)
        if (rowShown(b, &b->entries[i])) b->rows[b->rowCount++] = i;
}

const BrowserEntry *browserRowEntry(const FileBrowser *b, int row)
{
    if (row < 0 || row >= b->rowCount || b->rows[row] < 0) return nullptr;
    return &b->entries[b->rows[row]];
}

const char *browserRowName(const FileBrowser *b, int row)
{
    if (row < 0 || row >= b->rowCount) return "";
    if (b->rows[row] < 0) return "..";
    return entryName(b, &b->entries[b->rows[row]]);
}

int pageRows(const FileBrowser *b) { return b->pageRows > 0 ? b->pageRows : 1; }

static int maxTop(const FileBrowser *b)
{
    int m = b->rowCount - pageRows(b);
    return m > 0 ? m : 0;
}

static void clampTop(FileBrowser *b)
{
    if (b->top > maxTop(b)) b->top = maxTop(b);
    if (b->top < 0) b->top = 0;
}

// The cursor to `row` (clamped), the view following it.
static void selectRow(FileBrowser *b, int row)
{
    if (row >= b->rowCount) row = b->rowCount - 1;
    if (row < 0) row = 0;
    b->selected = row;
    if (row < b->top) b->top = row;
    if (row >= b->top + pageRows(b)) b->top = row - pageRows(b) + 1;
    clampTop(b);
}

// The folder is listed again: without "show all files" the listing keeps
// only what is shown.
void browserShowAll(FileBrowser *b, bool on)
{
    int keep = b->selected >= 0 && b->selected < b->rowCount ? b->rows[b->selected] : -2;
    char name[PATH_CAP];
    copyText(name, sizeof name, browserRowName(b, b->selected));
    b->showAll = on;
    if (b->folder[0] && browserList(b, b->folder, keep >= 0 ? name : nullptr)) return;
    buildRows(b);
    int row = 0;
    for (int r = 0; r < b->rowCount; r++)
        if (b->rows[r] == keep) row = r;
    selectRow(b, row);
}

// [SECTION] ACTIONS

// Opens `folder`, the cursor on the entry named `select` when given.
static int openFolder(FileBrowser *b, const char *folder, const char *select)
{
    return browserList(b, folder, select) ? BROWSED_FOLDER : BROWSED_UNREADABLE;
}

static int back(FileBrowser *b)
{
    char parent[PATH_CAP], from[PATH_CAP];
    if (!browserParentFolder(parent, sizeof parent, b->folder)) return BROWSED_CLOSE;
    lastFolderName(from, sizeof from, b->folder);
    return openFolder(b, parent, from); // the cursor on the folder just left
}

static int enter(FileBrowser *b, char *chosen, size_t cap)
{
    if (b->selected < 0 || b->selected >= b->rowCount) return BROWSED_NOTHING;
    if (b->rows[b->selected] < 0) return back(b);
    const BrowserEntry *e = &b->entries[b->rows[b->selected]];
    char path[COMPOSED_PATH_CAP];
    SDL_snprintf(path, sizeof path, "%s%s", b->folder, entryName(b, e));
    if (e->kind == ENTRY_FOLDER) return openFolder(b, path, nullptr);
    if (e->kind == ENTRY_OTHER) return BROWSED_NOTHING; // nothing to read there
    if (SDL_strlen(path) >= cap) return BROWSED_NOTHING;
    copyText(chosen, cap, path);
    return BROWSED_CHOSEN;
}

// The next place (step 1) or the previous one (-1) that can be listed,
// wrapping; from no place, the first or the last.
static int stepPlace(FileBrowser *b, int step)
{
    if (b->placeCount <= 0) return BROWSED_NOTHING;
    int p = b->place;
    for (int tried = 0; tried < b->placeCount; tried++) {
        if (p < 0) p = step > 0 ? 0 : b->placeCount - 1;
        else p = ((p + step) % b->placeCount + b->placeCount) % b->placeCount;
        if (browserList(b, b->places[p].path)) {
            b->place = p; // the first of two places naming one folder
            return BROWSED_FOLDER;
        }
    }
    return BROWSED_UNREADABLE;
}

static int moveTo(FileBrowser *b, int row)
{
    int was = b->selected, wasTop = b->top;
    selectRow(b, row);
    return b->selected != was || b->top != wasTop ? BROWSED_MOVED : BROWSED_NOTHING;
}

int browserAct(FileBrowser *b, int action, char *chosen, size_t cap)
{
    switch (action) {
    case BROWSE_UP: return moveTo(b, b->selected - 1);
    case BROWSE_DOWN: return moveTo(b, b->selected + 1);
    case BROWSE_PAGE_UP: return moveTo(b, b->selected - pageRows(b));
    case BROWSE_PAGE_DOWN: return moveTo(b, b->selected + pageRows(b));
    case BROWSE_HOME: return moveTo(b, 0);
    case BROWSE_END: return moveTo(b, b->rowCount - 1);
    case BROWSE_ENTER: return enter(b, chosen, cap);
    case BROWSE_BACK: return back(b);
    case BROWSE_CLOSE: return BROWSED_CLOSE;
    case BROWSE_PREV_PLACE: return stepPlace(b, -1);
    case BROWSE_NEXT_PLACE: return stepPlace(b, 1);
    case BROWSE_TOGGLE_ALL: browserShowAll(b, !b->showAll); return BROWSED_MOVED;
    default: return BROWSED_NOTHING;
    }
}

// [SECTION] TYPING

// Whether `text` is one character written again and again ("sss").
static bool oneCharRepeated(const char *text, size_t *charLen)
{
    const char *p = text;
    size_t left = SDL_strlen(text);
    SDL_StepUTF8(&p, &left);
    size_t n = (size_t)(p - text);
    *charLen = n;
    if (n == 0) return false;
    for (const char *q = text; *q; q += n)
        if (SDL_strlen(q) < n || SDL_memcmp(q, text, n) != 0) return false;
    return true;
}

static bool rowBegins(const FileBrowser *b, int row, const char *prefix, size_t len)
{
    return b->rows[row] >= 0 && SDL_strncasecmp(browserRowName(b, row), prefix, len) == 0;
}

int browserType(FileBrowser *b, const char *text, Uint64 nowMs)
{
    if (!text || !text[0] || b->rowCount == 0) return BROWSED_NOTHING;
    if (nowMs - b->typedAt >= BROWSER_TYPE_RESET_MS) b->typed[0] = '\0';
    b->typedAt = nowMs;
    size_t charLen = 0;
    // After stepping with one letter ("bbb"), another letter goes on from
    // that one ("bl"), not from all the presses.
    if (oneCharRepeated(b->typed, &charLen) && SDL_strncmp(text, b->typed, charLen) != 0) b->typed[charLen] = '\0';
    SDL_strlcat(b->typed, text, sizeof b->typed);
    // A letter, and the same letter again and again, steps to the next name
    // beginning with it; a longer prefix is looked for from the cursor on,
    // cursor included, so that typing on refines the match.
    bool stepping = oneCharRepeated(b->typed, &charLen);
    size_t len = stepping ? charLen : SDL_strlen(b->typed);
    int start = stepping ? b->selected + 1 : b->selected;
    for (int i = 0; i < b->rowCount; i++) {
        int row = (start + i) % b->rowCount;
        if (rowBegins(b, row, b->typed, len)) return moveTo(b, row);
    }
    return BROWSED_NOTHING;
}

// [SECTION] KEYS AND PAD

int browserKeyAction(SDL_Keycode key, SDL_Keymod mod)
{
    switch (key) {
    case SDLK_UP: return BROWSE_UP;
    case SDLK_DOWN: return BROWSE_DOWN;
    case SDLK_PAGEUP: return BROWSE_PAGE_UP;
    case SDLK_PAGEDOWN: return BROWSE_PAGE_DOWN;
    case SDLK_HOME: return BROWSE_HOME;
    case SDLK_END: return BROWSE_END;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return BROWSE_ENTER;
    case SDLK_BACKSPACE: return BROWSE_BACK;
    case SDLK_ESCAPE: return BROWSE_CLOSE;
    case SDLK_TAB: return (mod & SDL_KMOD_SHIFT) ? BROWSE_PREV_PLACE : BROWSE_NEXT_PLACE;
    case SDLK_H: return (mod & SDL_KMOD_CTRL) ? BROWSE_TOGGLE_ALL : -1;
    default: return -1;
    }
}

int browserPadAction(Uint8 button)
{
    switch (button) {
    case SDL_GAMEPAD_BUTTON_SOUTH: return BROWSE_ENTER;
    case SDL_GAMEPAD_BUTTON_EAST: return BROWSE_BACK;
    case SDL_GAMEPAD_BUTTON_NORTH: return BROWSE_TOGGLE_ALL;
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER: return BROWSE_PREV_PLACE;
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER: return BROWSE_NEXT_PLACE;
    case SDL_GAMEPAD_BUTTON_BACK: return BROWSE_CLOSE;
    default: return -1;
    }
}

int browserPadHeld(FileBrowser *b, int dir, Uint64 nowMs)
{
    if (!padRepeatActs(&b->padHeld, &b->padRepeatAt, dir, nowMs)) return BROWSED_NOTHING;
    int action = dir == DIR_UP ? BROWSE_UP : dir == DIR_DOWN ? BROWSE_DOWN
               : dir == DIR_LEFT ? BROWSE_PAGE_UP : BROWSE_PAGE_DOWN;
    return browserAct(b, action, nullptr, 0);
}

// [SECTION] POINTER

int browserRowsIn(const SDL_FRect *list)
{
    int n = (int)(list->h / BROWSER_ROW_H);
    return n > 0 ? n : 1;
}

static bool inside(const SDL_FRect *r, float x, float y)
{
    return x >= r->x && x < r->x + r->w && y >= r->y && y < r->y + r->h;
}

int browserRowAt(const FileBrowser *b, const SDL_FRect *list, float x, float y)
{
    if (!inside(list, x, y) || x >= list->x + list->w - BROWSER_BAR_W) return -1;
    int visible = (int)((y - list->y) / BROWSER_ROW_H);
    if (visible >= browserRowsIn(list)) return -1;
    int row = b->top + visible;
    return row < b->rowCount ? row : -1;
}

// The bar's track: the right strip of the list, the height of the rows shown.
static SDL_FRect track(const SDL_FRect *list)
{
    SDL_FRect t = {list->x + list->w - BROWSER_BAR_W, list->y, (float)BROWSER_BAR_W,
                   (float)(browserRowsIn(list) * BROWSER_ROW_H)};
    return t;
}

bool browserThumb(const FileBrowser *b, const SDL_FRect *list, SDL_FRect *thumb)
{
    int shown = browserRowsIn(list);
    if (b->rowCount <= shown) return false;
    SDL_FRect t = track(list);
    float h = t.h * (float)shown / (float)b->rowCount;
    if (h < BROWSER_THUMB_MIN) h = BROWSER_THUMB_MIN;
    int range = b->rowCount - shown;
    int top = b->top < range ? b->top : range;
    thumb->x = t.x;
    thumb->w = t.w;
    thumb->h = h;
    thumb->y = t.y + (t.h - h) * (float)top / (float)range;
    return true;
}

int browserBarAt(const FileBrowser *b, const SDL_FRect *list, float x, float y)
{
    SDL_FRect t = track(list), thumb;
    if (!inside(&t, x, y) || !browserThumb(b, list, &thumb)) return BAR_NONE;
    if (y < thumb.y) return BAR_ABOVE;
    if (y >= thumb.y + thumb.h) return BAR_BELOW;
    return BAR_THUMB;
}

void browserScrollToBar(FileBrowser *b, const SDL_FRect *list, float y)
{
    SDL_FRect t = track(list), thumb;
    if (!browserThumb(b, list, &thumb)) return;
    int range = b->rowCount - browserRowsIn(list);
    float travel = t.h - thumb.h;
    float at = travel > 0 ? (y - thumb.h / 2 - t.y) / travel : 0.0f;
    if (at < 0) at = 0;
    if (at > 1) at = 1;
    b->top = (int)(at * (float)range + 0.5f);
    // The cursor stays on a row in view.
    if (b->selected < b->top) b->selected = b->top;
    if (b->selected >= b->top + browserRowsIn(list)) b->selected = b->top + browserRowsIn(list) - 1;
}

int browserWheel(FileBrowser *b, float dy)
{
    if (dy == 0.0f) return BROWSED_NOTHING;
    int was = b->top, wasSel = b->selected;
    int rows = (int)(dy * BROWSER_WHEEL_ROWS);
    if (rows == 0) rows = dy > 0 ? 1 : -1;
    b->top -= rows; // the wheel away from the player shows earlier rows
    clampTop(b);
    if (b->selected < b->top) b->selected = b->top;
    if (b->selected >= b->top + pageRows(b)) b->selected = b->top + pageRows(b) - 1;
    if (b->selected >= b->rowCount) b->selected = b->rowCount - 1;
    return b->top != was || b->selected != wasSel ? BROWSED_MOVED : BROWSED_NOTHING;
}

int browserClick(FileBrowser *b, const SDL_FRect *list, float x, float y, char *chosen, size_t cap)
{
    int row = browserRowAt(b, list, x, y);
    if (row >= 0) {
        b->selected = row;
        return enter(b, chosen, cap);
    }
    switch (browserBarAt(b, list, x, y)) {
    case BAR_ABOVE: return browserAct(b, BROWSE_PAGE_UP, chosen, cap);
    case BAR_BELOW: return browserAct(b, BROWSE_PAGE_DOWN, chosen, cap);
    default: return BROWSED_NOTHING;
    }
}
