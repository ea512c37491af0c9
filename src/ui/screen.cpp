// One whole frame of the launcher screen, drawn out of the state record every
// frame: scene, logo, language flags, game tabs, file steps, description
// panel, START box, option list and the footer line. What did not change
// since the last frame is shown again from ui/framecache instead.
//
// [SECTION] COLOURS
// [SECTION] HEADER
// [SECTION] LANGUAGE SELECTOR
// [SECTION] GAME TABS
// [SECTION] LEFT COLUMN
// [SECTION] FOOTER
// [SECTION] FRAME
#include "ui/screen.h"

#include "core/localization.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "ui/browserview.h"
#include "ui/draw.h"
#include "ui/framecache.h"
#include "ui/layout.h"
#include "ui/optionlist.h"
#include "ui/scenes.h"
#include "ui/widgets.h"

// [SECTION] COLOURS

static const Rgb kFlagRed = {178, 34, 52};
static const Rgb kFlagNavy = {60, 59, 110};
static const Rgb kFlagGreen = {0, 156, 59};
static const Rgb kFlagYellow = {255, 223, 0};

enum { DIM_ALPHA = 150, SELECTOR_ALPHA = 200, START_ART_DIM = 110 };

static const float kLogoBoxX = 32, kLogoBoxY = 5, kLogoBoxW = 440, kLogoBoxH = 78;

static void setColour(Rgb c, int alpha = 255)
{
    setDrawColour(c, alpha);
}

int pulseLevel(Uint64 t) { return (int)((SDL_sinf((float)t / 260.0f) * 0.5f + 0.5f) * 76.0f + 120.0f); }

// [SECTION] HEADER

// The logo's texture at the size of `pixels`, made from its surface when the
// one there has another size; the one there when that cannot be made.
static SDL_Texture *logoAtSize(int game, SDL_Rect pixels)
{
    SDL_Texture *tex = app.logoTex[game];
    SDL_Surface *surface = app.logoSurface[game];
    float w = 0, h = 0;
    SDL_GetTextureSize(tex, &w, &h);
    if (!surface || pixels.w <= 0 || pixels.h <= 0 || ((int)w == pixels.w && (int)h == pixels.h)) return tex;
    SDL_Surface *scaled = SDL_ScaleSurface(surface, pixels.w, pixels.h, SDL_SCALEMODE_LINEAR);
    SDL_Texture *fresh = scaled ? SDL_CreateTextureFromSurface(app.renderer, scaled) : NULL;
    SDL_DestroySurface(scaled);
    if (!fresh) return tex;
    SDL_SetTextureScaleMode(fresh, SDL_SCALEMODE_NEAREST);
    SDL_DestroyTexture(tex);
    app.logoTex[game] = fresh;
    return fresh;
}

// The game's logo fitted into its 440x78 box, centred vertically when wide.
// Without any logo texture the title is written in large letters instead.
static void drawLogo()
{
    int game = app.logoTex[app.game] ? app.game : 0;
    SDL_Texture *tex = app.logoTex[game];
    if (!tex) {
        shadowedText(40, 22, 5, kAccent, "ZARVEL");
        return;
    }
    float w, h;
    if (app.logoSurface[game]) {
        w = (float)app.logoSurface[game]->w;
        h = (float)app.logoSurface[game]->h;
    } else {
        SDL_GetTextureSize(tex, &w, &h);
    }
    SDL_FRect dst = {kLogoBoxX, kLogoBoxY, w * kLogoBoxH / h, kLogoBoxH};
    if (dst.w > kLogoBoxW) {
        float fitted = h * kLogoBoxW / w;
        dst = {kLogoBoxX, kLogoBoxY + (kLogoBoxH - fitted) / 2, kLogoBoxW, fitted};
    }
    drawPicture(logoAtSize(game, snapRect(dst, outputScale())), dst);
}

// [SECTION] LANGUAGE SELECTOR

enum { FLAG_W = 48, FLAG_H = 32, FLAG_Y = 16, US_FLAG_X = 1134, BR_FLAG_X = 1192 };

