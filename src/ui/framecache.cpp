// The frame kept between frames: tiles, road rows, the recorder and the
// composition of each frame.
//
// [SECTION] TILES
// [SECTION] ROAD ROWS
// [SECTION] SIGNATURES
// [SECTION] REPLAY
// [SECTION] FRAME
#include "ui/framecache.h"

#include "core/state.h"
#include "ui/draw.h"
#include "ui/palette.h"
#include "ui/recorder.h"
#include "ui/scenes.h"

// [SECTION] TILES

// The header band down to under its rule; the tabs; the file panel and the
// description panel; the START box; the option list with its headings and
// scroll indicator; the footer's one or two lines.
const SDL_FRect kFrameTiles[FRAME_TILE_COUNT] = {
    {0, 0, 1280, 88},    // header
    {0, 88, 1280, 54},   // tabs
    {0, 142, 500, 442},  // left column
    {0, 584, 500, 92},   // START box
    {500, 142, 780, 534}, // option list
    {0, 676, 1280, 44},  // footer
};
static_assert(sizeof(kFrameTiles) / sizeof(kFrameTiles[0]) == FRAME_TILE_COUNT, "one rectangle per tile");

static bool holds(const SDL_Rect &outer, const SDL_Rect &box)
{
    return box.x >= outer.x && box.y >= outer.y && box.x + box.w <= outer.x + outer.w &&
           box.y + box.h <= outer.y + outer.h;
}

int tileHolding(const SDL_Rect *tiles, int count, SDL_Rect box)
{
    for (int i = 0; i < count; i++)
        if (holds(tiles[i], box)) return i;
    return -1;
}

// Whether a and b come within `gap` pixels of each other (or overlap).
static bool near(const SDL_Rect &a, const SDL_Rect &b, int gap)
{
    return a.x - gap < b.x + b.w && b.x - gap < a.x + a.w && a.y - gap < b.y + b.h && b.y - gap < a.y + a.h;
}

static SDL_Rect bounds(const SDL_Rect &a, const SDL_Rect &b)
{
    int x0 = SDL_min(a.x, b.x), y0 = SDL_min(a.y, b.y);
    int x1 = SDL_max(a.x + a.w, b.x + b.w), y1 = SDL_max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

int clusterBoxes(const SDL_Rect *boxes, int count, SDL_Rect clip, int gap, SDL_Rect *out, int cap)
{
    if (count > COVER_BOX_CAP) return -1;
    static SDL_Rect r[COVER_BOX_CAP];
    int n = 0;
    for (int i = 0; i < count; i++)
        if (SDL_GetRectIntersection(&boxes[i], &clip, &r[n])) n++;
    // Two that come near are replaced by the rectangle around both, until
    // no two do; those left are apart, so they do not overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < n; i++)
            for (int j = i + 1; j < n; j++) {
                if (!near(r[i], r[j], gap)) continue;
                r[i] = bounds(r[i], r[j]);
                r[j--] = r[--n];
                merged = true;
            }
    }
    if (n > cap) return -1;
    SDL_memcpy(out, r, (size_t)n * sizeof r[0]);
    return n;
}

// [SECTION] ROAD ROWS

int roadRuns(Uint64 bands, float scale, PixelRows *out, int cap)
{
    int n = 0;
    for (int k = 1; k <= ROAD_ROWS && n < cap; k++) {
        const bool odd = (bands >> (k - 1) & 1) != 0;
        int last = k;
        while (last < ROAD_ROWS && ((bands >> last & 1) != 0) == odd) last++;
        SDL_Rect p = snapRect({0, roadRow(k, 0).y, SCENE_W, (float)(last - k + 1)}, scale);
        // A row that covers no pixel row (a window smaller than the canvas)
        // joins its neighbours of the other band.
        if (p.h <= 0) continue;
        if (n > 0 && out[n - 1].odd == odd && out[n - 1].y1 == p.y) out[n - 1].y1 = p.y + p.h;
        else out[n++] = {p.y, p.y + p.h, odd};
        k = last;
    }
    return n;
}

