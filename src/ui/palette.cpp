// The named colours of the screen and the draw-colour setter.
//
// [SECTION] WIDGET PALETTE
// [SECTION] FRAME COLOURS
// [SECTION] DRAW COLOUR
#include "ui/palette.h"

#include "core/state.h"

// [SECTION] WIDGET PALETTE

const Rgb kText = {236, 238, 244};
const Rgb kAccent2 = {255, 196, 64};
const Rgb kPanel = {26, 29, 42};
const Rgb kPanelHi = {40, 44, 64};
const Rgb blue = {0, 39, 118};
const Rgb white = {255, 255, 255};

// [SECTION] FRAME COLOURS

const Rgb kBackground = {14, 16, 24};
const Rgb kAccent = {255, 92, 56};
const Rgb kGreen = {96, 214, 140};
const Rgb kRed = {255, 110, 110};
const Rgb kDim = {84, 90, 110};
const Rgb kGrey = {140, 146, 166};

// [SECTION] DRAW COLOUR

void setDrawColour(Rgb colour, int alpha)
{
    SDL_SetRenderDrawBlendMode(app.renderer, alpha >= 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(app.renderer, colour.r, colour.g, colour.b, (Uint8)alpha);
}
