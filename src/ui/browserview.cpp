// The file browser on screen. It opens over the canvas for one file button,
// takes every key, pointer and pad event while it is open, identifies a few
// files each frame, and hands a chosen file to the import exactly as the
// system's dialog does.
//
// Index:
// [SECTION] OPENING
// [SECTION] EVENTS
// [SECTION] DRAWING
#include "ui/browserview.h"

#include "gamefiles/archivereader.h"

#include "ui/draw.h"
#include "ui/filebrowser.h"
#include "ui/picker.h"
#include "core/localization.h"
#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "platform/platform.h"
#include "ui/palette.h"
#include "ui/text.h"
#include "ui/widgets.h"

// The browser's panel, and the list of rows inside it.
const SDL_FRect kBrowserPanel = {60, 24, 1160, 588};
const SDL_FRect kBrowserList = {84, 148, 1112, 448};
enum {
    TITLE_Y = 40,
    PLACES_Y = 74,
    PLACE_H = 30,
    PATH_Y = 118,
    PANEL_COLUMNS = 69,     // characters of a full-width line
    NAME_COLUMNS = 44,      // of a row's name, at most (less where its verdict needs the room)
    CHAR_W = 16,            // a character's width at the text's scale
    IDENTIFY_BUDGET_MS = 4  // of each frame
};

static FileBrowser *browser;
static int browsedFor;          // FOCUS_ROM or FOCUS_DSP
static bool draggingThumb;
static bool summaryShown;       // a search that found nothing says so over the list until a key or button
static char title[DIALOG_TITLE_CAP]; // the dialog's title, in the language of the opening
static FolderImportProgress progress;
static SearchPacing pacing;     // the search's share of each frame
static int placeFirst;          // the first place chip shown
static int placeFollowed = -2;  // the current place the places row last brought into view

// `text` cut to `columns` characters with a "~" at its end.
static void cutRight(char *out, size_t cap, const char *str, int columns)
{
    if (textWidth(str, 2) <= 16.0f * (float)columns) {
        copyText(out, cap, str);
        return;
    }
    SDL_snprintf(out, cap, "%.*s~", textPrefixLength(str, columns - 1), str);
}


bool browserIsOpen() { return browser != NULL; }
FileBrowser *browserShown() { return browser; }

// [SECTION] OPENING

static void sayCut();

void openBrowser(int focusId, bool fromPad)
{
    if (browser) return;
    browser = browserCreate();
    if (!browser) return;
    browsedFor = focusId == FOCUS_DSP && app.game == 2 ? FOCUS_DSP : FOCUS_ROM;
    placeFirst = 0;
    placeFollowed = -2;
    SDL_zero(pacing);
    const char *current = pickerSlotFile(browsedFor, nullptr);
    browser->pageRows = browserRowsIn(&kBrowserList);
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
    char folder[PATH_CAP];
    if (folderOf(folder, sizeof folder, current) && SDL_strcmp(folder, browser->folder) == 0)
        browserList(browser, browser->folder, current + SDL_strlen(folder));
    sayCut();
    DialogRequest request;
    describeDialog(&request, browsedFor, SDL_GetBasePath(), false);
    copyText(title, sizeof title, request.title);
    draggingThumb = false;
    if (app.window && !fromPad) SDL_StartTextInput(app.window);
}

void closeBrowser()
{
    if (!browser) return;
    cancelFolderImport();
    cancelArchiveLook();
    summaryShown = false;
    SDL_free(browser);
    browser = NULL;
    draggingThumb = false;
    if (app.window) SDL_StopTextInput(app.window);
}

// [SECTION] EVENTS

// A folder shown cut says so, and how many entries are not shown.
static void sayCut()
{
    Status line;
    if (browserCutStatus(browser, &line)) setStatusSaid(line, false);
}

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
    case BROWSED_FOLDER: sayCut(); break;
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

// The places row: chips from `placeFirst` on, as many as fit, with a mark
// at either end that says how many places lie beyond it (clicking a mark
// pages the row, the wheel over the row steps it). When the current place
// changes, the row moves so that its chip is in view.
struct PlaceChip {
    int place; // a place, or PLACE_MARK_*
    SDL_FRect rect;
    int hidden; // for a mark: the places beyond it
};
enum { PLACE_CHIP_CAP = BROWSER_PLACE_CAP + 2, PLACE_MARK_LESS = -2, PLACE_MARK_MORE = -3, PLACE_LABEL_COLUMNS = 24 };