// [SECTION] SIGNATURES

// The signature of a tile's calls: eight bytes at a time, each mixed in by
// a multiply and a shift; the tail padded with zeros, the length last.
static Uint64 mix(Uint64 h, Uint64 w)
{
    h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
}

static Uint64 hashBytes(Uint64 h, const void *bytes, size_t n)
{
    const Uint8 *p = (const Uint8 *)bytes;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Uint64 w;
        SDL_memcpy(&w, p + i, 8);
        h = mix(h, w);
    }
    Uint64 tail = 0;
    SDL_memcpy(&tail, p + i, n - i);
    return mix(mix(h, tail), (Uint64)n);
}

static Uint64 hashCommand(Uint64 h, const Command &c)
{
    h = hashBytes(h, &c, sizeof c);
    if (c.kind == CMD_TEXT) h = hashBytes(h, rec.text + c.text, (size_t)c.length);
    return h;
}

// [SECTION] REPLAY

// The call again, with its state; `extra` is the scale a target without the
// window's logical presentation adds (1 on the window itself).
static void replay(const Command &c, float extra)
{
    SDL_Renderer *r = app.renderer;
    SDL_SetRenderScale(r, c.sx * extra, c.sy * extra);
    SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    switch (c.kind) {
    case CMD_FILL: SDL_RenderFillRect(r, &c.rect); break;
    case CMD_PICTURE:
        SDL_SetTextureColorMod(c.texture, c.modR, c.modG, c.modB);
        SDL_RenderTexture(r, c.texture, NULL, &c.rect);
        break;
    default: SDL_RenderDebugText(r, c.rect.x, c.rect.y, rec.text + c.text); break;
    }
}

// Exactly the pixels `p` of a target without logical presentation, opaque.
static void fillTargetPixels(SDL_Rect p, Rgb colour)
{
    SDL_SetRenderScale(app.renderer, 1, 1);
    setDrawColour(colour, 255);
    SDL_FRect r = rendererRect(p, 1.0f);
    SDL_RenderFillRect(app.renderer, &r);
}

// [SECTION] FRAME

enum {
    HEADER_KEY_CAP = 64,
    COVER_CAP = 512, // rectangles copied of one tile
    COVER_GAP = 4    // pixels between two of them at least
};

static const char kMarkName[] = "zarvel.framecache";
static int mark; // its address tells our textures from any other

static struct {
    bool enabled = true;
    bool headerValid, bodyValid; // the textures hold what the keys below say
    SDL_Renderer *renderer;      // the renderer they were made on
    SDL_Texture *frame;          // the canvas: header in its even band, body tiles
    SDL_Texture *odd;            // the header band in its odd band
    int w, h;                    // the canvas in output pixels
    float scale;
    Uint8 headerKey[HEADER_KEY_CAP];
    size_t headerKeySize;
    bool whole;                  // the body was kept whole, not tile by tile
    Uint64 tileHash[FRAME_TILE_COUNT];
    // What each body tile (the whole body in TILE_TABS's place) has drawn on
    // it: only these pixels are copied to the window, the rest is the
    // background the window was cleared to.
    SDL_Rect cover[FRAME_TILE_COUNT][COVER_CAP];
    int coverCount[FRAME_TILE_COUNT];
    // SDL's software renderer copies whole rows much faster than many small
    // rectangles (each costs several microseconds), so it takes the body in
    // one copy; a GPU renderer, Mesa's llvmpipe above all, pays for every
    // pixel copied, so it takes only the covered ones.
    bool copyWhole;
} kept;

void setFrameCacheEnabled(bool on)
{
    kept.enabled = on;
    forgetCachedFrame();
}

bool frameCacheEnabled() { return kept.enabled; }

void forgetCachedFrame() { kept.headerValid = kept.bodyValid = false; }

// Whether `t` is still one of ours on the current renderer: a texture freed
// with its renderer leaves a pointer that may be anything's now.
static bool ours(SDL_Texture *t)
{
    if (!t || kept.renderer != app.renderer) return false;
    return SDL_GetPointerProperty(SDL_GetTextureProperties(t), kMarkName, NULL) == &mark;
}

