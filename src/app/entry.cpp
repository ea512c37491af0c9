// Process entry: hands control to SDL's application runner, which calls
// SDL_main with the command line (src/app/cmdline.cpp reads it).
#define SDL_MAIN_HANDLED
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#ifdef _WIN32
#include <windows.h>
// Without an argument vector SDL builds one from the wide command line, as
// UTF-8, so that paths with any characters arrive intact.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return SDL_RunApp(0, NULL, SDL_main, NULL); }
#else
int main(int argc, char **argv) { return SDL_RunApp(argc, argv, SDL_main, NULL); }
#endif
