// SHA-256 compression with a vector message schedule and scalar rounds, for
// x86-64 CPUs that lack the SHA extensions. A block's 64 words W[t] + K[t]
// are computed into a small array, four words per vector step, while the
// rounds of the block before run; the rounds read them from there. The AVX2
// path runs the schedule of two consecutive blocks side by side, one per
// 128-bit half, and compiles the rounds with BMI1/BMI2 (rorx, andn).
//
// No file-wide instruction-set flags: GCC and Clang get them per function from
// target attributes, so the cpuid checks stay plain x86-64 code.
#include "sha256_simd.h"

// clang-cl's <immintrin.h> declares the SSSE3/AVX2 intrinsics only when the
// build enables those instruction sets; without them both paths report "not
// supported" and another path runs.
#if defined(__clang__) && defined(_MSC_VER) && !defined(__AVX2__)
#define ZV_SHA_SIMD_UNAVAILABLE 1
#endif

#if (defined(__x86_64__) || defined(_M_X64)) && !defined(ZV_SHA_SIMD_UNAVAILABLE)

#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <cpuid.h>
#endif
#include <immintrin.h>

#if defined(__GNUC__) || defined(__clang__)
#define ZV_TARGET_SSSE3 __attribute__((target("ssse3")))
#define ZV_TARGET_AVX2 __attribute__((target("avx2,bmi,bmi2")))
#define ZV_INLINE static inline __attribute__((always_inline))
#else
#define ZV_TARGET_SSSE3
#define ZV_TARGET_AVX2
#define ZV_INLINE static __forceinline
#endif

// [SECTION] CPU CHECK

struct CpuBits {
    unsigned int ecx1;       // CPUID leaf 1, ECX
    unsigned int ebx7;       // CPUID leaf 7 sub-leaf 0, EBX (0 if the leaf is missing)
    unsigned long long xcr0; // enabled register states (0 without OSXSAVE)
};

static CpuBits cpuBits()
{
    CpuBits bits = {0, 0, 0};
#if defined(_MSC_VER)
    int r[4];
    __cpuid(r, 0);
    int top = r[0];
    if (top < 1) return bits;
    __cpuid(r, 1);
    bits.ecx1 = (unsigned int)r[2];
    if (top >= 7) {
        __cpuidex(r, 7, 0);
        bits.ebx7 = (unsigned int)r[1];
    }
    if ((bits.ecx1 >> 27) & 1) bits.xcr0 = _xgetbv(0);
#else
    unsigned int a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return bits;
    bits.ecx1 = c;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d)) bits.ebx7 = b;
    if ((bits.ecx1 >> 27) & 1) {
        unsigned int lo = 0, hi = 0;
        __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        bits.xcr0 = ((unsigned long long)hi << 32) | lo;
    }
#endif
    return bits;
}

// Leaf 1 ECX bit 9 = SSSE3.
bool zvSha256Ssse3Supported() { return (cpuBits().ecx1 >> 9) & 1; }

// Leaf 7 EBX bit 3 = BMI1, bit 5 = AVX2, bit 8 = BMI2; leaf 1 ECX bit 27 =
// OSXSAVE, and XCR0 bits 1 and 2: the system saves the SSE and AVX registers.
bool zvSha256Avx2Supported()
{
    CpuBits bits = cpuBits();
    bool os = (bits.xcr0 & 6) == 6;
    bool avx2 = (bits.ebx7 >> 5) & 1, bmi1 = (bits.ebx7 >> 3) & 1, bmi2 = (bits.ebx7 >> 8) & 1;
    return os && avx2 && bmi1 && bmi2;
}

// [SECTION] ROUNDS

ZV_INLINE uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// One round with the working variables named in place: instead of shifting
// all eight along, the caller rotates the names and only d and h change.
// The sums are ordered so that the new e waits on e for S1 and one addition
// only. Maj(a, b, c) is b ^ ((a ^ b) & (b ^ c)), and this round's a ^ b is
// the next round's b ^ c, carried in `bc`.
#define ZV_ROUND(a, b, c, d, e, f, g, h, wk)                                    \
    do {                                                                       \
        uint32_t s1_ = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);                 \
        uint32_t x_ = h + (wk) + (g ^ (e & (f ^ g)));                          \
        uint32_t s0_ = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);                 \
        uint32_t ab_ = a ^ b;                                                  \
        uint32_t maj_ = b ^ (ab_ & bc);                                        \
        bc = ab_;                                                              \
        d = (d + x_) + s1_;                                                    \
        h = ((x_ + maj_) + s1_) + s0_;                                         \
    } while (0)