static void placeLabel(char *out, size_t cap, int place)
{
    const BrowserPlace *p = &browser->places[place];
    const char *label = p->kind < PLACE_MEDIA && kPlaceLabels[p->kind] ? tr(kPlaceLabels[p->kind]) : p->label;
    cutRight(out, cap, label, PLACE_LABEL_COLUMNS);
}

static void markLabel(char *out, size_t cap, int mark, int hidden)
{
    SDL_snprintf(out, cap, tr(mark == PLACE_MARK_LESS ? "< %d more" : "%d more >"), hidden);
}

static float chipWidth(const char *label) { return textWidth(label, 2) + 24; }

static int layoutChips(PlaceChip *out, int first)
{
    int n = 0;
    float x = kBrowserList.x, right = kBrowserList.x + kBrowserList.w;
    char label[BROWSER_PLACE_LABEL_CAP + 8];
    if (first > 0) {
        markLabel(label, sizeof label, PLACE_MARK_LESS, first);
        float w = chipWidth(label);
        out[n++] = {PLACE_MARK_LESS, {x, (float)PLACES_Y, w, (float)PLACE_H}, first};
        x += w + 8;
    }
    int i = first;
    for (; i < browser->placeCount; i++) {
        placeLabel(label, sizeof label, i);
        float w = chipWidth(label), need = w;
        if (i < browser->placeCount - 1) { // room for the mark of those after it
            markLabel(label, sizeof label, PLACE_MARK_MORE, browser->placeCount - 1 - i);
            need += 8 + chipWidth(label);
        }
        if (x + need > right && i > first) break;
        out[n++] = {i, {x, (float)PLACES_Y, w, (float)PLACE_H}, 0};
        x += w + 8;
    }
    if (i < browser->placeCount) {
        markLabel(label, sizeof label, PLACE_MARK_MORE, browser->placeCount - i);
        out[n++] = {PLACE_MARK_MORE, {x, (float)PLACES_Y, chipWidth(label), (float)PLACE_H}, browser->placeCount - i};
    }
    return n;
}

static bool chipShown(const PlaceChip *chips, int n, int place)
{
    for (int i = 0; i < n; i++)
        if (chips[i].place == place) return true;
    return false;
}

static int placeChips(PlaceChip *out)
{
    if (placeFirst >= browser->placeCount) placeFirst = browser->placeCount > 0 ? browser->placeCount - 1 : 0;
    if (placeFirst < 0) placeFirst = 0;
    int n = layoutChips(out, placeFirst);
    if (browser->place != placeFollowed) {
        placeFollowed = browser->place;
        if (browser->place >= 0 && browser->place < placeFirst) placeFirst = browser->place;
        while (browser->place >= 0 && !chipShown(out, layoutChips(out, placeFirst), browser->place) &&
               placeFirst < browser->place)
            placeFirst++;
        n = layoutChips(out, placeFirst);
    }
    return n;
}

// The chip under (x, y): a place, a mark, or -1.
static int chipAt(float x, float y, PlaceChip *hit)
{
    PlaceChip chips[PLACE_CHIP_CAP];
    int n = placeChips(chips);
    for (int i = 0; i < n; i++) {
        const SDL_FRect &r = chips[i].rect;
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) {
            if (hit) *hit = chips[i];
            return chips[i].place;
        }
    }
    return -1;
}

int browserPlaceAt(float x, float y)
{
    if (!browser) return -1;
    int place = chipAt(x, y, nullptr);
    return place >= 0 ? place : -1;
}

// The row moved by `step` places (the wheel), or a page (a mark).
static void scrollPlaces(int step)
{
    PlaceChip chips[PLACE_CHIP_CAP];
    int n = placeChips(chips);
    bool more = n > 0 && chips[n - 1].place == PLACE_MARK_MORE;
    if (step > 0 && !more) return;
    placeFirst += step;
    if (placeFirst < 0) placeFirst = 0;
}

static void pageMark(const PlaceChip &mark)
{
    PlaceChip chips[PLACE_CHIP_CAP];
    int n = placeChips(chips), shown = 0;
    for (int i = 0; i < n; i++) shown += chips[i].place >= 0;
    if (mark.place == PLACE_MARK_MORE) placeFirst = browser->placeCount - mark.hidden;
    else placeFirst = placeFirst - (shown > 1 ? shown : 1);
    if (placeFirst < 0) placeFirst = 0;
}

// The buttons at the title's right: close, and the search of the folder
// shown, for a player with a mouse alone.
static SDL_FRect closeButton()
{
    float w = chipWidth(tr("Close"));
    return {kBrowserList.x + kBrowserList.w - w, (float)TITLE_Y - 7, w, (float)PLACE_H};
}

