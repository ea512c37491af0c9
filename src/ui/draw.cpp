// Filled rectangles, triangles and pictures on whole output pixels.
//
// [SECTION] SNAPPING
// [SECTION] DRAWING
#include "ui/draw.h"

#include "core/state.h"
#include "ui/recorder.h"

// [SECTION] SNAPPING

// Half-way values round away from zero, the same on every machine.
static int edge(float v) { return (int)SDL_floorf(v + 0.5f); }

SDL_Rect snapRect(SDL_FRect r, float scale)
{
    int x0 = edge(r.x * scale), x1 = edge((r.x + r.w) * scale);
    int y0 = edge(r.y * scale), y1 = edge((r.y + r.h) * scale);
    return {x0, y0, SDL_max(x1 - x0, 0), SDL_max(y1 - y0, 0)};
}

SDL_FRect rendererRect(SDL_Rect p, float scale)
{
    return {((float)p.x + 0.25f) / scale, ((float)p.y + 0.25f) / scale, ((float)p.w + 0.125f) / scale,
            ((float)p.h + 0.125f) / scale};
}

int triangleSpans(const SDL_FPoint v[3], float scale, PixelSpan *out, int cap)
{
    SDL_FPoint p[3];
    float top = 1e30f, bottom = -1e30f;
    for (int i = 0; i < 3; i++) {
        p[i] = {v[i].x * scale, v[i].y * scale};
        top = SDL_min(top, p[i].y);
        bottom = SDL_max(bottom, p[i].y);
    }
    int n = 0;
    for (int y = (int)SDL_floorf(top); (float)y < bottom && n < cap; y++) {
        float cy = (float)y + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (int i = 0; i < 3; i++) {
            const SDL_FPoint &a = p[i], &b = p[(i + 1) % 3];
            // An edge meets the row's centre line when one end is at or above
            // it and the other below: each crossing is counted once.
            if ((a.y <= cy) == (b.y <= cy)) continue;
            float x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
            left = SDL_min(left, x);
            right = SDL_max(right, x);
        }
        if (left > right) continue;
        // Pixel x is filled when its centre x + 0.5 lies in [left, right).
        int x0 = (int)SDL_ceilf(left - 0.5f), x1 = (int)SDL_ceilf(right - 0.5f);
        if (x1 > x0) out[n++] = {y, x0, x1};
    }
    return n;
}

// [SECTION] DRAWING

static float letterboxScale = 1.0f;

void beginSnappedFrame()
{
    letterboxScale = 1.0f;
    int w = 0, h = 0;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    if (!SDL_GetRenderLogicalPresentation(app.renderer, &w, &h, &mode)) return;
    if (mode == SDL_LOGICAL_PRESENTATION_DISABLED || w <= 0) return;
    SDL_FRect shown;
    if (SDL_GetRenderLogicalPresentationRect(app.renderer, &shown) && shown.w > 0) letterboxScale = shown.w / (float)w;
}

float outputScale()
{
    float sx = 1.0f, sy = 1.0f;
    SDL_GetRenderScale(app.renderer, &sx, &sy);
    return sx * letterboxScale;
}

// Pixels are handed over in the current render scale.
static void fillPixels(SDL_Rect p, float scale)
{
    if (p.w <= 0 || p.h <= 0) return;
    SDL_FRect r = rendererRect(p, scale);
    if (recordFill(p, r)) return;
    SDL_RenderFillRect(app.renderer, &r);
}

void fillSnapped(float x, float y, float w, float h)
{
    float s = outputScale();
    fillPixels(snapRect({x, y, w, h}, s), s);
}

void fillRect(Rgb colour, float x, float y, float w, float h, int alpha)
{
    setDrawColour(colour, alpha);
    fillSnapped(x, y, w, h);
}

void fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, Rgb colour)
{
    const SDL_FPoint v[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    PixelSpan spans[TRIANGLE_SPAN_CAP];
    float s = outputScale();
    int n = triangleSpans(v, s, spans, TRIANGLE_SPAN_CAP);
    setDrawColour(colour, 255);
    for (int i = 0; i < n; i++) fillPixels({spans[i].x0, spans[i].y, spans[i].x1 - spans[i].x0, 1}, s);
}

void drawPicture(SDL_Texture *texture, SDL_FRect dst)
{
    float s = outputScale();
    SDL_Rect p = snapRect(dst, s);
    if (p.w <= 0 || p.h <= 0) return;
    SDL_FRect r = rendererRect(p, s);
    if (recordPicture(texture, p, r)) return;
    SDL_RenderTexture(app.renderer, texture, NULL, &r);
}
