// The file browser on screen. It opens over the canvas for one file button,
// takes every key, pointer and pad event while it is open, identifies a few
// files each frame, and hands a chosen file to the import exactly as the
// system's dialog does.
//
// Index:
// [SECTION] OPENING
// [SECTION] EVENTS
// [SECTION] DRAWING
#include "browserview.h"

#include "draw.h"
#include "filebrowser.h"
#include "filedialog.h"
#include "gamefiles.h"
#include "import.h"
#include "localization.h"
#include "palette.h"
#include "platform.h"
#include "state.h"
#include "text.h"
#include "widgets.h"

// The browser's panel, and the list of rows inside it.
static const SDL_FRect kBrowserPanel = {60, 24, 1160, 588};
static const SDL_FRect kList = {84, 148, 1112, 448};
enum {
    TITLE_Y = 40,
    PLACES_Y = 74,
    PLACE_H = 30,
    PATH_Y = 118,
    PANEL_COLUMNS = 69,     // characters of a full-width line
    NAME_COLUMNS = 44,      // of a row's name
    IDENTIFY_BUDGET_MS = 4, // of each frame
    SEARCH_BUDGET_MS = 8    // of each frame, while the search runs
};

static FileBrowser *browser;
static int browsedFor;          // FOCUS_ROM or FOCUS_DSP
static bool draggingThumb;
static bool searching;          // the search of the folder shown runs
static char title[DIALOG_TITLE_CAP]; // the dialog's title, in the language of the opening
static FolderImportProgress progress;

SDL_FRect browserPanelRect() { return kBrowserPanel; }
SDL_FRect browserListRect() { return kList; }
bool browserIsOpen() { return browser != NULL; }

// [SECTION] OPENING

void openBrowser(int focusId, bool fromPad)
{
    if (browser) return;
    browser = browserCreate();
    if (!browser) return;
    browsedFor = focusId == FOCUS_DSP && app.game == 2 ? FOCUS_DSP : FOCUS_ROM;
    bool dsp = browsedFor == FOCUS_DSP;
    const char *current = dsp ? (app.haveDsp ? app.dspPath : app.missingPath[SLOT_DSP])
                              : (app.haveRom[app.game] ? app.romPath[app.game] : app.missingPath[app.game]);
    browser->pageRows = browserRowsIn(&kList);
    browserLoadPlaces(browser);
    if (!browserOpen(browser, current, app.chosenFolder, SDL_GetBasePath())) {
        // No folder of the three can be listed: start from the first place.
        char unused[PATH_CAP];
        if (browserAct(browser, BROWSE_NEXT_PLACE, unused, sizeof unused) != BROWSED_FOLDER) {
            SDL_free(browser);
            browser = NULL;
            setStatus(kBrowseUnreadable, false);
            return;
        }
    }
    // The cursor on the slot's file when it lies in the folder shown.
    size_t folderLength = SDL_strlen(browser->folder);
    if (current[0] && SDL_strncmp(current, browser->folder, folderLength) == 0 &&
        !SDL_strchr(current + folderLength, '/') && !SDL_strchr(current + folderLength, kZvPathSeparator))
        browserList(browser, browser->folder, current + folderLength);
    DialogRequest request;
    describeDialog(&request, browsedFor, SDL_GetBasePath(), false);
    copyText(title, sizeof title, request.title);
    draggingThumb = false;
    if (app.window && !fromPad) SDL_StartTextInput(app.window);
}

void closeBrowser()
{
    if (!browser) return;
    if (searching) cancelFolderImport();
    searching = false;
    SDL_free(browser);
    browser = NULL;
    draggingThumb = false;
    if (app.window) SDL_StopTextInput(app.window);
}

// [SECTION] EVENTS

// What an action came to: a chosen file is imported as a dialog's choice is.
static void outcome(int result, const char *chosen)
{
    switch (result) {
    case BROWSED_CHOSEN: {
        char path[PATH_CAP];
        copyText(path, sizeof path, chosen);
        closeBrowser();
        rememberChosenFolder(path);
        importFile(path);
        break;
    }
    case BROWSED_CLOSE: closeBrowser(); break;
    case BROWSED_UNREADABLE: setStatus(kBrowseUnreadable, false); break;
    case BROWSED_FOLDER:
        if (browser->cut) setStatus(kBrowseCut, false);
        break;
    default: break;
    }
}

