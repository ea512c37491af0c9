// Synthetic stand-ins for the game files: seeded pseudo-random bytes of the
// right sizes. The test catalogue (tests/fixture_catalogue.txt) holds their
// digests, so a launcher built against it accepts them as the real thing.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum FixtureKind { FIXTURE_ROM0, FIXTURE_ROM1, FIXTURE_ROM2, FIXTURE_DSP4, FIXTURE_COUNT };

struct FixtureDef {
    const char *name;  // file name the tools and tests use
    size_t size;       // bytes, without header
    uint64_t seed;
};

static const FixtureDef kFixtures[FIXTURE_COUNT] = {
    {"rom0.sfc", 524288, 0x5a52564c30303030ull},  // FIXTURE_ROM0
    {"rom1.sfc", 1048576, 0x5a52564c31313131ull}, // FIXTURE_ROM1
    {"rom2.sfc", 1048576, 0x5a52564c32323232ull}, // FIXTURE_ROM2
    {"dsp4.bin", 8192, 0x5a52564c44535034ull},    // FIXTURE_DSP4
};

// Fills out[0..size) with the bytes of a stream seeded by `seed` (xorshift64*).
inline void fixtureFill(uint8_t *out, size_t size, uint64_t seed)
{
    uint64_t x = seed ? seed : 1;
    for (size_t i = 0; i < size; i++) {
        x ^= x >> 12;
        x ^= x << 25;
        x ^= x >> 27;
        out[i] = (uint8_t)((x * 0x2545F4914F6CDD1Dull) >> 56);
    }
}

// The bytes of fixture `kind`; `out` must hold kFixtures[kind].size bytes.
inline void fixtureBytes(FixtureKind kind, uint8_t *out) { fixtureFill(out, kFixtures[kind].size, kFixtures[kind].seed); }

// Writes fixture `kind` to `path`, with a 512-byte copier header in front when
// `header` is set. True on success.
bool writeFixture(const char *path, FixtureKind kind, bool header = false);
// Writes `size` seeded bytes to `path`. True on success.
bool writeNoise(const char *path, size_t size, uint64_t seed);
