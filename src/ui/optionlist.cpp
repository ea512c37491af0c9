// The two parts of the frame that follow the focus: the description panel in
// the left column, and the option list of the selected game on the right with
// its section headings, highlights and value chips.
//
// [SECTION] ROW STATE
// [SECTION] DESCRIPTION PANEL
// [SECTION] OPTION LIST
// [SECTION] SCROLL INDICATOR
#include "ui/optionlist.h"

#include "core/localization.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/words.h"
#include "platform/platform.h"
#include "rom/rom.h"
#include "ui/draw.h"
#include "ui/layout.h"
#include "ui/widgets.h"

static const Rgb kChipOn = {38, 92, 64};
static const Rgb kChipNeutral = {52, 56, 80};

// [SECTION] ROW STATE

int chipStyle(int option)
{
    if (!optionEnabled(option)) return CHIP_DISABLED;
    if (kOptions[option].kind == OPTION_CHOICE || app.settings[option] == 0) return CHIP_NEUTRAL;
    return CHIP_ON;
}

// Chip: 12 pixels of padding either side of the value; 24 pixels are left
// between its right edge and the ">" arrow's cell.
float chipWidth(const char *value) { return textWidth(value, 2) + 24; }
float chipX(const char *value) { return 1240 - chipWidth(value) - 24; }

// The label of an option's current value. The settings reader keeps values in
// range; the first value stands in should one ever not be.
static const char *valueLabel(int option)
{
    int v = app.settings[option];
    if (v < 0 || v >= kOptions[option].count) v = 0;
    return kOptions[option].values[v];
}

int rowArrowAt(int option, float x)
{
    if (!optionEnabled(option)) return 0; // no arrows on a locked row
    float bx = chipX(tr(valueLabel(option)));
    if (x >= bx - ARROW_CELL && x < bx) return -1;
    if (x >= 1216.0f && x < LIST_X1) return 1;
    return 0;
}

// [SECTION] DESCRIPTION PANEL

// What to do about a remembered file that is not there now.
static const char kMissingFileHelp[] =
    "Your file isn't there now. Plug in its card or drive and come back to this window, or choose another file.";

// What is wrong with zarvel.exe and what to do, by app.programStatus, with
// the folder where the launcher looked.
static const char *const kProgramHelp[] = {
    "",                                                                                    // fine
    "zarvel.exe, the game, isn't in the launcher's folder %s. Put it there and come back to this window.",
    "zarvel.exe in the launcher's folder %s is not a file. Put the game there in its place.",
    "zarvel.exe in %s can't be run. Make it executable (chmod +x zarvel.exe), then come back to this window.",
    "zarvel.exe in %s is made for another system or processor. Put the game's build for this computer there.",
    "zarvel.exe in %s is not a program: it is empty or damaged. Copy the game there again, then come back to this "
    "window.",
};
static_assert(sizeof kProgramHelp / sizeof kProgramHelp[0] == ZV_PROGRAM_NOT_PROGRAM + 1,
              "one text per check result");

// The help above for the current status, translated, with the program folder
// cut from its start to two lines of the panel.
static const char *programHelp()
{
    static char help[STATUS_CAP];
    const char *folder = SDL_GetBasePath();
    if (!folder) folder = "";
    char shown[2 * WRAP_COLUMNS + 8];
    cutPathStart(shown, sizeof shown, folder, 2 * WRAP_COLUMNS - 2);
    int status = app.programStatus >= 0 && app.programStatus <= ZV_PROGRAM_NOT_PROGRAM ? app.programStatus : 0;
    SDL_snprintf(help, sizeof help, tr(kProgramHelp[status]), shown);
    return help;
}

// A slot's last refusal, and the file it still holds when it holds one.
static const char *refusalHelp(int slot)
{
    static char help[REFUSAL_TEXT_CAP + 64];
    refusalText(help, &app.refused[slot]);
    const char *kept = slot == SLOT_DSP ? (app.haveDsp ? app.dspPath : NULL)
                                        : (app.haveRom[slot] ? app.romPath[slot] : NULL);
    if (kept) {
        char name[FILE_NAME_CAP], line[64 + FILE_NAME_CAP];
        fileDisplayName(name, kept);
        SDL_snprintf(line, sizeof line, tr("Still in use: %s."), name);
        SDL_strlcat(help, " ", sizeof help);
        SDL_strlcat(help, line, sizeof help);
    }
    return help;
}

