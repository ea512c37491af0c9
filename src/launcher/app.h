// Start-up, the main loop and shutdown.
#pragma once

// Sets the running flag; the main loop does so at the start of every frame.
void armRunning();
// Ends the main loop after the current frame (the rest of the frame still runs).
void requestQuit();
// True until something has asked to quit in this frame.
bool appRunning();

// Start-up: when the remembered game has no ROM, select the first ready one.
void selectInitialGame();
