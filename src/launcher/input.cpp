// Input (stub until implemented).
#include "input.h"
#include "app.h"
// Window close and the Escape key both ask to quit; every other event is ignored.
void handleEvent(const SDL_Event *e) { if (e->type == SDL_EVENT_QUIT || (e->type == SDL_EVENT_KEY_DOWN && e->key.key == SDLK_ESCAPE)) requestQuit(); }
void pollPads() {}
