// The five actions on the focus: move to the next or previous control, left
// or right on the focused control, activate it, switch the game, switch the
// interface language. Every input ends in one of them.
#pragma once

// Next (+1) or previous (-1) control present for the selected game, cyclically.
void moveFocus(int step);
// DIR_LEFT or DIR_RIGHT on the focused control.
void direction(int dir);
// Activates the focused control; -1 is the backward variant (a right click).
void activate(int step);
// Selects game g, which may lie one outside 0..2 (wraps around).
void setGame(int g);
// Selects language l (0 English, 1 Portuguese) as the player's choice.
void chooseLanguage(int l);

// Whether focus id `id` names a control on screen for the selected game.
bool focusPresent(int id);
