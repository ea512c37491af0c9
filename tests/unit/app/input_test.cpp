// The input mapping: synthetic events handed to handleEvent (keys, pointer,
// wheel, drops, the dialog-open gating) and gamepads through SDL's virtual
// joysticks, whose events and polled state take the real paths.
#include <gtest/gtest.h>

#include <set>

#include "app/input.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "fixtures.h"
#include "gamefiles/import.h"
#include "testutil.h"
#include "ui/browserview.h"
#include "ui/filebrowser.h"
#include "ui/layout.h"

namespace {

Uint64 fakeNow;
Uint64 SDLCALL fakeTicks(void) { return fakeNow; }

// A gamepad plugged in by the test: SDL's id and the test's own handle, through
// which its stick and buttons are set.
struct Pad {
    SDL_JoystickID id;
    SDL_Joystick *stick;
};

SDL_Event keyDown(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE, bool repeat = false)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.key = key;
    e.key.mod = mod;
    e.key.down = true;
    e.key.repeat = repeat;
    return e;
}

SDL_Event motion(float x, float y)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_EVENT_MOUSE_MOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event buttonDown(Uint8 button, float x, float y, Uint8 clicks = 1)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    e.button.button = button;
    e.button.down = true;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event wheel(float x, float y, SDL_MouseWheelDirection direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

// A wheel step of `y` notches with the pointer at canvas (px, py).
SDL_Event wheelAt(float y, float px, float py)
{
    SDL_Event e = wheel(0, y);
    e.wheel.mouse_x = px;
    e.wheel.mouse_y = py;
    return e;
}

SDL_Event padButtonDown(Uint8 button)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    e.gbutton.button = button;
    e.gbutton.down = true;
    return e;
}

SDL_Event drop(const char *path)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_EVENT_DROP_FILE;
    e.drop.data = path;
    return e;
}

void send(const SDL_Event &e) { handleEvent(&e); }

class InputTest : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<Pad> pads;

    void SetUp() override
    {
        closeBrowser();
        resetState();
        resetInput();
        fakeNow = 10000;
        setPadClock(fakeTicks);
        copyText(app.settingsPath, sizeof app.settingsPath, (dir / "settings.txt").c_str());
        copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
        SDL_SetHint(SDL_HINT_FILE_DIALOG_DRIVER, "none"); // a dialog fails at once and closes
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_GAMEPAD)) << SDL_GetError();
        // Gamepads of the machine itself stay out of the slots.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    }

    void TearDown() override
    {
        for (int i = 0; i < PAD_SLOTS; i++)
            if (app.pads[i]) SDL_CloseGamepad(app.pads[i]);
        for (const Pad &p : pads) {
            SDL_CloseJoystick(p.stick);
            SDL_DetachVirtualJoystick(p.id);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
        SDL_ResetHint(SDL_HINT_FILE_DIALOG_DRIVER);
        SDL_ResetHint(SDL_HINT_JOYSTICK_HIDAPI);
        closeBrowser();
        resetInput();
        resetState();
    }

    // Hands every queued event to handleEvent, as the main loop does.
    void drain()
    {
        SDL_UpdateJoysticks();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(&e);
    }

    Pad plug()
    {
        SDL_VirtualJoystickDesc desc;
        SDL_INIT_INTERFACE(&desc);
        desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        desc.naxes = SDL_GAMEPAD_AXIS_COUNT;      // mapped in order: leftx, lefty, ...
        desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT; // mapped in order: south, east, ...
        desc.name = "Virtual test pad";
        Pad p;
        p.id = SDL_AttachVirtualJoystick(&desc);
        EXPECT_NE(p.id, 0u) << SDL_GetError();
        p.stick = SDL_OpenJoystick(p.id);
        EXPECT_NE(p.stick, nullptr) << SDL_GetError();
        pads.push_back(p);
        drain();
        return p;
    }

    void unplug(const Pad &p)
    {
        SDL_CloseJoystick(p.stick);
        SDL_DetachVirtualJoystick(p.id);
        for (size_t i = 0; i < pads.size(); i++)
            if (pads[i].id == p.id) pads.erase(pads.begin() + (long)i);
        drain();
    }

    // Left stick at (x, y) and at most one d-pad button down.
    void hold(const Pad &p, Sint16 x, Sint16 y, int dpad = -1)
    {
        SDL_SetJoystickVirtualAxis(p.stick, SDL_GAMEPAD_AXIS_LEFTX, x);
        SDL_SetJoystickVirtualAxis(p.stick, SDL_GAMEPAD_AXIS_LEFTY, y);
        for (int b = SDL_GAMEPAD_BUTTON_DPAD_UP; b <= SDL_GAMEPAD_BUTTON_DPAD_RIGHT; b++)
            SDL_SetJoystickVirtualButton(p.stick, b, b == dpad);
        drain();
    }

    void press(const Pad &p, int button)
    {
        SDL_SetJoystickVirtualButton(p.stick, button, true);
        drain();
        SDL_SetJoystickVirtualButton(p.stick, button, false);
        drain();
    }

    int slotOf(const Pad &p)
    {
        for (int i = 0; i < PAD_SLOTS; i++)
            if (app.pads[i] && SDL_GetGamepadID(app.pads[i]) == p.id) return i;
        return -1;
    }

    bool launcherWritten() { return fileExists(dir / "launcher.txt"); }
};

} // namespace

// [SECTION] KEYS, POINTER, WHEEL

