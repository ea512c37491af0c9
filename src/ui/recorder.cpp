// The drawing calls of a frame recorded instead of drawn.
//
// [SECTION] TEXT BOXES
// [SECTION] RECORDING
#include "ui/recorder.h"

#include "core/state.h"

// Records fill, picture and text calls into the global `rec` instead of drawing them, each with
// the renderer's draw colour, blend, render scale and the output pixels it may touch.
// beginRecording must run before any record call, since it switches recording on and resets both
// counters. A record call returns false while recording is off or once a call does not fit. On
// overflow, recording stops and the spill callback runs. Text strings are stored NUL-terminated in
// one shared arena and referenced by offset.
Recording rec;

// [SECTION] TEXT BOXES

SDL_Rect textBox(float x, float y, int chars, float sx, float sy, float scale)
{
    // Example: x 10, y 0, 2 chars, render scale 1, output scale 2 gives x0 19, y0 -1, x1 53, y1
    // 17, so the box is {19, -1, 34, 18}.
    int x0 = (int)SDL_floorf(x * sx * scale) - 1, y0 = (int)SDL_floorf(y * sy * scale) - 1;
    int x1 = (int)SDL_ceilf((x + 8.0f * (float)chars) * sx * scale) + 1;
    int y1 = (int)SDL_ceilf((y + 8.0f) * sy * scale) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// [SECTION] RECORDING

// No room for one more call (and `textBytes` of its string): recording
// ends here.
static bool noRoom(int textBytes)
{
    // `textBytes` must include the string's terminator.
    if (rec.count < COMMAND_CAP && rec.textUsed + textBytes <= TEXT_ARENA_CAP) return false;
    rec.full = true;
    rec.on = false;
    if (rec.spill) rec.spill();
    return true;
}

static Command *newCommand(int kind)
{
    Command *c = &rec.commands[rec.count];
    // Zeroing clears padding too, so equal calls compare as equal bytes.
    SDL_memset(c, 0, sizeof *c);
    c->kind = (Uint8)kind;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(app.renderer, &blend);
    // Only two blend states are kept: none is 0, any other mode is 1.
    c->blend = (Uint8)(blend == SDL_BLENDMODE_NONE ? 0 : 1);
    SDL_GetRenderDrawColor(app.renderer, &c->r, &c->g, &c->b, &c->a);
    SDL_GetRenderScale(app.renderer, &c->sx, &c->sy);
    return c;
}

bool recordFill(SDL_Rect pixels, const SDL_FRect &rect)
{
    if (!rec.on || noRoom(0)) return false;
    Command *c = newCommand(CMD_FILL);
    c->rect = rect;
    c->box = pixels;
    rec.count++;
    return true;
}

bool recordPicture(SDL_Texture *texture, SDL_Rect pixels, const SDL_FRect &rect)
{
    if (!rec.on || noRoom(0)) return false;
    Command *c = newCommand(CMD_PICTURE);
    c->texture = texture;
    SDL_GetTextureColorMod(texture, &c->modR, &c->modG, &c->modB);
    c->rect = rect;
    c->box = pixels;
    rec.count++;
    return true;
}

bool recordText(float x, float y, const char *ascii)
{
    if (!rec.on) return false;
    int length = (int)SDL_strlen(ascii);
    if (noRoom(length + 1)) return false;
    Command *c = newCommand(CMD_TEXT);
    // The terminator is copied too, and `textUsed` advances past it.
    SDL_memcpy(rec.text + rec.textUsed, ascii, (size_t)length + 1);
    c->text = rec.textUsed;
    c->length = length;
    rec.textUsed += length + 1;
    c->rect = {x, y, 0, 0};
    // The box uses the render scale just captured into the command.
    c->box = textBox(x, y, length, c->sx, c->sy, rec.scale);
    rec.count++;
    return true;
}

void beginRecording(float scale, void (*spill)())
{
    rec.on = true;
    rec.spill = spill;
    rec.full = false;
    rec.scale = scale;
    rec.count = 0;
    rec.textUsed = 0;
}