static void act(int action)
{
    if (action < 0) return;
    char chosen[PATH_CAP];
    chosen[0] = 0;
    outcome(browserAct(browser, action, chosen, sizeof chosen), chosen);
}

// The places row: chips from the left, as many as fit; when the current one
// would not, the row starts later so that it does.
struct PlaceChip {
    int place;
    SDL_FRect rect;
};
enum { PLACE_CHIP_CAP = BROWSER_PLACE_CAP };

static const char *placeLabel(const BrowserPlace *p)
{
    return p->kind < PLACE_MEDIA && kPlaceLabels[p->kind] ? tr(kPlaceLabels[p->kind]) : p->label;
}

static int placeChips(PlaceChip *out)
{
    int first = 0;
    for (;;) {
        int n = 0;
        float x = kList.x;
        bool currentShown = browser->place < 0;
        for (int i = first; i < browser->placeCount; i++) {
            float w = textWidth(placeLabel(&browser->places[i]), 2) + 24;
            if (x + w > kList.x + kList.w) break;
            out[n++] = {i, {x, (float)PLACES_Y, w, (float)PLACE_H}};
            currentShown = currentShown || i == browser->place;
            x += w + 8;
        }
        if (currentShown || first >= browser->place) return n;
        first++;
    }
}

int browserPlaceAt(float x, float y)
{
    if (!browser) return -1;
    PlaceChip chips[PLACE_CHIP_CAP];
    int n = placeChips(chips);
    for (int i = 0; i < n; i++) {
        const SDL_FRect &r = chips[i].rect;
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return chips[i].place;
    }
    return -1;
}

static void openPlace(int place)
{
    if (browserList(browser, browser->places[place].path)) {
        browser->place = place;
        outcome(BROWSED_FOLDER, NULL);
    } else {
        outcome(BROWSED_UNREADABLE, NULL);
    }
}

static void pointerDown(float x, float y, Uint8 button)
{
    const SDL_FRect &p = kBrowserPanel;
    if (x < p.x || x >= p.x + p.w || y < p.y || y >= p.y + p.h) {
        closeBrowser(); // a click beside the browser leaves it
        return;
    }
    if (button == SDL_BUTTON_RIGHT) {
        act(BROWSE_BACK);
        return;
    }
    int place = browserPlaceAt(x, y);
    if (place >= 0) {
        openPlace(place);
        return;
    }
    if (browserBarAt(browser, &kList, x, y) == BAR_THUMB) {
        draggingThumb = true;
        return;
    }
    char chosen[PATH_CAP];
    chosen[0] = 0;
    outcome(browserClick(browser, &kList, x, y, chosen, sizeof chosen), chosen);
}

// The pointer resting on a row puts the cursor there.
static void pointerMoved(float x, float y)
{
    if (draggingThumb) {
        browserScrollToBar(browser, &kList, y);
        return;
    }
    int row = browserRowAt(browser, &kList, x, y);
    if (row >= 0) browser->selected = row;
}

// The search of the folder shown and its subfolders: its game files are
// imported as they are found, and the browser closes when it ends.
static void startSearch()
{
    if (searching) return;
    SDL_zero(progress);
    searching = beginFolderImport(browser->folder);
}

// While the search runs, the keys and buttons that leave stop it; nothing
// else acts.
static bool searchEvent(const SDL_Event *e)
{
    bool stop = (e->type == SDL_EVENT_KEY_DOWN && (e->key.key == SDLK_ESCAPE || e->key.key == SDLK_BACKSPACE)) ||
                (e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN &&
                 (e->gbutton.button == SDL_GAMEPAD_BUTTON_EAST || e->gbutton.button == SDL_GAMEPAD_BUTTON_BACK)) ||
                (e->type == SDL_EVENT_MOUSE_BUTTON_DOWN && e->button.button == SDL_BUTTON_RIGHT);
    if (stop) {
        cancelFolderImport();
        searching = false;
    }
    return e->type == SDL_EVENT_KEY_DOWN || e->type == SDL_EVENT_TEXT_INPUT || e->type == SDL_EVENT_MOUSE_MOTION ||
           e->type == SDL_EVENT_MOUSE_BUTTON_DOWN || e->type == SDL_EVENT_MOUSE_BUTTON_UP ||
           e->type == SDL_EVENT_MOUSE_WHEEL || e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN;
}