TEST_F(InputTest, Keys)
{
    struct Case {
        const char *what;
        SDL_Event event;
        int game, lang, focus;
        bool romOfGame2;
        int toGame, toLang, toFocus;
    };
    const int filterRow = FOCUS_OPTION + OPT_FILTER;
    const Case kCases[] = {
        {"Tab", keyDown(SDLK_TAB), 0, 0, FOCUS_TABS, false, 0, 0, FOCUS_ROM},
        {"Shift+Tab moves forward", keyDown(SDLK_TAB, SDL_KMOD_LSHIFT), 0, 0, FOCUS_TABS, false, 0, 0, FOCUS_ROM},
        {"Down", keyDown(SDLK_DOWN), 2, 0, FOCUS_ROM, false, 2, 0, FOCUS_DSP},
        {"Down, key repeat", keyDown(SDLK_DOWN, SDL_KMOD_NONE, true), 0, 0, FOCUS_ROM, false, 0, 0, FOCUS_OPTION},
        {"Up", keyDown(SDLK_UP), 0, 0, FOCUS_TABS, false, 0, 0, FOCUS_LANGUAGE},
        {"Left on the tabs", keyDown(SDLK_LEFT), 0, 0, FOCUS_TABS, false, 2, 0, FOCUS_TABS},
        {"Right on the tabs", keyDown(SDLK_RIGHT), 0, 0, FOCUS_TABS, false, 1, 0, FOCUS_TABS},
        {"Right on the ROM button", keyDown(SDLK_RIGHT), 2, 0, FOCUS_ROM, false, 2, 0, FOCUS_DSP},
        {"Return", keyDown(SDLK_RETURN), 0, 0, FOCUS_TABS, false, 1, 0, FOCUS_TABS},
        {"keypad Enter", keyDown(SDLK_KP_ENTER), 1, 0, FOCUS_TABS, false, 2, 0, FOCUS_TABS},
        // Full screen for the launcher's window, never Enter on the focus.
        {"Alt+Enter", keyDown(SDLK_RETURN, SDL_KMOD_LALT), 0, 0, FOCUS_TABS, false, 0, 0, FOCUS_TABS},
        {"AltGr+keypad Enter", keyDown(SDLK_KP_ENTER, SDL_KMOD_RALT), 0, 0, FOCUS_TABS, false, 0, 0, FOCUS_TABS},
        {"F11", keyDown(SDLK_F11), 0, 0, FOCUS_TABS, false, 0, 0, FOCUS_TABS},
        {"Ctrl+Enter is Enter", keyDown(SDLK_RETURN, SDL_KMOD_LCTRL), 0, 0, FOCUS_TABS, false, 1, 0, FOCUS_TABS},
        // Space starts from anywhere; game 2 lacks its firmware, so START
        // sends the focus to the firmware button.
        {"Space", keyDown(SDLK_SPACE), 2, 0, filterRow, true, 2, 0, FOCUS_DSP},
        {"1", keyDown(SDLK_1), 2, 0, FOCUS_DSP, false, 0, 0, FOCUS_TABS},
        {"2", keyDown(SDLK_2), 0, 0, filterRow, false, 1, 0, filterRow},
        {"3", keyDown(SDLK_3), 0, 0, FOCUS_ROM, false, 2, 0, FOCUS_ROM},
        {"Page Up wraps", keyDown(SDLK_PAGEUP), 0, 0, FOCUS_ROM, false, 2, 0, FOCUS_ROM},
        {"Page Down wraps", keyDown(SDLK_PAGEDOWN), 2, 0, FOCUS_ROM, false, 0, 0, FOCUS_ROM},
        {"L to Portuguese", keyDown(SDLK_L), 0, 0, FOCUS_ROM, false, 0, 1, FOCUS_ROM},
        {"L to English", keyDown(SDLK_L), 0, 1, FOCUS_START, false, 0, 0, FOCUS_START},
        {"another key", keyDown(SDLK_A), 0, 0, FOCUS_TABS, false, 0, 0, FOCUS_TABS},
        {"F1", keyDown(SDLK_F1), 0, 0, FOCUS_TABS, false, 0, 0, FOCUS_TABS},
        {"Escape changes nothing else", keyDown(SDLK_ESCAPE), 0, 0, FOCUS_TABS, false, 0, 0, FOCUS_TABS},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        app.game = c.game;
        app.lang = c.lang;
        app.focus = c.focus;
        app.haveRom[2] = c.romOfGame2;
        copyText(app.romPath[2], PATH_CAP, c.romOfGame2 ? "rom2.sfc" : "");
        send(c.event);
        EXPECT_EQ(app.game, c.toGame);
        EXPECT_EQ(app.lang, c.toLang);
        EXPECT_EQ(app.focus, c.toFocus);
    }

    // Releases play no part.
    SDL_Event up = keyDown(SDLK_DOWN);
    up.type = SDL_EVENT_KEY_UP;
    up.key.down = false;
    app.focus = FOCUS_TABS;
    send(up);
    EXPECT_EQ(app.focus, FOCUS_TABS);
}

// Game 0 with the list at the top: row 0's box is 204..232, row 1's
// 232..260, row 2's 260..288, row 3's 288..316; 372..406 is a heading.
TEST_F(InputTest, HoverActsAfterMoreThanTwoPixelsOfTravel)
{
    struct Step {
        int game;
        float x, y;
        int focus, hoverOption;
    };
    static const Step kSteps[] = {
        {0, 600, 220, FOCUS_START, -1},  // the first motion only records the point
        {0, 601, 220, FOCUS_START, -1},  // 1 pixel from it
        {0, 602, 220, FOCUS_START, -1},  // 2: not more than the threshold
        {0, 603, 220, FOCUS_OPTION + 0, 0},
        {0, 604, 240, FOCUS_OPTION + 1, 1},
        {0, 600, 390, FOCUS_OPTION + 1, -1}, // a heading: the focus stays
        {0, 640, 117, FOCUS_OPTION + 1, -1}, // a tab
        {0, 1216, 32, FOCUS_OPTION + 1, -1}, // a flag
        {0, 260, 292, FOCUS_ROM, -1},
        {0, 260, 632, FOCUS_START, -1},
        {0, 600, 286, FOCUS_OPTION + 2, 2},
        {0, 600, 287, FOCUS_OPTION + 2, 2},  // slow movement adds up ...
        {0, 600, 288, FOCUS_OPTION + 2, 2},  // ... over row 3 already, but only 2 pixels
        {0, 600, 289, FOCUS_OPTION + 3, 3},  // 3 pixels since the last point
        {0, 100, 60, FOCUS_OPTION + 3, -1},  // nothing
        {2, 360, 356, FOCUS_DSP, -1},
    };
    app.focus = FOCUS_START;
    for (const Step &s : kSteps) {
        app.game = s.game;
        send(motion(s.x, s.y));
        EXPECT_EQ(app.focus, s.focus) << "(" << s.x << ", " << s.y << ")";
        EXPECT_EQ(app.hoverOption, s.hoverOption) << "(" << s.x << ", " << s.y << ")";
    }
    EXPECT_EQ(app.game, 2);
    EXPECT_EQ(app.settings[OPT_FILTER], 0);
    EXPECT_FALSE(dialogIsOpen()); // hovering never activates
}