static SDL_FRect searchButton()
{
    SDL_FRect c = closeButton();
    float w = chipWidth(tr("Search here"));
    return {c.x - 8 - w, c.y, w, c.h};
}

SDL_FRect browserSearchButtonRect() { return searchButton(); }
SDL_FRect browserCloseButtonRect() { return closeButton(); }

static bool inRect(const SDL_FRect &r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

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
    if (inRect(closeButton(), x, y)) {
        closeBrowser();
        return;
    }
    if (inRect(searchButton(), x, y)) {
        browserSearchHere();
        return;
    }
    PlaceChip hit;
    int place = chipAt(x, y, &hit);
    if (place >= 0) {
        openPlace(place);
        return;
    }
    if (place == PLACE_MARK_LESS || place == PLACE_MARK_MORE) {
        pageMark(hit);
        return;
    }
    if (browserBarAt(browser, &kBrowserList, x, y) == BAR_THUMB) {
        draggingThumb = true;
        return;
    }
    char chosen[PATH_CAP];
    chosen[0] = 0;
    outcome(browserClick(browser, &kBrowserList, x, y, chosen, sizeof chosen), chosen);
}

// The pointer resting on a row puts the cursor there.
static void pointerMoved(float x, float y)
{
    if (draggingThumb) {
        browserScrollToBar(browser, &kBrowserList, y);
        return;
    }
    int row = browserRowAt(browser, &kBrowserList, x, y);
    if (row >= 0) browser->selected = row;
}

// The search of the folder shown and its subfolders: its game files are
// imported as they are found, and the browser closes when it ends (with
// nothing found it stays, and says why).
void browserSearchHere()
{
    if (!browser || folderImportRunning()) return;
    SDL_zero(progress);
    searchPaceReset(&pacing);
    summaryShown = false;
    beginFolderImport(browser->folder);
}

// While the search runs, the keys and buttons that leave stop it; nothing
// else acts.
static bool searchEvent(const SDL_Event *e)
{
    bool stop = (e->type == SDL_EVENT_KEY_DOWN && (e->key.key == SDLK_ESCAPE || e->key.key == SDLK_BACKSPACE)) ||
                (e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN &&
                 (e->gbutton.button == SDL_GAMEPAD_BUTTON_EAST || e->gbutton.button == SDL_GAMEPAD_BUTTON_BACK)) ||
                (e->type == SDL_EVENT_MOUSE_BUTTON_DOWN &&
                 (e->button.button == SDL_BUTTON_RIGHT || inRect(closeButton(), e->button.x, e->button.y)));
    if (stop) cancelFolderImport();
    return e->type == SDL_EVENT_KEY_DOWN || e->type == SDL_EVENT_TEXT_INPUT || e->type == SDL_EVENT_MOUSE_MOTION ||
           e->type == SDL_EVENT_MOUSE_BUTTON_DOWN || e->type == SDL_EVENT_MOUSE_BUTTON_UP ||
           e->type == SDL_EVENT_MOUSE_WHEEL || e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN;
}

// The summary of a search that found nothing goes at the first key, button
// or click, which does nothing else.
static bool summaryEvent(const SDL_Event *e)
{
    bool dismiss = e->type == SDL_EVENT_KEY_DOWN || e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN ||
                   e->type == SDL_EVENT_MOUSE_BUTTON_DOWN;
    if (dismiss) summaryShown = false;
    return dismiss || e->type == SDL_EVENT_TEXT_INPUT;
}

static bool searchKey(const SDL_KeyboardEvent &k)
{
    return k.key == SDLK_F3 || (k.key == SDLK_F && (k.mod & SDL_KMOD_CTRL));
}

