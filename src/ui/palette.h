// The screen's named colours and the one draw-colour setter. Text, widgets,
// the scene and the frame all build on this, so it depends on none of them.
#pragma once
#include <stdint.h>

// An opaque colour: red, green, blue.
struct Rgb {
    uint8_t r, g, b;
};

// [SECTION] WIDGET PALETTE
extern const Rgb kText;     // labels, file names, paragraphs
extern const Rgb kAccent2;  // description headings, value arrows
extern const Rgb kPanel;    // dark panels
extern const Rgb kPanelHi;  // lighter panels, unfocused button face
extern const Rgb blue;      // the disc of the Brazilian flag
extern const Rgb white;     // stripes, stars and band of the flags

// [SECTION] FRAME COLOURS
extern const Rgb kBackground; // clear colour, dimming overlays
extern const Rgb kAccent;     // the orange of the rule, selected tab and START
extern const Rgb kGreen;      // "READY", good status messages
extern const Rgb kRed;        // problem status messages
extern const Rgb kDim;        // "SET UP", unready START, hints, disabled rows
extern const Rgb kGrey;       // names of tabs that are not selected

// [SECTION] DRAW COLOUR
// Sets the draw colour for the fills that follow. An opaque colour replaces
// the pixels under it, which is what blending at alpha 255 yields anyway but
// lets a software renderer fill instead of blend pixel by pixel; a
// translucent colour blends.
void setDrawColour(Rgb colour, int alpha);
