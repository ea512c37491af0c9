// The launcher screen as the player sees it: the fixture launcher runs
// headless in one readiness or focus state at a time, and the colours of its
// 30th frame are checked at points whose colour the screen's layout fixes.
// Points avoid text shadows and anything that moves with time, except the
// road's bottom row: its colours alternate with the band under it, so those
// points must all show the same band, whichever it is.
//
// Set ZV_SCREEN_SHOTS to a folder to keep each state's screenshot there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "testutil.h"
#include "ui/assets.h"

namespace {

struct Rgb3 {
    int r, g, b;
};

// Colours of the screen.
const Rgb3 kBackground = {14, 16, 24}, kAccent = {255, 92, 56}, kDim = {84, 90, 110}, kText = {236, 238, 244},
           kPanel = {26, 29, 42}, kPanelHi = {40, 44, 64}, kChipOn = {38, 92, 64}, kChipNeutral = {52, 56, 80},
           kFlagGreen = {0, 156, 59};

// Per game: sky rows 0 and 29, and the bottom road row's colours in the odd
// and the even band (ground, road, edge; the centre line is white).
struct SceneColours {
    Rgb3 skyTop, skyBottom;
    Rgb3 groundOdd, groundEven, roadOdd, roadEven, edgeOdd, edgeEven;
};
const SceneColours kSceneColours[3] = {
    {{0, 165, 247}, {0, 189, 255}, {0, 90, 0}, {0, 115, 0}, {66, 82, 82}, {41, 66, 66}, {181, 16, 16}, {206, 206, 206}},
    {{90, 57, 90}, {239, 148, 115}, {189, 123, 90}, {222, 156, 123}, {156, 165, 173}, {140, 148, 156}, {24, 24, 255},
     {222, 222, 230}},
    {{132, 156, 231}, {189, 198, 247}, {49, 115, 82}, {66, 132, 99}, {74, 82, 90}, {66, 74, 82}, {189, 198, 247},
     {231, 231, 255}},
};
const Rgb3 kWhite = {255, 255, 255};

// [SECTION] STATES

struct ScreenState {
    const char *name;
    bool roms[3], dsp; // fixture files put into the program folder
    int game;          // ZV_LAUNCHER_GAME
    const char *lang;  // ZV_LAUNCHER_LANG, or null
    int focus;         // ZV_LAUNCHER_FOCUS, or -1 for the launcher's own choice
};

const ScreenState kStates[] = {
    // name          roms                  dsp    game lang  focus
    {"NoRom",        {false, false, false}, false, 0, nullptr, -1}, // focus goes to the ROM button
    {"Game2NoDsp",   {false, false, true},  false, 2, nullptr, 24}, // START focused while not ready
    {"Ready",        {true, true, true},    true,  0, nullptr, 0},
    {"Portuguese",   {true, true, true},    true,  1, "pt",    0},
    {"OptionFocus",  {true, true, true},    true,  0, nullptr, 3},  // "Fullscreen"
    {"LanguageFocus",{false, false, false}, false, 1, nullptr, 25},
};

// Test names and messages show the state's name.
void PrintTo(const ScreenState &s, std::ostream *os) { *os << s.name; }

// [SECTION] EXPECTED POINTS

enum Check {
    EXACT,     // the colour, exactly
    NEAR,      // within 2 per channel (translucent layers)
    PULSE,     // (255, 120..196, 64)
    BAND_ODD,  // a road point: `colour` in the odd band, `even` in the even one
};

struct Point {
    const char *state;
    const char *what;
    int x, y;
    Rgb3 colour;
    Check check;
    Rgb3 even;
};

Rgb3 blend(Rgb3 over, int alpha, Rgb3 under)
{
    return {(over.r * alpha + under.r * (255 - alpha)) / 255, (over.g * alpha + under.g * (255 - alpha)) / 255,
            (over.b * alpha + under.b * (255 - alpha)) / 255};
}

// Row 9 of the sky, under the language selector's translucent panel.
Rgb3 skyRow9(int game)
{
    const SceneColours &s = kSceneColours[game];
    auto ch = [](int a, int b) { return (int)((float)a + (9.0f / 29.0f) * (float)(b - a)); };
    return {ch(s.skyTop.r, s.skyBottom.r), ch(s.skyTop.g, s.skyBottom.g), ch(s.skyTop.b, s.skyBottom.b)};
}

// A point of the START artwork inside a patch of one opaque colour (so the
// check does not hang on how the half-pixel centring rounds), with that colour
// modulated by `level`.
Point startArtPoint(const char *state, int lang, int level)
{
    const unsigned char *art = lang ? kIniciarArt : kStartArt;
    int w = lang ? INICIAR_ART_W : START_ART_W, h = lang ? INICIAR_ART_H : START_ART_H;
    auto px = [&](int x, int y) { return art + ((size_t)y * w + x) * 4; };
    int bx = -1, by = -1, best = -1;
    for (int y = 1; y < h - 1; y++)
        for (int x = 1; x < w - 1; x++) {
            const unsigned char *p = px(x, y);
            if (p[3] != 255 || p[0] + p[1] + p[2] <= best) continue;
            bool uniform = true;
            for (int dy = -1; dy <= 1 && uniform; dy++)
                for (int dx = -1; dx <= 1 && uniform; dx++) uniform = SDL_memcmp(px(x + dx, y + dy), p, 4) == 0;
            if (uniform) {
                best = p[0] + p[1] + p[2];
                bx = x;
                by = y;
            }
        }
    const unsigned char *p = px(bx, by);
    Rgb3 c = {p[0] * level / 255, p[1] * level / 255, p[2] * level / 255};
    return {state, level == 255 ? "START artwork at full brightness" : "START artwork dimmed",
            40 + (440 - w) / 2 + bx, 592 + (80 - h) / 2 + 1 + by, c, NEAR, {}};
}

// What every state shows: the rule, the footer hints, the sky's first row
// and the road's bottom row. (The horizon row, y 29, is the silhouettes'
// wherever they reach it: tests/unit/ui/scenes_test.cpp checks it column by
// column.)
void commonPoints(std::vector<Point> &v, const char *state, int game)
{
    const SceneColours &s = kSceneColours[game];
    v.push_back({state, "rule, left end", 0, 86, kAccent, EXACT, {}});
    v.push_back({state, "rule, right end", 1279, 87, kAccent, EXACT, {}});
    v.push_back({state, "footer hints (first letter)", 44, 696, kDim, EXACT, {}});
    v.push_back({state, "sky row 0", 800, 0, s.skyTop, EXACT, {}});
    v.push_back({state, "road bottom row: centre line", 700, 85, kWhite, BAND_ODD, s.roadEven});
    v.push_back({state, "road bottom row: road's last pixel", 965, 85, s.roadOdd, BAND_ODD, s.roadEven});
    v.push_back({state, "road bottom row: right edge starts", 966, 85, s.edgeOdd, BAND_ODD, s.edgeEven});
    v.push_back({state, "road bottom row: right edge ends", 971, 85, s.edgeOdd, BAND_ODD, s.edgeEven});
    v.push_back({state, "road bottom row: ground", 972, 85, s.groundOdd, BAND_ODD, s.groundEven});
}

std::vector<Point> expectedPoints()
{
    const Rgb3 dimmedBrField = blend(kBackground, 150, kFlagGreen);
    const Rgb3 dimmedUsStripe = blend(kBackground, 150, {178, 34, 52});
    std::vector<Point> v = {
        // state        what                                             x     y     colour          check
        {"NoRom", "selected tab, focus elsewhere",                      250,  104,  kPanelHi,        EXACT, {}},
        {"NoRom", "selected tab's underline",                           250,  132,  kAccent,         EXACT, {}},
        {"NoRom", "other tab",                                          650,  104,  kPanel,          EXACT, {}},
        {"NoRom", "other tab has no underline",                         650,  132,  kPanel,          EXACT, {}},
        {"NoRom", "START outline, unready (outer)",                     100,  592,  kDim,            EXACT, {}},
        {"NoRom", "START outline, unready (inner)",                     100,  593,  kDim,            EXACT, {}},
        {"NoRom", "START outline two pixels when not focused",          100,  594,  kPanel,          EXACT, {}},
        {"NoRom", "frame of the English flag",                          1132, 30,   kText,           EXACT, {}},
        {"NoRom", "Portuguese flag dimmed",                             1194, 18,   dimmedBrField,   NEAR,  {}},
        {"NoRom", "selector panel over the sky",                        1130, 9,    blend(kBackground, 200, skyRow9(0)), NEAR, {}},
        {"NoRom", "heading rule starts after \"Display\"",              652,  187,  kDim,            EXACT, {}},
        {"NoRom", "before the heading rule",                            651,  187,  kBackground,     EXACT, {}},
        {"NoRom", "heading rule's last pixel",                          1239, 187,  kDim,            EXACT, {}},
        {"NoRom", "heading rule ends at 1240",                          1240, 187,  kBackground,     EXACT, {}},
        {"NoRom", "\"Off\" chip, left edge at 1144",                    1144, 218,  kChipNeutral,    EXACT, {}},
        {"NoRom", "left of the \"Off\" chip",                           1143, 218,  kBackground,     EXACT, {}},
        {"NoRom", "\"Off\" chip's last column",                         1215, 218,  kChipNeutral,    EXACT, {}},
        {"NoRom", "\"Off\" chip ends at 1216",                          1216, 218,  kBackground,     EXACT, {}},
        {"NoRom", "VSync \"On\" chip",                                  1215, 245,  kChipOn,         EXACT, {}},
        {"NoRom", "VSync chip ends at 1216",                            1216, 245,  kBackground,     EXACT, {}},
        {"NoRom", "Aspect chip is neutral",                             1215, 273,  kChipNeutral,    EXACT, {}},
        {"NoRom", "disabled \"2P side by side\" chip",                  1215, 447,  kPanel,          EXACT, {}},

        {"Game2NoDsp", "selected third tab",                            1050, 104,  kPanelHi,        EXACT, {}},
        {"Game2NoDsp", "third tab's underline",                         1050, 132,  kAccent,         EXACT, {}},
        {"Game2NoDsp", "START outline stays dim when focused",          100,  592,  kDim,            EXACT, {}},
        {"Game2NoDsp", "START outline's third pixel when focused",      100,  594,  kDim,            EXACT, {}},
        {"Game2NoDsp", "inside the outline",                            100,  595,  kPanelHi,        EXACT, {}},
        {"Game2NoDsp", "focused START box",                             60,   630,  kPanelHi,        EXACT, {}},

        {"Ready", "selected tab while the tabs have the focus",         250,  104,  kAccent,         EXACT, {}},
        {"Ready", "other tab",                                          650,  104,  kPanel,          EXACT, {}},
        {"Ready", "START outline, ready",                               100,  592,  kAccent,         EXACT, {}},
        {"Ready", "START outline, ready (inner)",                       100,  593,  kAccent,         EXACT, {}},
        {"Ready", "START outline two pixels",                           100,  594,  kPanel,          EXACT, {}},

        {"Portuguese", "frame of the Portuguese flag",                  1190, 30,   kText,           EXACT, {}},
        {"Portuguese", "Portuguese flag not dimmed",                    1194, 18,   kFlagGreen,      EXACT, {}},
        {"Portuguese", "English flag dimmed",                           1170, 16,   dimmedUsStripe,  NEAR,  {}},
        {"Portuguese", "selected tab while the tabs have the focus",    650,  104,  kAccent,         EXACT, {}},
        {"Portuguese", "heading rule starts after \"Tela\"",            604,  187,  kDim,            EXACT, {}},
        {"Portuguese", "before the heading rule",                       603,  187,  kBackground,     EXACT, {}},
        {"Portuguese", "heading rule ends at 1240",                     1240, 187,  kBackground,     EXACT, {}},
        {"Portuguese", "\"Desligado\" chip, left edge at 1048",         1048, 218,  kChipNeutral,    EXACT, {}},
        {"Portuguese", "left of the \"Desligado\" chip",                1047, 218,  kBackground,     EXACT, {}},
        {"Portuguese", "\"Desligado\" chip ends at 1216",               1216, 218,  kBackground,     EXACT, {}},
        {"Portuguese", "\"Ligado\" chip, left edge at 1096",            1096, 245,  kChipOn,         EXACT, {}},
        {"Portuguese", "\"Ligado\" chip's last column",                 1215, 245,  kChipOn,         EXACT, {}},

        {"OptionFocus", "orange bar of the focused row",                527,  218,  kAccent,         EXACT, {}},
        {"OptionFocus", "focused row's highlight",                      600,  205,  kPanelHi,        EXACT, {}},
        {"OptionFocus", "focused row's chip",                           1215, 218,  kChipNeutral,    EXACT, {}},
        {"OptionFocus", "highlight right of the chip",                  1216, 218,  kPanelHi,        EXACT, {}},
        {"OptionFocus", "highlight's right edge",                       1243, 218,  kPanelHi,        EXACT, {}},
        {"OptionFocus", "right of the highlight",                       1244, 218,  kBackground,     EXACT, {}},
        {"OptionFocus", "START outline, ready, focus elsewhere",        100,  592,  kAccent,         EXACT, {}},

        {"LanguageFocus", "frame pulses while focused",                 1132, 30,   {},              PULSE, {}},
        {"LanguageFocus", "focused selector panel over the sky",        1130, 9,    blend(kPanelHi, 200, skyRow9(1)), NEAR, {}},
        {"LanguageFocus", "Portuguese flag dimmed",                     1194, 18,   dimmedBrField,   NEAR,  {}},
        {"LanguageFocus", "START outline, unready",                     100,  592,  kDim,            EXACT, {}},
    };
    v.push_back(startArtPoint("NoRom", 0, 110));
    v.push_back(startArtPoint("Game2NoDsp", 0, 110));
    v.push_back(startArtPoint("Ready", 0, 255));
    v.push_back(startArtPoint("Portuguese", 1, 255));
    for (const ScreenState &s : kStates) commonPoints(v, s.name, s.game);
    return v;
}

// [SECTION] RUNNING A STATE

std::string hex(Rgb3 c)
{
    char b[16];
    SDL_snprintf(b, sizeof b, "%02x%02x%02x", c.r & 255, c.g & 255, c.b & 255);
    return b;
}

bool near(Rgb3 a, Rgb3 b, int tolerance)
{
    return SDL_abs(a.r - b.r) <= tolerance && SDL_abs(a.g - b.g) <= tolerance && SDL_abs(a.b - b.b) <= tolerance;
}

bool same(Rgb3 a, Rgb3 b) { return near(a, b, 0); }

class ScreenShot : public ::testing::TestWithParam<ScreenState> {};

TEST_P(ScreenShot, ColoursAtFixedPoints)
{
    const ScreenState &state = GetParam();
    TempDir folder;
    std::string exe = installLauncher(folder.path());
    const FixtureKind romKinds[3] = {FIXTURE_ROM0, FIXTURE_ROM1, FIXTURE_ROM2};
    for (int g = 0; g < 3; g++) {
        if (state.roms[g]) {
            ASSERT_TRUE(writeFixture((folder / kFixtures[romKinds[g]].name).c_str(), romKinds[g]));
        }
    }
    if (state.dsp) {
        ASSERT_TRUE(writeFixture((folder / kFixtures[FIXTURE_DSP4].name).c_str(), FIXTURE_DSP4));
    }

    std::string shot = folder / "shot.bmp";
    EnvList env = headlessEnv();
    env.push_back({"ZV_LAUNCHER_SHOT", shot});
    env.push_back({"ZV_LAUNCHER_GAME", std::to_string(state.game)});
    if (state.lang) env.push_back({"ZV_LAUNCHER_LANG", state.lang});
    if (state.focus >= 0) env.push_back({"ZV_LAUNCHER_FOCUS", std::to_string(state.focus)});
    ASSERT_EQ(runProgram({exe}, env), 0);

    const char *keep = SDL_getenv("ZV_SCREEN_SHOTS");
    if (keep) writeFile(std::string(keep) + "/" + state.name + ".bmp", readFile(shot));

    SDL_Surface *s = SDL_LoadBMP(shot.c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    auto at = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_ReadSurfacePixel(s, x, y, &r, &g, &b, &a);
        return Rgb3{r, g, b};
    };

    int checked = 0, oddVotes = 0, evenVotes = 0;
    for (const Point &p : expectedPoints()) {
        if (SDL_strcmp(p.state, state.name) != 0) continue;
        checked++;
        Rgb3 got = at(p.x, p.y);
        std::string where = std::string(p.what) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + "): " + hex(got);
        switch (p.check) {
        case EXACT:
            EXPECT_TRUE(same(got, p.colour)) << where << ", expected " << hex(p.colour);
            break;
        case NEAR:
            EXPECT_TRUE(near(got, p.colour, 2)) << where << ", expected about " << hex(p.colour);
            break;
        case PULSE:
            EXPECT_TRUE(got.r == 255 && got.b == 64 && got.g >= 120 && got.g <= 196) << where << ", expected ff{78..c4}40";
            break;
        case BAND_ODD:
            if (same(got, p.colour)) {
                oddVotes++;
            } else if (same(got, p.even)) {
                evenVotes++;
            } else {
                ADD_FAILURE() << where << ", expected " << hex(p.colour) << " (odd band) or " << hex(p.even)
                              << " (even band)";
            }
            break;
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(oddVotes == 0 || evenVotes == 0)
        << "the road's bottom row mixes bands: " << oddVotes << " odd points, " << evenVotes << " even";
    SDL_DestroySurface(s);
}

INSTANTIATE_TEST_SUITE_P(States, ScreenShot, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<ScreenState> &info) { return std::string(info.param.name); });

} // namespace

// Zarvel Nova's description panel is shorter than some option texts need in
// the regular layout. "Tall road" (seven lines at 25 characters, in both
// languages) keeps the regular letters and scrolls instead of being cut: at
// first its top shows, with the amber mark of more below in the panel's
// right margin (x 464..476, just above 572), and the gap between the panel
// (ending at 576) and the START box (592) stays empty.
TEST(ScreenShotText, LongDescriptionStaysInsideItsPanel)
{
    const char *langs[] = {"en", "pt"};
    for (const char *lang : langs) {
        SCOPED_TRACE(lang);
        TempDir folder;
        std::string exe = installLauncher(folder.path());
        ASSERT_TRUE(writeFixture((folder / "rom2.sfc").c_str(), FIXTURE_ROM2));
        ASSERT_TRUE(writeFixture((folder / "dsp4.bin").c_str(), FIXTURE_DSP4));
        std::string shot = folder / "shot.bmp";
        EnvList env = headlessEnv();
        env.push_back({"ZV_LAUNCHER_SHOT", shot});
        env.push_back({"ZV_LAUNCHER_GAME", "2"});
        env.push_back({"ZV_LAUNCHER_LANG", lang});
        env.push_back({"ZV_LAUNCHER_FOCUS", "11"}); // "Tall road"
        ASSERT_EQ(runProgram({exe}, env), 0);
        SDL_Surface *s = SDL_LoadBMP(shot.c_str());
        ASSERT_NE(s, nullptr) << SDL_GetError();
        int strayPixels = 0, markPixels = 0;
        for (int y = 500; y < 592; y++) {
            for (int x = 40; x < 480; x++) {
                Uint8 r, g, b, a;
                SDL_ReadSurfacePixel(s, x, y, &r, &g, &b, &a);
                if (y >= 576) strayPixels += !(r == 14 && g == 16 && b == 24);
                else if (x >= 464 && x < 476 && y >= 560) markPixels += r == 255 && g == 196 && b == 64; // amber
            }
        }
        SDL_DestroySurface(s);
        EXPECT_EQ(strayPixels, 0);
        EXPECT_GT(markPixels, 0);
    }
}
