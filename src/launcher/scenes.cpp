// Scenes (stub until implemented).
#include "scenes.h"
void drawScene(Uint64) {}
