// Start-up, the main loop and shutdown.
#pragma once

// Sets the running flag; the main loop does so at the start of every frame.
void armRunning();
// Ends the main loop after the current frame (the rest of the frame still runs).
void requestQuit();
// True until something has asked to quit in this frame.
bool appRunning();

#include <stddef.h>

// Whether the bytes of a logo file are a BMP that may be handed to SDL (a
// sane header, a logo-sized picture, a file no larger than it needs).
bool logoBmpAcceptable(const unsigned char *bmp, size_t length);

// Start-up: when the remembered game has no ROM, select the first ready one.
void selectInitialGame();
