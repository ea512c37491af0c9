// The ROM unit: the game catalogue, and loading and verifying a cartridge
// image (copier header removed, SHA-256 matched against the catalogue).
#pragma once
#include <stdint.h>
#include <stddef.h>

struct ZvGame {
    const char *title;      // as the player sees it
    const char *sha256_hex; // expected digest text of the unaltered image
    uint64_t size;          // image size without any copier header
};

extern const ZvGame zv_games[3];

struct ZvRom {
    uint8_t *data;          // owned; set only after a successful load
    uint64_t size;          // valid bytes at data; 0 when nothing is held
    char sha256_hex[65];    // digest text of what was read; all zero if nothing was
    int32_t game_id;        // recognised game; 0 when nothing was recognised
};

enum {
    ZV_ROM_OK = 0,
    ZV_ROM_NOT_FOUND = 1,
    ZV_ROM_READ_FAILED = 2,
    ZV_ROM_WRONG_SIZE = 3,
    ZV_ROM_BAD_DIGEST = 4
};

int zv_rom_load_any(const char *path, ZvRom *rom); // any of the three games
int zv_rom_load(const char *path, ZvRom *rom);     // the first game only
void zv_rom_free(ZvRom *rom);
const char *zv_rom_status_message(int code);

// The cartridge's own header: 64 bytes at the end of the first or the second
// 32 KiB bank of the image (without copier header), the one whose checksum
// and checksum complement add up to 0xFFFF.
struct ZvCartridgeHeader {
    char title[22];     // as printed there, blanks at the end dropped; '?' for bytes outside printable ASCII
    int region;         // the destination code byte
    int version;        // the mask ROM version byte: 0 is version 1.0
    bool checksumMatches; // the 16-bit sum of the image's bytes is the header's checksum
};

// False when neither bank holds a header (or the image is shorter than one bank).
bool zv_rom_header(const uint8_t *image, uint64_t length, ZvCartridgeHeader *header);
