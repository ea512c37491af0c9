// An independent SHA-256 to check ours against: OpenSSL's libcrypto on Linux
// (oracle_openssl.cpp); on Windows, where Debian has no OpenSSL for MinGW,
// the system's own through BCrypt (oracle_bcrypt.cpp).
#pragma once
#include <stddef.h>
#include <stdint.h>

// The digest of data[0..size); false when the oracle itself failed.
bool oracleSha256(const uint8_t *data, size_t size, uint8_t digest[32]);
