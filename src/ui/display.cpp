// The window on the player's display: size for the content scale, minimum
// size, a move to a display of another scale, and frame pacing.
//
// [SECTION] WINDOW SIZE
// [SECTION] FRAME PACING
// [SECTION] SDL
#include "ui/display.h"

// [SECTION] WINDOW SIZE

// Content scales beyond this are taken as this: no display asks for more,
// and it keeps the arithmetic far from int overflow.
static const float kMaxFactor = 8.0f;

WindowSize fitWindow(int w, int h, float factor, int usableW, int usableH)
{
    if (!(factor > 0.0f)) factor = 1.0f; // also catches NaN
    if (factor > kMaxFactor) factor = kMaxFactor;
    double fw = (double)w * factor, fh = (double)h * factor;
    // Reduced by one factor for both sides, so the shape stays.
    double k = 1.0;
    if (usableW > 0 && fw > usableW) k = SDL_min(k, usableW / fw);
    if (usableH > 0 && fh > usableH) k = SDL_min(k, usableH / fh);
    WindowSize s;
    if (k < 1.0) {
        // Rounded down, so that the window stays inside the usable area.
        s = {(int)SDL_floor(fw * k + 1e-6), (int)SDL_floor(fh * k + 1e-6)};
    } else {
        s = {(int)SDL_floor(fw + 0.5), (int)SDL_floor(fh + 0.5)};
    }
    if (s.w < 1) s.w = 1;
    if (s.h < 1) s.h = 1;
    return s;
}

WindowFrame assumedFrame(float scale)
{
    if (!(scale > 0.0f) || scale > kMaxFactor) scale = 1.0f;
    int border = (int)SDL_ceilf(8.0f * scale);
    return {(int)SDL_ceilf(40.0f * scale), border, border, border};
}

WindowPlace placeWindow(int w, int h, float factor, const SDL_Rect &usable, const WindowFrame &frame)
{
    int roomW = usable.w - frame.left - frame.right, roomH = usable.h - frame.top - frame.bottom;
    WindowSize s = fitWindow(w, h, factor, roomW > 0 ? roomW : 1, roomH > 0 ? roomH : 1);
    // Centred with its frame; a window larger than the room (only when the
    // room is under 1 pixel) keeps its frame's top left in the area.
    int x = usable.x + frame.left + SDL_max(0, (roomW - s.w) / 2);
    int y = usable.y + frame.top + SDL_max(0, (roomH - s.h) / 2);
    return {x, y, s.w, s.h};
}

WindowSize minimumWindow(float scale, WindowSize fitted)
{
    WindowSize m = fitWindow(WINDOW_MIN_W, WINDOW_MIN_H, scale, 0, 0);
    return {SDL_min(m.w, fitted.w), SDL_min(m.h, fitted.h)};
}

// [SECTION] FRAME PACING

// The period is a half per cent shorter than the display's. Where presenting
// does wait for the display, a frame then never ends before its due time
// (also on a display a little faster than it reports), so this wait never
// pushes a frame past a refresh; where it does not, frames come at most a
// half per cent faster than the display refreshes.
static const double kPeriodShare = 0.995;

Uint64 framePeriodNs(float hz)
{
    if (!(hz > 0.0f) || hz > 1000.0f) hz = 60.0f;
    return (Uint64)(1e9 / hz * kPeriodShare);
}

Uint64 paceFrame(FramePacer *pacer, Uint64 now)
{
    if (pacer->due == 0 || now >= pacer->due) {
        pacer->due = now + pacer->period;
        return 0;
    }
    Uint64 wait = pacer->due - now;
    pacer->due += pacer->period;
    return wait;
}

// [SECTION] SDL

float windowContentScale(SDL_Window *window)
{
    float display = SDL_GetWindowDisplayScale(window);
    float density = SDL_GetWindowPixelDensity(window);
    if (!(display > 0.0f)) return 1.0f;
    if (!(density > 0.0f)) density = 1.0f;
    return display / density;
}