TEST_F(InputTest, Clicks)
{
    struct Case {
        const char *what;
        int game, lang, focus;
        Uint8 button;
        float x, y;
        int toGame, toLang, toFocus, filter;
        const char *line; // a line launcher.txt must hold, or null: not written
    };
    static const Case kCases[] = {
        {"tab of another game", 0, 0, FOCUS_ROM, SDL_BUTTON_LEFT, 640, 117, 1, 0, FOCUS_TABS, 0, "game 1\n"},
        {"tab of the selected game", 0, 0, FOCUS_ROM, SDL_BUTTON_RIGHT, 200, 117, 0, 0, FOCUS_TABS, 0, nullptr},
        {"tab, hidden row focused", 0, 0, FOCUS_OPTION + OPT_FULL_VIEW, SDL_BUTTON_LEFT, 1000, 117, 2, 0, FOCUS_TABS, 0, "game 2\n"},
        {"Portuguese flag", 0, 0, FOCUS_TABS, SDL_BUTTON_LEFT, 1216, 32, 0, 1, FOCUS_LANGUAGE, 0, "lang pt\n"},
        {"Portuguese flag, already", 0, 1, FOCUS_TABS, SDL_BUTTON_LEFT, 1216, 32, 0, 1, FOCUS_LANGUAGE, 0, nullptr},
        {"English flag, right button", 0, 1, FOCUS_ROM, SDL_BUTTON_RIGHT, 1158, 32, 0, 0, FOCUS_LANGUAGE, 0, "lang en\n"},
        {"nothing there", 0, 0, FOCUS_ROM, SDL_BUTTON_LEFT, 500, 60, 0, 0, FOCUS_ROM, 0, nullptr},
        {"Filter, left: Smooth", 0, 0, FOCUS_TABS, SDL_BUTTON_LEFT, 800, 300, 0, 0, FOCUS_OPTION + OPT_FILTER, 1, nullptr},
        {"Filter, right: Scanlines", 0, 0, FOCUS_TABS, SDL_BUTTON_RIGHT, 800, 300, 0, 0, FOCUS_OPTION + OPT_FILTER, 2, nullptr},
        {"Filter, middle: forward", 0, 0, FOCUS_TABS, SDL_BUTTON_MIDDLE, 800, 300, 0, 0, FOCUS_OPTION + OPT_FILTER, 1, nullptr},
        {"ROM button", 0, 0, FOCUS_START, SDL_BUTTON_RIGHT, 260, 292, 0, 0, FOCUS_ROM, 0, nullptr},
        {"firmware button", 2, 0, FOCUS_START, SDL_BUTTON_LEFT, 360, 356, 2, 0, FOCUS_DSP, 0, nullptr},
        // START on a game without its ROM: the launch moves the focus on.
        {"START, not ready", 0, 0, FOCUS_TABS, SDL_BUTTON_LEFT, 260, 632, 0, 0, FOCUS_ROM, 0, nullptr},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        resetState();
        copyText(app.launcherPath, sizeof app.launcherPath, (dir / "launcher.txt").c_str());
        SDL_RemovePath((dir / "launcher.txt").c_str());
        app.game = c.game;
        app.lang = c.lang;
        app.focus = c.focus;
        send(buttonDown(c.button, c.x, c.y));
        EXPECT_EQ(app.game, c.toGame);
        EXPECT_EQ(app.lang, c.toLang);
        EXPECT_EQ(app.focus, c.toFocus);
        EXPECT_EQ(app.settings[OPT_FILTER], c.filter);
        EXPECT_FALSE(dialogIsOpen());
        if (c.line) {
            EXPECT_NE(readText(dir / "launcher.txt").find(c.line), std::string::npos);
        } else {
            EXPECT_FALSE(launcherWritten());
        }
    }

    // A click on the selected game's tab keeps the list where it is; another
    // tab starts the other game's list at the top.
    resetState();
    app.game = 1;
    app.scroll = 40.0f;
    send(buttonDown(SDL_BUTTON_LEFT, 640, 117));
    EXPECT_EQ(app.scroll, 40.0f);
    send(buttonDown(SDL_BUTTON_LEFT, 200, 117));
    EXPECT_EQ(app.scroll, 0.0f);

    // A double click is two presses, and both act.
    resetState();
    send(buttonDown(SDL_BUTTON_LEFT, 800, 300, 1));
    send(buttonDown(SDL_BUTTON_LEFT, 800, 300, 2));
    EXPECT_EQ(app.settings[OPT_FILTER], 2);
    // Releases play no part.
    SDL_Event release = buttonDown(SDL_BUTTON_LEFT, 800, 300);
    release.type = SDL_EVENT_MOUSE_BUTTON_UP;
    release.button.down = false;
    send(release);
    EXPECT_EQ(app.settings[OPT_FILTER], 2);
}

TEST_F(InputTest, WheelMovesTheListWithoutBounds)
{
    struct Case {
        SDL_Event event;
        float from, to;
    };
    const Case kCases[] = {
        {wheel(0, 1), 0, -30},     // away from the user: toward the top
        {wheel(0, -2.5f), 0, 75},
        {wheel(0, -20), 0, 600},   // past the end; the scroll step eases it back
        {wheel(3, 0), 10, 10},     // horizontal only
        {wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED), 0, -30},
    };
    for (const Case &c : kCases) {
        app.scroll = c.from;
        app.focus = FOCUS_TABS;
        send(c.event);
        EXPECT_FLOAT_EQ(app.scroll, c.to) << "y " << c.event.wheel.y;
        EXPECT_EQ(app.focus, FOCUS_TABS);
    }
}

// Frames of the list's scroll step, as the drawn frames run it.
static void settle()
{
    for (int i = 0; i < 120; i++) scrollStep();
}

