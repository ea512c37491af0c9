// Start-up, the main loop and shutdown.
#pragma once

// Start-up: when the remembered game has no ROM, select the first ready one.
void selectInitialGame();
