// SHA-256 against an independent implementation (oracle.h: OpenSSL's
// libcrypto, or Windows' own on Windows): seeded pseudo-random messages of
// every length from 0 to 1000 and a few sizes of several MiB, on every
// compression path this CPU has.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "oracle.h"
#include "sha256/sha256.h"

#include <stdlib.h>
#include <string.h>

#include <string>

static std::string hex(const uint8_t digest[32])
{
    char text[ZV_SHA256_HEX_CAP];
    zv_sha256_hex(digest, text);
    return text;
}

// Hashes `length` seeded bytes placed `offset` bytes into a heap block that
// ends exactly where the message ends (the sanitizer build then catches any
// read past it), and compares the digest with the oracle's.
static void expectSameAsOracle(int path, size_t length, size_t offset, uint64_t seed)
{
    uint8_t *block = (uint8_t *)malloc(offset + length + (offset + length == 0));
    ASSERT_NE(block, nullptr);
    uint8_t *message = block + offset;
    fixtureFill(message, length, seed);
    uint8_t ours[32], theirs[32];
    zv_sha256_with(path, message, length, ours);
    ASSERT_TRUE(oracleSha256(message, length, theirs)) << "the oracle failed";
    EXPECT_EQ(hex(ours), hex(theirs)) << "length " << length << ", offset " << offset;
    free(block);
}

class Sha256VersusOracle : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (!zv_sha256_path_available(GetParam()))
            GTEST_SKIP() << "this CPU has no " << zv_sha256_path_name(GetParam()) << " path";
    }
};

// Every length up to 1000 (every tail size many times over), with the start
// of the message moved through the alignments 0..15.
TEST_P(Sha256VersusOracle, EveryLengthUpTo1000)
{
    for (size_t length = 0; length <= 1000; length++) {
        expectSameAsOracle(GetParam(), length, length % 16, 0x243f6a8885a308d3ull + length);
        if (HasFailure()) return; // one failing length says enough
    }
}

TEST_P(Sha256VersusOracle, SeveralMebibytes)
{
    static const size_t kSizes[] = {
        1u << 20,             // 1 MiB, a game image
        (2u << 20) + 1,       // a one-byte tail
        (3u << 20) + 56 + 3,  // a tail that needs two final blocks
        16u << 20,            // the largest file the ROM unit reads
    };
    for (size_t i = 0; i < sizeof kSizes / sizeof kSizes[0]; i++)
        expectSameAsOracle(GetParam(), kSizes[i], i, 0x13198a2e03707344ull + i);
}

INSTANTIATE_TEST_SUITE_P(Paths, Sha256VersusOracle, ::testing::Range(0, (int)ZV_SHA256_PATH_COUNT),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(zv_sha256_path_name(info.param));
                         });
