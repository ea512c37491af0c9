// Starting the game executable.
#pragma once

// True when the game process was created.
bool launch();
