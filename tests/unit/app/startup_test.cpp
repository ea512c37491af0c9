// The choice of the initial game at start-up: a remembered game without its
// ROM gives way to the first ready game.
#include <gtest/gtest.h>

#include "app/app.h"
#include "core/state.h"

TEST(Startup, InitialGameSelection)
{
    struct Case {
        int remembered;
        bool rom0, rom1, rom2, dsp;
        int expected;
        bool missing = false; // the remembered game's ROM is remembered but not there
    };
    const Case cases[] = {
        {0, false, false, false, false, 0}, // nothing known: stays
        {2, false, false, true, false, 2},  // has its ROM, lacks the firmware: stays
        {1, false, false, true, true, 2},   // only game 2 is ready
        {0, false, false, true, false, 0},  // game 2 not ready: the selection stays
        {2, true, true, false, true, 0},    // firmware alone does not make game 2 ready
        {1, true, false, false, false, 0},
        {0, false, true, true, true, 1},    // game 1 comes before game 2
        {1, false, true, false, false, 1},  // remembered and present
        // The remembered ROM is only missing (a card not plugged in): the
        // first ready game takes its place all the same.
        {1, true, false, false, false, 0, true},
        {2, false, false, false, true, 2, true}, // none ready: stays
    };
    for (const Case &c : cases) {
        resetState();
        app.game = c.remembered;
        app.haveRom[0] = c.rom0;
        app.haveRom[1] = c.rom1;
        app.haveRom[2] = c.rom2;
        app.haveDsp = c.dsp;
        if (c.missing) copyText(app.missingPath[c.remembered], PATH_CAP, "/media/card/rom.sfc");
        selectInitialGame();
        EXPECT_EQ(app.game, c.expected) << "remembered " << c.remembered;
    }
    resetState();
}
