// Process entry: hands control to SDL's application runner, which calls
// SDL_main. The command line is not read.
#define SDL_MAIN_HANDLED
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#ifdef _WIN32
#include <windows.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return SDL_RunApp(0, NULL, SDL_main, NULL); }
#else
int main(int, char **) { return SDL_RunApp(0, NULL, SDL_main, NULL); }
#endif
