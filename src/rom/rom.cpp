// The ROM unit (placeholder until the real one lands).
#include "rom.h"
#include "catalogue.h"
#include <string.h>
const ZvGame zv_games[3] = {{"Zarvel", kZvRomDigest[0], 524288}, {"Zarvel 2", kZvRomDigest[1], 1048576}, {"Zarvel Nova", kZvRomDigest[2], 1048576}};
int zv_rom_load_any(const char *, ZvRom *rom) { memset(rom, 0, sizeof *rom); return ZV_ROM_NOT_FOUND; }
int zv_rom_load(const char *, ZvRom *rom) { memset(rom, 0, sizeof *rom); return ZV_ROM_NOT_FOUND; }
void zv_rom_free(ZvRom *rom) { rom->data = 0; rom->size = 0; }
const char *zv_rom_status_message(int) { return "Unknown error."; }
