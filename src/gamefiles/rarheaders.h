// RAR's headers as libarchive does not count them: every file and service
// header an entry, with the unpacked size it declares, and a RAR5 stored
// entry's CRC32, which libarchive does not check.
#pragma once
#include <stdint.h>
#include <stdio.h>

// A RAR5 file header as walked before libarchive (see RAR HEADERS), in the
// archive's order, which is the order of libarchive's entries.
struct RarFile {
    uint64_t size; // the unpacked size it declares
    uint32_t crc;
    bool stored;   // stored without compression and with a CRC32, which libarchive does not check
};

// The CRC-32 of zip, RAR and gzip.
uint32_t crc32Of(const uint8_t *data, size_t length);
// The headers of the RAR5 or RAR 4 archive `file` (`fileSize` bytes):
// ARCHIVE_REFUSED once past the entry or data bound, else ARCHIVE_READ (a
// walk that meets what it cannot follow stops there). A RAR5's file headers
// go to `files` (ARCHIVE_ENTRY_LIMIT of them), `*count` counting them.
int walkRar5(FILE *file, uint64_t fileSize, RarFile *files, int *count);
int walkRar4(FILE *file, uint64_t fileSize);
