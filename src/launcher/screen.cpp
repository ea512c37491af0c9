// One whole frame of the launcher screen.
#include "screen.h"

#include "state.h"

static const float kLogoBoxX = 32, kLogoBoxY = 5, kLogoBoxW = 440, kLogoBoxH = 78;

static bool ready(int g) { return app.haveRom[g] && (g != 2 || app.haveDsp); }

// The game's logo fitted into its 440x78 box, centred vertically when wide.
static void drawLogo()
{
    // A game without its own logo texture shows game 0's logo; with neither, nothing is drawn.
    SDL_Texture *tex = app.logoTex[app.game] ? app.logoTex[app.game] : app.logoTex[0];
    if (!tex) return;
    float w, h;
    SDL_GetTextureSize(tex, &w, &h);
    // The logo's height first fills the 78-pixel box, and its width follows the aspect ratio.
    SDL_FRect dst = {kLogoBoxX, kLogoBoxY, w * kLogoBoxH / h, kLogoBoxH};
    // A logo then wider than 440 is fitted to the width instead and centred vertically: for
    // example, an 880x78 texture gives 39 high at y 24.5.
    if (dst.w > kLogoBoxW) {
        float fitted = h * kLogoBoxW / w;
        dst = {kLogoBoxX, kLogoBoxY + (kLogoBoxH - fitted) / 2, kLogoBoxW, fitted};
    }
    SDL_RenderTexture(app.renderer, tex, NULL, &dst);
}

static void drawStartArt()
{
    SDL_Texture *tex = app.startTex[app.lang];
    if (!tex) return;
    float w, h;
    SDL_GetTextureSize(tex, &w, &h);
    // Colour-modulating to 110 dims the art while the current game still lacks its files.
    Uint8 c = ready(app.game) ? 255 : 110;
    SDL_SetTextureColorMod(tex, c, c, c);
    // The art is centred in the 440x80 band at (40, 592), shifted one pixel down.
    SDL_FRect dst = {40 + (440 - w) / 2, 592 + (80 - h) / 2 + 1, w, h};
    SDL_RenderTexture(app.renderer, tex, NULL, &dst);
}

void draw()
{
    SDL_SetRenderDrawColor(app.renderer, 14, 16, 24, 255);
    SDL_RenderClear(app.renderer);
    drawLogo();
    drawStartArt();
    SDL_SetRenderScale(app.renderer, 1, 1);
}
