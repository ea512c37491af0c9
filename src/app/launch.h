// Starting the game executable.
#pragma once

// True when the game process was created.
bool launch();
// The same with the game executable looked for in `folder` (ends with a
// separator; null or "" for none, when the platform's own search applies).
bool launchFrom(const char *folder);
// The start itself, once the launch has checked the files and saved: the
// selected game's stored paths go on the command line as they are.
bool startGame(const char *folder);
// Looks at the game executable in the program folder (zv_check_program) and
// keeps the result in app.programStatus, so that START can say beforehand
// what is wrong. At start-up and whenever the window regains focus.
void checkGameProgram();
