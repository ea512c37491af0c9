// Option list (stub until implemented).
#include "optionlist.h"
void drawDescription(float) {}
void drawOptionList() {}
