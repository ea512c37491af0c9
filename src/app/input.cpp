// The input mapping: keys, pointer hover, clicks, the wheel, file drops,
// gamepad buttons and slots, and the polled gamepad directions with their
// own repeat. Everything ends in the focus actions.
#include "app/input.h"

#include "core/padrepeat.h"

#include "app/filedialog.h"
#include "app/focus.h"
#include "app/launch.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "gamefiles/startup.h"
#include "ui/browserview.h"
#include "ui/display.h"
#include "ui/layout.h"
#include "ui/optionlist.h"

// [SECTION] CLOCK

static PadClock padClock = SDL_GetTicks;

void setPadClock(PadClock clock) { padClock = clock ? clock : SDL_GetTicks; }

// [SECTION] POINTER

static bool isOptionRow(int focus) { return focus >= FOCUS_OPTION && focus < FOCUS_OPTION + OPTION_COUNT; }

// The pointer gives an option row the focus. While the wheel has freed the
// list, that does not make the list follow the focus: the row is already
// under the pointer, and moving the list would move another row there.
static void pointerFocusesRow(int row)
{
    app.hoverOption = row - FOCUS_OPTION;
    app.focus = row;
    if (app.freeList) app.freeListFocus = row;
}

// Hover acts only after the pointer has travelled more than the threshold
// since the point where it last acted, so that a trembling hand or a pointer
// resting on a row does not steal the focus from the keyboard. The first
// motion of the run only records the point. `forget` starts over.
static void hover(float x, float y, bool forget)
{
    static float lastX, lastY;
    static bool seen;
    if (forget) {
        lastX = lastY = 0.0f;
        seen = false;
        return;
    }
    if (!seen) {
        seen = true;
        lastX = x;
        lastY = y;
        return;
    }
    if (SDL_fabsf(x - lastX) + SDL_fabsf(y - lastY) <= HOVER_MOVE_THRESHOLD) return;
    lastX = x;
    lastY = y;
    int hit = hitTest(x, y, NULL);
    if (isOptionRow(hit)) {
        pointerFocusesRow(hit);
        return;
    }
    app.hoverOption = -1;
    // The tabs and the flags act on a click only; hovering them keeps the focus.
    if (hit == FOCUS_ROM || hit == FOCUS_DSP || hit == FOCUS_START) app.focus = hit;
}

//   tab         select that game, focus the tabs
//   flag        focus the language, choose that language
//   "<" / ">"   of the focused row: step backward / forward, any button
//   other       focus it and activate: right button backward, others forward
static void click(float x, float y, Uint8 button)
{
    int sub = -1;
    int hit = hitTest(x, y, &sub);
    if (hit < 0) return;
    if (isOptionRow(hit)) {
        // The arrows are drawn on the focused row only.
        int arrow = hit == app.focus ? rowArrowAt(hit - FOCUS_OPTION, x) : 0;
        pointerFocusesRow(hit);
        activate(arrow != 0 ? arrow : button == SDL_BUTTON_RIGHT ? -1 : 1);
        return;
    }
    if (hit == FOCUS_TABS) {
        setGame(sub);
        app.focus = FOCUS_TABS;
    } else if (hit == FOCUS_LANGUAGE) {
        app.focus = FOCUS_LANGUAGE;
        chooseLanguage(sub);
    } else {
        app.focus = hit;
        activate(button == SDL_BUTTON_RIGHT ? -1 : 1);
    }
}

// The wheel moves the list freely: unbounded here (the scroll step eases it
// back into range, and no longer toward the focused row). When the pointer is
// over the list, the row under it where the list comes to rest takes the
// focus and the hover, as if the pointer had moved onto it.
static void wheel(float dy, float x, float y)
{
    if (dy == 0.0f) return;
    app.scroll -= dy * WHEEL_STEP;
    app.freeList = true;
    app.freeListFocus = app.focus;
    const float moved = app.scroll;
    app.scroll = settledScroll();
    int hit = hitTest(x, y, NULL);
    app.scroll = moved;
    if (isOptionRow(hit)) pointerFocusesRow(hit);
}

// [SECTION] KEYS

