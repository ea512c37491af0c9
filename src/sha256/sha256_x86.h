// The SHA-NI compression path, private to the digest unit. Present only on
// x86-64 builds (ZV_SHA256_X86); sha256.cpp decides when to use it.
#pragma once
#include <stdint.h>

// True when the CPU has the SHA extensions and the SSSE3/SSE4.1 instructions
// the path also uses. Asks cpuid every time; the caller keeps the answer.
bool zvSha256X86Supported();

// Compresses `count` consecutive 64-byte blocks at `data` into the eight state
// words. Only to be called when zvSha256X86Supported() said yes.
void zvSha256X86Blocks(uint32_t state[8], const uint8_t *data, uint64_t count, const uint32_t k[64]);
