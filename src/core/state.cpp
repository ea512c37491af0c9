// The one launcher state record and the option catalogue.
#include "core/state.h"

#include <string.h>

LauncherState app;

// clang-format off
const OptionDef kOptions[OPTION_COUNT] = {
    {"Display", "Fullscreen", "fullscreen", OPTION_SWITCH, {"Off", "On"}, 2,
     "Start in fullscreen. Esc leaves it while you play.", "F11"},                              // OPT_FULLSCREEN
    {nullptr, "VSync", "vsync", OPTION_SWITCH, {"Off", "On"}, 2,
     "Wait for the display's refresh before showing each picture, so it never tears. "
     "The game runs at the same speed either way.", "Tab menu"},                                // OPT_VSYNC
    {nullptr, "Aspect", "aspect", OPTION_CHOICE, {"4:3 TV", "8:7 pixels"}, 2,
     "4:3 is the shape a TV showed. 8:7 keeps the SNES pixels square.", "F2"},                  // OPT_ASPECT
    {nullptr, "Filter", "filter", OPTION_CHOICE, {"Sharp", "Smooth", "Scanlines"}, 3,
     "Sharp pixels, sharp-bilinear (smooth edges without uneven pixels), or TV scanlines.", "F4"}, // OPT_FILTER
    {nullptr, "Integer scaling", "integer_scale", OPTION_SWITCH, {"Off", "On"}, 2,
     "Scale the picture by whole numbers only, for perfectly even pixels.", "F3"},              // OPT_INTEGER_SCALE
    {nullptr, "Colours", "tv_colour", OPTION_CHOICE, {"Exact", "As on a TV"}, 2,
     "Exact SNES colours, or the deeper, richer colours a CRT TV showed.", "Tab menu"},         // OPT_TV_COLOUR
    {"Widescreen", "Widescreen", "wide", OPTION_SWITCH, {"Off", "On"}, 2,
     "Races fill a wide screen: the road and scenery carry on past the original edges.", "F10"}, // OPT_WIDE
    {nullptr, "2P side by side", "side_by_side", OPTION_SWITCH, {"Off", "On"}, 2,
     "With widescreen on, the two players' views sit side by side, each the full height of the screen.",
     "F12"},                                                                                    // OPT_SIDE_BY_SIDE
    {nullptr, "Tall road", "tall_road2", OPTION_SWITCH, {"Off", "On"}, 2,
     "In 1-player races the road is drawn twice as tall, as if seen from higher up: more road ahead, "
     "less sky. Your car and the dashboard stay where they are.", "F9"},                        // OPT_TALL_ROAD2
    {"Full-screen view", "1P full view", "full_view", OPTION_MODES, {"Off", "On", "Tall road", "With rival"}, 4,
     "Your 1-player view fills the screen instead of sharing it with the computer's. "
     "Tall road: more road. With rival: your rival stays in the bottom quarter.", "F9"},        // OPT_FULL_VIEW
    {nullptr, "Map", "map_top", OPTION_CHOICE, {"Bottom", "Top"}, 2,
     "Where the course map sits in full view: bottom left, or top left.", "Tab menu"},          // OPT_MAP_TOP
    {nullptr, "Speed and time", "speed_bottom", OPTION_CHOICE, {"Top", "Bottom"}, 2,
     "Where the speedometer and timer sit in full view: top right, or the bottom right corner.",
     "Tab menu"},                                                                               // OPT_SPEED_BOTTOM
    {"Motion", "Smooth motion", "smooth", OPTION_SWITCH, {"Off", "On"}, 2,
     "The race moves every frame instead of every third (in Zarvel Nova, every second frame), "
     "so the road and cars glide instead of stepping.", "F6"},                                  // OPT_SMOOTH
    {nullptr, "High frame rate", "high_fps", OPTION_SWITCH, {"Off", "On"}, 2,
     "On a 120 Hz or faster display, extra pictures are drawn between frames. "
     "Turns on smooth motion too.", "Shift+F6"},                                                // OPT_HIGH_FPS
    {"Extras", "Ghost car", "ghost", OPTION_SWITCH, {"Off", "On"}, 2,
     "Race against a see-through replay of your best race on each course.", "F1"},              // OPT_GHOST
    {nullptr, "Auto-save", "auto_save", OPTION_SWITCH, {"Off", "On"}, 2,
     "Remember how far you got, so you don't need passwords.", "Shift+F1"},                    // OPT_AUTO_SAVE
    {nullptr, "Rumble", "rumble", OPTION_SWITCH, {"Off", "On"}, 2,
     "Gamepad rumble when your car hits something and when nitro fires.", "F8"},                // OPT_RUMBLE
    {nullptr, "Keep music whole", "keep_music", OPTION_SWITCH, {"Off", "On"}, 2,
     "In the original, sound effects take over parts of the music and leave gaps in it. "
     "This keeps every part of the music playing under them.", "Tab menu"},                     // OPT_KEEP_MUSIC
    {"Experimental", "Racing wheel", "wheel", OPTION_SWITCH, {"Off", "On"}, 2,
     "Logitech G29 or similar: steering, pedals and gear paddles. Not yet tried on a real wheel. "
     "Set it up in the Tab menu.", "Tab menu"},                                                 // OPT_WHEEL
    {nullptr, "Analog steering", "analog_steer", OPTION_SWITCH, {"Off", "On"}, 2,
     "The car turns by as much as you turn the wheel or push the gamepad's left stick, "
     "not the original's all-or-nothing left and right.", "Tab menu"},                          // OPT_ANALOG_STEER
    {"Cheats", "Infinite fuel", "infinite_fuel", OPTION_SWITCH, {"Off", "On"}, 2,
     "Your car never uses fuel, so you never need to stop in the pits. The tank stays as full as "
     "it started. Computer cars are unaffected.", "Tab menu"},                                  // OPT_INFINITE_FUEL
};
// clang-format on
static_assert(sizeof(kOptions) / sizeof(kOptions[0]) == OPTION_COUNT, "one catalogue row per option");