void describeFocus(const char **heading, const char **body)
{
    int f = app.focus;
    *heading = "";
    *body = "";
    if (f == FOCUS_TABS) {
        *heading = "Choose a game";
        *body = "Left and right switch games.";
    } else if (f == FOCUS_ROM) {
        *heading = "Step 1: the ROM";
        *body = "Your own unmodified dump of the USA cartridge (.sfc, .smc), alone or in a .zip, .7z, .rar, .tar, "
                ".gz, .bz2, .xz or .zst archive. You can also drop any game's files on this window.";
        if (!app.haveRom[app.game] && app.missingPath[app.game][0]) *body = kMissingFileHelp;
        if (app.refused[app.game].name[0]) {
            *heading = "File refused";
            *body = refusalHelp(app.game);
        }
    } else if (f == FOCUS_DSP) {
        *heading = "Step 2: DSP-4 firmware";
        *body = "The cartridge's DSP-4 chip has its own program. Its 8192-byte dump is usually named dsp4.bin.";
        if (!app.haveDsp && app.missingPath[SLOT_DSP][0]) *body = kMissingFileHelp;
        if (app.refused[SLOT_DSP].name[0]) {
            *heading = "File refused";
            *body = refusalHelp(SLOT_DSP);
        }
    } else if (f >= FOCUS_OPTION && f < FOCUS_OPTION + OPTION_COUNT) {
        *heading = kOptions[f - FOCUS_OPTION].label;
        *body = kOptions[f - FOCUS_OPTION].desc;
    } else if (f == FOCUS_START && gameReady(app.game) && app.programStatus != ZV_PROGRAM_OK) {
        *heading = app.programStatus == ZV_PROGRAM_MISSING ? "Game not found" : "The game can't start";
        *body = programHelp();
    } else if (f == FOCUS_START && gameReady(app.game)) {
        *heading = "Ready";
        *body = "Starts the game with these options. Tab (or the gamepad's guide button) opens the options menu "
                "while you play.";
    } else if (f == FOCUS_START) {
        *heading = "Not ready yet";
        *body = app.haveRom[app.game] ? "Choose the DSP-4 firmware first." : "Choose this game's ROM first.";
    } else if (f == FOCUS_LANGUAGE) {
        *heading = "Language";
        *body = "English or Portuguese (Brazil). Left and right choose; the gamepad's Y button or the L key "
                "switches from anywhere.";
    }
}

void describeContent(DescriptionContent *c)
{
    const char *heading, *body;
    describeFocus(&heading, &body);
    c->heading = tr(heading);
    c->body = tr(body);
    c->hasGameLines = app.focus == FOCUS_TABS;
    // Only the status word is translated; the titles and the columns are not.
    for (int k = 0; k < GAME_COUNT; k++) {
        c->gameStatus[k] = gameReady(k) ? tr("ready") : tr("not set up");
        SDL_snprintf(c->gameLines[k], sizeof c->gameLines[k], "%-14s %s", zv_games[k].title, c->gameStatus[k]);
    }
    c->unlock[0] = '\0';
    c->inGame[0] = '\0';
    if (app.focus < FOCUS_OPTION || app.focus >= FOCUS_OPTION + OPTION_COUNT) return;
    int option = app.focus - FOCUS_OPTION;
    // A locked row stays dim; this line says why it does not change.
    if (!optionEnabled(option))
        SDL_snprintf(c->unlock, sizeof c->unlock, tr("Turn on %s."), tr(kOptions[lockingOption(option)].label));
    SDL_snprintf(c->inGame, sizeof c->inGame, tr("In game: %s"), tr(kOptions[option].inGame));
}

// clang-format off
const DescriptionStyle kDescriptionStyles[DESCRIPTION_STYLE_COUNT] = {
    // gap  body: scale columns pitch  game lines  then  in-game
    {34.0f, {2.0f, WRAP_COLUMNS, WRAP_LINE_HEIGHT}, 24.0f, 12.0f, 10.0f}, // regular
    {26.0f, {2.0f, WRAP_COLUMNS, 19.0f},            20.0f,  8.0f,  6.0f}, // tighter lines
};
// clang-format on
static_assert(sizeof(kDescriptionStyles) / sizeof(kDescriptionStyles[0]) == DESCRIPTION_STYLE_COUNT,
              "one row per description style");

// The game lines take one row each unless one of them is wider than the
// panel's inside (a long status word); then each game takes two: its title,
// and its status word indented below.
static int gameLineRows(const DescriptionContent &c)
{
    for (const char *line : c.gameLines)
        if (textWidth(line, 2) > DESCRIPTION_TEXT_WIDTH) return 2;
    return 1;
}

