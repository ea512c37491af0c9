// The window on the player's display: its size for the display's content
// scale, and the pacing of frames where presenting does not wait for the
// display. The rules are pure functions; the SDL calls around them are thin.
#pragma once
#include <SDL3/SDL.h>

// [SECTION] WINDOW SIZE (pure)
enum {
    CANVAS_W = 1280, CANVAS_H = 720,  // the canvas everything is drawn on
    WINDOW_MIN_W = 640, WINDOW_MIN_H = 360 // the smallest window, at content scale 1
};

struct WindowSize {
    int w, h;
};
// A window of w x h (window coordinates) taken to a display whose content
// scale is `factor` times the one it was made for, and reduced, keeping its
// shape, to fit a usable area of usableW x usableH (0 or less: unknown, no
// limit). A factor of 0 or less, or not a number, counts as 1. The result is
// never below 1x1. The first window is fitWindow(1280, 720, scale, ...).
WindowSize fitWindow(int w, int h, float factor, int usableW, int usableH);
// The minimum window size at content scale `scale`: 640x360 times the scale,
// but never more than `fitted` (the window's own size on a small display).
WindowSize minimumWindow(float scale, WindowSize fitted);

// The frame the system draws around the window's content (title bar,
// borders), in window coordinates.
struct WindowFrame {
    int top, left, bottom, right;
};
// The frame assumed while the system does not tell it (a window not yet
// shown, on X11): a title bar of 40 and borders of 8 times the content
// scale, more than the common desktops draw, so that the real one fits.
WindowFrame assumedFrame(float scale);
// Where the window's content goes on a display whose usable area is
// usableW x usableH at (usableX, usableY): the size is fitWindow's for the
// usable area less the frame, and the window is centred with its frame, so
// that title bar and borders are inside the usable area too.
struct WindowPlace {
    int x, y, w, h; // the content's top left and size
};
WindowPlace placeWindow(int w, int h, float factor, const SDL_Rect &usable, const WindowFrame &frame);

// [SECTION] FRAME PACING (pure)
// The loop's own wait, for when presenting returns at once (the software
// renderer on most systems, swap intervals a driver ignores): frames are
// spaced `period` nanoseconds apart. A frame that ends after its due time
// (presenting waited for the display, or the frame was slow) starts a new
// schedule from now, so waiting for vsync and waiting here never add up.
struct FramePacer {
    Uint64 period; // nanoseconds per frame
    Uint64 due;    // when the next frame may start; 0 before the first
};
// The period of a display refreshing `hz` times a second (60 when unknown,
// 0 or less, or implausible: above 1000).
Uint64 framePeriodNs(float hz);
// Called after presenting, at time `now` (ns): how long to wait before the
// next frame, and the schedule moved on.
Uint64 paceFrame(FramePacer *pacer, Uint64 now);

// [SECTION] SDL
// The content scale of the display that holds `window`, in window
// coordinates (the display scale less what pixel density already covers).
float windowContentScale(SDL_Window *window);
// Sizes and centres the window for its display (1280x720 times the content
// scale, fitted with its frame into the usable bounds) and sets its minimum
// size. Call once, before the window is shown.
void fitWindowToDisplay(SDL_Window *window);
// Once the window is shown and the system tells its real frame: placed
// again when that frame differs from the one assumed.
void refitToRealFrame(SDL_Window *window);
// Full screen on, or back to the window it was (Alt+Enter, F11). Only the
// launcher's own window: the game's Fullscreen option is another thing.
void toggleFullscreen(SDL_Window *window);
// A window event: follows a move to a display of another scale.
void handleWindowEvent(SDL_Window *window, const SDL_Event *event);
// After presenting: waits, when needed, so that frames come no faster than
// the display's refresh rate.
void paceAfterPresent(SDL_Window *window);
