// zv-browser-search FOLDER LAUNCHER_TXT [BUDGET_MS]: the browser's search of
// FOLDER as the launcher's frame loop runs it, a step of BUDGET_MS (default
// the browser's own) per frame of a 60 Hz display, each frame ending at the
// next vertical blank as a presented frame does. Prints the milliseconds from
// the search's start to the end of its last frame, the frames, and the game
// files imported (recorded in LAUNCHER_TXT). The drawing of a frame is not
// modelled: the budget is what the frame leaves to the search.
#include "import.h"
#include "state.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: zv-browser-search FOLDER LAUNCHER_TXT [BUDGET_MS]\n");
        return 2;
    }
    Uint32 budget = argc > 3 ? (Uint32)atoi(argv[3]) : 8;
    SDL_snprintf(app.launcherPath, sizeof app.launcherPath, "%s", argv[2]);
    const Uint64 frameNs = SDL_NS_PER_SECOND / 60;
    Uint64 start = SDL_GetTicksNS();
    if (!beginFolderImport(argv[1])) {
        fprintf(stderr, "zv-browser-search: the search could not start\n");
        return 1;
    }
    FolderImportProgress progress = {};
    int frames = 0;
    Uint64 frameEnd = start;
    for (;;) {
        frames++;
        frameEnd += frameNs;
        int outcome = stepFolderImport(budget, &progress);
        Uint64 now = SDL_GetTicksNS();
        // The frame is presented at the first vertical blank after its work.
        while (frameEnd < now) frameEnd += frameNs;
        SDL_DelayNS(frameEnd - now);
        if (outcome != SEARCH_RUNNING) break;
    }
    printf("%.2f %d %d\n", (double)(SDL_GetTicksNS() - start) / 1e6, frames, progress.found);
    return 0;
}