// Eight rounds on W + K at `w`, on the caller's variables a..h and bc; after
// eight the names are back in place.
#define ZV_ROUNDS8(w)                                 \
    do {                                              \
        const uint32_t *w_ = (w);                     \
        ZV_ROUND(a, b, c, d, e, f, g, h, w_[0]);      \
        ZV_ROUND(h, a, b, c, d, e, f, g, w_[1]);      \
        ZV_ROUND(g, h, a, b, c, d, e, f, w_[2]);      \
        ZV_ROUND(f, g, h, a, b, c, d, e, w_[3]);      \
        ZV_ROUND(e, f, g, h, a, b, c, d, w_[4]);      \
        ZV_ROUND(d, e, f, g, h, a, b, c, w_[5]);      \
        ZV_ROUND(c, d, e, f, g, h, a, b, w_[6]);      \
        ZV_ROUND(b, c, d, e, f, g, h, a, w_[7]);      \
    } while (0)

// The working variables from the state, and their sum back into it.
#define ZV_LOAD_STATE                                                \
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3]; \
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7]; \
    uint32_t bc = b ^ c

#define ZV_ADD_STATE  \
    do {              \
        state[0] += a; \
        state[1] += b; \
        state[2] += c; \
        state[3] += d; \
        state[4] += e; \
        state[5] += f; \
        state[6] += g; \
        state[7] += h; \
    } while (0)

// [SECTION] SCHEDULE

// One schedule step, written once for both vector widths: P is the intrinsic
// prefix (_mm or _mm256) and S the suffix of the whole-register operations
// (si128 or si256). In every 128-bit lane, x0..x3 hold W[t-16..t-1], four
// words each, oldest first; the step replaces x0 with W[t..t+3]:
//   W[t] = W[t-16] + s0(W[t-15]) + W[t-7] + s1(W[t-2])
// s0 takes four words at once. s1 of W[t+2] and W[t+3] needs W[t] and W[t+1],
// so it goes in two halves of two words. For those, each word is doubled
// into a 64-bit lane, where one 64-bit shift right is a 32-bit rotation of the
// low half; `lo2` and `hi2` then gather the two low halves into words 0-1
// (or 2-3) and clear the rest.
#define ZV_SCHEDULE_STEP(P, S, x0, x1, x2, x3)                                               \
    do {                                                                                     \
        auto w15_ = P##_alignr_epi8(x1, x0, 4); /* W[t-15..t-12] */                          \
        auto w7_ = P##_alignr_epi8(x3, x2, 4);  /* W[t-7..t-4] */                            \
        auto s0_ = P##_xor_##S(P##_xor_##S(P##_srli_epi32(w15_, 7), P##_slli_epi32(w15_, 25)),  \
                               P##_xor_##S(P##_srli_epi32(w15_, 18), P##_slli_epi32(w15_, 14))); \
        s0_ = P##_xor_##S(s0_, P##_srli_epi32(w15_, 3));                                     \
        auto sum_ = P##_add_epi32(P##_add_epi32(x0, s0_), w7_);                              \
        auto d_ = P##_shuffle_epi32(x3, 0xFA); /* W[t-2] W[t-2] W[t-1] W[t-1] */             \
        auto s1_ = P##_xor_##S(P##_xor_##S(P##_srli_epi64(d_, 17), P##_srli_epi64(d_, 19)),   \
                               P##_srli_epi32(d_, 10));                                      \
        sum_ = P##_add_epi32(sum_, P##_shuffle_epi8(s1_, lo2));                              \
        d_ = P##_shuffle_epi32(sum_, 0x50); /* W[t] W[t] W[t+1] W[t+1] */                    \
        s1_ = P##_xor_##S(P##_xor_##S(P##_srli_epi64(d_, 17), P##_srli_epi64(d_, 19)),        \
                          P##_srli_epi32(d_, 10));                                           \
        x0 = P##_add_epi32(sum_, P##_shuffle_epi8(s1_, hi2));                                \
    } while (0)

