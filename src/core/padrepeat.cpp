/*
 * Called once per frame with the direction held now; the caller keeps `held` and `nextAt` between
 * calls, one pair per list.
 */
#include "core/padrepeat.h"

#include "core/state.h"

bool padRepeatActs(int *held, Uint64 *nextAt, int dir, Uint64 nowMs)
{
    if (dir == DIR_NONE) {
        *held = DIR_NONE;
        return false;
    }
    if (*held != dir) {
        *held = dir;
        *nextAt = nowMs + PAD_REPEAT_DELAY_MS;
        return true;
    }
    if ((dir == DIR_UP || dir == DIR_DOWN) && nowMs >= *nextAt) {
        *nextAt = nowMs + PAD_REPEAT_INTERVAL_MS;
        return true;
    }
    return false;
}
