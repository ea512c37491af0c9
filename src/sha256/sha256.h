// SHA-256 (FIPS 180-4) of a buffer held whole in memory or of a message
// handed over in pieces as it is read, and its digest text.
#pragma once
#include <stdint.h>
#include <stddef.h>

enum { ZV_SHA256_HEX_CAP = 65 }; // 64 lower-case hex digits and a NUL

// One-shot digest of `length` bytes at `data` into `out`. Full blocks are
// hashed in place; nothing is allocated; it cannot fail.
void zv_sha256(const void *data, uint64_t length, uint8_t out[32]);

// The same digest of a message handed over in pieces of any length, for a
// caller that hashes data while it reads it: begin, add each piece in
// order, end. Whole blocks of a piece are hashed in place; the record keeps
// at most one block of bytes in between.
struct ZvSha256 {
    uint32_t state[8];
    uint64_t length;      // bytes added so far
    uint8_t pending[64];  // the bytes of an unfinished block
    int path;
};
void zv_sha256_begin(ZvSha256 *s);
void zv_sha256_add(ZvSha256 *s, const void *data, size_t length);
void zv_sha256_end(ZvSha256 *s, uint8_t out[32]);

// The digest as 64 lower-case hexadecimal characters and a NUL.
void zv_sha256_hex(const uint8_t digest[32], char out[ZV_SHA256_HEX_CAP]);

// The compression paths, for tests and benchmarks. zv_sha256 picks the
// fastest one the CPU has, once, at run time: the SHA extensions, else the
// vector schedule of AVX2 (with BMI1/BMI2), else that of SSSE3, else the
// portable code. Those other than the portable one exist on x86-64 only.
enum {
    ZV_SHA256_PORTABLE,
    ZV_SHA256_SSSE3,
    ZV_SHA256_AVX2,
    ZV_SHA256_SHA_NI,
    ZV_SHA256_PATH_COUNT
};

// A short name for each path, usable in test and benchmark names ("Portable",
// "Ssse3", "Avx2", "ShaNi"); "?" for a number outside the list.
const char *zv_sha256_path_name(int path);
bool zv_sha256_path_available(int path);
// The path zv_sha256 uses on this CPU.
int zv_sha256_chosen_path();
// Hashes on `path`; a path this CPU lacks (or an unknown number) runs the
// portable code instead.
void zv_sha256_with(int path, const void *data, uint64_t length, uint8_t out[32]);
