// The option list and description panel: value-chip widths and colours,
// which rows are disabled, what the description panel says for each focus,
// and whole frames drawn in every state on a software canvas.
#include <gtest/gtest.h>

#include <string>

#include "app/launch.h"
#include "core/localization.h"
#include "core/state.h"
#include "statustext.h"
#include "platform/platform.h"
#include "ui/layout.h"
#include "ui/optionlist.h"
#include "ui/screen.h"
#include "ui/text.h"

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

// The description panel's bottom edge (576).
float panelBottom()
{
    SDL_FRect r = descriptionRect();
    return r.y + r.h;
}

// Every text of every focus, game and language, locked or not, is set in
// the regular letters and either fits its panel in one of the styles or
// scrolls, and then every line of it comes wholly into the panel's window at
// some point of the scroll; Zarvel and Zarvel 2 never scroll, and need
// tighter lines only for the Portuguese game lines.
TEST(DescriptionPanel, EveryTextIsReachableAtTheRegularScale)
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
                    DescriptionLayout l = layoutDescription(d, panel.y + 18, panelBottom());
                    const float limit = descriptionLimit(l.style, panelBottom());
                    const float window = panelBottom() - DESCRIPTION_BOTTOM_MARGIN;
                    std::string where = "lang " + std::to_string(lang) + ", game " + std::to_string(game) +
                                        ", focus " + std::to_string(focus) + ", variant " + std::to_string(variant);
                    EXPECT_EQ(kDescriptionStyles[l.style].body.scale, 2.0f) << where;
                    if (l.overflow <= 0) {
                        EXPECT_LE(l.bottom, limit) << where;
                    } else {
                        EXPECT_EQ(l.style, 0) << where;
                        EXPECT_FLOAT_EQ(l.bottom - l.overflow, window) << where;
                        // The window holds a line, and the scroll reaches
                        // both ends: the first line's top at the window's
                        // top, the ink's end at the window's end.
                        EXPECT_GE(window - l.scrollTop, lineInkHeight(2)) << where;
                        int most = 0;
                        for (Uint64 ms = 0; ms < 120000; ms += 50) most = SDL_max(most, descriptionScroll(l.overflow, ms));
                        EXPECT_GE((float)most, l.overflow) << where;
                        EXPECT_EQ(descriptionScroll(l.overflow, 0), 0) << where;
                    }
                    if (game != 2) {
                        // The Portuguese game lines take two rows each.
                        if (focus != FOCUS_TABS) {
                            EXPECT_EQ(l.style, 0) << where;
                        }
                        EXPECT_EQ(l.overflow, 0.0f) << where;
                    }
                    for (int k = 0; k < GAME_COUNT; k++) {
                        if (l.gameLineRows == 1) {
                            EXPECT_LE(textWidth(d.gameLines[k], 2), DESCRIPTION_TEXT_WIDTH) << d.gameLines[k];
                        } else {
                            EXPECT_LE(textWidth(d.gameStatus[k], 2) + GAME_STATUS_INDENT, DESCRIPTION_TEXT_WIDTH)
                                << d.gameStatus[k];
                        }
                    }
                }
    // A full line of any style stays inside the panel too.
    for (const DescriptionStyle &st : kDescriptionStyles)
        EXPECT_LE((float)st.body.columns * 8 * st.body.scale, DESCRIPTION_TEXT_WIDTH);
    resetState();
}

// Zarvel Nova's panel (from 402) takes the regular style while it suffices,
// then tighter lines, then scrolls in the regular style.
TEST(DescriptionPanel, StyleFollowsTheRoomNeeded)
{
    struct {
        const char *name;
        int lang, focus, style;
        bool scrolls;
    } cases[] = {
        {"Fullscreen, two lines", 0, FOCUS_OPTION + OPT_FULLSCREEN, 0, false},
        {"START not ready", 1, FOCUS_START, 0, false},
        {"Racing wheel, five lines", 0, FOCUS_OPTION + OPT_WHEEL, 1, false},
        {"Portuguese ROM, eight lines", 1, FOCUS_ROM, 0, true},
        {"English tabs: the regular layout, its letters inside the panel", 0, FOCUS_TABS, 0, false},
        {"Portuguese tabs: game lines on two rows", 1, FOCUS_TABS, 0, true},
        {"Tall road, seven lines", 0, FOCUS_OPTION + OPT_TALL_ROAD2, 0, true},
        {"VSync, six lines", 0, FOCUS_OPTION + OPT_VSYNC, 0, true},
        {"Portuguese Infinite fuel", 1, FOCUS_OPTION + OPT_INFINITE_FUEL, 0, true},
    };
    for (auto &c : cases) {
        resetState();
        app.game = 2;
        app.lang = c.lang;
        app.focus = c.focus;
        DescriptionContent d;
        describeContent(&d);
        DescriptionLayout l = layoutDescription(d, 420, panelBottom());
        EXPECT_EQ(l.style, c.style) << c.name;
        EXPECT_EQ(l.overflow > 0, c.scrolls) << c.name;
    }
    // The English tabs in the screen's own layout: game lines at 454, 478
    // and 502, the paragraph's two lines at 538 and 560, whose letters end
    // at the panel's bottom (576).
    resetState();
    app.game = 2;
    app.focus = FOCUS_TABS;
    DescriptionContent d;
    describeContent(&d);
    DescriptionLayout l = layoutDescription(d, 420, panelBottom());
    EXPECT_EQ(l.gameLineRows, 1);
    EXPECT_FLOAT_EQ(l.gameLinesY, 454);
    EXPECT_FLOAT_EQ(l.gameLinesY + kDescriptionStyles[l.style].gameLinePitch, 478);
    EXPECT_FLOAT_EQ(l.bodyY, 538);
    EXPECT_FLOAT_EQ(l.bodyY + kDescriptionStyles[l.style].body.pitch + 16, 576);
    resetState();
}

// A scrolling text rests at the top, glides down one pixel per 1000/16 ms,
// rests at the end, glides back, and starts over.
TEST(DescriptionPanel, ScrollSchedule)
{
    const float overflow = 32; // a glide of 2 s
    struct {
        Uint64 ms;
        int offset;
    } cases[] = {
        {0, 0},     {2499, 0},  {2500, 0},  {3000, 8},   {4499, 31}, {4500, 32},
        {6999, 32}, {7000, 32}, {8000, 16}, {8999, 1},   {9000, 0},  {9000 + 3000, 8},
    };
    for (auto &c : cases) EXPECT_EQ(descriptionScroll(overflow, c.ms), c.offset) << c.ms;
    EXPECT_EQ(descriptionScroll(0, 5000), 0);
    EXPECT_EQ(descriptionScroll(-3, 5000), 0);
    // A fraction of a pixel still scrolls by a whole one.
    EXPECT_EQ(descriptionScroll(0.5f, 3000), 1);
    // Only whole lines show in the window.
    EXPECT_TRUE(descriptionLineShown(454, 2, 454, 572));
    EXPECT_FALSE(descriptionLineShown(453, 2, 454, 572));
    EXPECT_TRUE(descriptionLineShown(555, 2, 454, 572));
    EXPECT_FALSE(descriptionLineShown(556, 2, 454, 572));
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
                    setStatusText(variant ? longStatus.c_str() : "");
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