void releaseFrameCache()
{
    if (ours(kept.frame)) SDL_DestroyTexture(kept.frame);
    if (ours(kept.odd)) SDL_DestroyTexture(kept.odd);
    kept.frame = kept.odd = NULL;
    forgetCachedFrame();
}

static SDL_Texture *makeTarget(int w, int h)
{
    SDL_Texture *t = SDL_CreateTexture(app.renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) t = SDL_CreateTexture(app.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return NULL;
    SDL_SetPointerProperty(SDL_GetTextureProperties(t), kMarkName, &mark);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_SCALEMODE_NEAREST);
    return t;
}

// Textures of the canvas's size in output pixels, made again when the size,
// the scale or the renderer changed.
static bool readyTargets(SDL_Rect canvas, float scale)
{
    if (ours(kept.frame) && ours(kept.odd) && kept.w == canvas.w && kept.h == canvas.h && kept.scale == scale)
        return true;
    // A renderer without render targets is not asked again every frame.
    static SDL_Renderer *refused;
    if (refused == app.renderer) return false;
    releaseFrameCache();
    kept.renderer = app.renderer;
    kept.frame = makeTarget(canvas.w, canvas.h);
    kept.odd = makeTarget(canvas.w, canvas.h);
    if (!kept.frame || !kept.odd) {
        releaseFrameCache();
        refused = app.renderer;
        return false;
    }
    refused = NULL;
    kept.w = canvas.w;
    kept.h = canvas.h;
    kept.scale = scale;
    const char *name = SDL_GetRendererName(app.renderer);
    kept.copyWhole = name && SDL_strcmp(name, SDL_SOFTWARE_RENDERER) == 0;
    return true;
}

// The header band drawn into `target`, its road rows in one band.
static void drawHeaderInto(SDL_Texture *target, const FramePainter &painter, Uint64 bands, int pulse,
                           SDL_Rect pixels)
{
    // Recorded on the window, in its scales, as the body is.
    SDL_SetRenderTarget(app.renderer, NULL);
    SDL_SetRenderScale(app.renderer, 1, 1);
    beginRecording(kept.scale, NULL);
    painter.header(bands, pulse);
    rec.on = false;
    SDL_SetRenderTarget(app.renderer, target);
    fillTargetPixels(pixels, kBackground);
    for (int i = 0; i < rec.count; i++) replay(rec.commands[i], kept.scale);
}

// Copies pixels `p` of `texture` (the canvas in output pixels) to the same
// pixels of the window.
static void copyPixels(SDL_Texture *texture, SDL_Rect p)
{
    if (p.w <= 0 || p.h <= 0) return;
    SDL_FRect src = {(float)p.x, (float)p.y, (float)p.w, (float)p.h};
    SDL_FRect dst = rendererRect(p, kept.scale);
    SDL_RenderTexture(app.renderer, texture, &src, &dst);
}

static void copyRows(SDL_Texture *texture, int y0, int y1) { copyPixels(texture, {0, y0, kept.w, y1 - y0}); }

// Which tile holds each call recorded (-1: none but the body as a whole).
// False when one reaches beyond the body (into the header band or off the
// canvas).
static bool sortIntoTiles(const SDL_Rect *tiles, Sint8 *tileOf, bool *whole)
{
    const SDL_Rect body = {0, tiles[TILE_TABS].y, kept.w, kept.h - tiles[TILE_TABS].y};
    *whole = false;
    for (int i = 0; i < rec.count; i++) {
        int tile = tileHolding(tiles + TILE_TABS, FRAME_TILE_COUNT - TILE_TABS, rec.commands[i].box);
        tileOf[i] = (Sint8)(tile < 0 ? -1 : tile + TILE_TABS);
        if (tile >= 0) continue;
        if (!holds(body, rec.commands[i].box)) return false;
        *whole = true;
    }
    return true;
}

