// The option list and description panel: value-chip widths and colours,
// which rows are disabled, what the description panel says for each focus,
// and whole frames drawn in every state on a software canvas.
#include <gtest/gtest.h>

#include <string>

#include "launch.h"
#include "layout.h"
#include "localization.h"
#include "optionlist.h"
#include "platform.h"
#include "screen.h"
#include "text.h"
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

// What the panel adds around the paragraph: the game lines (titles padded to
// 14 columns, only the status word translated), the in-game key, and for a
// locked row the option that unlocks it, in the current language.
TEST(DescriptionPanel, GameLinesUnlockAndInGameLines)
{
    struct {
        const char *name;
        int lang, focus;
        int wide, fullView;
        const char *line;   // the third game line, the unlock line or the in-game line
    } cases[] = {
        {"game line, English", 0, FOCUS_TABS, 0, 0, "Zarvel Nova    not set up"},
        {"game line, Portuguese", 1, FOCUS_TABS, 0, 0, "Zarvel Nova    n\xC3\xA3o configurado"},
        {"side by side locked", 0, FOCUS_OPTION + OPT_SIDE_BY_SIDE, 0, 0, "Turn on Widescreen."},
        {"side by side locked, Portuguese", 1, FOCUS_OPTION + OPT_SIDE_BY_SIDE, 0, 0, "Ligue Widescreen."},
        {"map locked, Portuguese", 1, FOCUS_OPTION + OPT_MAP_TOP, 1, 0, "Ligue 1P em tela cheia."},
        {"speed locked", 0, FOCUS_OPTION + OPT_SPEED_BOTTOM, 1, 0, "Turn on 1P full view."},
        {"map unlocked", 0, FOCUS_OPTION + OPT_MAP_TOP, 0, 3, ""},
        {"side by side unlocked", 0, FOCUS_OPTION + OPT_SIDE_BY_SIDE, 1, 0, ""},
        {"never locked", 0, FOCUS_OPTION + OPT_FULLSCREEN, 0, 0, ""},
        {"in-game key, Portuguese", 1, FOCUS_OPTION + OPT_FULL_VIEW, 0, 0, "No jogo: F9"},
        {"in-game hint translated", 1, FOCUS_OPTION + OPT_VSYNC, 0, 0, "No jogo: Menu Tab"},
    };
    for (auto &c : cases) {
        resetState();
        app.lang = c.lang;
        app.focus = c.focus;
        app.settings[OPT_WIDE] = c.wide;
        app.settings[OPT_FULL_VIEW] = c.fullView;
        app.haveRom[0] = app.haveRom[1] = true; // only Zarvel Nova not set up
        DescriptionContent d;
        describeContent(&d);
        if (c.focus == FOCUS_TABS) {
            EXPECT_TRUE(d.hasGameLines) << c.name;
            EXPECT_STREQ(d.gameLines[2], c.line) << c.name;
            EXPECT_STREQ(d.inGame, "") << c.name;
        } else if (SDL_strncmp(c.line, "No jogo", 7) == 0) {
            EXPECT_STREQ(d.inGame, c.line) << c.name;
        } else {
            EXPECT_STREQ(d.unlock, c.line) << c.name;
            EXPECT_NE(d.inGame[0], '\0') << c.name;
        }
    }
    resetState();
}

// The description panel's room: 576 minus the file panel, minus the margins.
float descriptionLimit()
{
    SDL_FRect r = descriptionRect();
    return r.y + r.h - DESCRIPTION_BOTTOM_MARGIN;
}

