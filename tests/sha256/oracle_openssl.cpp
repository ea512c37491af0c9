// The SHA-256 oracle on Linux: OpenSSL's libcrypto.
#include "oracle.h"

#include <openssl/sha.h>

bool oracleSha256(const uint8_t *data, size_t size, uint8_t digest[32]) { return SHA256(data, size, digest) != nullptr; }
