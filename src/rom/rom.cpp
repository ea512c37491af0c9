// The ROM unit: the table of the game files (each game's ROM and the
// firmware: name, digest, size, the name a saved copy falls back on),
// identifying an image already read, and loading a cartridge image whole,
// removing a copier header, hashing it and matching it against the catalogue.
// The expected digests come from the catalogue library (rom/catalogue.h), so
// the same code serves the player build and the test build.

#include "rom.h"

#include "catalogue.h"
#include "platform/files.h"
#include "sha256/sha256.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// [SECTION] CATALOGUE

const ZvGame zv_games[3] = {
    {"Zarvel",      kZvRomDigest[0], 524288,  "Zarvel.sfc"},      // game 0
    {"Zarvel 2",    kZvRomDigest[1], 1048576, "Zarvel 2.sfc"},    // game 1
    {"Zarvel Nova", kZvRomDigest[2], 1048576, "Zarvel Nova.sfc"}, // game 2
};
static_assert(sizeof zv_games / sizeof zv_games[0] == sizeof kZvRomDigest / sizeof kZvRomDigest[0],
              "one expected digest per game");

const ZvGame zv_firmware = {"DSP-4 firmware", kDsp4Sha256, ZV_DSP4_SIZE, "dsp4.bin"};

static const char *const kStatusText[] = {
    "OK",                                                                   // ZV_ROM_OK
    "ROM file not found.",                                                  // ZV_ROM_NOT_FOUND
    "Could not read the ROM file.",                                         // ZV_ROM_READ_FAILED
    "This is not a Zarvel (USA) ROM: wrong size.",                          // ZV_ROM_WRONG_SIZE
    "This is not an unmodified Zarvel (USA) ROM: SHA-256 does not match.", // ZV_ROM_BAD_DIGEST
};
static_assert(sizeof kStatusText / sizeof kStatusText[0] == ZV_ROM_BAD_DIGEST + 1, "one text per status code");

enum : int64_t {
    ROM_FILE_LIMIT = 16777216, // 16 MiB: larger files are rejected unread
};

// [SECTION] IDENTIFICATION

uint64_t zv_copier_header(uint64_t size) { return (size & 0x3FF) == ZV_COPIER_HEADER ? ZV_COPIER_HEADER : 0; }

bool zv_is_dsp4_digest(const char *sha256_hex) { return strcmp(sha256_hex, kDsp4Sha256) == 0; }

// The catalogue row an image of `length` bytes (no copier header) with the
// digest text `hex` is: every row is tried; the expected digests differ, so
// at most one matches. The game id, or the status that says why none.
static int matchImage(uint64_t length, const char *hex, int32_t *game)
{
    bool sizeKnown = false;
    for (int g = 0; g < 3; g++) {
        if (zv_games[g].size != length) continue;
        sizeKnown = true;
        if (strcmp(zv_games[g].sha256_hex, hex) == 0) {
            *game = g;
            return ZV_ROM_OK;
        }
    }
    return sizeKnown ? ZV_ROM_BAD_DIGEST : ZV_ROM_WRONG_SIZE;
}

// The digest text of an image, its copier header (by size) left out: the
// image's length.
static uint64_t digestImage(const uint8_t *data, uint64_t length, char hex[65])
{
    uint64_t skip = zv_copier_header(length);
    uint8_t digest[32];
    zv_sha256(data + skip, length - skip, digest);
    zv_sha256_hex(digest, hex);
    return length - skip;
}

int zv_rom_identify(const uint8_t *data, uint64_t length, ZvRom *rom)
{
    memset(rom, 0, sizeof *rom);
    uint64_t imageLength = digestImage(data, length, rom->sha256_hex);
    int32_t game = 0;
    int status = matchImage(imageLength, rom->sha256_hex, &game);
    if (status == ZV_ROM_OK) rom->game_id = game;
    return status;
}

int zv_rom_match(uint64_t length, const char *sha256_hex, int32_t *game)
{
    return matchImage(length - zv_copier_header(length), sha256_hex, game);
}

// [SECTION] LOADING

