// SHA-256: known digests on both compression paths, the digest text, and the
// run-time choice of path. The comparison with an independent implementation
// over many lengths lives in tests/sha256/ (it links OpenSSL).
#include <gtest/gtest.h>

#include "sha256/sha256.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

static std::string hexOf(int path, const void *data, uint64_t length)
{
    uint8_t digest[32];
    char hex[ZV_SHA256_HEX_CAP];
    zv_sha256_with(path, data, length, digest);
    zv_sha256_hex(digest, hex);
    return hex;
}

// Runs every case on every compression path; a path this CPU lacks is
// skipped (zv_sha256_with would only run the portable code again).
class Sha256Path : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (!zv_sha256_path_available(GetParam()))
            GTEST_SKIP() << "this CPU has no " << zv_sha256_path_name(GetParam()) << " path";
    }
};

// The examples of FIPS 180-4 and one length for every arrangement of the
// final blocks: tail 0..55 bytes (one final block), 56..63 (two), and exact
// multiples of 64 (everything hashed in place).
TEST_P(Sha256Path, KnownDigests)
{
    enum Fill { FILL_TEXT, FILL_PATTERN, FILL_A };
    struct Case {
        Fill fill;
        const char *text; // FILL_TEXT
        size_t length;    // FILL_PATTERN: bytes (i * 167 + 13) mod 256; FILL_A: 'a' repeated
        const char *digest;
    };
    static const Case kCases[] = {
        {FILL_TEXT, "abc", 0, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {FILL_TEXT, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 0,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {FILL_TEXT,
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         0, "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {FILL_A, NULL, 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {FILL_PATTERN, NULL, 0, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {FILL_PATTERN, NULL, 1, "9d1e0e2d9459d06523ad13e28a4093c2316baafe7aec5b25f30eba2e113599c4"},
        {FILL_PATTERN, NULL, 55, "b2ca0adc388a66d3a5a7f6541239331d5a867eede554e11262241271faaf36c5"},
        {FILL_PATTERN, NULL, 56, "3768eff44f1df02704a832cf708935fbed9bb74d0714fbe75454c266c4e12856"},
        {FILL_PATTERN, NULL, 63, "dc06ea9e456da9f9fc2276564018231c36196ff7745bf505fd7f503aec5c67fd"},
        {FILL_PATTERN, NULL, 64, "b68fe543b0b5a544e32eb08712e697bfcd3a3cb491563c3b1cba112d378f4bdb"},
        {FILL_PATTERN, NULL, 65, "587cdb9ad9be371721f2f84a84eb09f2b698ec19bbe2d7c222179996547a04a6"},
        {FILL_PATTERN, NULL, 119, "b27b61037be684924f5497ee79c784f09c971d8c8c3136f6270e0fd34775aa1b"},
        {FILL_PATTERN, NULL, 120, "00c666e960132985e9c99dc98bf25782df791138d0f1252b69781694ed97d693"},
        {FILL_PATTERN, NULL, 128, "cd77acfc16d0964a4c3ef06f0678a5c88d2d610de00f7b997676fea5b4d2ae9e"},
    };
    for (const Case &c : kCases) {
        size_t length = c.fill == FILL_TEXT ? strlen(c.text) : c.length;
        // A heap block of exactly the message's size, so that the sanitizer
        // build catches any read past its end.
        uint8_t *data = (uint8_t *)malloc(length ? length : 1);
        ASSERT_NE(data, nullptr);
        for (size_t i = 0; i < length; i++)
            data[i] = c.fill == FILL_TEXT ? (uint8_t)c.text[i] : c.fill == FILL_A ? 'a' : (uint8_t)(i * 167 + 13);
        EXPECT_EQ(hexOf(GetParam(), data, length), c.digest) << "length " << length;
        free(data);
    }
}

// The empty message may come without a buffer at all.
TEST_P(Sha256Path, EmptyMessageWithoutBuffer)
{
    EXPECT_EQ(hexOf(GetParam(), NULL, 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

INSTANTIATE_TEST_SUITE_P(Paths, Sha256Path, ::testing::Range(0, (int)ZV_SHA256_PATH_COUNT),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(zv_sha256_path_name(info.param));
                         });

// A message handed over in pieces gets the digest of the whole: pieces
// that end inside a block, fill one exactly, span several, or are empty,
// and totals whose tail needs one final block or two.
TEST(Sha256Pieces, SameDigestAsTheWholeMessage)
{
    uint8_t message[1100];
    for (size_t i = 0; i < sizeof message; i++) message[i] = (uint8_t)(i * 131 + (i >> 7));
    struct Case {
        size_t total;
        int count;        // piece lengths taken in turn until the total is added
        size_t pieces[3]; // (at least one not empty)
    };
    static const Case kCases[] = {
        {0, 1, {1}},           {1, 1, {1}},      {55, 2, {54, 1}},    {56, 2, {55, 1}},
        {64, 2, {63, 1}},      {64, 2, {1, 63}}, {128, 3, {64, 0, 64}}, {1100, 1, {1}},
        {1100, 3, {63, 64, 65}}, {1100, 1, {1000}}, {1099, 3, {7, 0, 120}}, {1100, 1, {1100}},
    };
    for (const Case &c : kCases) {
        uint8_t whole[32], pieced[32];
        zv_sha256(message, c.total, whole);
        ZvSha256 s;
        zv_sha256_begin(&s);
        for (size_t at = 0, i = 0; at < c.total; i++) {
            size_t want = c.pieces[i % c.count], n = want < c.total - at ? want : c.total - at;
            zv_sha256_add(&s, message + at, n);
            at += n;
        }
        zv_sha256_end(&s, pieced);
        EXPECT_EQ(memcmp(whole, pieced, 32), 0) << "total " << c.total << ", first piece " << c.pieces[0];
    }
}

// Two lower-case digits per byte, in byte order, leading zero kept, and a NUL.
TEST(Sha256Hex, TwoLowerCaseDigitsPerByte)
{
    uint8_t digest[32];
    for (int i = 0; i < 32; i++) digest[i] = (uint8_t)(i * 0x11 + 0x0a);
    digest[31] = 0x00;
    char hex[ZV_SHA256_HEX_CAP];
    memset(hex, 'X', sizeof hex);
    zv_sha256_hex(digest, hex);
    EXPECT_STREQ(hex, "0a1b2c3d4e5f708192a3b4c5d6e7f8091a2b3c4d5e6f8091a2b3c4d5e6f70800");
    EXPECT_EQ(hex[64], '\0');
}

// Each path is available exactly when the CPU has what it needs, as the
// kernel reports it, and the one-shot call takes the fastest of them.
TEST(Sha256Choice, FollowsTheCpuFeatures)
{
#if defined(__linux__) && (defined(__x86_64__) || defined(_M_X64))
    FILE *f = fopen("/proc/cpuinfo", "r");
    if (!f) GTEST_SKIP() << "no /proc/cpuinfo";
    static char line[1 << 14];
    bool found = false;
    while (!found && fgets(line, sizeof line - 1, f)) found = strncmp(line, "flags", 5) == 0;
    fclose(f);
    ASSERT_TRUE(found);
    // Every flag then ends with a space, the line's last too.
    size_t end = strcspn(line, "\n");
    line[end] = ' ';
    line[end + 1] = 0;
    struct Case {
        int path;
        const char *flags[3]; // the kernel's names, all needed
    };
    static const Case kCases[] = { // slowest first, as the paths are numbered
        {ZV_SHA256_SSSE3, {"ssse3"}},
        {ZV_SHA256_AVX2, {"avx2", "bmi1", "bmi2"}},
        {ZV_SHA256_SHA_NI, {"sha_ni", "ssse3", "sse4_1"}},
    };
    int expected = ZV_SHA256_PORTABLE;
    for (const Case &c : kCases) {
        bool has = true;
        for (const char *flag : c.flags) {
            if (!flag) continue;
            char word[32];
            snprintf(word, sizeof word, " %s ", flag);
            has = has && strstr(line, word) != NULL;
        }
        EXPECT_EQ(zv_sha256_path_available(c.path), has) << zv_sha256_path_name(c.path);
        if (has) expected = c.path;
    }
    EXPECT_TRUE(zv_sha256_path_available(ZV_SHA256_PORTABLE));
    EXPECT_EQ(zv_sha256_chosen_path(), expected);
#else
    GTEST_SKIP() << "the CPU features are read from Linux's /proc/cpuinfo on x86-64";
#endif
}
