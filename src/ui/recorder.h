// The drawing calls of a frame, recorded instead of drawn: the primitives
// (ui/draw, ui/text) hand each call here while a recording runs, with the
// draw state it is made in, and ui/framecache draws them again where and
// when it needs them.
//
// [SECTION] TEXT BOXES (pure)
// [SECTION] RECORDING
#pragma once
#include <SDL3/SDL.h>

// [SECTION] TEXT BOXES (pure)
// The output pixels a text of `chars` characters of the 8x8 font may touch,
// drawn at (x, y) in a render scale of (sx, sy) at output scale `scale`
// (canvas units to output pixels, without the render scale): one pixel more
// on each side than its cells.
SDL_Rect textBox(float x, float y, int chars, float sx, float sy, float scale);

// [SECTION] RECORDING
enum { CMD_FILL, CMD_PICTURE, CMD_TEXT };
enum {
    COMMAND_CAP = 8192,    // calls recorded in one frame (about 600 in a busy one)
    TEXT_ARENA_CAP = 65536 // bytes of their strings
};

// One drawing call with the state it is made in. Zeroed before it is filled,
// so that two equal calls are equal bytes.
struct Command {
    Uint8 kind, r, g, b, a, blend, modR, modG, modB;
    float sx, sy;
    SDL_FRect rect; // fill: the rectangle; picture: where; text: x, y
    SDL_Texture *texture;
    int text, length; // text: its string in the arena
    SDL_Rect box;     // the output pixels it may touch
};

struct Recording {
    bool on;         // primitives record instead of drawing
    bool full;       // a call did not fit
    float scale;     // canvas units to output pixels at render scale 1
    void (*spill)(); // on a call that does not fit: draws what was recorded;
                     // the primitives then draw directly
    int count, textUsed;
    Command commands[COMMAND_CAP];
    char text[TEXT_ARENA_CAP];
};
extern Recording rec;

// Starts recording a frame whose canvas is at output scale `scale`.
void beginRecording(float scale, void (*spill)());
// Called by the drawing primitives instead of SDL: true when the call was
// recorded (the primitive then draws nothing), false when it is to be drawn.
bool recordFill(SDL_Rect pixels, const SDL_FRect &rect);
bool recordPicture(SDL_Texture *texture, SDL_Rect pixels, const SDL_FRect &rect);
bool recordText(float x, float y, const char *ascii);