// With the pointer resting on the list, the wheel moves the list and the
// focus and hover go to the row now under the pointer; the list does not
// ease back toward the row focused before, so every row can be reached with
// the wheel alone. A key that moves the focus makes the list follow it again.
TEST_F(InputTest, WheelScrollsFreelyAndTheFocusFollowsThePointer)
{
    const float px = 800, py = 300; // Filter's row with the list at the top
    app.game = 0;
    send(motion(px, py));
    // A click on "Fullscreen" (box 204..232) gives it the focus.
    send(buttonDown(SDL_BUTTON_LEFT, px, 218));
    ASSERT_EQ(app.focus, FOCUS_OPTION + OPT_FULLSCREEN);

    struct Step {
        float notches;
        float scroll; // where the list comes to rest
    };
    const Step kSteps[] = {{-1, 30}, {-2, 90}, {-15, 272}, {3, 182}, {20, 0}};
    // Over a heading there is no row to follow: the focus stays.
    int rowsFollowed = 0;
    for (const Step &st : kSteps) {
        int before = app.focus;
        send(wheelAt(st.notches, px, py));
        settle();
        EXPECT_NEAR(app.scroll, st.scroll, 0.01f) << st.notches;
        int under = hitTest(px, py, NULL);
        if (under < FOCUS_OPTION) {
            EXPECT_EQ(app.focus, before) << st.notches;
            continue;
        }
        rowsFollowed++;
        EXPECT_EQ(app.focus, under) << st.notches;
        EXPECT_EQ(app.hoverOption, under - FOCUS_OPTION) << st.notches;
    }
    EXPECT_GE(rowsFollowed, 3);
    // At the end of the list the last rows are under the pointer's column.
    send(wheelAt(-15, px, 650));
    settle();
    EXPECT_EQ(app.focus, FOCUS_OPTION + OPT_INFINITE_FUEL);

    // A small motion of the pointer does not pull the list either.
    send(motion(px, 640));
    send(motion(px, 620));
    settle();
    EXPECT_NEAR(app.scroll, 272, 0.01f);

    // The wheel with the pointer off the list moves the list and leaves the
    // focus; Up then moves the focus, and the list follows it again.
    send(wheelAt(20, 200, 200));
    settle();
    EXPECT_NEAR(app.scroll, 0, 0.01f);
    int focused = app.focus;
    send(keyDown(SDLK_UP));
    EXPECT_NE(app.focus, focused);
    settle();
    EXPECT_LE(optionY(app.focus - FOCUS_OPTION) + 30, app.scroll + LIST_VIEW_HEIGHT);
    EXPECT_GT(app.scroll, 0.0f);
}

// A window that moves, changes size or comes back from a dialog under a
// resting pointer gives the pointer a new place on the canvas without the
// player moving it: that motion only records the place, and the focus stays.
TEST_F(InputTest, AWindowMovedUnderTheRestingPointerKeepsTheFocus)
{
    const SDL_EventType kWindowEvents[] = {SDL_EVENT_WINDOW_SHOWN, SDL_EVENT_WINDOW_MOVED, SDL_EVENT_WINDOW_RESIZED,
                                           SDL_EVENT_WINDOW_FOCUS_GAINED};
    for (SDL_EventType type : kWindowEvents) {
        SCOPED_TRACE(type);
        resetState();
        resetInput();
        app.game = 0;
        app.focus = FOCUS_ROM;
        send(motion(900, 60)); // recorded
        SDL_Event w;
        SDL_zero(w);
        w.type = type;
        send(w);
        send(motion(800, 302)); // Filter's row, where the window put the pointer
        EXPECT_EQ(app.focus, FOCUS_ROM);
        send(motion(800, 310)); // the player moves it
        EXPECT_EQ(app.focus, FOCUS_OPTION + OPT_FILTER);
    }
}

// After the wheel has freed the list, the focused row may be off the
// screen: the pointer rested on the left column, or the list came to rest
// with a heading under it, or "2" switched game with the list still free. A
// key or a pad's A that then acts on the focus changes the focused option,
// and the list comes back to it: the option changed is the one in view.
TEST_F(InputTest, AKeyAfterTheWheelActsOnARowInView)
{
    // A point on a heading of Zarvel's list once the list rests at its end.
    app.game = 0;
    app.scroll = maxScroll();
    float headingY = -1;
    for (int i = 1; i < OPTION_COUNT && headingY < 0; i++)
        if (optionShown(i) && rowCarriesHeading(i) && rowTop(i) - 17 > LIST_HIT_Y0) headingY = rowTop(i) - 17;
    ASSERT_GT(headingY, 0.0f);
    ASSERT_EQ(hitTest(800, headingY, NULL), -1);

    struct Case {
        const char *what;
        int focus;       // the row focused before the wheel
        float notches;   // the wheel, from the list at the top (or the end)
        float px, py;    // where the pointer rests
        bool startAtEnd; // the list starts scrolled to its end
        bool switchGame; // "2" between the wheel and the key
        SDL_Event act;
    };
    const Case kCases[] = {
        {"pointer on the left column, Right", OPT_FULLSCREEN, -15, 200, 200, false, false, keyDown(SDLK_RIGHT)},
        {"pointer on the left column, Enter", OPT_VSYNC, -15, 200, 200, false, false, keyDown(SDLK_RETURN)},
        {"pointer on the left column, pad A", OPT_FILTER, -15, 200, 450, false, false,
         padButtonDown(SDL_GAMEPAD_BUTTON_SOUTH)},
        {"pointer on a heading, Left", OPT_FULLSCREEN, -15, 800, headingY, false, false, keyDown(SDLK_LEFT)},
        {"wheel, 2, Right", OPT_INFINITE_FUEL, 20, 200, 200, true, true, keyDown(SDLK_RIGHT)},
        {"wheel, 2, Enter", OPT_ANALOG_STEER, 20, 200, 200, true, true, keyDown(SDLK_RETURN)},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        resetState();
        copyText(app.settingsPath, sizeof app.settingsPath, (dir / "settings.txt").c_str());
        app.game = 0;
        app.focus = FOCUS_OPTION + c.focus;
        app.scroll = 0;
        if (c.startAtEnd) {
            for (int i = 0; i < 200; i++) scrollStep();
            ASSERT_GT(app.scroll, 0.0f);
        }
        send(wheelAt(c.notches, c.px, c.py));
        settle();
        ASSERT_EQ(app.focus, FOCUS_OPTION + c.focus) << "the wheel left the focus where it was";
        if (!c.switchGame) {
            ASSERT_FALSE(rowDrawn(c.focus)) << "the wheel took the focused row off the screen";
        } else {
            send(keyDown(SDLK_2));
            ASSERT_EQ(app.game, 1);
            ASSERT_EQ(app.focus, FOCUS_OPTION + c.focus);
        }
        int before[OPTION_COUNT];
        SDL_memcpy(before, app.settings, sizeof before);
        send(c.act);
        settle();
        int changed = -1, count = 0;
        for (int i = 0; i < OPTION_COUNT; i++)
            if (app.settings[i] != before[i]) {
                changed = i;
                count++;
            }
        ASSERT_EQ(count, 1);
        EXPECT_EQ(changed, c.focus);
        EXPECT_EQ(app.focus, FOCUS_OPTION + changed);
        EXPECT_TRUE(rowDrawn(changed)) << "scroll " << app.scroll;
    }
}

