// The fixed screen geometry on the 1280x720 canvas: the rectangles of the
// controls, the option list (rows, headings, scrolling) and hit testing.
// Drawing and pointer input both read these, so what is drawn is what is hit.
#pragma once
#include <SDL3/SDL.h>

// [SECTION] OPTION LIST CONSTANTS
// A row's top on the canvas is optionY(i) + LIST_CONTENT_Y - scroll; its box
// (highlight and pointer region) runs from top - 2 to top + 26.
static const float ROW_PITCH = 28.0f;       // one row, boxes of neighbours touch
static const float HEADING_HEIGHT = 34.0f;  // a section heading above a row
static const float LIST_CONTENT_Y = 172.0f; // canvas y of content offset 0
static const float ROW_BOX_ABOVE = 2.0f;    // a row's box starts this far above its top
static const float ROW_BOX_BELOW = 26.0f;   // ... and ends this far below it
static const float LIST_X0 = 526.0f;        // list column, rows and pointer region
static const float LIST_X1 = 1244.0f;
static const float LIST_HIT_Y0 = 168.0f;    // pointer region of the list
static const float LIST_HIT_Y1 = 676.0f;
static const float LIST_DRAW_Y0 = 170.0f;   // a row is drawn only when its top >= this
static const float LIST_DRAW_Y1 = 672.0f;   // ... and its top + 26 <= this
static const float LIST_VIEW_HEIGHT = 500.0f; // content shown in the window
// The scroll indicator's track, in the margin right of the rows' boxes: as
// tall as the content window it stands for (canvas 172..672).
static const float SCROLL_TRACK_X = 1248.0f;
static const float SCROLL_TRACK_W = 4.0f;

// [SECTION] CONTROL RECTANGLES
// Each is also the control's pointer region (half-open: x..x+w, y..y+h).
SDL_FRect tabRect(int t);        // tab of game t, 0..2
SDL_FRect flagHitRect(int lang); // language flag: 0 English, 1 Portuguese
SDL_FRect romButtonRect();       // wide for games 0 and 1, left half for game 2
SDL_FRect dspButtonRect();       // right half; exists for game 2 only
SDL_FRect startRect();
float filePanelHeight();         // 172, or 236 for game 2 (two file rows)
SDL_FRect descriptionRect();     // 16 below the file panel, down to 576

// [SECTION] OPTION LIST
// Offset of row `option`'s top from the top of the list content for the
// selected game, heading included. For a hidden row: where it would begin
// if it carried no heading.
float optionY(int option);
// Whether visible row i has a section heading above it: its own catalogue row
// starts a section, or a hidden row starting one lies between it and the
// visible row above.
bool rowCarriesHeading(int i);
// The heading text of row i: the section of the nearest catalogue row at or
// above i that has one, "" when none has. Untranslated.
const char *headingText(int i);
// Canvas y of row i's top at the current scroll.
float rowTop(int i);
// Row i is visible and wholly inside the list window, so it is drawn.
bool rowDrawn(int i);
// The last row shown for the selected game.
int lastVisibleRow();
// The largest scroll that still fills the window (may be negative for a
// short list; the scroll step then pins the scroll at 0).
float maxScroll();
// Where the list comes to rest when it does not follow the focus: the
// scroll brought into 0..maxScroll.
float settledScroll();

// The scroll indicator's thumb for a list of `total` content pixels (its
// whole scrolling range, the last row's top + 30) shown through the window
// at `scroll`: the window's share of the track, at the window's place. False
// when the whole list fits the window, which needs no indicator. A scroll
// outside the range (the wheel, easing back) keeps the thumb at its end.
bool scrollThumb(float total, float scroll, SDL_FRect *thumb);

// Eases `scroll` toward the focused row and back into range; once per frame,
// before the option rows are drawn.
void scrollStep();

// [SECTION] HIT TESTING
// The focus id under canvas point (x, y), or -1. For a tab (0) or a flag (25)
// stores the game or the language in *sub when sub is not null; otherwise
// *sub is left alone.
int hitTest(float x, float y, int *sub);
