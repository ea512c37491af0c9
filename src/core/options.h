// The options catalogue: one row per option with what the option list shows,
// its key in settings.txt, and its rules as columns (the games that show it,
// its value before settings.txt is read, the option that locks it, the
// option it turns on). The settings reader and writer, the option list and
// the layout walk these columns; no rule between options is written anywhere
// else.
#pragma once

// [SECTION] OPTIONS
enum {
    OPT_FULLSCREEN,
    OPT_VSYNC,
    OPT_ASPECT,
    OPT_FILTER,
    OPT_INTEGER_SCALE,
    OPT_TV_COLOUR,
    OPT_WIDE,
    OPT_SIDE_BY_SIDE,
    OPT_TALL_ROAD2,
    OPT_FULL_VIEW,
    OPT_MAP_TOP,
    OPT_SPEED_BOTTOM,
    OPT_SMOOTH,
    OPT_HIGH_FPS,
    OPT_GHOST,
    OPT_AUTO_SAVE,
    OPT_RUMBLE,
    OPT_KEEP_MUSIC,
    OPT_WHEEL,
    OPT_ANALOG_STEER,
    OPT_INFINITE_FUEL,
    OPTION_COUNT
};

// No option: a row that nothing locks, or that turns nothing on.
enum { NO_OPTION = -1 };

// How the option list colours a row's value chip.
enum {
    OPTION_SWITCH = 0, // Off/On: "on" colours when the value is not 0
    OPTION_CHOICE = 1, // a choice between equals: always neutral
    OPTION_MODES = 2   // several modes, the first meaning off: like a switch
};

// The games that show an option: bit g for game g (0 "Zarvel", 1 "Zarvel 2",
// 2 "Zarvel Nova").
enum {
    SHOWN_ZARVEL = 1 << 0,
    SHOWN_ZARVEL_2 = 1 << 1,
    SHOWN_NOVA = 1 << 2,
    SHOWN_ALL = SHOWN_ZARVEL | SHOWN_ZARVEL_2 | SHOWN_NOVA
};

struct OptionDef {
    const char *section; // heading of the section this row begins, or null
    const char *label;   // the row's name on screen
    const char *key;     // key in settings.txt
    int kind;            // OPTION_SWITCH, OPTION_CHOICE or OPTION_MODES
    const char *values[4];
    int count;           // values used, 2..4
    const char *desc;    // shown while the row has the focus
    const char *inGame;  // where the option can be changed while playing
    // The rules.
    int games;           // SHOWN_* bits: the games whose list has this row
    int initial;         // the value before settings.txt is read
    int lockedBy;        // while this option is 0 the row does not change
                         // (it means nothing then), or NO_OPTION
    int implies;         // an option this one needs: turning this one on
                         // turns that one on, and turning that one off turns
                         // this one off; or NO_OPTION
};

extern const OptionDef kOptions[OPTION_COUNT];

// Whether option `option` (0..20) is in the list of game `game`.
bool optionShownFor(int game, int option);
// The option whose value 0 locks `option`, or NO_OPTION.
int lockingOption(int option);
// Whether `option` cannot be changed with these values: its locking option is 0.
bool optionLocked(const int settings[OPTION_COUNT], int option);
// Puts in `settings` what follows from `option` having just taken its value:
// the option it implies turns on when it is on; when it is off, the options
// that imply it turn off.
void applyImplied(int settings[OPTION_COUNT], int option);