// On the focused row a click on "<" steps the value backward and on ">"
// forward, whichever the button; elsewhere on the row, and on a row without
// the focus (no arrows drawn), left steps forward and right backward.
TEST_F(InputTest, ArrowClicksStepTheirWay)
{
    // Filter (3 values) at the top of Zarvel's list: its chip for "Sharp"
    // spans 1112..1216, "<" is drawn at 1094 and ">" at 1224.
    struct Case {
        const char *what;
        bool focused;
        Uint8 button;
        float x;
        int filter; // from 0
    };
    static const Case kCases[] = {
        {"left on <", true, SDL_BUTTON_LEFT, 1100, 2},
        {"right on <", true, SDL_BUTTON_RIGHT, 1089, 2},
        {"left on >", true, SDL_BUTTON_LEFT, 1230, 1},
        {"right on >", true, SDL_BUTTON_RIGHT, 1243, 1},
        {"left on the chip", true, SDL_BUTTON_LEFT, 1150, 1},
        {"right on the label", true, SDL_BUTTON_RIGHT, 600, 2},
        {"left where < would be, row not focused", false, SDL_BUTTON_LEFT, 1100, 1},
        {"right where > would be, row not focused", false, SDL_BUTTON_RIGHT, 1230, 2},
    };
    for (const Case &c : kCases) {
        resetState();
        app.game = 0;
        app.focus = c.focused ? FOCUS_OPTION + OPT_FILTER : FOCUS_ROM;
        send(buttonDown(c.button, c.x, 300));
        EXPECT_EQ(app.settings[OPT_FILTER], c.filter) << c.what;
        EXPECT_EQ(app.focus, FOCUS_OPTION + OPT_FILTER) << c.what;
    }
}

// [SECTION] DIALOG GATING

// While a file dialog is open, keys, clicks and gamepad buttons do nothing;
// the wheel, hover and drops still act. Each event is also sent with no
// dialog open, to show that it would have acted.
TEST_F(InputTest, WhatActsWhileADialogIsOpen)
{
    std::string rom = dir / "rom0.sfc";
    ASSERT_TRUE(writeFixture(rom.c_str(), FIXTURE_ROM0));
    struct Case {
        const char *what;
        SDL_Event event;
        bool actsWhileOpen;
    };
    const Case kCases[] = {
        {"Down", keyDown(SDLK_DOWN), false},
        {"Return", keyDown(SDLK_RETURN), false},
        {"Space", keyDown(SDLK_SPACE), false},
        {"L", keyDown(SDLK_L), false},
        {"Page Down", keyDown(SDLK_PAGEDOWN), false},
        {"click on a tab", buttonDown(SDL_BUTTON_LEFT, 640, 117), false},
        {"right click on Filter", buttonDown(SDL_BUTTON_RIGHT, 800, 300), false},
        {"pad A", padButtonDown(SDL_GAMEPAD_BUTTON_SOUTH), false},
        {"pad X", padButtonDown(SDL_GAMEPAD_BUTTON_WEST), false},
        {"pad Y", padButtonDown(SDL_GAMEPAD_BUTTON_NORTH), false},
        {"pad Start", padButtonDown(SDL_GAMEPAD_BUTTON_START), false},
        {"pad R", padButtonDown(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER), false},
        {"wheel", wheel(0, -1), true},
        {"hover over START", motion(260, 632), true},
        {"drop", drop(rom.c_str()), true},
    };
    struct Snapshot {
        int game, lang, focus, filter, hoverOption;
        float scroll;
        bool haveRom;
        bool operator==(const Snapshot &o) const
        {
            return game == o.game && lang == o.lang && focus == o.focus && filter == o.filter &&
                   hoverOption == o.hoverOption && scroll == o.scroll && haveRom == o.haveRom;
        }
    };
    auto snapshot = [] {
        return Snapshot{app.game, app.lang, app.focus, app.settings[OPT_FILTER], app.hoverOption, app.scroll, app.haveRom[0]};
    };
    for (bool open : {false, true}) {
        for (const Case &c : kCases) {
            SCOPED_TRACE(testing::Message() << c.what << (open ? ", dialog open" : ", no dialog"));
            closeBrowser();
            resetState();
            resetInput();
            send(motion(1000, 700)); // the pointer has been seen
            app.focus = FOCUS_TABS;
            setDialogOpen(open);
            Snapshot before = snapshot();
            send(c.event);
            EXPECT_EQ(dialogIsOpen(), open);
            bool acted = !(snapshot() == before);
            EXPECT_EQ(acted, !open || c.actsWhileOpen);
        }
    }
}

TEST_F(InputTest, DropWithoutAFileNameIsIgnored)
{
    send(drop(nullptr));
    EXPECT_STREQ(statusLine(), "");
    send(drop((dir / "missing.sfc").c_str()));
    EXPECT_STRNE(statusLine(), ""); // an import always reports
    EXPECT_FALSE(app.statusGood);
}

// [SECTION] GAMEPADS

