// A drawing test's canvas: a surface of its own with a software renderer
// installed as the launcher's renderer, blending on as at start-up, and the
// state record reset before and after.
#pragma once
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include "core/state.h"
#include "ui/framecache.h"

class SoftwareCanvas : public ::testing::Test {
protected:
    SoftwareCanvas(int w, int h) : width(w), height(h) {}
    void SetUp() override
    {
        resetState();
        surface = SDL_CreateSurface(width, height, SDL_PIXELFORMAT_XRGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        app.renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(app.renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(app.renderer, SDL_BLENDMODE_BLEND);
    }
    void TearDown() override
    {
        releaseFrameCache();
        if (app.renderer) SDL_DestroyRenderer(app.renderer);
        SDL_DestroySurface(surface);
        resetState();
    }
    void clear(Uint8 r, Uint8 g, Uint8 b)
    {
        SDL_SetRenderDrawColor(app.renderer, r, g, b, 255);
        SDL_RenderClear(app.renderer);
    }
    // Pixel (x, y) as 0xRRGGBB, once everything queued has been drawn.
    Uint32 pixel(int x, int y)
    {
        SDL_FlushRenderer(app.renderer);
        Uint8 r, g, b, a;
        SDL_ReadSurfacePixel(surface, x, y, &r, &g, &b, &a);
        return (Uint32)r << 16 | (Uint32)g << 8 | b;
    }
    SDL_Surface *surface = nullptr;

private:
    int width, height;
};
