// Focus actions (stub until implemented).
#include "focus.h"
void moveFocus(int) {}
void direction(int) {}
void activate(int) {}
void setGame(int) {}
void chooseLanguage(int) {}