static DescriptionLayout layoutInStyle(const DescriptionContent &c, float ty, int style)
{
    const DescriptionStyle &st = kDescriptionStyles[style];
    const ParagraphStyle &body = st.body;
    DescriptionLayout l = {};
    l.style = style;
    l.gameLineRows = gameLineRows(c);
    float y = ty + st.gap;
    l.scrollTop = y;
    if (c.hasGameLines) {
        l.gameLinesY = y;
        y += (float)(GAME_COUNT * l.gameLineRows) * st.gameLinePitch + st.gameLinesGap;
    }
    l.bodyY = y;
    int lines = wrapLineCount(c.body, body.columns);
    y += body.pitch * (float)lines;
    l.unlockY = y;
    int unlockLines = wrapLineCount(c.unlock, body.columns);
    y += body.pitch * (float)unlockLines;
    lines += unlockLines;
    if (c.inGame[0]) {
        l.inGameY = y + st.inGameGap;
        l.bottom = l.inGameY + lineInkHeight(2);
    } else if (lines > 0) {
        l.bottom = y - body.pitch + lineInkHeight(body.scale);
    } else {
        l.bottom = ty + lineInkHeight(2); // the heading alone
    }
    return l;
}

float descriptionLimit(int style, float panelBottom)
{
    // The letters of a scale-2 line are 16 rows high; its ink is one more,
    // the shadow's.
    if (style == 0) return panelBottom + (lineInkHeight(2) - 16.0f);
    return panelBottom - DESCRIPTION_BOTTOM_MARGIN;
}

DescriptionLayout layoutDescription(const DescriptionContent &c, float ty, float panelBottom)
{
    for (int style = 0; style < DESCRIPTION_STYLE_COUNT; style++) {
        DescriptionLayout l = layoutInStyle(c, ty, style);
        if (l.bottom <= descriptionLimit(style, panelBottom)) return l;
    }
    // Rather than smaller letters, the regular style and a scrolling text.
    DescriptionLayout l = layoutInStyle(c, ty, 0);
    l.overflow = l.bottom - (panelBottom - DESCRIPTION_BOTTOM_MARGIN);
    return l;
}

int descriptionScroll(float overflow, Uint64 ms)
{
    int most = (int)SDL_ceilf(overflow);
    if (most <= 0) return 0;
    const Uint64 glide = (Uint64)most * 1000 / DESCRIPTION_SCROLL_PX_S;
    const Uint64 cycle = 2 * (DESCRIPTION_REST_MS + glide);
    Uint64 t = ms % cycle;
    if (t < DESCRIPTION_REST_MS) return 0;
    t -= DESCRIPTION_REST_MS;
    if (t < glide) return (int)(t * DESCRIPTION_SCROLL_PX_S / 1000);
    t -= glide;
    if (t < DESCRIPTION_REST_MS) return most;
    t -= DESCRIPTION_REST_MS;
    return most - (int)(t * DESCRIPTION_SCROLL_PX_S / 1000);
}

bool descriptionLineShown(float y, float scale, float top, float limit)
{
    return y >= top && y + lineInkHeight(scale) <= limit;
}

// When the text shown changes, a scrolling text starts again from its top.
static Uint64 descriptionShownSince(const DescriptionContent &c, Uint64 t)
{
    static const char *shownBody, *shownHeading;
    static bool shownUnlock;
    static Uint64 since;
    bool unlock = c.unlock[0] != '\0';
    if (c.body != shownBody || c.heading != shownHeading || unlock != shownUnlock) {
        shownBody = c.body;
        shownHeading = c.heading;
        shownUnlock = unlock;
        since = t;
    }
    return since;
}

// The signs that a scrolling text has more above or below: small amber
// triangles in the panel's right margin, beside the window's top and bottom.
static void drawMoreMarks(const DescriptionLayout &l, float limit, int offset)
{
    const float x0 = 464, x1 = 476, xm = 470;
    if (offset > 0) triangle(x0, l.scrollTop + 7, xm, l.scrollTop + 1, x1, l.scrollTop + 7, kAccent2);
    if ((float)offset < l.overflow) triangle(x0, limit - 7, x1, limit - 7, xm, limit - 1, kAccent2);
}

