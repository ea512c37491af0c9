// The option list and description panel: value-chip widths and colours,
// which rows are disabled, what the description panel says for each focus,
// and whole frames drawn in every state on a software canvas.
#include <gtest/gtest.h>

#include <string>

#include "localization.h"
#include "optionlist.h"
#include "screen.h"
#include "state.h"

namespace {

TEST(ValueChip, WidthAndRightEdge)
{
    struct {
        const char *value;
        float width, x;
    } cases[] = {
        {"Off", 72, 1144},
        {"On", 56, 1160},
        {"Desligado", 168, 1048},
        {"Nítido", 120, 1096}, // an accented letter is one cell
        {"With rival", 184, 1032},
    };
    for (auto &c : cases) {
        EXPECT_EQ(chipWidth(c.value), c.width) << c.value;
        EXPECT_EQ(chipX(c.value), c.x) << c.value;
        EXPECT_EQ(chipX(c.value) + chipWidth(c.value), 1216.0f) << c.value;
    }
}

TEST(ValueChip, StyleFollowsKindValueAndDependencies)
{
    struct {
        const char *name;
        int option, value;
        int wide, fullView; // the options others depend on
        int style;
    } cases[] = {
        {"switch off", OPT_FULLSCREEN, 0, 0, 0, CHIP_NEUTRAL},
        {"switch on", OPT_FULLSCREEN, 1, 0, 0, CHIP_ON},
        {"choice, first value", OPT_ASPECT, 0, 0, 0, CHIP_NEUTRAL},
        {"choice, other value", OPT_FILTER, 2, 0, 0, CHIP_NEUTRAL},
        {"modes: Off", OPT_FULL_VIEW, 0, 0, 0, CHIP_NEUTRAL},
        {"modes: With rival", OPT_FULL_VIEW, 3, 0, 0, CHIP_ON},
        {"side by side without widescreen", OPT_SIDE_BY_SIDE, 1, 0, 0, CHIP_DISABLED},
        {"side by side with widescreen", OPT_SIDE_BY_SIDE, 1, 1, 0, CHIP_ON},
        {"map without full view", OPT_MAP_TOP, 1, 0, 0, CHIP_DISABLED},
        {"map with full view", OPT_MAP_TOP, 1, 0, 2, CHIP_NEUTRAL},
        {"speed without full view", OPT_SPEED_BOTTOM, 0, 1, 0, CHIP_DISABLED},
        {"speed with full view", OPT_SPEED_BOTTOM, 1, 0, 1, CHIP_NEUTRAL},
    };
    for (auto &c : cases) {
        resetState();
        app.settings[OPT_WIDE] = c.wide;
        app.settings[OPT_FULL_VIEW] = c.fullView;
        app.settings[c.option] = c.value;
        EXPECT_EQ(chipStyle(c.option), c.style) << c.name;
        EXPECT_EQ(optionEnabled(c.option), c.style != CHIP_DISABLED) << c.name;
    }
    resetState();
}

TEST(DescriptionPanel, HeadingAndTextPerFocus)
{
    struct {
        const char *name;
        int game, focus;
        bool rom, dsp;
        const char *heading, *body;
    } cases[] = {
        {"tabs", 0, FOCUS_TABS, false, false, "Choose a game", "Left and right switch games."},
        {"ROM button", 2, FOCUS_ROM, false, false, "Step 1: the ROM", nullptr},
        {"firmware button", 2, FOCUS_DSP, true, false, "Step 2: DSP-4 firmware", nullptr},
        {"option row", 0, FOCUS_OPTION + OPT_FULL_VIEW, false, false, "1P full view", nullptr},
        {"START without ROM", 1, FOCUS_START, false, false, "Not ready yet", "Choose this game's ROM first."},
        {"START, game 2 without firmware", 2, FOCUS_START, true, false, "Not ready yet",
         "Choose the DSP-4 firmware first."},
        {"START, game 2 with only firmware", 2, FOCUS_START, false, true, "Not ready yet",
         "Choose this game's ROM first."},
        {"START ready", 0, FOCUS_START, true, false, "Ready", nullptr},
        {"START, game 2 ready", 2, FOCUS_START, true, true, "Ready", nullptr},
        {"language", 0, FOCUS_LANGUAGE, false, false, "Language", nullptr},
    };
    for (auto &c : cases) {
        resetState();
        app.game = c.game;
        app.focus = c.focus;
        app.haveRom[c.game] = c.rom;
        app.haveDsp = c.dsp;
        const char *heading, *body;
        describeFocus(&heading, &body);
        EXPECT_STREQ(heading, c.heading) << c.name;
        if (c.body) {
            EXPECT_STREQ(body, c.body) << c.name;
        }
        EXPECT_NE(tr(body), nullptr) << c.name;
        EXPECT_GT(SDL_strlen(body), 0u) << c.name;
    }
    app.focus = FOCUS_OPTION + OPT_FULL_VIEW;
    const char *heading, *body;
    describeFocus(&heading, &body);
    EXPECT_EQ(body, kOptions[OPT_FULL_VIEW].desc);
    resetState();
}

// Every focus in every game and language, with the dialog open and with the
// longest texts the record can hold: the frame stays inside its buffers
// (checked by the sanitizer build) and ends at render scale 1.
TEST(Frame, DrawsEveryState)
{
    resetState();
    SDL_Surface *surface = SDL_CreateSurface(64, 64, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    app.renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(app.renderer, nullptr) << SDL_GetError();

    std::string longPath = "C:\\" + std::string(PATH_CAP - 4, 'x');
    std::string longStatus;
    while (longStatus.size() + 2 < STATUS_CAP) longStatus += "ç";
    for (int lang = 0; lang < LANG_COUNT; lang++)
        for (int game = 0; game < GAME_COUNT; game++)
            for (int focus = 0; focus < FOCUS_COUNT; focus++)
                for (int variant = 0; variant < 2; variant++) {
                    app.lang = lang;
                    app.game = game;
                    app.focus = focus;
                    app.hoverOption = variant ? OPTION_COUNT - 1 : -1;
                    app.haveRom[game] = variant;
                    app.haveDsp = variant;
                    copyText(app.romPath[game], PATH_CAP, longPath.c_str());
                    copyText(app.dspPath, PATH_CAP, variant ? longPath.c_str() : "");
                    copyText(app.status, STATUS_CAP, variant ? longStatus.c_str() : "");
                    app.statusUntil = variant ? ~0ull : 0;
                    for (int i = 0; i < OPTION_COUNT; i++) app.settings[i] = variant ? kOptions[i].count - 1 : 0;
                    setDialogOpen(variant);
                    draw();
                    float sx, sy;
                    SDL_GetRenderScale(app.renderer, &sx, &sy);
                    ASSERT_EQ(sx, 1.0f);
                    ASSERT_EQ(sy, 1.0f);
                }
    SDL_DestroyRenderer(app.renderer);
    SDL_DestroySurface(surface);
    resetState();
}

} // namespace