// Thirteen stripes that overlap by half a pixel, the canton and 23 stars.
static void drawUsFlag()
{
    const float x0 = US_FLAG_X, y0 = FLAG_Y;
    for (int i = 0; i < 13; i++)
        fillRect(i % 2 == 0 ? kFlagRed : white, x0, y0 + (float)i * 32.0f / 13.0f, FLAG_W, 32.0f / 13.0f + 0.5f);
    fillRect(kFlagNavy, x0, y0, 20.16f, 17.230770f);
    setColour(white);
    for (int r = 0; r < 5; r++) {
        bool even = r % 2 == 0;
        for (int k = 0; k < (even ? 5 : 4); k++) {
            fillSnapped((even ? 1136.0f : 1138.0f) + 4.0f * (float)k, 18.0f + 3.4f * (float)r, 1.6f, 1.6f);
        }
    }
}

// Stars on the disc, in units of its radius.
static const float kStars[][2] = {{-0.4f, 0.35f}, {-0.1f, 0.55f}, {0.25f, 0.45f},
                                   {0.5f, 0.2f},   {0.05f, 0.25f}, {-0.6f, 0.05f}};
static_assert(sizeof(kStars) / sizeof(kStars[0]) == 6, "six stars on the disc");

// Green field, yellow diamond, blue disc crossed by a white arc, six stars.
static void drawBrFlag()
{
    const float cx = 1216, cy = 32, radius = 8.32f;
    fillRect(kFlagGreen, BR_FLAG_X, FLAG_Y, FLAG_W, FLAG_H);
    triangle(1196, 32, 1216, 19.5f, 1236, 32, kFlagYellow);
    triangle(1196, 32, 1216, 44.5f, 1236, 32, kFlagYellow);

    const float step = SDL_PI_F / 16;
    for (int k = 1; k <= 32; k++) {
        float a = (float)(k - 1) * step, b = (float)k * step;
        triangle(cx, cy, cx + radius * SDL_cosf(a), cy + radius * SDL_sinf(a), cx + radius * SDL_cosf(b),
                 cy + radius * SDL_sinf(b), blue);
    }

    // The band: an arc around a point below and left of the disc; only the
    // steps whose outer corners both lie on the disc are drawn.
    const float ax = 1213.088f, ay = 53.631996f, outer = 22.88f, inner = 21.28f;
    for (int j = 0; j < 24; j++) {
        float a = (float)j * 0.84f / 24.0f - 1.9907963f, b = a + 0.035f;
        float pax = ax + outer * SDL_cosf(a), pay = ay + outer * SDL_sinf(a);
        float pbx = ax + outer * SDL_cosf(b), pby = ay + outer * SDL_sinf(b);
        float qax = ax + inner * SDL_cosf(a), qay = ay + inner * SDL_sinf(a);
        float qbx = ax + inner * SDL_cosf(b), qby = ay + inner * SDL_sinf(b);
        bool paIn = (pax - cx) * (pax - cx) + (pay - cy) * (pay - cy) <= 69.2224f;
        bool pbIn = (pbx - cx) * (pbx - cx) + (pby - cy) * (pby - cy) <= 69.2224f;
        if (!paIn || !pbIn) continue;
        triangle(pax, pay, pbx, pby, qbx, qby, white);
        triangle(pax, pay, qbx, qby, qax, qay, white);
    }

    setColour(white);
    for (const float *s : kStars) {
        fillSnapped(cx + radius * s[0] - 0.6f, cy + radius * s[1] - 0.6f, 1.2f, 1.2f);
    }
}

// The chosen language's flag stands in a frame (pulsing while the selector
// has the focus); the other flag is dimmed.
static void drawLanguageSelector(int pulse)
{
    bool focused = app.focus == FOCUS_LANGUAGE;
    const Rgb frame = focused ? Rgb{255, (Uint8)pulse, 64} : kText;
    panel(1126, 8, 122, 48, focused ? kPanelHi : kBackground, SELECTOR_ALPHA);

    if (app.lang == 0) fillRect(frame, US_FLAG_X - 3, 13, 54, 38);
    drawUsFlag();
    if (app.lang != 0) fillRect(kBackground, US_FLAG_X, FLAG_Y, FLAG_W, FLAG_H, DIM_ALPHA);

    if (app.lang == 1) fillRect(frame, BR_FLAG_X - 3, 13, 54, 38);
    drawBrFlag();
    if (app.lang != 1) fillRect(kBackground, BR_FLAG_X, FLAG_Y, FLAG_W, FLAG_H, DIM_ALPHA);
}

// [SECTION] GAME TABS

// Tab names are the games' own titles on the box art: never translated.
static const char *const kTabNames[] = {"ZARVEL", "ZARVEL 2", "ZARVEL NOVA"};
static_assert(sizeof(kTabNames) / sizeof(kTabNames[0]) == GAME_COUNT, "one tab per game");

