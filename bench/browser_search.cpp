// zv-browser-search FOLDER LAUNCHER_TXT [DRAW_MS]: the browser's search of
// FOLDER as the launcher's frame loop runs it: each frame a step of the
// budget the browser's pacing gives (SearchPacing), then DRAW_MS (default 3)
// of busy work standing for the frame's drawing, then a wait for the next
// vertical blank of a 60 Hz display, as a presented frame waits; five such
// frames without the search come first, as the browser is open before it. Prints the
// milliseconds from the search's start to the end of its last frame, the
// frames, and the game files imported (recorded in LAUNCHER_TXT).
#include "core/state.h"
#include "gamefiles/import.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: zv-browser-search FOLDER LAUNCHER_TXT [DRAW_MS]\n");
        return 2;
    }
    Uint64 drawNs = (Uint64)(argc > 3 ? atoi(argv[3]) : 3) * SDL_NS_PER_MS;
    SDL_snprintf(app.launcherPath, sizeof app.launcherPath, "%s", argv[2]);
    const Uint64 frameNs = SDL_NS_PER_SECOND / 60;
    // The browser is open a few frames before the search starts: the
    // display's period is known by then.
    SearchPacing pacing = {};
    Uint64 vblank = SDL_GetTicksNS();
    for (int i = 0; i < 5; i++) {
        searchPaceIdle(&pacing, SDL_GetTicksNS());
        Uint64 drawn = SDL_GetTicksNS() + drawNs;
        while (SDL_GetTicksNS() < drawn) {
        }
        Uint64 now = SDL_GetTicksNS();
        while (vblank <= now) vblank += frameNs;
        SDL_DelayPrecise(vblank - now);
    }
    searchPaceReset(&pacing);
    Uint64 start = SDL_GetTicksNS();
    if (!beginFolderImport(argv[1])) {
        fprintf(stderr, "zv-browser-search: the search could not start\n");
        return 1;
    }
    FolderImportProgress progress = {};
    int frames = 0;
    for (;;) {
        frames++;
        Uint32 budget = searchPaceBegin(&pacing, SDL_GetTicksNS());
        int outcome = stepFolderImport(budget, &progress);
        searchPaceEnd(&pacing, SDL_GetTicksNS());
        Uint64 drawn = SDL_GetTicksNS() + drawNs;
        while (SDL_GetTicksNS() < drawn) {
        }
        // The frame is presented at the first vertical blank after its work.
        Uint64 now = SDL_GetTicksNS();
        while (vblank <= now) vblank += frameNs;
        SDL_DelayPrecise(vblank - now);
        if (outcome != SEARCH_RUNNING) break;
    }
    printf("%.2f %d %d\n", (double)(SDL_GetTicksNS() - start) / 1e6, frames, progress.found);
    return 0;
}