// Byte shuffles: turn each 32-bit word big-endian, and gather the low words
// of the two 64-bit lanes into words 0-1 or 2-3 (0x80 clears a byte).
#define ZV_SWAP_BYTES 0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL
#define ZV_LOW_TO_01 (long long)0x8080808080808080ULL, 0x0b0a090803020100ULL
#define ZV_LOW_TO_23 0x0b0a090803020100ULL, (long long)0x8080808080808080ULL

// [SECTION] PIPELINE

// Both paths work a block (or pair of blocks) ahead: while the rounds of one
// run, the schedule of the next is computed step by step between them, so
// that the vector work fills the gaps of the rounds' dependency chain. Each
// path defines ZV_STEP(x0, x1, x2, x3, i): one schedule step on its vectors
// x0..x3, keeping W + K of the four new words at index i of the next
// schedule. The steps that fall due are those the flag `more` allows.
#define ZV_STEP_IF(more, x0, x1, x2, x3, i)  \
    do {                                    \
        if (more) ZV_STEP(x0, x1, x2, x3, i); \
    } while (0)

// 64 rounds on `w` with the twelve steps of the next schedule, two after
// each of the first six groups of eight rounds.
#define ZV_ROUNDS_WITH_12_STEPS(w, more)                                              \
    do {                                                                              \
        ZV_ROUNDS8(w + 0);                                                            \
        ZV_STEP_IF(more, x0, x1, x2, x3, 16);                                         \
        ZV_STEP_IF(more, x1, x2, x3, x0, 20);                                         \
        ZV_ROUNDS8(w + 8);                                                            \
        ZV_STEP_IF(more, x2, x3, x0, x1, 24);                                         \
        ZV_STEP_IF(more, x3, x0, x1, x2, 28);                                         \
        ZV_ROUNDS8(w + 16);                                                           \
        ZV_STEP_IF(more, x0, x1, x2, x3, 32);                                         \
        ZV_STEP_IF(more, x1, x2, x3, x0, 36);                                         \
        ZV_ROUNDS8(w + 24);                                                           \
        ZV_STEP_IF(more, x2, x3, x0, x1, 40);                                         \
        ZV_STEP_IF(more, x3, x0, x1, x2, 44);                                         \
        ZV_ROUNDS8(w + 32);                                                           \
        ZV_STEP_IF(more, x0, x1, x2, x3, 48);                                         \
        ZV_STEP_IF(more, x1, x2, x3, x0, 52);                                         \
        ZV_ROUNDS8(w + 40);                                                           \
        ZV_STEP_IF(more, x2, x3, x0, x1, 56);                                         \
        ZV_STEP_IF(more, x3, x0, x1, x2, 60);                                         \
        ZV_ROUNDS8(w + 48);                                                           \
        ZV_ROUNDS8(w + 56);                                                           \
    } while (0)

// The same twelve steps spread over two blocks' rounds, six each.
#define ZV_ROUNDS_WITH_FIRST_6_STEPS(w, more)                                         \
    do {                                                                              \
        ZV_ROUNDS8(w + 0);                                                            \
        ZV_STEP_IF(more, x0, x1, x2, x3, 16);                                         \
        ZV_ROUNDS8(w + 8);                                                            \
        ZV_STEP_IF(more, x1, x2, x3, x0, 20);                                         \
        ZV_ROUNDS8(w + 16);                                                           \
        ZV_STEP_IF(more, x2, x3, x0, x1, 24);                                         \
        ZV_ROUNDS8(w + 24);                                                           \
        ZV_STEP_IF(more, x3, x0, x1, x2, 28);                                         \
        ZV_ROUNDS8(w + 32);                                                           \
        ZV_STEP_IF(more, x0, x1, x2, x3, 32);                                         \
        ZV_ROUNDS8(w + 40);                                                           \
        ZV_STEP_IF(more, x1, x2, x3, x0, 36);                                         \
        ZV_ROUNDS8(w + 48);                                                           \
        ZV_ROUNDS8(w + 56);                                                           \
    } while (0)