enum { TAB_X = 40, TAB_PITCH = 404, TAB_Y = 100, TAB_W = 392, TAB_H = 34 };

static bool tabFocused(int t) { return t == app.game && app.focus == FOCUS_TABS; }

Rgb tabColour(int t)
{
    if (tabFocused(t)) return kAccent;
    return t == app.game ? kPanelHi : kPanel;
}

// Green and dim do not read on the orange of the focused tab (green about
// 1.7:1); the dark background colour does (over 6:1).
Rgb tabTagColour(int t)
{
    if (tabFocused(t)) return kBackground;
    return gameReady(t) ? kGreen : kDim;
}

// The selected tab is orange while the tabs have the focus, else lighter with
// an orange underline. A tag at the right end says whether the game is ready.
static void drawTabs()
{
    for (int t = 0; t < GAME_COUNT; t++) {
        float x = (float)(TAB_X + TAB_PITCH * t);
        bool selected = t == app.game;
        panel(x, TAB_Y, TAB_W, TAB_H, tabColour(t), 255);
        if (selected && !tabFocused(t)) fillRect(kAccent, x + 3, 131, 386, 3);
        text(x + 16, 109, selected ? kText : kGrey, kTabNames[t]);

        const char *tag = gameReady(t) ? tr("READY") : tr("SET UP");
        text(x + TAB_W - 16 - textWidth(tag, 2), 109, tabTagColour(t), tag);
    }
}

// [SECTION] LEFT COLUMN

// The ROM row, for game 2 also the firmware row, and the file buttons.
static void drawFileSteps()
{
    const int g = app.game;
    panel(40, 150, 440, filePanelHeight(), kPanel, 255);
    fileLines(164, "GAME ROM", app.romPath[g], app.haveRom[g], app.missingPath[g], &app.refused[g],
              "Verified: USA cartridge",
              "Needed: your own dump");
    bool choosing = dialogIsOpen();
    if (g == 2) {
        fileLines(248, "DSP-4 FIRMWARE", app.dspPath, app.haveDsp, app.missingPath[SLOT_DSP], &app.refused[SLOT_DSP],
                  "Verified: DSP-4 program", "Needed: 8 KB chip dump");
        bool romFocused = app.focus == FOCUS_ROM, dspFocused = app.focus == FOCUS_DSP;
        button({60, 340, 195, 32}, romFocused, choosing && romFocused ? "Choosing..." : "ROM file");
        button({265, 340, 195, 32}, dspFocused, choosing && dspFocused ? "Choosing..." : "DSP-4 file");
    } else {
        const char *label = choosing ? "Choosing..." : app.haveRom[g] ? "Change ROM" : "Choose ROM";
        button({60, 276, 400, 32}, app.focus == FOCUS_ROM, label);
    }
}

// The artwork is dimmed while the game cannot start yet.
static void drawStartArt()
{
    SDL_Texture *tex = app.startTex[app.lang];
    if (!tex) return;
    float w, h;
    SDL_GetTextureSize(tex, &w, &h);
    Uint8 c = gameReady(app.game) ? 255 : START_ART_DIM;
    SDL_SetTextureColorMod(tex, c, c, c);
    drawPicture(tex, {40 + (440 - w) / 2, 592 + (80 - h) / 2 + 1, w, h});
}

// Outline: dim while not ready, orange when ready, pulsing and three pixels
// thick instead of two while focused.
static void drawStartBox(int pulse)
{
    bool focused = app.focus == FOCUS_START, ready = gameReady(app.game);
    panel(40, 592, 440, 80, focused ? kPanelHi : kPanel, 255);
    setColour(!ready ? kDim : focused ? Rgb{255, (Uint8)pulse, 64} : kAccent);
    const float x = 40, y = 592, w = 440, h = 80, t = focused ? 3.0f : 2.0f;
    fillSnapped(x, y, w, t);         // top
    fillSnapped(x, y + h - t, w, t); // bottom
    fillSnapped(x, y + t, t, h - 2 * t);         // left
    fillSnapped(x + w - t, y + t, t, h - 2 * t); // right
    drawStartArt();
}

// [SECTION] FOOTER

