// SHA-256 (FIPS 180-4) of a buffer held whole in memory, and its digest text.
#pragma once
#include <stdint.h>
#include <stddef.h>

enum { ZV_SHA256_HEX_CAP = 65 }; // 64 lower-case hex digits and a NUL

// One-shot digest of `length` bytes at `data` into `out`. Full blocks are
// hashed in place; nothing is allocated; it cannot fail.
void zv_sha256(const void *data, uint64_t length, uint8_t out[32]);

// The digest as 64 lower-case hexadecimal characters and a NUL.
void zv_sha256_hex(const uint8_t digest[32], char out[ZV_SHA256_HEX_CAP]);

// The two compression paths, for tests and benchmarks: the portable one and,
// where the CPU has the SHA extensions, the accelerated one. zv_sha256 picks
// once, at run time.
bool zv_sha256_accelerated_available();
void zv_sha256_with(bool accelerated, const void *data, uint64_t length, uint8_t out[32]);
