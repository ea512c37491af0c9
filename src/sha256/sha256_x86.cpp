// SHA-256 compression on the x86 SHA extensions (SHA-NI), and the cpuid test
// that says whether this CPU has them. The intrinsics live in this file only;
// GCC and Clang get the instruction sets from target attributes (and the
// build's -msha -msse4.1), MSVC needs nothing extra.
#include "sha256_x86.h"

// clang-cl's <immintrin.h> declares the SHA and SSE4.1 intrinsics only when
// the build enables those instruction sets (-msha -msse4.1); without them
// this file falls back to "not supported" and the portable code runs.
#if defined(__clang__) && defined(_MSC_VER) && !(defined(__SHA__) && defined(__SSE4_1__))
#define ZV_SHA_NI_UNAVAILABLE 1
#endif

#if (defined(__x86_64__) || defined(_M_X64)) && !defined(ZV_SHA_NI_UNAVAILABLE)

#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <cpuid.h>
#endif
#include <immintrin.h>

#if defined(__GNUC__) || defined(__clang__)
#define ZV_TARGET_SHA __attribute__((target("sha,sse4.1,ssse3")))
#else
#define ZV_TARGET_SHA
#endif

// [SECTION] CPU CHECK

// CPUID leaf 1: ECX bit 9 = SSSE3, bit 19 = SSE4.1.
// CPUID leaf 7, sub-leaf 0: EBX bit 29 = SHA extensions.
bool zvSha256X86Supported()
{
    unsigned int b = 0, c = 0;
#if defined(_MSC_VER)
    int r[4];
    __cpuid(r, 0);
    if (r[0] < 7) return false;
    __cpuid(r, 1);
    c = (unsigned int)r[2];
    __cpuidex(r, 7, 0);
    b = (unsigned int)r[1];
#else
    unsigned int a = 0, unused = 0, d = 0;
    if (!__get_cpuid(1, &a, &unused, &c, &d)) return false;
    if (!__get_cpuid_count(7, 0, &a, &b, &unused, &d)) return false;
#endif
    bool ssse3 = (c >> 9) & 1;
    bool sse41 = (c >> 19) & 1;
    bool sha = (b >> 29) & 1;
    return ssse3 && sse41 && sha;
}

// [SECTION] COMPRESSION

// The state is held as two vectors in the order the instructions expect:
// s0 = A B E F and s1 = C D G H (most significant lane first). Each group of
// four rounds takes four schedule words plus their constants; sha256rnds2
// does two rounds, so the high half is shuffled down for the second pair.
// Words 16..63 come from the four previous groups:
//   W[t..t+3] = msg2(msg1(W[t-16..], W[t-12..]) + W[t-7..t-4], W[t-4..])
#define ZV_ROUNDS4(g, m)                                                                \
    do {                                                                                \
        __m128i t_ = _mm_add_epi32((m), _mm_loadu_si128((const __m128i *)(k + 4 * (g)))); \
        s1 = _mm_sha256rnds2_epu32(s1, s0, t_);                                         \
        s0 = _mm_sha256rnds2_epu32(s0, s1, _mm_shuffle_epi32(t_, 0x0E));               \
    } while (0)

#define ZV_SCHEDULE(a, b, c, d) \
    (a) = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32((a), (b)), _mm_alignr_epi8((d), (c), 4)), (d))

ZV_TARGET_SHA
void zvSha256X86Blocks(uint32_t state[8], const uint8_t *data, uint64_t count, const uint32_t k[64])
{
    // Message words are big-endian; this shuffle turns each 32-bit lane around.
    const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);

    __m128i dcba = _mm_loadu_si128((const __m128i *)&state[0]);
    __m128i hgfe = _mm_loadu_si128((const __m128i *)&state[4]);
    __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i s0 = _mm_alignr_epi8(cdab, efgh, 8);    // A B E F
    __m128i s1 = _mm_blend_epi16(efgh, cdab, 0xF0); // C D G H

    for (uint64_t n = 0; n < count; n++, data += 64) {
        __m128i save0 = s0;
        __m128i save1 = s1;
        __m128i m0 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i *)(data + 0)), swap);
        __m128i m1 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i *)(data + 16)), swap);
        __m128i m2 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i *)(data + 32)), swap);
        __m128i m3 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i *)(data + 48)), swap);
        ZV_ROUNDS4(0, m0);
        ZV_ROUNDS4(1, m1);
        ZV_ROUNDS4(2, m2);
        ZV_ROUNDS4(3, m3);
        for (int g = 4; g < 16; g += 4) {
            ZV_SCHEDULE(m0, m1, m2, m3);
            ZV_ROUNDS4(g, m0);
            ZV_SCHEDULE(m1, m2, m3, m0);
            ZV_ROUNDS4(g + 1, m1);
            ZV_SCHEDULE(m2, m3, m0, m1);
            ZV_ROUNDS4(g + 2, m2);
            ZV_SCHEDULE(m3, m0, m1, m2);
            ZV_ROUNDS4(g + 3, m3);
        }
        s0 = _mm_add_epi32(s0, save0);
        s1 = _mm_add_epi32(s1, save1);
    }

    __m128i feba = _mm_shuffle_epi32(s0, 0x1B);
    __m128i dchg = _mm_shuffle_epi32(s1, 0xB1);
    _mm_storeu_si128((__m128i *)&state[0], _mm_blend_epi16(feba, dchg, 0xF0)); // D C B A
    _mm_storeu_si128((__m128i *)&state[4], _mm_alignr_epi8(dchg, feba, 8));    // H G F E
}

#else // not x86-64 (or no SHA intrinsics): the portable code always runs

bool zvSha256X86Supported() { return false; }
void zvSha256X86Blocks(uint32_t[8], const uint8_t *, uint64_t, const uint32_t[64]) {}

#endif