// The footer line runs from x 40 to the canvas's right edge less the same
// margin, 75 characters at the regular scale. A longer message (a launch
// failure carries the system's own error text) takes two lines, moved up to
// fit under the START box, and one still too long is cut with a "~" at the
// end of the second, so that nothing runs off the canvas unseen.
static const float kFooterX = 40, kFooterY = 696, kFooterWidth = 1200, kFooterTwoLinesY = 680,
                   kFooterPitch = 20;
enum { FOOTER_COLUMNS = 75 };
static_assert(FOOTER_COLUMNS * 16 == 1200, "the footer's columns fill its width");

static void footerLine(Rgb colour, const char *str)
{
    if (textWidth(str, 2) <= kFooterWidth) {
        text(kFooterX, kFooterY, colour, str);
        return;
    }
    char line[STATUS_CAP + 2];
    int next;
    int len = wrapLine(str, &next, FOOTER_COLUMNS);
    SDL_snprintf(line, sizeof line, "%.*s", len, str);
    text(kFooterX, kFooterTwoLinesY, colour, line);
    const char *rest = str + next;
    if (textWidth(rest, 2) <= kFooterWidth)
        SDL_snprintf(line, sizeof line, "%s", rest);
    else
        SDL_snprintf(line, sizeof line, "%.*s~", textPrefixLength(rest, FOOTER_COLUMNS - 1), rest);
    text(kFooterX, kFooterTwoLinesY + kFooterPitch, colour, line);
}

// The status message until it expires, otherwise the control hints for the
// kind of device the player has.
static void drawFooter(Uint64 t)
{
    const char *status = statusLine();
    if (status[0] && t < app.statusUntil) {
        footerLine(app.statusGood ? kGreen : kRed, status);
        return;
    }
    bool pad = false;
    for (int i = 0; i < PAD_SLOTS; i++) pad = pad || app.pads[i] != NULL;
    const char *hints = pad ? "D-pad: choose   A: change   L/R: game   Start: play   B: quit"
                            : "Arrows: choose   Enter: change   PgUp/PgDn: game   Space: play   Esc: quit";
    if (browserIsOpen()) hints = browserHints(pad);
    footerLine(kDim, tr(hints));
}

// [SECTION] FRAME

static bool frozen;
static Uint64 frozenAt;

void freezeFrameTime(Uint64 ms)
{
    frozen = true;
    frozenAt = ms;
}

// The header band: scene, logo, language selector and the rule under them.
static void drawHeader(Uint64 bands, int pulse)
{
    drawScene(bands);
    drawLogo();
    drawLanguageSelector(pulse);
    fillRect(kAccent, 0, 86, 1280, 2); // the rule under the header
}

// Everything the header band reads besides the road's bands: when none of it
// changes, the band drawn last is shown again.
struct HeaderKey {
    int game, lang, languageFocused, pulse;
    SDL_Texture *logo;
    SDL_Surface *logoSurface;
};

static HeaderKey headerKey(int pulse)
{
    HeaderKey k;
    SDL_memset(&k, 0, sizeof k); // no stray bytes between the fields
    int logoGame = app.logoTex[app.game] ? app.game : 0;
    k.game = app.game;
    k.lang = app.lang;
    k.languageFocused = app.focus == FOCUS_LANGUAGE;
    k.pulse = k.languageFocused ? pulse : 0; // only the selector's frame pulses
    k.logo = app.logoTex[logoGame];
    k.logoSurface = app.logoSurface[logoGame];
    return k;
}

// Tabs, left column, option list, browser and footer.
static void drawBody(Uint64 t, int pulse)
{
    drawTabs();

    drawFileSteps();
    SDL_FRect description = descriptionRect();
    panel(description.x, description.y, description.w, description.h, kPanel, 255);
    drawDescription(description.y, t);
    drawStartBox(pulse);

    drawOptionList();
    drawBrowser();
    drawFooter(t);
}

void draw()
{
    const Uint64 t = frozen ? frozenAt : SDL_GetTicks();
    const int pulse = pulseLevel(t);
    const Uint64 bands = roadBands(t);
    beginSnappedFrame();

    const HeaderKey key = headerKey(pulse);
    if (!drawCachedFrame({drawHeader, drawBody}, &key, sizeof key, bands, pulse, t)) {
        setColour(kBackground);
        SDL_RenderClear(app.renderer);
        drawHeader(bands, pulse);
        drawBody(t, pulse);
    }
    SDL_SetRenderScale(app.renderer, 1, 1);
    SDL_SetRenderDrawBlendMode(app.renderer, SDL_BLENDMODE_BLEND);
}
