// SHA-256 (FIPS 180-4) of a buffer held whole in memory, and its digest text.
// One call hashes the whole message: full blocks straight from the caller's
// buffer, the tail with its padding from a 128-byte local buffer. On x86-64
// the blocks go through the SHA extensions (sha256_x86.cpp) or, on CPUs
// without them, a vector message schedule (sha256_simd.cpp) instead of the
// portable compression; the choice is made once, on first use.
#include "sha256.h"

#include <string.h>

#if ZV_SHA256_X86
#include "sha256_simd.h"
#include "sha256_x86.h"
#endif

// [SECTION] CONSTANTS

// Round constants K0..K63: the first 32 bits of the fractional parts of the
// cube roots of the first 64 primes.
static const uint32_t k[] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};
static_assert(sizeof k / sizeof k[0] == 64, "SHA-256 has 64 rounds");

// Initial hash values H0..H7: the first 32 bits of the fractional parts of the
// square roots of the first 8 primes.
static const uint32_t kInitial[] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};
static_assert(sizeof kInitial / sizeof kInitial[0] == 8, "SHA-256 has eight state words");

// [SECTION] PORTABLE COMPRESSION

static inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

static inline uint32_t loadBig32(const uint8_t *p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}

// The compression function on one 64-byte block; the message words are read
// most significant byte first.
static void block(uint32_t state[8], const uint8_t *data)
{
    uint32_t w[64];
    for (int t = 0; t < 16; t++) w[t] = loadBig32(data + 4 * t);
    for (int t = 16; t < 64; t++) {
        uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int t = 0; t < 64; t++) {
        uint32_t S1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        uint32_t ch = (e & f) ^ (~e & g);
        uint32_t t1 = h + S1 + ch + k[t] + w[t];
        uint32_t S0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        uint32_t t2 = S0 + maj;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

static void portableBlocks(uint32_t state[8], const uint8_t *data, uint64_t count)
{
    for (uint64_t n = 0; n < count; n++) block(state, data + 64 * n);
}

// [SECTION] PATH CHOICE

static const char *const kPathNames[] = {"Portable", "Ssse3", "Avx2", "ShaNi"};
static_assert(sizeof kPathNames / sizeof kPathNames[0] == ZV_SHA256_PATH_COUNT, "one name per path");

const char *zv_sha256_path_name(int path)
{
    return path >= 0 && path < ZV_SHA256_PATH_COUNT ? kPathNames[path] : "?";
}

// Whether this CPU has the path: asked of the CPU (cpuid) each time.
static bool askPath(int path)
{
#if ZV_SHA256_X86
    switch (path) {
    case ZV_SHA256_SSSE3: return zvSha256Ssse3Supported();
    case ZV_SHA256_AVX2: return zvSha256Avx2Supported();
    case ZV_SHA256_SHA_NI: return zvSha256X86Supported();
    default: break;
    }
#endif
    return path == ZV_SHA256_PORTABLE;
}

// Which paths this CPU has, asked once; a function-local static is
// initialised exactly once even if two threads get here together.
struct PathSupport {
    bool available[ZV_SHA256_PATH_COUNT];
};

static PathSupport askCpu()
{
    PathSupport s = {};
    for (int p = 0; p < ZV_SHA256_PATH_COUNT; p++) s.available[p] = askPath(p);
    return s;
}

bool zv_sha256_path_available(int path)
{
    static const PathSupport support = askCpu();
    return path >= 0 && path < ZV_SHA256_PATH_COUNT && support.available[path];
}

int zv_sha256_chosen_path()
{
    // The paths are numbered slowest first: asked from the fastest down, so
    // that a CPU with the SHA extensions is asked nothing more (a cpuid is
    // answered by the hypervisor in a virtual machine, at some cost, and
    // every process that hashes asks).
    static const int chosen = [] {
        for (int p = ZV_SHA256_PATH_COUNT - 1; p > ZV_SHA256_PORTABLE; p--)
            if (askPath(p)) return p;
        return (int)ZV_SHA256_PORTABLE;
    }();
    return chosen;
}

// Compresses `count` whole blocks through `path`, which the CPU has.
static void compress(int path, uint32_t state[8], const uint8_t *data, uint64_t count)
{
#if ZV_SHA256_X86
    switch (path) {
    case ZV_SHA256_SHA_NI: zvSha256X86Blocks(state, data, count, k); return;
    case ZV_SHA256_AVX2: zvSha256Avx2Blocks(state, data, count, k); return;
    case ZV_SHA256_SSSE3: zvSha256Ssse3Blocks(state, data, count, k); return;
    default: break;
    }
#else
    (void)path;
#endif
    portableBlocks(state, data, count);
}

// [SECTION] DIGEST

// The padding after the last bytes (`r` of them, 0..63, at `tail`): the
// 0x80 marker and the message's length in bits, one final block when the
// tail leaves room for the length (r < 56), else two; then the digest.
static void finish(int path, uint32_t state[8], const uint8_t *tailBytes, size_t r, uint64_t length, uint8_t out[32])
{
    uint8_t tail[128];
    memset(tail, 0, sizeof tail);
    if (r) memcpy(tail, tailBytes, r);
    tail[r] = 0x80;
    size_t at = r < 56 ? 56 : 120;
    uint64_t bits = length * 8;
    for (int i = 0; i < 8; i++) tail[at + i] = (uint8_t)(bits >> (56 - 8 * i));
    compress(path, state, tail, r < 56 ? 1 : 2);

    for (int i = 0; i < 8; i++) {
        out[4 * i + 0] = (uint8_t)(state[i] >> 24);
        out[4 * i + 1] = (uint8_t)(state[i] >> 16);
        out[4 * i + 2] = (uint8_t)(state[i] >> 8);
        out[4 * i + 3] = (uint8_t)state[i];
    }
}

// The digest on `path`, which the CPU has.
static void digestOn(int path, const void *data, uint64_t length, uint8_t out[32])
{
    const uint8_t *bytes = (const uint8_t *)data;

    uint32_t state[8];
    memcpy(state, kInitial, sizeof state);

    // Every complete block straight from the caller's buffer.
    uint64_t full = length / 64;
    compress(path, state, bytes, full);
    finish(path, state, bytes + 64 * full, (size_t)(length % 64), length, out);
}

void zv_sha256_with(int path, const void *data, uint64_t length, uint8_t out[32])
{
    digestOn(zv_sha256_path_available(path) ? path : ZV_SHA256_PORTABLE, data, length, out);
}

void zv_sha256(const void *data, uint64_t length, uint8_t out[32])
{
    digestOn(zv_sha256_chosen_path(), data, length, out);
}

void zv_sha256_begin(ZvSha256 *s)
{
    memcpy(s->state, kInitial, sizeof s->state);
    s->length = 0;
    s->path = zv_sha256_chosen_path();
}

void zv_sha256_add(ZvSha256 *s, const void *data, size_t length)
{
    const uint8_t *bytes = (const uint8_t *)data;
    size_t have = (size_t)(s->length % 64);
    s->length += length;
    if (have) {
        // The unfinished block first, completed from the piece when it can be.
        size_t take = 64 - have < length ? 64 - have : length;
        memcpy(s->pending + have, bytes, take);
        bytes += take;
        length -= take;
        if (have + take < 64) return;
        compress(s->path, s->state, s->pending, 1);
    }
    size_t full = length / 64;
    compress(s->path, s->state, bytes, full);
    if (length % 64) memcpy(s->pending, bytes + 64 * full, length % 64);
}

void zv_sha256_end(ZvSha256 *s, uint8_t out[32])
{
    finish(s->path, s->state, s->pending, (size_t)(s->length % 64), s->length, out);
}

void zv_sha256_hex(const uint8_t digest[32], char out[ZV_SHA256_HEX_CAP])
{
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 32; i++) {
        out[2 * i] = kDigits[digest[i] >> 4];
        out[2 * i + 1] = kDigits[digest[i] & 15];
    }
    out[64] = 0;
}