// Which options each game has, as bit masks over option indices:
//   game 1 hides 9, 10, 11 and 13 (0x2E00);
//   game 2 shows 0..6, 12, 14, 16 and 20 (0x7F | 0x115000);
// with three rules taking precedence: 17 only for game 1, 18 and 19 always,
// 8 for every game but game 0.
bool optionShownFor(int game, int i)
{
    if (i == OPT_KEEP_MUSIC) return game == 1;
    if (i == OPT_WHEEL || i == OPT_ANALOG_STEER) return true;
    if (i == OPT_TALL_ROAD2) return game != 0;
    if (game == 1) return ((0x2E00u >> i) & 1u) == 0;
    if (game == 2) return i <= OPT_WIDE || ((0x115000u >> i) & 1u) != 0;
    return true;
}

bool optionShown(int option) { return optionShownFor(app.game, option); }

void setOptionDefaults()
{
    for (int i = 0; i < OPTION_COUNT; i++) app.settings[i] = 0;
    app.settings[OPT_FILTER] = 0;
    app.settings[OPT_VSYNC] = 1;
}

void resetState()
{
    memset(&app, 0, sizeof app);
    app.hoverOption = -1;
}

bool gameReady(int g) { return app.haveRom[g] && (g != 2 || app.haveDsp); }

// The quit requests of input and of a started game reach the main loop
// through this flag.
static bool running;

void armRunning() { running = true; }
void requestQuit() { running = false; }
bool appRunning() { return running; }

void copyText(char *dst, size_t cap, const char *src)
{
    if (cap == 0) return;
    SDL_strlcpy(dst, src ? src : "", cap);
}

const char *fileNamePart(const char *path)
{
    const char *name = path;
    for (const char *p = path; *p; p++)
        if (*p == '\\' || *p == '/') name = p + 1;
    return name;
}

void fileDisplayName(char out[FILE_NAME_CAP], const char *path)
{
    const char *name = fileNamePart(path);
    if (SDL_strlen(name) <= FILE_NAME_WHOLE)
        SDL_snprintf(out, FILE_NAME_CAP, "%s", name);
    else
        SDL_snprintf(out, FILE_NAME_CAP, "%.*s~", FILE_NAME_WHOLE - 1, name);
}