// A key or a pad that moves the focus or acts on it ends the list's free
// scrolling first: the list eases back to the focused row, so a value the
// player changes is one in view, never a row the wheel took off the screen.
static void followFocus() { app.freeList = false; }

// Alt+Enter and F11, the keys players reach for to fill the screen, toggle
// the launcher window's full screen, here and in the browser alike; they
// never act on the focus (Enter with Alt held is not Enter) and nothing is
// saved. A held key's repeats do not toggle it again.
static bool windowKey(const SDL_KeyboardEvent &k)
{
    bool enter = k.key == SDLK_RETURN || k.key == SDLK_KP_ENTER;
    if (!(enter && (k.mod & SDL_KMOD_ALT)) && k.key != SDLK_F11) return false;
    if (!k.repeat) toggleFullscreen(app.window);
    return true;
}

// By key code (the keyboard layout's meaning), whatever the modifiers (but
// Alt on Enter, which windowKey takes).
static void key(SDL_Keycode code)
{
    switch (code) {
    case SDLK_TAB:
    case SDLK_DOWN:
        followFocus();
        moveFocus(1);
        break;
    case SDLK_UP:
        followFocus();
        moveFocus(-1);
        break;
    case SDLK_LEFT:
        followFocus();
        direction(DIR_LEFT);
        break;
    case SDLK_RIGHT:
        followFocus();
        direction(DIR_RIGHT);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        followFocus();
        activate(1);
        break;
    case SDLK_SPACE: // starts the game from anywhere
        app.focus = FOCUS_START;
        activate(1);
        break;
    case SDLK_ESCAPE: requestQuit(); break;
    case SDLK_1: setGame(0); break;
    case SDLK_2: setGame(1); break;
    case SDLK_3: setGame(2); break;
    case SDLK_PAGEUP: setGame(app.game - 1); break;
    case SDLK_PAGEDOWN: setGame(app.game + 1); break;
    case SDLK_L: chooseLanguage(1 - app.lang); break;
    case SDLK_F: // the launcher's own browser, for the file the focus names
        if (app.focus != FOCUS_DSP) app.focus = FOCUS_ROM;
        openBrowser(app.focus);
        break;
    default: break;
    }
}

// [SECTION] GAMEPAD BUTTONS AND SLOTS

// The d-pad is not handled here: pollPads reads it with the stick.
static void padButton(Uint8 button)
{
    switch (button) {
    case SDL_GAMEPAD_BUTTON_SOUTH:
        followFocus();
        // A desktop dialog is no use to a pad: its file buttons open the
        // launcher's own browser.
        if (app.focus == FOCUS_ROM || app.focus == FOCUS_DSP) openBrowser(app.focus, true);
        else activate(1);
        break;
    case SDL_GAMEPAD_BUTTON_EAST: requestQuit(); break;
    case SDL_GAMEPAD_BUTTON_WEST: // the file the selected game still needs
        app.focus = app.game == 2 && app.haveRom[2] && !app.haveDsp ? FOCUS_DSP : FOCUS_ROM;
        openBrowser(app.focus, true);
        break;
    case SDL_GAMEPAD_BUTTON_NORTH: chooseLanguage(1 - app.lang); break;
    case SDL_GAMEPAD_BUTTON_START:
        app.focus = FOCUS_START;
        activate(1);
        break;
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER: setGame(app.game - 1); break;
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER: setGame(app.game + 1); break;
    default: break;
    }
}

// A new gamepad takes the lowest free slot; with all four taken it is not
// opened and stays without effect until it is plugged in again. A gamepad
// connected before start-up arrives through this event too. SDL may report
// one gamepad as added twice (it does for the first one after start-up); the
// second report must not give it a second slot.
static void addPad(SDL_JoystickID id)
{
    for (int i = 0; i < PAD_SLOTS; i++)
        if (app.pads[i] && SDL_GetGamepadID(app.pads[i]) == id) return;
    for (int i = 0; i < PAD_SLOTS; i++)
        if (!app.pads[i]) {
            app.pads[i] = SDL_OpenGamepad(id); // null on failure: the slot stays free
            return;
        }
}

// Slots are not compacted: the next gamepad fills the hole.
static void removePad(SDL_JoystickID id)
{
    for (int i = 0; i < PAD_SLOTS; i++)
        if (app.pads[i] && SDL_GetGamepadID(app.pads[i]) == id) {
            SDL_CloseGamepad(app.pads[i]);
            app.pads[i] = NULL;
        }
}