// The window's frame as the system tells it, or false when it does not
// (no answer, or nothing yet: X11 knows the frame only once the window is
// shown and the window manager has framed it).
static bool realFrame(SDL_Window *window, WindowFrame *frame)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right)) return false;
    if (top <= 0 && left <= 0 && bottom <= 0 && right <= 0) return false;
    *frame = {SDL_max(top, 0), SDL_max(left, 0), SDL_max(bottom, 0), SDL_max(right, 0)};
    return true;
}

static float shownScale = 1.0f;  // the content scale the window's size was made for
static WindowFrame placedFrame;  // the frame the window was placed with
static bool frameWasAssumed;

// The frame to place the window with: the real one, else the assumed one.
static WindowFrame frameOf(SDL_Window *window, float scale)
{
    WindowFrame frame;
    frameWasAssumed = !realFrame(window, &frame);
    if (frameWasAssumed) frame = assumedFrame(scale);
    placedFrame = frame;
    return frame;
}

// Resizes the window by `factor`, fitted with its frame into its display,
// and with `centre` centres it there; the minimum size follows the scale.
static void resizeBy(SDL_Window *window, int w, int h, float factor, float scale, bool centre)
{
    SDL_Rect usable;
    WindowFrame frame = frameOf(window, scale);
    if (!SDL_GetDisplayUsableBounds(SDL_GetDisplayForWindow(window), &usable)) {
        WindowSize s = fitWindow(w, h, factor, 0, 0);
        WindowSize m = minimumWindow(scale, fitWindow(CANVAS_W, CANVAS_H, scale, 0, 0));
        SDL_SetWindowMinimumSize(window, m.w, m.h);
        SDL_SetWindowSize(window, s.w, s.h);
        return;
    }
    WindowPlace p = placeWindow(w, h, factor, usable, frame);
    WindowPlace full = placeWindow(CANVAS_W, CANVAS_H, scale, usable, frame);
    WindowSize m = minimumWindow(scale, {full.w, full.h});
    SDL_SetWindowMinimumSize(window, m.w, m.h);
    SDL_SetWindowSize(window, p.w, p.h);
    if (centre) SDL_SetWindowPosition(window, p.x, p.y);
}

void fitWindowToDisplay(SDL_Window *window)
{
    shownScale = windowContentScale(window);
    resizeBy(window, CANVAS_W, CANVAS_H, shownScale, shownScale, true);
}

void refitToRealFrame(SDL_Window *window)
{
    if (!frameWasAssumed) return;
    SDL_SyncWindow(window); // the window manager has framed it, or gave up
    WindowFrame frame;
    if (!realFrame(window, &frame)) return; // still unknown: the assumed frame stays
    if (frame.top == placedFrame.top && frame.left == placedFrame.left && frame.bottom == placedFrame.bottom &&
        frame.right == placedFrame.right)
        return;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    resizeBy(window, CANVAS_W, CANVAS_H, shownScale, shownScale, true);
}

void toggleFullscreen(SDL_Window *window)
{
    if (!window) return;
    SDL_SetWindowFullscreen(window, (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0);
}

// A window the player has maximised or made full screen keeps what the
// system gave it; any other is scaled by the change of content scale, so a
// size the player chose keeps its share of the display.
void handleWindowEvent(SDL_Window *window, const SDL_Event *event)
{
    if (event->type != SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED) return;
    if (event->window.windowID != SDL_GetWindowID(window)) return;
    float scale = windowContentScale(window);
    if (scale == shownScale) return;
    float factor = scale / shownScale;
    shownScale = scale;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    int w = CANVAS_W, h = CANVAS_H;
    SDL_GetWindowSize(window, &w, &h);
    resizeBy(window, w, h, factor, scale, false);
}

void paceAfterPresent(SDL_Window *window)
{
    static FramePacer pacer = {0, 0};
    const SDL_DisplayMode *mode = SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(window));
    pacer.period = framePeriodNs(mode ? mode->refresh_rate : 0.0f);
    Uint64 wait = paceFrame(&pacer, SDL_GetTicksNS());
    if (wait) SDL_DelayPrecise(wait);
}
