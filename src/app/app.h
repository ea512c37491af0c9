// Start-up, the main loop and shutdown.
#pragma once

#include <stddef.h>

// Whether the bytes of a logo file are a BMP that may be handed to SDL (a
// sane header, a logo-sized picture, a file no larger than it needs).
bool logoBmpAcceptable(const unsigned char *bmp, size_t length);

// Start-up: when the remembered game has no ROM, select the first ready one.
void selectInitialGame();
// Start-up's read of settings.txt and launcher.txt, from the program folder's
// copies on the first run that must save in the per-user folder (true then).
bool loadStartFiles();
// The footer message of that first run: where the launcher saves now.
void tellWhereSaved();
