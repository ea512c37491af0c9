// The fixed screen geometry: control rectangles, the option list's rows and
// headings, the per-frame scroll step and the pointer hit test.
#include "core/options.h"
#include "core/state.h"
#include "ui/layout.h"

// [SECTION] CONTROL RECTANGLES

static const float kTabX0 = 40.0f, kTabPitch = 404.0f, kTabY = 100.0f, kTabW = 392.0f, kTabH = 34.0f;
static const float kFlagX0 = 1130.0f, kFlagPitch = 58.0f, kFlagY = 12.0f, kFlagW = 56.0f, kFlagH = 40.0f;
static const float kFileButtonH = 32.0f;
static const float kFilePanelY = 150.0f, kPanelGap = 16.0f, kDescriptionBottom = 576.0f;
static const float kScrollEase = 0.25f;     // share of the remaining distance covered per frame
static const float kFocusTopMargin = 40.0f; // room above a focused row for its heading
static const float kFocusBottomRoom = 30.0f;

SDL_FRect tabRect(int t) { return {kTabX0 + kTabPitch * (float)t, kTabY, kTabW, kTabH}; }
SDL_FRect flagHitRect(int lang) { return {kFlagX0 + kFlagPitch * (float)lang, kFlagY, kFlagW, kFlagH}; }

SDL_FRect romButtonRect()
{
    if (app.game == 2) return {60.0f, 340.0f, 195.0f, kFileButtonH};
    return {60.0f, 276.0f, 400.0f, kFileButtonH};
}

SDL_FRect dspButtonRect() { return {265.0f, 340.0f, 195.0f, kFileButtonH}; }
SDL_FRect startRect() { return {40.0f, 592.0f, 440.0f, 80.0f}; }
float filePanelHeight() { return app.game == 2 ? 236.0f : 172.0f; }

SDL_FRect descriptionRect()
{
    float top = kFilePanelY + filePanelHeight() + kPanelGap;
    return {40.0f, top, 440.0f, kDescriptionBottom - top};
}

static bool inside(const SDL_FRect &r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// [SECTION] OPTION LIST

bool rowCarriesHeading(int i)
{
    if (i < 0 || i >= OPTION_COUNT) return false;
    if (kOptions[i].section) return true;
    // A section whose first row is hidden for this game still gets its
    // heading, above its first visible row.
    for (int j = i - 1; j >= 0; j--) {
        if (optionShown(j)) return false;
        if (kOptions[j].section) return true;
    }
    return false;
}

const char *headingText(int i)
{
    if (i >= OPTION_COUNT) i = OPTION_COUNT - 1;
    for (int j = i; j >= 0; j--)
        if (kOptions[j].section) return kOptions[j].section;
    return "";
}

float optionY(int option)
{
    float y = 0.0f;
    for (int j = 0; j < option && j < OPTION_COUNT; j++)
        if (optionShown(j)) y += ROW_PITCH + (rowCarriesHeading(j) ? HEADING_HEIGHT : 0.0f);
    if (option >= 0 && option < OPTION_COUNT && optionShown(option) && rowCarriesHeading(option)) y += HEADING_HEIGHT;
    return y;
}

float rowTop(int i) { return optionY(i) + LIST_CONTENT_Y - app.scroll; }

bool rowDrawn(int i)
{
    if (i < 0 || i >= OPTION_COUNT || !optionShown(i)) return false;
    float top = rowTop(i);
    return top >= LIST_DRAW_Y0 && top + ROW_BOX_BELOW <= LIST_DRAW_Y1;
}

int lastVisibleRow()
{
    int n = OPTION_COUNT - 1;
    while (n > 0 && !optionShown(n)) n--;
    return n;
}

float maxScroll() { return optionY(lastVisibleRow()) + kFocusBottomRoom - LIST_VIEW_HEIGHT; }

float settledScroll() { return SDL_max(SDL_min(app.scroll, maxScroll()), 0.0f); }

bool scrollThumb(float total, float scroll, SDL_FRect *thumb)
{
    if (total <= LIST_VIEW_HEIGHT) return false;
    float shown = SDL_clamp(scroll, 0.0f, total - LIST_VIEW_HEIGHT);
    float scale = LIST_VIEW_HEIGHT / total; // track pixels per content pixel
    *thumb = {SCROLL_TRACK_X, LIST_CONTENT_Y + shown * scale, SCROLL_TRACK_W, LIST_VIEW_HEIGHT * scale};
    return true;
}

// In content coordinates the window spans scroll .. scroll + 500. A focused
// row is kept at least 40 pixels below the window's top (room for a heading)
// and its top + 30 at or above the window's end, unless the wheel freed the
// list; then the target is clamped to 0..maxScroll, and the list covers a
// quarter of the way each frame, so a wheel movement past either end eases
// back.
void scrollStep()
{
    float target = app.scroll;
    if (app.freeList && app.focus != app.freeListFocus) app.freeList = false;
    if (!app.freeList && app.focus >= FOCUS_OPTION && app.focus < FOCUS_OPTION + OPTION_COUNT) {
        float fy = optionY(app.focus - FOCUS_OPTION);
        target = SDL_min(fy - kFocusTopMargin, app.scroll);
        if (fy + kFocusBottomRoom > target + LIST_VIEW_HEIGHT) target = fy + kFocusBottomRoom - LIST_VIEW_HEIGHT;
    }
    target = SDL_min(target, maxScroll());
    if (target < 0.0f) target = 0.0f;
    app.scroll += (target - app.scroll) * kScrollEase;
}

// [SECTION] HIT TESTING

// The regions are disjoint, so the order of the tests does not matter.
int hitTest(float x, float y, int *sub)
{
    for (int l = 0; l < LANG_COUNT; l++)
        if (inside(flagHitRect(l), x, y)) {
            if (sub) *sub = l;
            return FOCUS_LANGUAGE;
        }
    for (int t = 0; t < GAME_COUNT; t++)
        if (inside(tabRect(t), x, y)) {
            if (sub) *sub = t;
            return FOCUS_TABS;
        }
    if (inside(romButtonRect(), x, y)) return FOCUS_ROM;
    if (app.game == 2 && inside(dspButtonRect(), x, y)) return FOCUS_DSP;
    if (inside(startRect(), x, y)) return FOCUS_START;

    // The option list: rows of the current scroll (the one the last frame
    // was drawn with), clipped to the list window.
    if (x < LIST_X0 || x >= LIST_X1 || y < LIST_HIT_Y0 || y >= LIST_HIT_Y1) return -1;
    for (int i = 0; i < OPTION_COUNT; i++) {
        if (!optionShown(i)) continue;
        float top = rowTop(i);
        if (y >= top - ROW_BOX_ABOVE && y < top + ROW_BOX_BELOW) return FOCUS_OPTION + i;
    }
    return -1; // a heading, or above the first or below the last row
}
