// The five actions on the focus.
#pragma once

void moveFocus(int step);
void direction(int dir);
void activate(int step);
void setGame(int g);
void chooseLanguage(int l);