static bool searchKey(const SDL_KeyboardEvent &k)
{
    return k.key == SDLK_F3 || (k.key == SDLK_F && (k.mod & SDL_KMOD_CTRL));
}

bool browserEvent(const SDL_Event *e)
{
    if (!browser) return false;
    if (searching) return searchEvent(e);
    if (e->type == SDL_EVENT_KEY_DOWN && searchKey(e->key)) {
        startSearch();
        return true;
    }
    if (e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN && e->gbutton.button == SDL_GAMEPAD_BUTTON_WEST) {
        startSearch();
        return true;
    }
    switch (e->type) {
    case SDL_EVENT_KEY_DOWN: act(browserKeyAction(e->key.key, e->key.mod)); return true;
    case SDL_EVENT_TEXT_INPUT: browserType(browser, e->text.text, SDL_GetTicks()); return true;
    case SDL_EVENT_MOUSE_MOTION: pointerMoved(e->motion.x, e->motion.y); return true;
    case SDL_EVENT_MOUSE_BUTTON_DOWN: pointerDown(e->button.x, e->button.y, e->button.button); return true;
    case SDL_EVENT_MOUSE_BUTTON_UP: draggingThumb = false; return true;
    case SDL_EVENT_MOUSE_WHEEL: browserWheel(browser, e->wheel.y); return true;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN: act(browserPadAction(e->gbutton.button)); return true;
    default: return false;
    }
}

void browserPadDirection(int dir)
{
    if (browser && !searching) browserPadHeld(browser, dir, SDL_GetTicks());
}

void browserFrame()
{
    if (!browser) return;
    if (searching) {
        if (stepFolderImport(SEARCH_BUDGET_MS, &progress) != SEARCH_RUNNING) {
            searching = false;
            closeBrowser(); // what was found is in the footer
        }
        return;
    }
    if (browserIdentifyPending(browser)) browserIdentifyStep(browser, IDENTIFY_BUDGET_MS);
}

bool browserSearching() { return searching; }

// [SECTION] DRAWING

static const Rgb kRowSelected = {52, 58, 84};

// `text` cut to `columns` characters with a "~" at its end.
static void cutRight(char *out, size_t cap, const char *str, int columns)
{
    if (textWidth(str, 2) <= 16.0f * (float)columns) {
        copyText(out, cap, str);
        return;
    }
    SDL_snprintf(out, cap, "%.*s~", textPrefixLength(str, columns - 1), str);
}

// A folder's path cut from its start, so that its end (the folder itself)
// stays in view.
static void cutLeft(char *out, size_t cap, const char *str, int columns)
{
    cutPathStart(out, cap, str, columns);
}

static Rgb verdictColour(int verdict)
{
    switch (verdict) {
    case VERDICT_ROM0:
    case VERDICT_ROM1:
    case VERDICT_ROM2:
    case VERDICT_DSP4:
    case VERDICT_ARCHIVE_GAMES: return kGreen;
    case VERDICT_UNREADABLE:
    case VERDICT_ARCHIVE_BAD: return kRed;
    default: return kDim;
    }
}

