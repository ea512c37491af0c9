// The test catalogue against the fixture generator: the synthetic game files
// of tests/support/fixtures.h must hash to the digests of
// tests/fixture_catalogue.txt, as compiled into the catalogue library, and
// have the sizes of the game table. If either side changes alone, every test
// that loads a fixture would fail for a reason far from its own subject.
// (Loading the fixtures, bare and headered, is covered by rom_test.cpp.)
#include <gtest/gtest.h>

#include "fixtures.h"
#include "rom/catalogue.h"
#include "rom/rom.h"
#include "sha256/sha256.h"

#include <vector>

TEST(TestCatalogue, FixturesHashToTheCompiledDigests)
{
    struct Case {
        FixtureKind fixture;
        const char *expected; // as compiled from the catalogue file
        uint64_t size;        // as the unit expects it
    };
    const Case kCases[] = {
        {FIXTURE_ROM0, kZvRomDigest[0], zv_games[0].size},
        {FIXTURE_ROM1, kZvRomDigest[1], zv_games[1].size},
        {FIXTURE_ROM2, kZvRomDigest[2], zv_games[2].size},
        {FIXTURE_DSP4, kDsp4Sha256, 8192},
    };
    for (const Case &c : kCases) {
        std::vector<uint8_t> bytes(kFixtures[c.fixture].size);
        fixtureBytes(c.fixture, bytes.data());
        uint8_t digest[32];
        char hex[ZV_SHA256_HEX_CAP];
        zv_sha256(bytes.data(), bytes.size(), digest);
        zv_sha256_hex(digest, hex);
        EXPECT_STREQ(hex, c.expected) << kFixtures[c.fixture].name;
        EXPECT_EQ(bytes.size(), c.size) << kFixtures[c.fixture].name;
    }
    // The game table reads the same compiled digests.
    for (int g = 0; g < 3; g++) EXPECT_EQ(zv_games[g].sha256_hex, kZvRomDigest[g]) << g;
}