// Every text of every focus, game and language, locked or not, fits its
// panel whole in one of the styles; Zarvel and Zarvel 2 never need more
// than the regular one.
TEST(DescriptionPanel, EveryTextFitsWhole)
{
    for (int lang = 0; lang < LANG_COUNT; lang++)
        for (int game = 0; game < GAME_COUNT; game++)
            for (int focus = 0; focus < FOCUS_COUNT; focus++)
                for (int variant = 0; variant < 2; variant++) {
                    resetState();
                    app.lang = lang;
                    app.game = game;
                    app.focus = focus;
                    for (int g = 0; g < GAME_COUNT; g++) app.haveRom[g] = variant;
                    app.haveDsp = variant;
                    for (int i = 0; i < OPTION_COUNT; i++) app.settings[i] = variant ? kOptions[i].count - 1 : 0;
                    DescriptionContent d;
                    describeContent(&d);
                    SDL_FRect panel = descriptionRect();
                    DescriptionLayout l = layoutDescription(d, panel.y + 18, descriptionLimit());
                    EXPECT_LE(l.bottom, descriptionLimit())
                        << "lang " << lang << ", game " << game << ", focus " << focus << ", variant " << variant;
                    if (game != 2) {
                        EXPECT_EQ(l.style, 0) << "lang " << lang << ", game " << game << ", focus " << focus;
                    }
                    for (const char *line : d.gameLines)
                        EXPECT_LE(textWidth(line, l.gameLineScale), DESCRIPTION_TEXT_WIDTH) << line;
                }
    // A full line of any style stays inside the panel too.
    for (const DescriptionStyle &st : kDescriptionStyles)
        EXPECT_LE((float)st.body.columns * 8 * st.body.scale, DESCRIPTION_TEXT_WIDTH);
    resetState();
}

// Zarvel Nova's panel (from 402) takes the regular style while it suffices,
// then tighter lines, then smaller letters.
TEST(DescriptionPanel, StyleFollowsTheRoomNeeded)
{
    struct {
        const char *name;
        int lang, focus, style;
    } cases[] = {
        {"Fullscreen, two lines", 0, FOCUS_OPTION + OPT_FULLSCREEN, 0},
        {"START not ready", 1, FOCUS_START, 0},
        {"Racing wheel, five lines", 0, FOCUS_OPTION + OPT_WHEEL, 1},
        {"Portuguese ROM, six lines, no in-game line", 1, FOCUS_ROM, 1},
        {"Portuguese tabs", 1, FOCUS_TABS, 1},
        {"Tall road, seven lines", 0, FOCUS_OPTION + OPT_TALL_ROAD2, 2},
        {"VSync, six lines", 0, FOCUS_OPTION + OPT_VSYNC, 2},
        {"Portuguese Infinite fuel", 1, FOCUS_OPTION + OPT_INFINITE_FUEL, 2},
    };
    for (auto &c : cases) {
        resetState();
        app.game = 2;
        app.lang = c.lang;
        app.focus = c.focus;
        DescriptionContent d;
        describeContent(&d);
        DescriptionLayout l = layoutDescription(d, 420, descriptionLimit());
        EXPECT_EQ(l.style, c.style) << c.name;
    }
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

// Before START is pressed, its description says what is wrong with the game
// executable and where the launcher looked; the tests' own folder has none.
TEST(DescriptionPanel, StartSaysBeforehandWhatIsWrong)
{
    resetState();
    checkGameProgram();
    ASSERT_EQ(app.programStatus, ZV_PROGRAM_MISSING);
    app.haveRom[0] = true;
    copyText(app.romPath[0], PATH_CAP, "/roms/zarvel.sfc");
    app.game = 0;
    app.focus = FOCUS_START;
    for (int lang = 0; lang < LANG_COUNT; lang++) {
        app.lang = lang;
        DescriptionContent d;
        describeContent(&d);
        EXPECT_STREQ(d.heading, lang ? "Jogo não encontrado" : "Game not found");
        std::string body = d.body;
        EXPECT_EQ(body.rfind(lang ? "O zarvel.exe, o jogo, não está na pasta do launcher "
                                  : "zarvel.exe, the game, isn't in the launcher's folder ",
                             0),
                  0u)
            << body;
        std::string folder = SDL_GetBasePath();
        std::string last = folder.substr(folder.size() > 20 ? folder.size() - 20 : 0);
        EXPECT_NE(body.find(last), std::string::npos) << body;
    }
    app.programStatus = ZV_PROGRAM_OK;
    app.lang = 0;
    DescriptionContent d;
    describeContent(&d);
    EXPECT_STREQ(d.heading, "Ready");
    resetState();
}
