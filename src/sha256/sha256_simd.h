// SHA-256 compression for x86-64 CPUs without the SHA extensions: the message
// schedule is computed with vector instructions, four words at a time (SSSE3)
// or for two blocks at once (AVX2), and the rounds run in scalar registers.
// Private to the digest unit; present only on x86-64 builds (ZV_SHA256_X86).
#pragma once
#include <stdint.h>

// True when the CPU (and, for AVX2, the operating system) allows the path.
// Ask cpuid every time; the caller keeps the answer.
bool zvSha256Ssse3Supported();
bool zvSha256Avx2Supported();

// Compress `count` consecutive 64-byte blocks at `data` into the eight state
// words. Only to be called when the matching check said yes.
void zvSha256Ssse3Blocks(uint32_t state[8], const uint8_t *data, uint64_t count, const uint32_t k[64]);
void zvSha256Avx2Blocks(uint32_t state[8], const uint8_t *data, uint64_t count, const uint32_t k[64]);
