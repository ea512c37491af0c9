// The built-in images, embedded at build time from the files in assets/.
#pragma once
#include <stddef.h>

// Title logos: 24-bit uncompressed BMP files, magenta (255, 0, 255) transparent.
extern const unsigned char kLogoBmp[];    // 406 x 182, "ZARVEL"
extern const size_t kLogoBmpSize;
extern const unsigned char kLogo2Bmp[];   // 756 x 117, "ZARVEL 2"
extern const size_t kLogo2BmpSize;
extern const unsigned char kLogo3Bmp[];   // 660 x 162, "ZARVEL NOVA"
extern const size_t kLogo3BmpSize;

// START artworks: raw pixels, bytes red, green, blue, alpha, rows top to bottom.
enum { START_ART_W = 291, START_ART_H = 65, INICIAR_ART_W = 281, INICIAR_ART_H = 65 };
extern const unsigned char kStartArt[];   // "START", English
extern const size_t kStartArtSize;
extern const unsigned char kIniciarArt[]; // "INICIAR", Portuguese
extern const size_t kIniciarArtSize;

// The application icon as 8-bit RGBA PNG files, one per size (the Linux menu
// entry's icon; Windows carries the same pictures in its .ico resource).
extern const unsigned char kIcon16Png[];
extern const size_t kIcon16PngSize;
extern const unsigned char kIcon24Png[];
extern const size_t kIcon24PngSize;
extern const unsigned char kIcon32Png[];
extern const size_t kIcon32PngSize;
extern const unsigned char kIcon48Png[];
extern const size_t kIcon48PngSize;
extern const unsigned char kIcon64Png[];
extern const size_t kIcon64PngSize;
extern const unsigned char kIcon128Png[];
extern const size_t kIcon128PngSize;
extern const unsigned char kIcon256Png[];
extern const size_t kIcon256PngSize;