bool browserEvent(const SDL_Event *e)
{
    if (!browser) return false;
    if (folderImportRunning()) return searchEvent(e);
    if (summaryShown && summaryEvent(e)) return true;
    if (e->type == SDL_EVENT_KEY_DOWN && searchKey(e->key)) {
        browserSearchHere();
        return true;
    }
    if (e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN && e->gbutton.button == SDL_GAMEPAD_BUTTON_WEST) {
        browserSearchHere();
        return true;
    }
    switch (e->type) {
    case SDL_EVENT_KEY_DOWN: act(browserKeyAction(e->key.key, e->key.mod)); return true;
    case SDL_EVENT_TEXT_INPUT: browserType(browser, e->text.text, SDL_GetTicks()); return true;
    case SDL_EVENT_MOUSE_MOTION: pointerMoved(e->motion.x, e->motion.y); return true;
    case SDL_EVENT_MOUSE_BUTTON_DOWN: pointerDown(e->button.x, e->button.y, e->button.button); return true;
    case SDL_EVENT_MOUSE_BUTTON_UP: draggingThumb = false; return true;
    case SDL_EVENT_MOUSE_WHEEL:
        // Over the places row the wheel steps the row; elsewhere the list.
        if (e->wheel.mouse_y >= PLACES_Y && e->wheel.mouse_y < PLACES_Y + PLACE_H) {
            float d = e->wheel.y != 0 ? e->wheel.y : -e->wheel.x;
            if (d != 0) scrollPlaces(d > 0 ? -1 : 1);
        } else {
            browserWheel(browser, e->wheel.y);
        }
        return true;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN: act(browserPadAction(e->gbutton.button)); return true;
    default: return false;
    }
}

void browserPadDirection(int dir)
{
    if (browser && !folderImportRunning()) browserPadHeld(browser, dir, SDL_GetTicks());
}

void browserFrame()
{
    if (!browser) return;
    if (folderImportRunning()) {
        Uint32 budget = searchPaceBegin(&pacing, SDL_GetTicksNS());
        int ended = stepFolderImport(budget, &progress) != SEARCH_RUNNING;
        searchPaceEnd(&pacing, SDL_GetTicksNS());
        if (ended) {
            // What was found is in the footer; with nothing found the
            // browser stays on the folder and says why.
            if (progress.first[0]) summaryShown = true;
            else closeBrowser();
        }
        return;
    }
    searchPaceIdle(&pacing, SDL_GetTicksNS());
    if (browserIdentifyPending(browser)) browserIdentifyStep(browser, IDENTIFY_BUDGET_MS);
}

// [SECTION] DRAWING

static const Rgb kRowSelected = {52, 58, 84};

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
    case VERDICT_ARCHIVE_BAD:
    case VERDICT_ARCHIVE_LOCKED: return kRed;
    default: return kDim;
    }
}

static void drawRow(int row, float y)
{
    const BrowserEntry *e = browserRowEntry(browser, row);
    const char *name = browserRowName(browser, row);
    if (row == browser->selected) {
        fillRect(kRowSelected, kBrowserList.x, y, kBrowserList.w - BROWSER_BAR_W - 4, BROWSER_ROW_H);
        fillRect(kAccent, kBrowserList.x, y, 4, BROWSER_ROW_H);
    }
    char shown[PATH_CAP + 2], line[256], verdictWords[64];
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
        browserVerdictWords(verdictWords, sizeof verdictWords, e->verdict);
        right = e->verdict == VERDICT_UNKNOWN ? "..." : verdictWords;
        rightColour = verdictColour(e->verdict);
    }
    // The name is cut where the verdict begins, a column of room between.
    float rightEdge = kBrowserList.x + kBrowserList.w - BROWSER_BAR_W - 16;
    float rightX = rightEdge - textWidth(right, 2);
    int columns = (int)((rightX - (kBrowserList.x + 16)) / CHAR_W) - (right[0] ? 1 : 0);
    if (columns < 4) columns = 4;
    cutRight(line, sizeof line, name, columns < NAME_COLUMNS ? columns : NAME_COLUMNS);
    text(kBrowserList.x + 16, y + 8, nameColour, line);
    text(rightX, y + 8, rightColour, right);
}

