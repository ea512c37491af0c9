// Starting the game executable.
#pragma once

// True when the game process was created.
bool launch();
// The same with the game executable looked for in `folder` (ends with a
// separator; null or "" for none, when the platform's own search applies).
bool launchFrom(const char *folder);
