// The option list and the description panel.
#pragma once
#include <SDL3/SDL.h>

// [SECTION] ROW STATE (pure)
// Whether option i can be changed now: "2P side by side" needs widescreen,
// "Map" and "Speed and time" need the full view.
bool optionEnabled(int option);

enum { CHIP_DISABLED, CHIP_ON, CHIP_NEUTRAL };
// How row i's value chip is coloured: disabled rows dim; switches and modes
// that are not at their first value "on"; everything else neutral.
int chipStyle(int option);

// The value chip of `value` (already translated): its width, and its left
// edge, which puts its right edge at x 1216 whatever the width.
float chipWidth(const char *value);
float chipX(const char *value);

// The English heading and paragraph of the description panel for the current
// focus (the tabs' game lines and an option's in-game line come on top).
void describeFocus(const char **heading, const char **body);

// [SECTION] DRAWING
// The description panel's contents; y2 is the panel's top.
void drawDescription(float y2);
// Runs the scroll step, then draws the visible rows with their headings.
void drawOptionList();
