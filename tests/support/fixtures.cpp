// Writing the synthetic game files to disk.
#include "fixtures.h"

#include <SDL3/SDL.h>

#include <stdlib.h>
#include <string.h>

// Through SDL, which opens UTF-8 paths on every platform (on Windows through
// the wide-character API), so that fixtures can have non-ASCII names.
static bool writeBytes(const char *path, const uint8_t *header, size_t headerSize, const uint8_t *data, size_t size)
{
    SDL_IOStream *f = SDL_IOFromFile(path, "wb");
    if (!f) return false;
    bool ok = (headerSize == 0 || SDL_WriteIO(f, header, headerSize) == headerSize) && SDL_WriteIO(f, data, size) == size;
    return SDL_CloseIO(f) && ok;
}

bool writeFixture(const char *path, FixtureKind kind, bool header)
{
    size_t size = kFixtures[kind].size;
    uint8_t *data = (uint8_t *)malloc(size);
    if (!data) return false;
    fixtureBytes(kind, data);
    uint8_t pad[512];
    memset(pad, 0xAA, sizeof pad); // a copier header's content plays no part
    bool ok = writeBytes(path, pad, header ? sizeof pad : 0, data, size);
    free(data);
    return ok;
}

bool writeNoise(const char *path, size_t size, uint64_t seed)
{
    uint8_t *data = (uint8_t *)malloc(size ? size : 1);
    if (!data) return false;
    fixtureFill(data, size, seed);
    bool ok = writeBytes(path, NULL, 0, data, size);
    free(data);
    return ok;
}