// Heading in amber; below it what the focus needs: the game lines, the
// paragraph, why a locked row does not change, the in-game key. Zarvel Nova's
// taller file panel leaves less room, so a long text there is set with
// tighter lines, or scrolls slowly under its heading; the letters keep their
// size.
void drawDescription(float y2, Uint64 t)
{
    const float ty = y2 + 18;
    DescriptionContent c;
    describeContent(&c);
    SDL_FRect panelRect = descriptionRect();
    const float limit = panelRect.y + panelRect.h - DESCRIPTION_BOTTOM_MARGIN; // a scrolling text's window
    DescriptionLayout l = layoutDescription(c, ty, panelRect.y + panelRect.h);
    const DescriptionStyle &st = kDescriptionStyles[l.style];
    const Uint64 since = descriptionShownSince(c, t);
    const int offset = descriptionScroll(l.overflow, t - since);
    // The window the lines below the heading show through; all of the
    // canvas when the text fits.
    const bool scrolls = l.overflow > 0;
    const float dy = (float)offset, top = scrolls ? l.scrollTop : -1e9f, window = scrolls ? limit : 1e9f;
    text(60, ty, kAccent2, c.heading);
    if (c.hasGameLines) {
        for (int k = 0; k < GAME_COUNT; k++) {
            const Rgb colour = gameReady(k) ? kGreen : kGrey;
            float y = l.gameLinesY + st.gameLinePitch * (float)(k * l.gameLineRows) - dy;
            if (l.gameLineRows == 1) {
                if (descriptionLineShown(y, 2, top, window)) text(60, y, colour, c.gameLines[k]);
                continue;
            }
            if (descriptionLineShown(y, 2, top, window)) text(60, y, colour, zv_games[k].title);
            y += st.gameLinePitch;
            if (descriptionLineShown(y, 2, top, window)) text(60 + GAME_STATUS_INDENT, y, colour, c.gameStatus[k]);
        }
    }
    paragraph(l.bodyY - dy, c.body, st.body, kText, top, window);
    if (c.unlock[0]) paragraph(l.unlockY - dy, c.unlock, st.body, kAccent2, top, window);
    if (c.inGame[0] && descriptionLineShown(l.inGameY - dy, 2, top, window)) text(60, l.inGameY - dy, kGrey, c.inGame);
    if (scrolls) drawMoreMarks(l, limit, offset);
}

// [SECTION] OPTION LIST

// Heading in orange with a dim rule that always ends at x 1240.
static void drawHeading(int option, float top)
{
    const char *heading = tr(headingText(option));
    text(530, top - 24, kAccent, heading);
    float wd = textWidth(heading, 2);
    fillRect(kDim, 540 + wd, top - 19, 700 - wd, 1);
}

static void drawRow(int option, float top)
{
    const OptionDef &o = kOptions[option];
    bool focused = app.focus == FOCUS_OPTION + option;
    if (focused) {
        panel(LIST_X0, top - 2, LIST_X1 - LIST_X0, 28, kPanelHi, 255);
        fillRect(kAccent, LIST_X0, top - 2, 3, 28);
    } else if (app.hoverOption == option) {
        panel(LIST_X0, top - 2, LIST_X1 - LIST_X0, 28, kPanel, 255);
    }

    int style = chipStyle(option);
    text(538, top + 4, style == CHIP_DISABLED ? kDim : kText, tr(o.label));

    const char *value = tr(valueLabel(option));
    float w = chipWidth(value), bx = chipX(value);
    if (style == CHIP_DISABLED) {
        // No arrows: the value cannot be changed now.
        panel(bx, top + 1, w, 22, kPanel, 255);
        text(bx + 12, top + 4, kDim, value);
        return;
    }
    panel(bx, top + 1, w, 22, style == CHIP_ON ? kChipOn : kChipNeutral, 255);
    text(bx + 12, top + 4, style == CHIP_ON ? kGreen : kText, value);
    if (focused) {
        text(bx - 18, top + 4, kAccent2, "<");
        text(1224, top + 4, kAccent2, ">");
    }
}

// [SECTION] SCROLL INDICATOR

// A slim track in the margin right of the rows with a thumb for the part of
// the list the window shows. It is only a sign: it takes no input.
static void drawScrollIndicator()
{
    SDL_FRect thumb;
    if (!scrollThumb(maxScroll() + LIST_VIEW_HEIGHT, app.scroll, &thumb)) return;
    fillRect(kPanel, SCROLL_TRACK_X, LIST_CONTENT_Y, SCROLL_TRACK_W, LIST_VIEW_HEIGHT);
    fillRect(kDim, thumb.x, thumb.y, thumb.w, thumb.h);
}

void drawOptionList()
{
    scrollStep();
    // Only rows wholly inside the list window are drawn, headings included.
    for (int i = 0; i < OPTION_COUNT; i++) {
        if (!rowDrawn(i)) continue;
        float top = rowTop(i);
        if (rowCarriesHeading(i)) drawHeading(i, top);
        drawRow(i, top);
    }
    drawScrollIndicator();
}
