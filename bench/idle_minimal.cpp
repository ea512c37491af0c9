// The yardstick for an idle window: the least an SDL 3 program does to keep
// the launcher's window on screen. Same window, renderer, vsync request and
// presentation; every frame clears and presents, nothing else, until the
// window is closed or Escape is pressed. With ZV_LAUNCHER_FRAME_LOG set it
// writes "<frames> <ms>" there at the end, like the launcher.
#include <SDL3/SDL.h>

int main(int, char **)
{
    if (!SDL_Init(SDL_INIT_VIDEO)) return 1;
    SDL_Window *window;
    SDL_Renderer *renderer;
    if (!SDL_CreateWindowAndRenderer("Zarvel", 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY,
                                     &window, &renderer))
        return 1;
    SDL_SetRenderVSync(renderer, 1);
    SDL_SetRenderLogicalPresentation(renderer, 1280, 720, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    int frames = 0;
    Uint64 first = 0, last = 0;
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_EVENT_QUIT || (e.type == SDL_EVENT_KEY_DOWN && e.key.key == SDLK_ESCAPE)) running = false;
        SDL_SetRenderDrawColor(renderer, 14, 16, 24, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        last = SDL_GetTicks();
        if (frames++ == 0) first = last;
    }
    const char *path = SDL_getenv("ZV_LAUNCHER_FRAME_LOG");
    if (path) {
        SDL_IOStream *io = SDL_IOFromFile(path, "w");
        if (io) {
            SDL_IOprintf(io, "%d %llu\n", frames > 0 ? frames - 1 : 0, (unsigned long long)(last - first));
            SDL_CloseIO(io);
        }
    }
    SDL_Quit();
    return 0;
}
