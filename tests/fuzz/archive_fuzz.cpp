// Fuzz target for the archive walk (the reader process's own work, in this
// process): any bytes, written to a file and walked
// as whatever kind of archive they begin like (zip, 7z, RAR, tar, gzip,
// bzip2, xz). Beyond memory safety it checks what the import relies on:
// every entry handed on has a name, a declared size that a read entry
// really has, a result in range, and a digest only when it was read; the
// name an extracted file would get is always a plain file name.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <string>

#include <SDL3/SDL.h>

#include "core/state.h"
#include "gamefiles/extract.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"

static void check(bool ok)
{
    if (!ok) abort();
}

static bool checkEntry(const ArchiveEntry *entry, void *user)
{
    (void)user;
    check(entry->name != NULL && entry->digest != NULL);
    check(entry->result >= IDENT_ROM && entry->result <= IDENT_UNREADABLE);
    if (entry->read) {
        check(entry->sized && scanSizeCanMatch(entry->size));
        check(strlen(entry->digest) == 64);
    } else {
        check(entry->digest[0] == 0 && !entry->data);
    }
    check(!entry->data || entry->result == IDENT_ROM || entry->result == IDENT_DSP4);
    if (entry->result == IDENT_ROM) check(entry->game >= 0 && entry->game < GAME_COUNT);
    char name[256];
    extractedName(name, sizeof name, entry->name, "fallback.sfc");
    check(name[0] != 0 && strcmp(name, ".") != 0 && strcmp(name, "..") != 0);
    for (const char *p = name; *p; p++) check(*p != '/' && *p != '\\' && (unsigned char)*p >= 0x20);
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One file per process (the thread id tells them apart), so that parallel
    // fuzzing jobs never share one.
    static std::string path;
    if (path.empty())
        path = (std::filesystem::temp_directory_path() / ("zv-archive-fuzz-" + std::to_string(SDL_GetCurrentThreadID()) + ".zip")).string();
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    bool written = fwrite(data, 1, size, f) == size;
    if (fclose(f) != 0 || !written) return 0;
    int status = readArchiveHere(path.c_str(), checkEntry, NULL);
    check(status >= ARCHIVE_READ && status < ARCHIVE_STATUS_COUNT);
    remove(path.c_str());
    return 0;
}
