// Preloaded into a measured program: when its first SDL_RenderPresent has
// returned, writes the monotonic time in nanoseconds to the file named by
// ZV_FIRST_FRAME_FILE and ends the process at once.
#include <SDL3/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

extern "C" SDL_DECLSPEC bool SDLCALL SDL_RenderPresent(SDL_Renderer *renderer)
{
    using Present = bool(SDLCALL *)(SDL_Renderer *);
    static Present real = (Present)dlsym(RTLD_NEXT, "SDL_RenderPresent");
    bool ok = real ? real(renderer) : false;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    if (const char *file = getenv("ZV_FIRST_FRAME_FILE")) {
        if (FILE *f = fopen(file, "w")) {
            fprintf(f, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
            fclose(f);
        }
    }
    _exit(0);
    return ok;
}
