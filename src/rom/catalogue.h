// Expected digests of the game files. The values come from a catalogue file
// read at configure time (catalogue.txt, or the file named by ZV_CATALOGUE),
// so the same code builds against the real catalogue and a synthetic one.
#pragma once

extern const char kZvRomDigest[3][65]; // rom0, rom1, rom2: images without header
extern const char kDsp4Sha256[65];     // the 8192-byte DSP-4 firmware
