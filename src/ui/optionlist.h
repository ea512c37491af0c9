// The option list and the description panel.
#pragma once
#include <SDL3/SDL.h>

#include "core/options.h"
#include "core/state.h"
#include "ui/text.h"

// [SECTION] ROW STATE (pure)
// Whether a row can be changed is optionEnabled (core/state.h), by the
// catalogue's lockedBy column.
enum { CHIP_DISABLED, CHIP_ON, CHIP_NEUTRAL };
// How row i's value chip is coloured: disabled rows dim; switches and modes
// that are not at their first value "on"; everything else neutral.
int chipStyle(int option);

// The value chip of `value` (already translated): its width, and its left
// edge, which puts its right edge at x 1216 whatever the width.
float chipWidth(const char *value);
float chipX(const char *value);

// Which arrow of row i (drawn when it has the focus) is at canvas x: -1 for
// "<" (the 24 pixels left of the chip), 1 for ">" (right of the chip to the
// row's end), 0 elsewhere or on a locked row, which has no arrows.
enum { ARROW_CELL = 24 };
int rowArrowAt(int option, float x);

// The English heading and paragraph of the description panel for the current
// focus (the tabs' game lines and an option's in-game line come on top).
void describeFocus(const char **heading, const char **body);

// [SECTION] DESCRIPTION LAYOUT (pure)
// What the description panel shows for the current focus, translated and
// formatted: the heading, for the tabs one line per game, the paragraph, for
// a locked row what unlocks it, and for an option its in-game key.
enum { DESCRIPTION_LINE_CAP = 80 };
struct DescriptionContent {
    const char *heading;
    const char *body;
    bool hasGameLines;
    char gameLines[GAME_COUNT][DESCRIPTION_LINE_CAP];
    const char *gameStatus[GAME_COUNT]; // each game line's status word, translated
    char unlock[DESCRIPTION_LINE_CAP]; // "" unless a locked row has the focus
    char inGame[DESCRIPTION_LINE_CAP]; // "" unless an option row has the focus
};
void describeContent(DescriptionContent *c);

// Ways of setting the panel, from the regular one to the most compact. All
// keep the regular letters (scale 2); a text that fits in none scrolls.
// Heading at ty; the game lines from ty + gap, then the paragraph after
// them; the paragraph alone from ty + gap; the unlock line right under the
// paragraph in its style; the in-game line inGameGap below that.
struct DescriptionStyle {
    float gap;           // heading top to the first line below it
    ParagraphStyle body; // paragraph and unlock line
    float gameLinePitch;
    float gameLinesGap;  // last game line's pitch to the paragraph
    float inGameGap;
};
enum { DESCRIPTION_STYLE_COUNT = 2 };
extern const DescriptionStyle kDescriptionStyles[DESCRIPTION_STYLE_COUNT];

// The panel's inside: text from x 60 to 460 (the status word of a game line
// set on two rows from x 92). The regular style is the screen's own layout
// and stands wherever its letters are inside the panel (only their shadow
// may reach its bottom edge); the tighter style, and a scrolling text, end
// their ink at least 4 pixels above the panel's bottom.
static const float DESCRIPTION_TEXT_WIDTH = 400.0f;
static const float DESCRIPTION_BOTTOM_MARGIN = 4.0f;
static const float GAME_STATUS_INDENT = 32.0f;
// The lowest pixel row the ink of a text set in `style` may reach in a
// panel whose bottom is at `panelBottom`.
float descriptionLimit(int style, float panelBottom);

struct DescriptionLayout {
    int style;           // index into kDescriptionStyles
    int gameLineRows;    // 1, or 2 when a game line is too wide for the panel:
                         // the title, then the status word indented below
    float gameLinesY, bodyY, unlockY, inGameY;
    float bottom;        // the lowest pixel row the text's ink reaches
    // When no style fits: the lines below the heading scroll, in the regular
    // style, through the window from `scrollTop` to `limit`, by up to
    // `overflow` pixels (0 when the text fits).
    float scrollTop, overflow;
};
// Lays `c` out with the heading at ty in a panel whose bottom is at
// `panelBottom`: in the first style that fits (descriptionLimit), or, when
// none does, in the regular style with the part below the heading
// scrolling, its window ending 4 pixels above the panel's bottom.
DescriptionLayout layoutDescription(const DescriptionContent &c, float ty, float panelBottom);

// How far a scrolling text is moved up, in whole pixels, `ms` milliseconds
// after it was first shown: it rests at the top, glides down at a reading
// pace to show its end, rests there, glides back, and so on.
enum {
    DESCRIPTION_REST_MS = 2500,     // at either end
    DESCRIPTION_SCROLL_PX_S = 16    // pixels a second, under a line a second
};
int descriptionScroll(float overflow, Uint64 ms);
// Whether a text line whose top is at y (scrolled) is drawn: only whole
// lines inside the window show.
bool descriptionLineShown(float y, float scale, float top, float limit);

// [SECTION] DRAWING
// The description panel's contents; y2 is the panel's top, t the frame's
// time in milliseconds.
void drawDescription(float y2, Uint64 t);
// Runs the scroll step, then draws the visible rows with their headings and,
// while the list does not fit its window, the scroll indicator.
void drawOptionList();
