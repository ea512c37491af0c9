// Layout (stub until implemented).
#include "layout.h"
float optionY(int) { return 0; }
int hitTest(float, float, int *) { return -1; }
void scrollStep() {}
