// The focus actions. They change the state at once; the files they touch are
// written by the helpers they call (change, saveLauncher, launch).
#include "app/focus.h"

#include "app/filedialog.h"
#include "app/launch.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "store/launcherfile.h"
#include "store/settingsfile.h"

static bool isOptionFocus(int id) { return id >= FOCUS_OPTION && id < FOCUS_OPTION + OPTION_COUNT; }

bool focusPresent(int id)
{
    if (id == FOCUS_DSP) return app.game == 2;
    if (isOptionFocus(id)) return optionShown(id - FOCUS_OPTION);
    return id >= 0 && id < FOCUS_COUNT; // tabs, ROM, START, language: always
}

// Ids are visited in numeric order, wrapping; four are always present, so
// the search ends. Starting from an id that is not present (only the
// start-up overrides leave one) carries on from there.
void moveFocus(int step)
{
    int s = step < 0 ? -1 : 1;
    do
        app.focus = ((app.focus + s) % FOCUS_COUNT + FOCUS_COUNT) % FOCUS_COUNT;
    while (!focusPresent(app.focus));
}

//   focus      left                 right
//   tabs       previous game        next game (both wrap)
//   ROM        -                    firmware button (game 2 only)
//   firmware   ROM button           -
//   option i   value backward       value forward
//   START      -                    -
//   language   English              Portuguese
void direction(int dir)
{
    if (dir != DIR_LEFT && dir != DIR_RIGHT) return;
    bool right = dir == DIR_RIGHT;
    int f = app.focus;
    if (f == FOCUS_TABS) setGame(app.game + (right ? 1 : -1));
    else if (f == FOCUS_ROM) {
        if (right && app.game == 2) app.focus = FOCUS_DSP;
    } else if (f == FOCUS_DSP) {
        if (!right) app.focus = FOCUS_ROM;
    } else if (isOptionFocus(f)) change(f - FOCUS_OPTION, right ? 1 : -1);
    else if (f == FOCUS_LANGUAGE) chooseLanguage(right ? 1 : 0);
}

// Tells the main loop to finish the frame and shut down: a quit event with
// every other field zero.
static void pushQuit()
{
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_EVENT_QUIT;
    SDL_PushEvent(&quit);
}

void activate(int step)
{
    int f = app.focus;
    if (f == FOCUS_TABS) setGame(app.game + step);
    else if (f == FOCUS_ROM || f == FOCUS_DSP) {
        // The chosen file arrives later through the dialog hand-over; the
        // focus stays until then.
        if (!dialogIsOpen()) openFileDialog(f);
    } else if (isOptionFocus(f)) change(f - FOCUS_OPTION, step);
    else if (f == FOCUS_START) {
        // A failed start has already set the message and moved the focus.
        if (launch()) pushQuit();
    } else if (f == FOCUS_LANGUAGE) chooseLanguage(((app.lang + step) % LANG_COUNT + LANG_COUNT) % LANG_COUNT);
}

void setGame(int g)
{
    g = ((g % GAME_COUNT) + GAME_COUNT) % GAME_COUNT;
    if (g == app.game) return;
    app.game = g;
    app.scroll = 0.0f;
    app.freeList = false; // the new game's list follows the focus again
    app.hoverOption = -1;
    // A control the new game does not have hands the focus to the tabs.
    if (app.focus == FOCUS_DSP && g != 2) app.focus = FOCUS_TABS;
    else if (isOptionFocus(app.focus) && !optionShown(app.focus - FOCUS_OPTION)) app.focus = FOCUS_TABS;
    saveLauncher();
}

void chooseLanguage(int l)
{
    if (l < 0 || l >= LANG_COUNT || l == app.lang) return;
    app.lang = l;
    app.savedLang = l;
    app.langChosen = true;
    clearStatus(); // the footer shows the control hints again
    saveLauncher();
}