TEST_F(InputTest, GamepadButtons)
{
    struct Case {
        const char *what;
        int button;
        int game, lang, focus;
        bool romOfGame2, firmware;
        int toGame, toLang, toFocus;
    };
    static const Case kCases[] = {
        {"A activates", SDL_GAMEPAD_BUTTON_SOUTH, 0, 0, FOCUS_TABS, false, false, 1, 0, FOCUS_TABS},
        {"B changes nothing else", SDL_GAMEPAD_BUTTON_EAST, 0, 0, FOCUS_TABS, false, false, 0, 0, FOCUS_TABS},
        {"X, game 0", SDL_GAMEPAD_BUTTON_WEST, 0, 0, FOCUS_START, false, false, 0, 0, FOCUS_ROM},
        {"X, game 2 lacks both", SDL_GAMEPAD_BUTTON_WEST, 2, 0, FOCUS_START, false, false, 2, 0, FOCUS_ROM},
        {"X, game 2 lacks firmware", SDL_GAMEPAD_BUTTON_WEST, 2, 0, FOCUS_START, true, false, 2, 0, FOCUS_DSP},
        {"X, game 2 ready", SDL_GAMEPAD_BUTTON_WEST, 2, 0, FOCUS_START, true, true, 2, 0, FOCUS_ROM},
        {"Y to Portuguese", SDL_GAMEPAD_BUTTON_NORTH, 0, 0, FOCUS_TABS, false, false, 0, 1, FOCUS_TABS},
        {"Y to English", SDL_GAMEPAD_BUTTON_NORTH, 0, 1, FOCUS_TABS, false, false, 0, 0, FOCUS_TABS},
        // Start starts from anywhere; the game lacks its firmware.
        {"Start", SDL_GAMEPAD_BUTTON_START, 2, 0, FOCUS_TABS, true, false, 2, 0, FOCUS_DSP},
        {"L wraps", SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, 0, 0, FOCUS_ROM, false, false, 2, 0, FOCUS_ROM},
        {"R wraps", SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, 2, 0, FOCUS_DSP, false, false, 0, 0, FOCUS_TABS},
        {"Back", SDL_GAMEPAD_BUTTON_BACK, 0, 0, FOCUS_TABS, false, false, 0, 0, FOCUS_TABS},
        {"Guide", SDL_GAMEPAD_BUTTON_GUIDE, 0, 0, FOCUS_TABS, false, false, 0, 0, FOCUS_TABS},
        {"left stick press", SDL_GAMEPAD_BUTTON_LEFT_STICK, 0, 0, FOCUS_TABS, false, false, 0, 0, FOCUS_TABS},
        {"right stick press", SDL_GAMEPAD_BUTTON_RIGHT_STICK, 0, 0, FOCUS_TABS, false, false, 0, 0, FOCUS_TABS},
        {"d-pad down, as a press", SDL_GAMEPAD_BUTTON_DPAD_DOWN, 0, 0, FOCUS_TABS, false, false, 0, 0, FOCUS_TABS},
        {"misc button", SDL_GAMEPAD_BUTTON_MISC1, 0, 0, FOCUS_TABS, false, false, 0, 0, FOCUS_TABS},
    };
    Pad pad = plug();
    ASSERT_EQ(slotOf(pad), 0);
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        app.game = c.game;
        app.lang = c.lang;
        app.focus = c.focus;
        app.haveRom[2] = c.romOfGame2;
        copyText(app.romPath[2], PATH_CAP, c.romOfGame2 ? "rom2.sfc" : "");
        app.haveDsp = c.firmware;
        copyText(app.dspPath, PATH_CAP, c.firmware ? "dsp4.bin" : "");
        press(pad, c.button);
        EXPECT_EQ(app.game, c.toGame);
        EXPECT_EQ(app.lang, c.toLang);
        EXPECT_EQ(app.focus, c.toFocus);
        EXPECT_FALSE(dialogIsOpen());
        // X asks for a file: a pad gets the launcher's own browser.
        EXPECT_EQ(browserIsOpen(), c.button == SDL_GAMEPAD_BUTTON_WEST);
        closeBrowser();
    }
}