#define ZV_ROUNDS_WITH_LAST_6_STEPS(w, more)                                          \
    do {                                                                              \
        ZV_ROUNDS8(w + 0);                                                            \
        ZV_STEP_IF(more, x2, x3, x0, x1, 40);                                         \
        ZV_ROUNDS8(w + 8);                                                            \
        ZV_STEP_IF(more, x3, x0, x1, x2, 44);                                         \
        ZV_ROUNDS8(w + 16);                                                           \
        ZV_STEP_IF(more, x0, x1, x2, x3, 48);                                         \
        ZV_ROUNDS8(w + 24);                                                           \
        ZV_STEP_IF(more, x1, x2, x3, x0, 52);                                         \
        ZV_ROUNDS8(w + 32);                                                           \
        ZV_STEP_IF(more, x2, x3, x0, x1, 56);                                         \
        ZV_ROUNDS8(w + 40);                                                           \
        ZV_STEP_IF(more, x3, x0, x1, x2, 60);                                         \
        ZV_ROUNDS8(w + 48);                                                           \
        ZV_ROUNDS8(w + 56);                                                           \
    } while (0)

// The whole schedule with no rounds beside it: for the first block (pair).
#define ZV_SCHEDULE_ALONE                                \
    do {                                                 \
        for (int t_ = 16; t_ < 64; t_ += 16) {           \
            ZV_STEP(x0, x1, x2, x3, t_);                 \
            ZV_STEP(x1, x2, x3, x0, t_ + 4);             \
            ZV_STEP(x2, x3, x0, x1, t_ + 8);             \
            ZV_STEP(x3, x0, x1, x2, t_ + 12);            \
        }                                                \
    } while (0)

// [SECTION] SSSE3

ZV_TARGET_SSSE3
void zvSha256Ssse3Blocks(uint32_t state[8], const uint8_t *data, uint64_t count, const uint32_t k[64])
{
    if (count == 0) return;
    const __m128i swap = _mm_set_epi64x(ZV_SWAP_BYTES);
    const __m128i lo2 = _mm_set_epi64x(ZV_LOW_TO_01);
    const __m128i hi2 = _mm_set_epi64x(ZV_LOW_TO_23);
    uint32_t wk[2][64]; // this block's schedule and the next one's, in turn
    uint32_t *next = wk[0];
    __m128i x0, x1, x2, x3;
#define ZV_STORE(i, x) \
    _mm_storeu_si128((__m128i *)(next + (i)), _mm_add_epi32((x), _mm_loadu_si128((const __m128i *)(k + (i)))))
#define ZV_STEP(x0, x1, x2, x3, i)                        \
    do {                                                  \
        ZV_SCHEDULE_STEP(_mm, si128, x0, x1, x2, x3);     \
        ZV_STORE(i, x0);                                  \
    } while (0)
#define ZV_LOAD_BLOCK(block)                                                                 \
    do {                                                                                     \
        x0 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i *)((block) + 0)), swap);       \
        x1 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i *)((block) + 16)), swap);      \
        x2 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i *)((block) + 32)), swap);      \
        x3 = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i *)((block) + 48)), swap);      \
        ZV_STORE(0, x0);                                                                     \
        ZV_STORE(4, x1);                                                                     \
        ZV_STORE(8, x2);                                                                     \
        ZV_STORE(12, x3);                                                                    \
    } while (0)
    ZV_LOAD_BLOCK(data);
    ZV_SCHEDULE_ALONE;
    for (uint64_t n = 0; n < count; n++) {
        const uint32_t *cur = wk[n & 1];
        next = wk[(n + 1) & 1];
        bool more = n + 1 < count;
        if (more) ZV_LOAD_BLOCK(data + 64 * (n + 1));
        ZV_LOAD_STATE;
        ZV_ROUNDS_WITH_12_STEPS(cur, more);
        ZV_ADD_STATE;
    }
#undef ZV_LOAD_BLOCK
#undef ZV_STEP
#undef ZV_STORE
}