// Clears the record, reads the file whole, removes a copier header and puts
// the image's digest text into the record. On success (0) the caller owns
// *image, which holds *length meaningful bytes; otherwise the status code.
static int readImage(const char *path, ZvRom *rom, uint8_t **image, uint64_t *length)
{
    memset(rom, 0, sizeof *rom);
    *image = NULL;
    *length = 0;

    // Only a regular file opens: a FIFO or a device is "not found" rather
    // than a wait for data that never comes.
    uint64_t fileSize = 0;
    FILE *f = zv_open_regular(path, &fileSize);
    if (!f) return ZV_ROM_NOT_FOUND;

    // The size is taken as 64 bits: read as 32, a file of 4 GiB + 512 KiB
    // would pass for a 512 KiB image and have its first part hashed.
    if (fileSize == 0 || fileSize > (uint64_t)ROM_FILE_LIMIT) {
        fclose(f);
        return ZV_ROM_WRONG_SIZE;
    }

    int64_t size = (int64_t)fileSize;
    uint8_t *buffer = (uint8_t *)malloc((size_t)size);
    if (!buffer || fread(buffer, 1, (size_t)size, f) != (size_t)size) {
        free(buffer);
        fclose(f);
        return ZV_ROM_READ_FAILED;
    }
    fclose(f);

    // A copier header is recognised by the size alone (zv_copier_header); the
    // image moves down within the same buffer.
    uint64_t imageLength = digestImage(buffer, (uint64_t)size, rom->sha256_hex);
    if (imageLength != (uint64_t)size) memmove(buffer, buffer + (size - (int64_t)imageLength), (size_t)imageLength);
    *image = buffer;
    *length = imageLength;
    return ZV_ROM_OK;
}

int zv_rom_load_any(const char *path, ZvRom *rom)
{
    uint8_t *image;
    uint64_t length;
    int status = readImage(path, rom, &image, &length);
    if (status != ZV_ROM_OK) return status;

    int32_t match = 0;
    status = matchImage(length, rom->sha256_hex, &match);
    if (status != ZV_ROM_OK) {
        free(image);
        return status;
    }
    rom->data = image;
    rom->size = length;
    rom->game_id = match;
    return ZV_ROM_OK;
}

int zv_rom_load(const char *path, ZvRom *rom)
{
    uint8_t *image;
    uint64_t length;
    int status = readImage(path, rom, &image, &length);
    if (status != ZV_ROM_OK) return status;

    if (length != zv_games[0].size) {
        free(image);
        return ZV_ROM_WRONG_SIZE;
    }
    if (strcmp(zv_games[0].sha256_hex, rom->sha256_hex) != 0) {
        free(image);
        return ZV_ROM_BAD_DIGEST;
    }
    rom->data = image;
    rom->size = length;
    rom->game_id = 0;
    return ZV_ROM_OK;
}

// Harmless on a record that holds nothing; the digest text and game id stay.
void zv_rom_free(ZvRom *rom)
{
    free(rom->data);
    rom->data = NULL;
    rom->size = 0;
}

const char *zv_rom_status_message(int code)
{
    unsigned int index = (unsigned int)code;
    return index < sizeof kStatusText / sizeof kStatusText[0] ? kStatusText[index] : "Unknown error.";
}

// [SECTION] CARTRIDGE HEADER

enum {
    BANK_SIZE = 0x8000,
    HEADER_AT = 0x7FC0, // within its bank
    TITLE_LENGTH = 21,
    MAP_MODE = 0x15, // offsets within the header
    REGION = 0x19,
    VERSION = 0x1B,
    COMPLEMENT = 0x1C,
    CHECKSUM = 0x1E,
};

static unsigned word(const uint8_t *p) { return (unsigned)p[0] | (unsigned)p[1] << 8; }

// The header of bank `bank` when its checksum and complement agree: how
// well it fits (0: not a header; 2 when its map mode names this bank's
// layout too, LoROM for the first, HiROM for the second).
static int headerFit(const uint8_t *image, uint64_t length, int bank)
{
    uint64_t at = (uint64_t)bank * BANK_SIZE + HEADER_AT;
    if (at + 64 > length) return 0;
    const uint8_t *h = image + at;
    if ((word(h + COMPLEMENT) ^ word(h + CHECKSUM)) != 0xFFFF) return 0;
    int layout = h[MAP_MODE] & 0x0F; // 0 LoROM, 1 HiROM, 5 ExHiROM
    return (bank == 0 && layout == 0) || (bank == 1 && (layout == 1 || layout == 5)) ? 2 : 1;
}

bool zv_rom_header(const uint8_t *image, uint64_t length, ZvCartridgeHeader *header)
{
    memset(header, 0, sizeof *header);
    int low = headerFit(image, length, 0), high = headerFit(image, length, 1);
    if (low == 0 && high == 0) return false;
    const uint8_t *h = image + (high > low ? BANK_SIZE : 0) + HEADER_AT;
    int end = TITLE_LENGTH;
    while (end > 0 && (h[end - 1] == ' ' || h[end - 1] == 0)) end--;
    for (int i = 0; i < end; i++) header->title[i] = h[i] >= 0x20 && h[i] < 0x7F ? (char)h[i] : '?';
    header->region = h[REGION];
    header->version = h[VERSION];
    unsigned sum = 0;
    for (uint64_t i = 0; i < length; i++) sum += image[i];
    header->checksumMatches = (sum & 0xFFFF) == word(h + CHECKSUM);
    return true;
}