// The search's progress over the list.
static void drawSearch()
{
    const float x = kBrowserList.x + 120, y = kBrowserList.y + 120, w = kBrowserList.w - 240;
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

// Up to `maxLines` wrapped lines of `str` from (x, y), `pitch` apart; the y
// after them.
static float wrappedText(float x, float y, float pitch, Rgb colour, const char *str, int columns, int maxLines)
{
    for (int i = 0; i < maxLines && *str; i++) {
        char line[STATUS_CAP];
        int next = 0;
        int len = wrapLine(str, &next, columns);
        SDL_snprintf(line, sizeof line, "%.*s", len, str);
        text(x, y, colour, line);
        y += pitch;
        str += next;
    }
    return y;
}

// A search that found nothing: where it looked, what stopped it and what to
// do, in the search's own place over the list.
static void drawSummary()
{
    const float x = kBrowserList.x + 120, y = kBrowserList.y + 96, w = kBrowserList.w - 240;
    const int columns = (int)((w - 64) / 16);
    int lines = wrapLineCount(progress.first, columns) + wrapLineCount(progress.detail, columns);
    if (lines > 6) lines = 6;
    panel(x, y, w, 88 + 26 * (float)lines, kPanelHi, 255);
    float at = wrappedText(x + 32, y + 28, 26, kAccent2, progress.first, columns, 2);
    at = wrappedText(x + 32, at + 6, 26, kText, progress.detail, columns, 4);
    text(x + 32, at + 10, kGrey, tr("Any key or button: back to the folder"));
}

void drawBrowser()
{
    if (!browser) return;
    fillRect(kBackground, 0, 0, 1280, 720, 200);
    panel(kBrowserPanel.x, kBrowserPanel.y, kBrowserPanel.w, kBrowserPanel.h, kPanelHi, 255);
    panel(kBrowserList.x - 8, kBrowserList.y - 4, kBrowserList.w + 16, kBrowserList.h + 8, kPanel, 255);

    text(kBrowserList.x, TITLE_Y, kAccent2, title);
    SDL_FRect close = closeButton(), search = searchButton();
    panel(close.x, close.y, close.w, close.h, kPanel, 255);
    text(close.x + 12, close.y + 7, kGrey, tr("Close"));
    if (!folderImportRunning()) {
        panel(search.x, search.y, search.w, search.h, kPanel, 255);
        text(search.x + 12, search.y + 7, kGrey, tr("Search here"));
    }

    PlaceChip chips[PLACE_CHIP_CAP];
    int n = placeChips(chips);
    for (int i = 0; i < n; i++) {
        const SDL_FRect &r = chips[i].rect;
        char label[BROWSER_PLACE_LABEL_CAP + 8];
        bool mark = chips[i].place < 0, current = chips[i].place == browser->place;
        if (mark) markLabel(label, sizeof label, chips[i].place, chips[i].hidden);
        else placeLabel(label, sizeof label, chips[i].place);
        panel(r.x, r.y, r.w, r.h, current ? kAccent : mark ? kPanelHi : kPanel, 255);
        text(r.x + 12, r.y + 7, current ? kText : mark ? kAccent2 : kGrey, label);
    }

    // A folder shown cut says so beside its path for as long as it is shown
    // (the footer said why when it opened).
    char path[PATH_CAP + 2], note[64] = "";
    if (browser->cut && browser->cutWhy == LISTING_ROOM)
        SDL_snprintf(note, sizeof note, tr("%d not shown"), browser->notShown);
    else if (browser->cut)
        copyText(note, sizeof note, tr("only part shown"));
    // "Show all files" is said at the line's end too (the title row has
    // its buttons).
    const char *all = browser->showAll ? tr("All files shown") : "";
    float right = kBrowserList.x + kBrowserList.w;
    if (all[0]) {
        right -= textWidth(all, 2);
        text(right, PATH_Y, kDim, all);
        right -= 2 * CHAR_W;
    }
    if (note[0]) {
        right -= textWidth(note, 2);
        text(right, PATH_Y, kRed, note);
        right -= 2 * CHAR_W;
    }
    int columns = (int)((right - kBrowserList.x) / CHAR_W) + (note[0] || all[0] ? 0 : 2);
    cutLeft(path, sizeof path, browser->folder, columns < PANEL_COLUMNS ? columns : PANEL_COLUMNS);
    text(kBrowserList.x, PATH_Y, kText, path);

    int rows = browser->pageRows;
    for (int i = 0; i < rows && browser->top + i < browser->rowCount; i++)
        drawRow(browser->top + i, kBrowserList.y + (float)(i * BROWSER_ROW_H));
    if (browser->rowCount <= 1) {
        const char *none = tr("Nothing here could be a game file.");
        text(kBrowserList.x + 16, kBrowserList.y + BROWSER_ROW_H + 8, kDim, none);
    }
    if (folderImportRunning()) {
        drawSearch();
        return;
    }
    if (summaryShown) drawSummary();
    SDL_FRect thumb;
    if (browserThumb(browser, &kBrowserList, &thumb)) {
        fillRect(kPanelHi, kBrowserList.x + kBrowserList.w - BROWSER_BAR_W, kBrowserList.y, BROWSER_BAR_W, kBrowserList.h);
        fillRect(kGrey, thumb.x, thumb.y, thumb.w, thumb.h);
    }
}

const char *browserHints(bool pad)
{
    return pad ? "A: open   B: back   L/R: places   Y: all files   X: search"
               : "Enter: open  Bksp: up  Tab: places  Ctrl+H: all  F3: search  Esc: close";
}
