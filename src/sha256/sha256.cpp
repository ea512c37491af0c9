// SHA-256 (placeholder until the real one lands).
#include "sha256.h"
#include <string.h>
void zv_sha256(const void *, uint64_t, uint8_t out[32]) { memset(out, 0, 32); }
void zv_sha256_hex(const uint8_t d[32], char out[65]) { static const char h[] = "0123456789abcdef"; for (int i = 0; i < 32; i++) { out[2*i] = h[d[i] >> 4]; out[2*i+1] = h[d[i] & 15]; } out[64] = 0; }
bool zv_sha256_accelerated_available() { return false; }
void zv_sha256_with(bool, const void *d, uint64_t n, uint8_t out[32]) { zv_sha256(d, n, out); }