// [SECTION] EVENTS

//   event            while a dialog is open
//   quit             handled
//   key down         ignored, but Alt+Enter and F11 (the window's full screen)
//   pointer motion   handled (hover)
//   button down      ignored
//   wheel            handled
//   pad button down  ignored
//   pad added/removed handled
//   file drop        handled
void handleEvent(const SDL_Event *e)
{
    if (e->type == SDL_EVENT_KEY_DOWN && windowKey(e->key)) return;
    if (browserIsOpen() && browserEvent(e)) return;
    switch (e->type) {
    case SDL_EVENT_QUIT: requestQuit(); break;
    case SDL_EVENT_KEY_DOWN:
        if (!dialogIsOpen()) key(e->key.key);
        break;
    case SDL_EVENT_MOUSE_MOTION: hover(e->motion.x, e->motion.y, false); break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        if (!dialogIsOpen()) click(e->button.x, e->button.y, e->button.button);
        break;
    case SDL_EVENT_MOUSE_WHEEL: wheel(e->wheel.y, e->wheel.mouse_x, e->wheel.mouse_y); break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        if (!dialogIsOpen()) padButton(e->gbutton.button);
        break;
    case SDL_EVENT_GAMEPAD_ADDED: addPad(e->gdevice.which); break;
    case SDL_EVENT_GAMEPAD_REMOVED: removePad(e->gdevice.which); break;
    // The window moved or changed size under the pointer, or comes back from
    // a dialog: the pointer's next motion only records where it is, so that
    // a pointer the player did not move never takes the focus.
    case SDL_EVENT_WINDOW_SHOWN:
    case SDL_EVENT_WINDOW_MOVED:
    case SDL_EVENT_WINDOW_RESIZED: hover(0.0f, 0.0f, true); break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
        recheckSlotFiles(ALL_SLOTS);
        hover(0.0f, 0.0f, true);
        recheckMissingFiles();
        checkGameProgram();
        break;
    // Files dropped together are imported one by one and summed up once.
    case SDL_EVENT_DROP_BEGIN: beginImportBatch(); break;
    case SDL_EVENT_DROP_FILE:
        if (e->drop.data) {
            rememberChosenFolder(e->drop.data);
            importFile(e->drop.data);
        }
        break;
    case SDL_EVENT_DROP_COMPLETE: endImportBatch(); break;
    default: break;
    }
}

// [SECTION] GAMEPAD DIRECTIONS

// The first of up, down, left, right that the left stick (beyond the
// threshold, strictly) or the d-pad holds.
static int padDirection(SDL_Gamepad *pad)
{
    Sint16 vy = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTY);
    Sint16 vx = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTX);
    if (vy < -PAD_AXIS_THRESHOLD || SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_DPAD_UP)) return DIR_UP;
    if (vy > PAD_AXIS_THRESHOLD || SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_DPAD_DOWN)) return DIR_DOWN;
    if (vx < -PAD_AXIS_THRESHOLD || SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_DPAD_LEFT)) return DIR_LEFT;
    if (vx > PAD_AXIS_THRESHOLD || SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_DPAD_RIGHT)) return DIR_RIGHT;
    return DIR_NONE;
}

// The lowest slot holding a direction decides, with the pad's repeat
// (core/padrepeat.h).
// While a dialog is open nothing is read and padHeld stays, so a direction
// still held when it closes does not act again.
void pollPads()
{
    if (dialogIsOpen()) return;
    int held = DIR_NONE;
    for (int i = 0; i < PAD_SLOTS && held == DIR_NONE; i++)
        if (app.pads[i]) held = padDirection(app.pads[i]);
    if (browserIsOpen()) {
        browserPadDirection(held);
        return;
    }
    if (!padRepeatActs(&app.padHeld, &app.padRepeatAt, held, padClock())) return;
    followFocus();
    if (held == DIR_UP || held == DIR_DOWN) moveFocus(held == DIR_UP ? -1 : 1);
    else direction(held);
}

void resetInput()
{
    hover(0.0f, 0.0f, true);
    setPadClock(NULL);
}
