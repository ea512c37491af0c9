// The gamepad's repeat, one rule for every list a pad moves through (the
// option list, the file browser): a newly held direction acts at once; up
// and down, still held, act again after PAD_REPEAT_DELAY_MS, then every
// PAD_REPEAT_INTERVAL_MS; left and right act once per press, so a held stick
// changes a value, a game or a page only once.
#pragma once
#include <SDL3/SDL.h>

enum { PAD_REPEAT_DELAY_MS = 380, PAD_REPEAT_INTERVAL_MS = 110 };

// Whether the direction `dir` (DIR_*), held at `nowMs`, acts now. `held` and
// `nextAt` are the hold's own record (DIR_NONE and 0 before the first);
// DIR_NONE ends a hold and never acts.
bool padRepeatActs(int *held, Uint64 *nextAt, int dir, Uint64 nowMs);
