// The two parts of the frame that follow the focus: the description panel in
// the left column, and the option list of the selected game on the right with
// its section headings, highlights and value chips.
//
// [SECTION] ROW STATE
// [SECTION] DESCRIPTION PANEL
// [SECTION] OPTION LIST
#include "optionlist.h"

#include "layout.h"
#include "localization.h"
#include "rom/rom.h"
#include "screen.h"
#include "state.h"
#include "widgets.h"

static const Rgb kChipOn = {38, 92, 64};
static const Rgb kChipNeutral = {52, 56, 80};

// [SECTION] ROW STATE

bool optionEnabled(int option)
{
    if (option == OPT_SIDE_BY_SIDE) return app.settings[OPT_WIDE] != 0;
    if (option == OPT_MAP_TOP || option == OPT_SPEED_BOTTOM) return app.settings[OPT_FULL_VIEW] != 0;
    return true;
}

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

// [SECTION] DESCRIPTION PANEL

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
        *body = "Your own unmodified dump of the USA cartridge (.sfc or .smc). "
                "You can also drop any game's files on this window.";
    } else if (f == FOCUS_DSP) {
        *heading = "Step 2: DSP-4 firmware";
        *body = "The cartridge's DSP-4 chip has its own program. Its 8192-byte dump is usually named dsp4.bin.";
    } else if (f >= FOCUS_OPTION && f < FOCUS_OPTION + OPTION_COUNT) {
        *heading = kOptions[f - FOCUS_OPTION].label;
        *body = kOptions[f - FOCUS_OPTION].desc;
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

// Heading in amber; below it the paragraph. The tabs add one line per game
// (only the status word is translated), an option its in-game key.
void drawDescription(float y2)
{
    const float ty = y2 + 18;
    const char *heading, *body;
    describeFocus(&heading, &body);
    text(60, ty, kAccent2, tr(heading));

    if (app.focus == FOCUS_TABS) {
        for (int k = 0; k < GAME_COUNT; k++) {
            bool ready = gameReady(k);
            char line[80];
            SDL_snprintf(line, sizeof line, "%-14s %s", zv_games[k].title, ready ? tr("ready") : tr("not set up"));
            text(60, ty + 34 + 24.0f * (float)k, ready ? kGreen : kGrey, line);
        }
        wrapped(ty + 118, tr(body), startRect().y);
        return;
    }

    // Zarvel Nova's taller file panel leaves the description less room than
    // some texts need; what would run under the START box is left out rather
    // than shown as a sliver between the two.
    const float bottom = startRect().y;
    float h = wrapped(ty + 34, tr(body), bottom);
    float inGameY = ty + 34 + h + 10;
    if (app.focus >= FOCUS_OPTION && app.focus < FOCUS_OPTION + OPTION_COUNT && inGameY + WRAP_GLYPH_HEIGHT <= bottom) {
        char line[64];
        SDL_snprintf(line, sizeof line, tr("In game: %s"), tr(kOptions[app.focus - FOCUS_OPTION].inGame));
        text(60, inGameY, kGrey, line);
    }
}

// [SECTION] OPTION LIST

static void fillRect(Rgb c, float x, float y, float w, float h)
{
    setDrawColour(c, 255);
    SDL_FRect r = {x, y, w, h};
    SDL_RenderFillRect(app.renderer, &r);
}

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
}
