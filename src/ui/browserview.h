// The launcher's own file browser on screen: opening it for a file button,
// the events it takes while open, its share of each frame and its drawing
// over the canvas. What it lists and how it moves is filebrowser's.
#pragma once
#include <SDL3/SDL.h>

struct FileBrowser;

// Opens the browser for the ROM button (FOCUS_ROM) or the firmware button
// (FOCUS_DSP) of the selected game; a browser already open stays as it is.
// Opened from a gamepad, it does not ask for text input, which on a
// handheld would bring up its on-screen keyboard.
void openBrowser(int focusId, bool fromPad = false);
void closeBrowser();
bool browserIsOpen();
// The open browser's model (null when closed), for tests.
FileBrowser *browserShown();

// An event while the browser is open, in canvas coordinates: true when the
// browser took it (keys, text, pointer, pad buttons), false for the rest.
bool browserEvent(const SDL_Event *e);
// The direction a gamepad holds this frame (DIR_*), with the list's repeat.
void browserPadDirection(int dir);
// Once per frame: files identified within a small budget.
void browserFrame();
// Starts the search of the folder shown and the folders inside it (F3,
// Ctrl+F, a pad's X, the search button).
void browserSearchHere();
void drawBrowser();
// The footer's control hints while the browser is open (English keys).
const char *browserHints(bool pad);

// The browser's panel and its list of rows, on the canvas.
extern const SDL_FRect kBrowserPanel;
extern const SDL_FRect kBrowserList;
// The buttons by the title: the search of the folder shown, and close.
SDL_FRect browserSearchButtonRect();
SDL_FRect browserCloseButtonRect();
// The place chip under (x, y), -1 for none.
int browserPlaceAt(float x, float y);