static void drawRow(int row, float y)
{
    const BrowserEntry *e = browserRowEntry(browser, row);
    const char *name = browserRowName(browser, row);
    if (row == browser->selected) {
        fillRect(kRowSelected, kList.x, y, kList.w - BROWSER_BAR_W - 4, BROWSER_ROW_H);
        fillRect(kAccent, kList.x, y, 4, BROWSER_ROW_H);
    }
    char shown[PATH_CAP + 2], line[256];
    const char *right = "";
    Rgb nameColour = kText, rightColour = kDim;
    if (!e) {
        right = tr("up one folder");
    } else if (e->kind == ENTRY_FOLDER) {
        SDL_snprintf(shown, sizeof shown, "%s%c", name, kZvPathSeparator);
        name = shown;
    } else if (e->kind == ENTRY_OTHER) {
        nameColour = kDim;
        right = tr("not a file");
    } else if (e->kind == ENTRY_FILE) {
        nameColour = kGrey;
    } else {
        right = e->verdict == VERDICT_UNKNOWN ? "..." : tr(kVerdictTexts[e->verdict]);
        rightColour = verdictColour(e->verdict);
    }
    cutRight(line, sizeof line, name, NAME_COLUMNS);
    text(kList.x + 16, y + 8, nameColour, line);
    float rightEdge = kList.x + kList.w - BROWSER_BAR_W - 16;
    text(rightEdge - textWidth(right, 2), y + 8, rightColour, right);
}

// The search's progress over the list.
static void drawSearch()
{
    const float x = kList.x + 120, y = kList.y + 120, w = kList.w - 240;
    panel(x, y, w, 176, kPanelHi, 255);
    char folder[PATH_CAP + 2], line[PATH_CAP + 128];
    cutLeft(folder, sizeof folder, browser->folder, NAME_COLUMNS - 2);
    text(x + 32, y + 28, kAccent2, tr("Searching here and in the folders inside:"));
    text(x + 32, y + 60, kText, folder);
    SDL_snprintf(line, sizeof line, tr("Folders: %d  Files looked at: %d  Found: %d"), progress.folders, progress.files,
                 progress.found);
    text(x + 32, y + 100, kText, line);
    text(x + 32, y + 132, kGrey, tr("Esc or B: stop"));
}

void drawBrowser()
{
    if (!browser) return;
    fillRect(kBackground, 0, 0, 1280, 720, 200);
    panel(kBrowserPanel.x, kBrowserPanel.y, kBrowserPanel.w, kBrowserPanel.h, kPanelHi, 255);
    panel(kList.x - 8, kList.y - 4, kList.w + 16, kList.h + 8, kPanel, 255);

    text(kList.x, TITLE_Y, kAccent2, title);
    if (browser->showAll) {
        const char *all = tr("All files shown");
        text(kList.x + kList.w - textWidth(all, 2), TITLE_Y, kDim, all);
    }

    PlaceChip chips[PLACE_CHIP_CAP];
    int n = placeChips(chips);
    for (int i = 0; i < n; i++) {
        const SDL_FRect &r = chips[i].rect;
        bool current = chips[i].place == browser->place;
        panel(r.x, r.y, r.w, r.h, current ? kAccent : kPanel, 255);
        text(r.x + 12, r.y + 7, current ? kText : kGrey, placeLabel(&browser->places[chips[i].place]));
    }

    char path[PATH_CAP + 2];
    cutLeft(path, sizeof path, browser->folder, PANEL_COLUMNS);
    text(kList.x, PATH_Y, kText, path);

    int rows = browser->pageRows;
    for (int i = 0; i < rows && browser->top + i < browser->rowCount; i++)
        drawRow(browser->top + i, kList.y + (float)(i * BROWSER_ROW_H));
    if (browser->rowCount <= 1) {
        const char *none = tr("Nothing here could be a game file.");
        text(kList.x + 16, kList.y + BROWSER_ROW_H + 8, kDim, none);
    }
    if (searching) {
        drawSearch();
        return;
    }
    SDL_FRect thumb;
    if (browserThumb(browser, &kList, &thumb)) {
        fillRect(kPanelHi, kList.x + kList.w - BROWSER_BAR_W, kList.y, BROWSER_BAR_W, kList.h);
        fillRect(kGrey, thumb.x, thumb.y, thumb.w, thumb.h);
    }
}

const char *browserHints(bool pad)
{
    return pad ? "A: open   B: back   L/R: places   Y: all files   X: search"
               : "Enter: open  Bksp: up  Tab: places  Ctrl+H: all  F3: search  Esc: close";
}