TEST_F(InputTest, FifthGamepadWaitsForAFreeSlot)
{
    // SDL reports the first of them as added twice; it still takes one slot.
    Pad p[4];
    for (int i = 0; i < 4; i++) p[i] = plug();
    for (int i = 0; i < 4; i++) EXPECT_EQ(slotOf(p[i]), i);
    Pad fifth = plug();
    EXPECT_EQ(slotOf(fifth), -1);

    app.focus = FOCUS_TABS;
    hold(fifth, 0, -32768);
    pollPads();
    press(fifth, SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_EQ(app.focus, FOCUS_TABS);
    EXPECT_EQ(app.padHeld, DIR_NONE);
    EXPECT_EQ(app.game, 0);

    // A slot frees; the fifth is not opened by itself ...
    unplug(p[1]);
    EXPECT_EQ(app.pads[1], nullptr);
    EXPECT_EQ(slotOf(p[0]), 0);
    EXPECT_EQ(slotOf(p[2]), 2); // slots are not compacted
    hold(fifth, 0, -32768);
    pollPads();
    EXPECT_EQ(app.focus, FOCUS_TABS);

    // ... but plugged in again it takes the free slot and acts.
    unplug(fifth);
    Pad again = plug();
    EXPECT_EQ(slotOf(again), 1);
    hold(again, 0, -32768);
    pollPads();
    EXPECT_EQ(app.padHeld, DIR_UP);
    EXPECT_EQ(app.focus, FOCUS_LANGUAGE);
}

TEST_F(InputTest, HeldDirectionThresholds)
{
    enum { NONE = -1 };
    struct Case {
        Sint16 x, y;
        int dpad;
        int held;
    };
    static const Case kCases[] = {
        {0, 0, NONE, DIR_NONE},
        {0, 16000, NONE, DIR_NONE},
        {0, 16001, NONE, DIR_DOWN},
        {0, -16000, NONE, DIR_NONE},
        {0, -16001, NONE, DIR_UP},
        {16000, 0, NONE, DIR_NONE},
        {16001, 0, NONE, DIR_RIGHT},
        {-16000, 0, NONE, DIR_NONE},
        {-16001, 0, NONE, DIR_LEFT},
        {0, -32768, NONE, DIR_UP},
        {0, 32767, NONE, DIR_DOWN},
        {32767, 32767, NONE, DIR_DOWN},       // down is tested before right
        {-32768, -32768, NONE, DIR_UP},
        {0, -16001, SDL_GAMEPAD_BUTTON_DPAD_DOWN, DIR_UP}, // up beats down on one pad
        {0, 0, SDL_GAMEPAD_BUTTON_DPAD_UP, DIR_UP},
        {0, 0, SDL_GAMEPAD_BUTTON_DPAD_DOWN, DIR_DOWN},
        {0, 0, SDL_GAMEPAD_BUTTON_DPAD_LEFT, DIR_LEFT},
        {0, 0, SDL_GAMEPAD_BUTTON_DPAD_RIGHT, DIR_RIGHT},
        {16001, 0, SDL_GAMEPAD_BUTTON_DPAD_LEFT, DIR_LEFT},
        {0, 16001, SDL_GAMEPAD_BUTTON_DPAD_UP, DIR_UP},
    };
    Pad pad = plug();
    for (const Case &c : kCases) {
        app.padHeld = DIR_NONE;
        app.focus = FOCUS_START; // left and right do nothing here
        hold(pad, c.x, c.y, c.dpad);
        pollPads();
        EXPECT_EQ(app.padHeld, c.held) << "stick (" << c.x << ", " << c.y << ") d-pad " << c.dpad;
    }
}

TEST_F(InputTest, LowerSlotDecides)
{
    Pad a = plug(), b = plug();
    struct Case {
        Sint16 ay, by;
        int held;
    };
    static const Case kCases[] = {
        {32767, -32768, DIR_DOWN},
        {-32768, 32767, DIR_UP},
        {0, -32768, DIR_UP},   // a pad with no direction does not decide
        {0, 32767, DIR_DOWN},
        {0, 0, DIR_NONE},
    };
    for (const Case &c : kCases) {
        app.padHeld = DIR_NONE;
        hold(a, 0, c.ay);
        hold(b, 0, c.by);
        pollPads();
        EXPECT_EQ(app.padHeld, c.held) << c.ay << " / " << c.by;
    }

    // Slot 0 freed and refilled: the newcomer is the lower slot now.
    unplug(a);
    Pad c = plug();
    EXPECT_EQ(slotOf(c), 0);
    hold(b, 0, -32768);
    hold(c, 0, 32767);
    app.padHeld = DIR_NONE;
    pollPads();
    EXPECT_EQ(app.padHeld, DIR_DOWN);
}

// Up and down move at once, again after 380 ms, then every 110 ms; left and
// right act once per press. Times are milliseconds after the first poll.
TEST_F(InputTest, RepeatTiming)
{
    enum { NONE, UP, DOWN, LEFT, RIGHT };
    struct Poll {
        Uint64 at;
        int hold;
        int moves; // focus moves so far
        int game;
    };
    static const Poll kPolls[] = {
        {0, DOWN, 1, 0},
        {16, DOWN, 1, 0},
        {379, DOWN, 1, 0},
        {380, DOWN, 2, 0},
        {489, DOWN, 2, 0},
        {490, DOWN, 3, 0},
        {599, DOWN, 3, 0},
        {600, DOWN, 4, 0},
        {710, DOWN, 5, 0},
        {2000, DOWN, 6, 0},   // a long frame: one move, no burst
        {2109, DOWN, 6, 0},
        {2110, DOWN, 7, 0},
        {2120, NONE, 7, 0},   // let go ...
        {2121, DOWN, 8, 0},   // ... and pressed again: at once
        {2130, UP, 9, 0},     // another direction: at once
        {2509, UP, 9, 0},
        {2510, UP, 10, 0},
        {2520, NONE, 10, 0},
        // On the tabs, right and left switch the game once per press.
        {3000, RIGHT, 10, 1},
        {3380, RIGHT, 10, 1},
        {3490, RIGHT, 10, 1},
        {9000, RIGHT, 10, 1},
        {9010, NONE, 10, 1},
        {9020, RIGHT, 10, 2},
        {9030, LEFT, 10, 1},  // another direction: at once
        {9500, LEFT, 10, 1},
    };
    Pad pad = plug();
    app.focus = FOCUS_START;
    int moves = 0;
    for (const Poll &p : kPolls) {
        if (p.hold == RIGHT) app.focus = FOCUS_TABS;
        switch (p.hold) {
        case NONE: hold(pad, 0, 0); break;
        case UP: hold(pad, 0, -32768); break;
        case DOWN: hold(pad, 0, 32767); break;
        case LEFT: hold(pad, 0, 0, SDL_GAMEPAD_BUTTON_DPAD_LEFT); break;
        case RIGHT: hold(pad, 0, 0, SDL_GAMEPAD_BUTTON_DPAD_RIGHT); break;
        }
        fakeNow = 50000 + p.at;
        int before = app.focus;
        pollPads();
        moves += app.focus != before;
        EXPECT_EQ(moves, p.moves) << "at " << p.at;
        EXPECT_EQ(app.game, p.game) << "at " << p.at;
    }
}

// While a dialog is open the poll reads nothing and keeps the held direction,
// so a direction still held when the dialog closes does not act as a new
// press; one let go and pressed again with no dialog does.
TEST_F(InputTest, NoPollWhileADialogIsOpen)
{
    Pad pad = plug();
    app.focus = FOCUS_TABS;
    hold(pad, 0, 0, SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
    pollPads();
    EXPECT_EQ(app.game, 1);

    setDialogOpen(true);
    hold(pad, 0, 0); // let go ...
    pollPads();
    hold(pad, 0, 32767); // ... down held for a long time ...
    fakeNow += 5000;
    pollPads();
    hold(pad, 0, 0, SDL_GAMEPAD_BUTTON_DPAD_RIGHT); // ... and right again
    pollPads();
    EXPECT_EQ(app.game, 1);
    EXPECT_EQ(app.focus, FOCUS_TABS);
    EXPECT_EQ(app.padHeld, DIR_RIGHT);

    setDialogOpen(false);
    pollPads();
    EXPECT_EQ(app.game, 1);
    hold(pad, 0, 0);
    pollPads();
    hold(pad, 0, 0, SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
    pollPads();
    EXPECT_EQ(app.game, 2);
}

// What ends the main loop: the system's quit event, Escape and the gamepad's
// B button; of those, only the quit event while a dialog is open.
TEST_F(InputTest, QuitRequests)
{
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_EVENT_QUIT;
    struct Case {
        const char *what;
        SDL_Event event;
        bool dialog, quits;
    };
    const Case kCases[] = {
        {"window closed", quit, false, true},
        {"window closed, dialog open", quit, true, true},
        {"Escape", keyDown(SDLK_ESCAPE), false, true},
        {"Escape, dialog open", keyDown(SDLK_ESCAPE), true, false},
        {"gamepad B", padButtonDown(SDL_GAMEPAD_BUTTON_EAST), false, true},
        {"gamepad B, dialog open", padButtonDown(SDL_GAMEPAD_BUTTON_EAST), true, false},
        {"Q is just a key", keyDown(SDLK_Q), false, false},
        {"gamepad Back", padButtonDown(SDL_GAMEPAD_BUTTON_BACK), false, false},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        armRunning();
        setDialogOpen(c.dialog);
        send(c.event);
        EXPECT_EQ(appRunning(), !c.quits);
    }
    setDialogOpen(false);
}

// [SECTION] THE FILE BROWSER

// A pad-only player chooses a file: A on "Choose ROM" opens the launcher's
// own browser (no desktop dialog), the d-pad moves past a decoy, A chooses,
// and the file is imported; B leaves a browser opened again, and the pad
// drives the launcher after it.
TEST_F(InputTest, PadChoosesAFileInTheBrowser)
{
    std::string roms = dir / "roms";
    ASSERT_TRUE(SDL_CreateDirectory(roms.c_str()));
    ASSERT_TRUE(writeFile(roms + "/a-decoy.sfc", std::string(524288, '\0')));
    ASSERT_TRUE(writeFixture((roms + "/zero.sfc").c_str(), FIXTURE_ROM0));
    copyText(app.chosenFolder, sizeof app.chosenFolder, (roms + "/").c_str());
    Pad pad = plug();
    app.focus = FOCUS_ROM;
    press(pad, SDL_GAMEPAD_BUTTON_SOUTH);
    ASSERT_TRUE(browserIsOpen());
    EXPECT_FALSE(dialogIsOpen());
    // Rows: "..", a-decoy.sfc, zero.sfc; the cursor starts on "..".
    for (int i = 0; i < 2; i++) {
        hold(pad, 0, 0, SDL_GAMEPAD_BUTTON_DPAD_DOWN);
        pollPads();
        hold(pad, 0, 0);
        pollPads();
    }
    press(pad, SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_FALSE(browserIsOpen());
    EXPECT_TRUE(app.haveRom[0]);
    EXPECT_EQ(std::string(app.romPath[0]), roms + "/zero.sfc");
    EXPECT_EQ(app.focus, FOCUS_START);

    armRunning();
    press(pad, SDL_GAMEPAD_BUTTON_WEST);
    ASSERT_TRUE(browserIsOpen());
    press(pad, SDL_GAMEPAD_BUTTON_EAST); // up one folder: the browser's B, not the launcher's quit
    EXPECT_TRUE(browserIsOpen());
    EXPECT_TRUE(appRunning());
    press(pad, SDL_GAMEPAD_BUTTON_BACK);
    EXPECT_FALSE(browserIsOpen());
    press(pad, SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER);
    EXPECT_EQ(app.game, 1);
}

// X in the browser searches the folder shown and its subfolders, a step a
// frame, imports what it finds and closes with one line; B stops a search,
// and the browser stays.
TEST_F(InputTest, PadSearchesTheFolderShown)
{
    std::string top = dir / "games";
    for (const char *f : {"", "/a", "/a/b"}) ASSERT_TRUE(SDL_CreateDirectory((top + f).c_str()));
    ASSERT_TRUE(writeFixture((top + "/a/b/nova.sfc").c_str(), FIXTURE_ROM2));
    ASSERT_TRUE(writeFixture((top + "/a/dsp4.bin").c_str(), FIXTURE_DSP4));
    copyText(app.chosenFolder, sizeof app.chosenFolder, (top + "/").c_str());
    Pad pad = plug();
    app.focus = FOCUS_ROM;
    press(pad, SDL_GAMEPAD_BUTTON_SOUTH);
    ASSERT_TRUE(browserIsOpen());

    press(pad, SDL_GAMEPAD_BUTTON_WEST);
    ASSERT_TRUE(folderImportRunning());
    press(pad, SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_FALSE(folderImportRunning());
    EXPECT_TRUE(browserIsOpen());

    press(pad, SDL_GAMEPAD_BUTTON_WEST);
    for (int frame = 0; frame < 1000 && browserIsOpen(); frame++) browserFrame();
    EXPECT_FALSE(browserIsOpen());
    EXPECT_STREQ(statusLine(), "Found: Zarvel Nova ROM, DSP-4 firmware.");
    EXPECT_TRUE(app.haveRom[2]);
    EXPECT_TRUE(app.haveDsp);
}

// A mouse-only player: "Search here" searches the folder shown; one that
// holds nothing leaves the browser open on it with the summary over the
// list, which the next click takes away; "Close" closes it, and stops a
// search that runs.
TEST_F(InputTest, MouseSearchesAndClosesTheBrowser)
{
    std::string empty = dir / "empty";
    ASSERT_TRUE(SDL_CreateDirectory(empty.c_str()));
    ASSERT_TRUE(writeFile(empty + "/notes.txt", "notes"));
    copyText(app.chosenFolder, sizeof app.chosenFolder, (empty + "/").c_str());
    openBrowser(FOCUS_ROM);
    ASSERT_TRUE(browserIsOpen());
    auto clickOn = [](const SDL_FRect &r) { send(buttonDown(SDL_BUTTON_LEFT, r.x + r.w / 2, r.y + r.h / 2)); };
    clickOn(browserSearchButtonRect());
    ASSERT_TRUE(folderImportRunning());
    for (int frame = 0; frame < 1000 && folderImportRunning(); frame++) browserFrame();
    EXPECT_FALSE(folderImportRunning());
    EXPECT_TRUE(browserIsOpen()) << "nothing found: the browser stays on the folder";
    EXPECT_FALSE(app.haveRom[0]);
    EXPECT_STREQ(app.refused[0].name, "");
    clickOn(browserSearchButtonRect()); // takes the summary away, and nothing else
    EXPECT_FALSE(folderImportRunning());
    clickOn(browserSearchButtonRect());
    EXPECT_TRUE(folderImportRunning());
    clickOn(browserCloseButtonRect());
    EXPECT_FALSE(folderImportRunning());
    EXPECT_TRUE(browserIsOpen());
    clickOn(browserCloseButtonRect());
    EXPECT_FALSE(browserIsOpen());
}

// A row of places longer than the panel, in both languages: each place can
// be reached by the mouse (the wheel over the row steps it, a mark at its
// end pages it), and no chip runs past the panel.
TEST_F(InputTest, EveryPlaceReachableByMouse)
{
    openBrowser(FOCUS_ROM);
    FileBrowser *b = browserShown();
    ASSERT_TRUE(b != nullptr);
    b->placeCount = 14;
    for (int i = 0; i < b->placeCount; i++) {
        BrowserPlace &p = b->places[i];
        p.kind = i < 6 ? PLACE_HOME : PLACE_MEDIA; // labels translated, and named by their folder
        SDL_snprintf(p.label, sizeof p.label, "Card number %d", i);
        copyText(p.path, sizeof p.path, (dir.path() + "/").c_str());
    }
    b->place = -1;
    const SDL_FRect panel = kBrowserPanel, list = kBrowserList;
    const float rowY = 74 + 15;
    for (int lang = 0; lang < LANG_COUNT; lang++) {
        SCOPED_TRACE(lang ? "pt" : "en");
        app.lang = lang;
        std::set<int> reached;
        for (int step = 0; step < 40; step++) {
            for (float x = panel.x; x < panel.x + panel.w; x += 4) {
                int place = browserPlaceAt(x, rowY);
                if (place >= 0) reached.insert(place);
                if (x >= list.x + list.w) {
                    EXPECT_EQ(place, -1) << "a chip past the panel at x " << x;
                }
            }
            send(wheelAt(-1, 600, rowY)); // toward the later places
        }
        EXPECT_EQ((int)reached.size(), b->placeCount);
        for (int step = 0; step < 40; step++) send(wheelAt(1, 600, rowY));
        EXPECT_EQ(browserPlaceAt(list.x + 4, rowY), 0) << "back at the first place";
    }
    closeBrowser();
}
