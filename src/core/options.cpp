// The options catalogue and the small rules that read its columns.
#include "core/options.h"

// Each row ends with its rules: the games that show it, its value before
// settings.txt is read, the option that locks it while 0, the option it
// turns on.
// clang-format off
const OptionDef kOptions[OPTION_COUNT] = {
    {"Display", "Fullscreen", "fullscreen", OPTION_SWITCH, {"Off", "On"}, 2,
     "Start in fullscreen. Esc leaves it while you play.", "F11",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_FULLSCREEN
    {nullptr, "VSync", "vsync", OPTION_SWITCH, {"Off", "On"}, 2,
     "Wait for the display's refresh before showing each picture, so it never tears. "
     "The game runs at the same speed either way.", "Tab menu",
     SHOWN_ALL, 1, NO_OPTION, NO_OPTION},  // OPT_VSYNC
    {nullptr, "Aspect", "aspect", OPTION_CHOICE, {"4:3 TV", "8:7 pixels"}, 2,
     "4:3 is the shape a TV showed. 8:7 keeps the SNES pixels square.", "F2",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_ASPECT
    {nullptr, "Filter", "filter", OPTION_CHOICE, {"Sharp", "Smooth", "Scanlines"}, 3,
     "Sharp pixels, sharp-bilinear (smooth edges without uneven pixels), or TV scanlines.", "F4",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_FILTER
    {nullptr, "Integer scaling", "integer_scale", OPTION_SWITCH, {"Off", "On"}, 2,
     "Scale the picture by whole numbers only, for perfectly even pixels.", "F3",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_INTEGER_SCALE
    {nullptr, "Colours", "tv_colour", OPTION_CHOICE, {"Exact", "As on a TV"}, 2,
     "Exact SNES colours, or the deeper, richer colours a CRT TV showed.", "Tab menu",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_TV_COLOUR
    {"Widescreen", "Widescreen", "wide", OPTION_SWITCH, {"Off", "On"}, 2,
     "Races fill a wide screen: the road and scenery carry on past the original edges.", "F10",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_WIDE
    {nullptr, "2P side by side", "side_by_side", OPTION_SWITCH, {"Off", "On"}, 2,
     "With widescreen on, the two players' views sit side by side, each the full height of the screen.",
     "F12",
     SHOWN_ZARVEL | SHOWN_ZARVEL_2, 0, OPT_WIDE, NO_OPTION},  // OPT_SIDE_BY_SIDE
    {nullptr, "Tall road", "tall_road2", OPTION_SWITCH, {"Off", "On"}, 2,
     "In 1-player races the road is drawn twice as tall, as if seen from higher up: more road ahead, "
     "less sky. Your car and the dashboard stay where they are.", "F9",
     SHOWN_ZARVEL_2 | SHOWN_NOVA, 0, NO_OPTION, NO_OPTION},  // OPT_TALL_ROAD2
    {"Full-screen view", "1P full view", "full_view", OPTION_MODES, {"Off", "On", "Tall road", "With rival"}, 4,
     "Your 1-player view fills the screen instead of sharing it with the computer's. "
     "Tall road: more road. With rival: your rival stays in the bottom quarter.", "F9",
     SHOWN_ZARVEL, 0, NO_OPTION, NO_OPTION},  // OPT_FULL_VIEW
    {nullptr, "Map", "map_top", OPTION_CHOICE, {"Bottom", "Top"}, 2,
     "Where the course map sits in full view: bottom left, or top left.", "Tab menu",
     SHOWN_ZARVEL, 0, OPT_FULL_VIEW, NO_OPTION},  // OPT_MAP_TOP
    {nullptr, "Speed and time", "speed_bottom", OPTION_CHOICE, {"Top", "Bottom"}, 2,
     "Where the speedometer and timer sit in full view: top right, or the bottom right corner.",
     "Tab menu",
     SHOWN_ZARVEL, 0, OPT_FULL_VIEW, NO_OPTION},  // OPT_SPEED_BOTTOM
    {"Motion", "Smooth motion", "smooth", OPTION_SWITCH, {"Off", "On"}, 2,
     "The race moves every frame instead of every third (in Zarvel Nova, every second frame), "
     "so the road and cars glide instead of stepping.", "F6",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_SMOOTH
    {nullptr, "High frame rate", "high_fps", OPTION_SWITCH, {"Off", "On"}, 2,
     "On a 120 Hz or faster display, extra pictures are drawn between frames. "
     "Turns on smooth motion too.", "Shift+F6",
     SHOWN_ZARVEL, 0, NO_OPTION, OPT_SMOOTH},  // OPT_HIGH_FPS
    {"Extras", "Ghost car", "ghost", OPTION_SWITCH, {"Off", "On"}, 2,
     "Race against a see-through replay of your best race on each course.", "F1",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_GHOST
    {nullptr, "Auto-save", "auto_save", OPTION_SWITCH, {"Off", "On"}, 2,
     "Remember how far you got, so you don't need passwords.", "Shift+F1",
     SHOWN_ZARVEL | SHOWN_ZARVEL_2, 0, NO_OPTION, NO_OPTION},  // OPT_AUTO_SAVE
    {nullptr, "Rumble", "rumble", OPTION_SWITCH, {"Off", "On"}, 2,
     "Gamepad rumble when your car hits something and when nitro fires.", "F8",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_RUMBLE
    {nullptr, "Keep music whole", "keep_music", OPTION_SWITCH, {"Off", "On"}, 2,
     "In the original, sound effects take over parts of the music and leave gaps in it. "
     "This keeps every part of the music playing under them.", "Tab menu",
     SHOWN_ZARVEL_2, 0, NO_OPTION, NO_OPTION},  // OPT_KEEP_MUSIC
    {"Experimental", "Racing wheel", "wheel", OPTION_SWITCH, {"Off", "On"}, 2,
     "Logitech G29 or similar: steering, pedals and gear paddles. Not yet tried on a real wheel. "
     "Set it up in the Tab menu.", "Tab menu",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_WHEEL
    {nullptr, "Analog steering", "analog_steer", OPTION_SWITCH, {"Off", "On"}, 2,
     "The car turns by as much as you turn the wheel or push the gamepad's left stick, "
     "not the original's all-or-nothing left and right.", "Tab menu",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_ANALOG_STEER
    {"Cheats", "Infinite fuel", "infinite_fuel", OPTION_SWITCH, {"Off", "On"}, 2,
     "Your car never uses fuel, so you never need to stop in the pits. The tank stays as full as "
     "it started. Computer cars are unaffected.", "Tab menu",
     SHOWN_ALL, 0, NO_OPTION, NO_OPTION},  // OPT_INFINITE_FUEL
};
// clang-format on
static_assert(sizeof(kOptions) / sizeof(kOptions[0]) == OPTION_COUNT, "one catalogue row per option");

// Reads bit `game` of the row's games column. The upper bound keeps the shift count inside an
// int's bits, and any out-of-range option or game reads as not shown rather than indexing past the
// catalogue.
bool optionShownFor(int game, int option)
{
    // A game past the last has no SHOWN_* bit, and so shows nothing.
    if (option < 0 || option >= OPTION_COUNT || game < 0 || game >= 31) return false;
    // For OPT_TALL_ROAD2 the column is SHOWN_ZARVEL_2 | SHOWN_NOVA, which is 6: game 0 gives 6 >>
    // 0 & 1 = 0, so the row is hidden; game 1 gives 3 & 1 = 1, so it is shown.
    return ((kOptions[option].games >> game) & 1) != 0;
}

// Reads the lockedBy column as it is and looks at no option values.
int lockingOption(int option)
{
    // An index outside the catalogue has no lock, so callers treat it as changeable.
    if (option < 0 || option >= OPTION_COUNT) return NO_OPTION;
    // In the catalogue OPT_WIDE locks OPT_SIDE_BY_SIDE, and OPT_FULL_VIEW locks both OPT_MAP_TOP
    // and OPT_SPEED_BOTTOM; every other row holds NO_OPTION.
    return kOptions[option].lockedBy;
}

// `settings` must hold OPTION_COUNT values; only the locking option's value is read, never the
// option's own.
bool optionLocked(const int settings[OPTION_COUNT], int option)
{
    int lock = lockingOption(option);
    // NO_OPTION is tested first, so settings[-1] is never read. Only 0 locks: with full_view at 2
    // ("Tall road") or 3 ("With rival"), the map and speed rows stay changeable.
    return lock != NO_OPTION && settings[lock] == 0;
}

// Call it after settings[option] has taken its new value. Only one step is followed: an option
// switched here is not passed through again, so a chain of implies is not walked further.
void applyImplied(int settings[OPTION_COUNT], int option)
{
    // An out-of-range option leaves every value as it was.
    if (option < 0 || option >= OPTION_COUNT) return;
    // Read before the branch; NO_OPTION when this option turns nothing on.
    int implied = kOptions[option].implies;
    // Any non-zero value counts as on, so every mode of an OPTION_MODES row past the first counts
    // as on too.
    if (settings[option] != 0) {
        // Only a 0 is raised to 1, so an implied option that is already on keeps whatever value it
        // had. For example, high_fps set to 1 while smooth is 0 makes smooth 1.
        if (implied != NO_OPTION && settings[implied] == 0) settings[implied] = 1;
        // Turning an option on never turns another option off.
        return;
    }
    // Every row is scanned because several rows could imply the same option. In this catalogue,
    // setting smooth to 0 turns high_fps to 0; that is the only implies entry other than
    // NO_OPTION.
    for (int i = 0; i < OPTION_COUNT; i++)
        if (kOptions[i].implies == option) settings[i] = 0;
}