// The body's calls of `tile` (all of them for -1) drawn again into the
// canvas texture, over the tile's pixels cleared.
static void redrawTile(int tile, const Sint8 *tileOf, SDL_Rect pixels)
{
    static SDL_Rect boxes[COMMAND_CAP];
    int n = 0;
    fillTargetPixels(pixels, kBackground);
    for (int i = 0; i < rec.count; i++)
        if (tile < 0 || tileOf[i] == tile) {
            replay(rec.commands[i], kept.scale);
            boxes[n++] = rec.commands[i].box;
        }
    int slot = tile < 0 ? TILE_TABS : tile;
    int covers = clusterBoxes(boxes, n, pixels, COVER_GAP, kept.cover[slot], COVER_CAP);
    if (covers < 0) { // too scattered: all of it
        kept.cover[slot][0] = pixels;
        covers = 1;
    }
    kept.coverCount[slot] = covers;
}

// The tiles whose calls differ from the last frame's, drawn again.
static void updateBody(const SDL_Rect *tiles, const Sint8 *tileOf, bool whole)
{
    Uint64 hash[FRAME_TILE_COUNT];
    for (Uint64 &h : hash) h = 0xcbf29ce484222325ULL;
    for (int i = 0; i < rec.count; i++) {
        int tile = whole ? (int)TILE_TABS : (int)tileOf[i];
        hash[tile] = hashCommand(hash[tile], rec.commands[i]);
    }
    bool again = !kept.bodyValid || whole != kept.whole;
    if (whole) {
        if (!again && hash[TILE_TABS] == kept.tileHash[TILE_TABS]) return;
        const SDL_Rect body = {0, tiles[TILE_TABS].y, kept.w, kept.h - tiles[TILE_TABS].y};
        redrawTile(-1, tileOf, body);
        for (int tile = TILE_TABS + 1; tile < FRAME_TILE_COUNT; tile++) kept.coverCount[tile] = 0;
    } else {
        for (int tile = TILE_TABS; tile < FRAME_TILE_COUNT; tile++)
            if (again || hash[tile] != kept.tileHash[tile]) redrawTile(tile, tileOf, tiles[tile]);
    }
    SDL_memcpy(kept.tileHash, hash, sizeof hash);
    kept.whole = whole;
    kept.bodyValid = true;
}

// Whether the canvas's pixels are all of the window's: no letterbox bars.
static bool canvasFillsWindow(SDL_Rect canvas)
{
    int w = 0, h = 0;
    SDL_FRect shown;
    if (!SDL_GetCurrentRenderOutputSize(app.renderer, &w, &h) ||
        !SDL_GetRenderLogicalPresentationRect(app.renderer, &shown))
        return false;
    return shown.x == 0 && shown.y == 0 && (int)shown.w == w && (int)shown.h == h && canvas.w == w && canvas.h == h;
}

// The header band on the window: each road row from the texture of its
// band, the rest from the canvas texture.
static Uint64 frameBands;

static void copyHeader()
{
    SDL_SetRenderScale(app.renderer, 1, 1);
    SDL_Rect header = snapRect(kFrameTiles[TILE_HEADER], kept.scale);
    PixelRows runs[ROAD_RUN_CAP];
    int n = roadRuns(frameBands, kept.scale, runs, ROAD_RUN_CAP);
    int y = 0;
    for (int i = 0; i < n; i++) {
        copyRows(kept.frame, y, runs[i].y0);
        copyRows(runs[i].odd ? kept.odd : kept.frame, runs[i].y0, runs[i].y1);
        y = runs[i].y1;
    }
    copyRows(kept.frame, y, header.y + header.h);
}

// The body recorded so far drawn on the window after the header, as the
// direct drawing would have drawn it.
static bool windowCleared;

static void drawRecordedBody()
{
    kept.bodyValid = false;
    copyHeader();
    if (!windowCleared) {
        SDL_Rect header = snapRect(kFrameTiles[TILE_HEADER], kept.scale);
        setDrawColour(kBackground, 255);
        SDL_FRect r = rendererRect({0, header.y + header.h, kept.w, kept.h - header.y - header.h}, kept.scale);
        SDL_RenderFillRect(app.renderer, &r);
    }
    for (int i = 0; i < rec.count; i++) replay(rec.commands[i], 1.0f);
}

