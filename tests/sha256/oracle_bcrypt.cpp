// The SHA-256 oracle on Windows: the system's own, through BCrypt (the
// provider every Windows since Vista has).
#include "oracle.h"

#include <windows.h>
#include <bcrypt.h>

bool oracleSha256(const uint8_t *data, size_t size, uint8_t digest[32])
{
    BCRYPT_ALG_HANDLE algorithm = NULL;
    BCRYPT_HASH_HANDLE hash = NULL;
    bool ok = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, NULL, 0)) &&
              BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, NULL, 0, NULL, 0, 0));
    // BCryptHashData takes at most 4 GiB - 1 at a time.
    while (ok && size > 0) {
        ULONG chunk = size > 0x40000000u ? 0x40000000u : (ULONG)size;
        ok = BCRYPT_SUCCESS(BCryptHashData(hash, (PUCHAR)data, chunk, 0));
        data += chunk;
        size -= chunk;
    }
    ok = ok && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, 32, 0));
    if (hash) BCryptDestroyHash(hash);
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
    return ok;
}
