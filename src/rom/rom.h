// The ROM unit: the game catalogue, and loading and verifying a cartridge
// image (copier header removed, SHA-256 matched against the catalogue).
#pragma once
#include <stdint.h>
#include <stddef.h>

struct ZvGame {
    const char *title;      // as the player sees it
    const char *sha256_hex; // expected digest text of the unaltered image
    uint64_t size;          // image size without any copier header
    const char *file_name;  // the name a copy is saved under when the file's own cannot be used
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

// The image's own sizes: a copier header is told by the size alone, 512
// bytes more than a multiple of 1024; the firmware is exactly 8192 bytes.
enum { ZV_COPIER_HEADER = 512, ZV_DSP4_SIZE = 8192 };

// The firmware's row: its name as the player sees it, its digest and size.
extern const ZvGame zv_firmware;

// The copier header's length in a file of `size` bytes: 512 or 0.
uint64_t zv_copier_header(uint64_t size);

int zv_rom_load_any(const char *path, ZvRom *rom); // any of the three games
int zv_rom_load(const char *path, ZvRom *rom);     // the first game only
void zv_rom_free(ZvRom *rom);
const char *zv_rom_status_message(int code);

// The same rules as zv_rom_load_any for `length` bytes already read (copier
// header included), for a caller that bounds its own reads: the record is
// cleared, gets the digest text of the image without copier header and, on
// ZV_ROM_OK, the game id; it never holds the bytes (data stays null, size
// 0). ZV_ROM_OK, ZV_ROM_WRONG_SIZE or ZV_ROM_BAD_DIGEST.
int zv_rom_identify(const uint8_t *data, uint64_t length, ZvRom *rom);
// The same rules for a file of `length` bytes (copier header included)
// whose image was hashed as it was read: `sha256_hex` is the digest text of
// the image without copier header. ZV_ROM_OK with *game, ZV_ROM_WRONG_SIZE
// or ZV_ROM_BAD_DIGEST.
int zv_rom_match(uint64_t length, const char *sha256_hex, int32_t *game);
// Whether a digest text is the firmware's.
bool zv_is_dsp4_digest(const char *sha256_hex);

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
