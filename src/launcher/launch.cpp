// Game launch (stub until implemented).
#include "launch.h"
bool launch() { return false; }