bool drawCachedFrame(const FramePainter &painter, const void *headerKey, size_t keySize, Uint64 bands, int pulse,
                     Uint64 t)
{
    if (!kept.enabled || keySize > HEADER_KEY_CAP) return false;
    SDL_SetRenderScale(app.renderer, 1, 1);
    const float scale = outputScale();
    const SDL_Rect canvas = snapRect({0, 0, SCENE_W, 720}, scale);
    // The canvas is kept in the window's pixels only where SDL scales it
    // alike both ways, from a whole pixel: a window whose letterboxed canvas
    // SDL cuts to whole pixels on one side only (1000x700: 1000x562 for
    // 562.5) scales it a little less that way, and is drawn directly.
    SDL_FRect shown;
    int logicalW = 0, logicalH = 0;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    if (!SDL_GetRenderLogicalPresentationRect(app.renderer, &shown) ||
        !SDL_GetRenderLogicalPresentation(app.renderer, &logicalW, &logicalH, &mode) ||
        shown.x != SDL_floorf(shown.x) || shown.y != SDL_floorf(shown.y))
        return false;
    if (mode != SDL_LOGICAL_PRESENTATION_DISABLED &&
        (logicalW <= 0 || logicalH <= 0 || shown.w / (float)logicalW != shown.h / (float)logicalH))
        return false;
    if (canvas.w <= 0 || canvas.h <= 0 || !readyTargets(canvas, scale)) return false;
    SDL_Rect tiles[FRAME_TILE_COUNT];
    for (int i = 0; i < FRAME_TILE_COUNT; i++) tiles[i] = snapRect(kFrameTiles[i], scale);
    frameBands = bands;
    // The window is cleared as the direct drawing clears it, unless every
    // pixel of it is copied below anyway.
    windowCleared = !kept.copyWhole || !canvasFillsWindow(canvas);
    if (windowCleared) {
        setDrawColour(kBackground, 255);
        SDL_RenderClear(app.renderer);
    }

    if (!kept.headerValid || keySize != kept.headerKeySize || SDL_memcmp(headerKey, kept.headerKey, keySize) != 0) {
        drawHeaderInto(kept.frame, painter, 0, pulse, tiles[TILE_HEADER]);
        drawHeaderInto(kept.odd, painter, ~(Uint64)0, pulse, tiles[TILE_HEADER]);
        SDL_SetRenderTarget(app.renderer, NULL);
        if (rec.full) { // never for the few hundred calls of the header
            forgetCachedFrame();
            return false;
        }
        SDL_memcpy(kept.headerKey, headerKey, keySize);
        kept.headerKeySize = keySize;
        kept.headerValid = true;
    }

    // The body, recorded: a call that fits no tile but the body as a whole
    // keeps the body whole; one reaching beyond it is drawn on the window
    // over the header, like a frame too busy to record.
    beginRecording(scale, drawRecordedBody);
    painter.body(t, pulse);
    rec.on = false;
    if (rec.full) return true; // drawn as it came
    static Sint8 tileOf[COMMAND_CAP];
    bool whole = false;
    if (!sortIntoTiles(tiles, tileOf, &whole)) {
        drawRecordedBody();
        return true;
    }
    SDL_SetRenderTarget(app.renderer, kept.frame);
    updateBody(tiles, tileOf, whole);
    SDL_SetRenderTarget(app.renderer, NULL);
    copyHeader();
    if (kept.copyWhole) {
        copyRows(kept.frame, tiles[TILE_TABS].y, kept.h);
        return true;
    }
    for (int tile = TILE_TABS; tile < FRAME_TILE_COUNT; tile++)
        for (int i = 0; i < kept.coverCount[tile]; i++) copyPixels(kept.frame, kept.cover[tile][i]);
    return true;
}