// [SECTION] AVX2

// Two blocks per pass: the low 128-bit half of each vector belongs to the
// first, the high half to the second. A lone last block fills both halves and
// only its first copy is used.
ZV_TARGET_AVX2
void zvSha256Avx2Blocks(uint32_t state[8], const uint8_t *data, uint64_t count, const uint32_t k[64])
{
    if (count == 0) return;
    const __m256i swap = _mm256_broadcastsi128_si256(_mm_set_epi64x(ZV_SWAP_BYTES));
    const __m256i lo2 = _mm256_broadcastsi128_si256(_mm_set_epi64x(ZV_LOW_TO_01));
    const __m256i hi2 = _mm256_broadcastsi128_si256(_mm_set_epi64x(ZV_LOW_TO_23));
    uint32_t wk[2][2][64]; // this pair's schedules and the next pair's, in turn
    uint32_t(*next)[64] = wk[0];
    __m256i x0, x1, x2, x3;
#define ZV_STORE(i, x)                                                                                  \
    do {                                                                                                \
        __m256i sum_ = _mm256_add_epi32((x), _mm256_broadcastsi128_si256(_mm_loadu_si128((const __m128i *)(k + (i))))); \
        _mm_storeu_si128((__m128i *)(next[0] + (i)), _mm256_castsi256_si128(sum_));                     \
        _mm_storeu_si128((__m128i *)(next[1] + (i)), _mm256_extracti128_si256(sum_, 1));                \
    } while (0)
#define ZV_STEP(x0, x1, x2, x3, i)                         \
    do {                                                   \
        ZV_SCHEDULE_STEP(_mm256, si256, x0, x1, x2, x3);   \
        ZV_STORE(i, x0);                                   \
    } while (0)
#define ZV_LOAD2(first, second, at)                                                                                  \
    _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128((const __m128i *)((first) + (at)))), \
                                                _mm_loadu_si128((const __m128i *)((second) + (at))), 1),               \
                        swap)
#define ZV_LOAD_PAIR(n)                                                             \
    do {                                                                            \
        const uint8_t *first_ = data + 64 * (n);                                    \
        const uint8_t *second_ = (n) + 1 < count ? first_ + 64 : first_;            \
        x0 = ZV_LOAD2(first_, second_, 0);                                          \
        x1 = ZV_LOAD2(first_, second_, 16);                                         \
        x2 = ZV_LOAD2(first_, second_, 32);                                         \
        x3 = ZV_LOAD2(first_, second_, 48);                                         \
        ZV_STORE(0, x0);                                                            \
        ZV_STORE(4, x1);                                                            \
        ZV_STORE(8, x2);                                                            \
        ZV_STORE(12, x3);                                                           \
    } while (0)
    ZV_LOAD_PAIR(0);
    ZV_SCHEDULE_ALONE;
    for (uint64_t n = 0; n < count; n += 2) {
        uint32_t(*cur)[64] = wk[(n >> 1) & 1];
        next = wk[((n >> 1) + 1) & 1];
        bool more = n + 2 < count; // then both blocks of this pair exist
        if (more) ZV_LOAD_PAIR(n + 2);
        {
            ZV_LOAD_STATE;
            ZV_ROUNDS_WITH_FIRST_6_STEPS(cur[0], more);
            ZV_ADD_STATE;
        }
        if (n + 1 < count) {
            ZV_LOAD_STATE;
            ZV_ROUNDS_WITH_LAST_6_STEPS(cur[1], more);
            ZV_ADD_STATE;
        }
    }
#undef ZV_LOAD_PAIR
#undef ZV_LOAD2
#undef ZV_STEP
#undef ZV_STORE
}

#else // not x86-64 (or no intrinsics for these paths): never chosen

bool zvSha256Ssse3Supported() { return false; }
bool zvSha256Avx2Supported() { return false; }
void zvSha256Ssse3Blocks(uint32_t[8], const uint8_t *, uint64_t, const uint32_t[64]) {}
void zvSha256Avx2Blocks(uint32_t[8], const uint8_t *, uint64_t, const uint32_t[64]) {}

#endif
