// RAR 4 and RAR 5 headers, walked by their own sizes before libarchive reads
// the archive.
#include "gamefiles/rarheaders.h"

#include "gamefiles/archivekinds.h"
#include "platform/files.h"

#include <SDL3/SDL.h>

// [SECTION] RAR HEADERS
// libarchive consumes a RAR's service headers (comments, quick-open data,
// streams) inside one header read without a word, lists an entry whose
// size it cannot hold as empty, and never checks the CRC32 of a RAR5 entry
// stored without compression. So the headers are walked here first, by
// their own sizes: every file and service header is an entry for the entry
// bound and declares its unpacked size for the data bound; a RAR5 file
// header's CRC32 is kept for the entry it stands for. A walk that meets
// what it cannot follow stops there and leaves the rest to libarchive.

// The CRC-32 of zip, RAR and gzip, by a table of its 256 byte steps.
struct CrcTable {
    uint32_t step[256];
};
static constexpr CrcTable crcTable()
{
    CrcTable t = {};
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t.step[i] = c;
    }
    return t;
}
static constexpr CrcTable kCrcTable = crcTable();

uint32_t crc32Of(const uint8_t *data, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; i++) crc = kCrcTable.step[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// RAR5's variable-length number at `*at` (7 bits a byte, at most 10 bytes).
static bool rarNumber(const uint8_t *b, size_t n, size_t *at, uint64_t *value)
{
    *value = 0;
    for (int shift = 0; shift < 70 && *at < n; shift += 7) {
        uint8_t byte = b[(*at)++];
        if (shift < 64) *value |= (uint64_t)(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

static uint32_t le32(const uint8_t *b)
{
    return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
}

// One more entry declaring `size`: false once past the entry or data bound.
static bool rarCount(int *entries, uint64_t *declared, uint64_t size)
{
    if (size > ARCHIVE_DATA_LIMIT) return false;
    *declared += size;
    return ++*entries <= ARCHIVE_ENTRY_LIMIT && *declared <= ARCHIVE_DATA_LIMIT;
}

// RAR5: a header is its CRC32, its size, its type, its flags (1: an extra
// area, 2: a data area) and their sizes; a file (2) or service (3) header
// goes on with its file flags (1: a folder, 2: a time, 4: a CRC32, 8: size
// unknown), unpacked size, attributes, time, CRC32 and compression (its
// method in bits 7-9, 0 for stored).
int walkRar5(FILE *file, uint64_t fileSize, RarFile *files, int *count)
{
    uint8_t h[128];
    uint64_t at = 8, declared = 0;
    int entries = 0;
    while (at < fileSize) {
        if (zv_seek(file, (int64_t)at, SEEK_SET) < 0) break;
        size_t n = fread(h, 1, sizeof h, file), p = 4;
        uint64_t size, type, flags, extra = 0, data = 0;
        if (n < 7 || !rarNumber(h, n, &p, &size) || size > fileSize) break;
        uint64_t next = at + p + size;
        if (!rarNumber(h, n, &p, &type) || !rarNumber(h, n, &p, &flags)) break;
        if (((flags & 1) && !rarNumber(h, n, &p, &extra)) || ((flags & 2) && !rarNumber(h, n, &p, &data))) break;
        if (type == 4 || type == 5 || data > fileSize) break; // encrypted headers, or the end
        if (type == 2 || type == 3) {
            uint64_t fileFlags, unpacked, attributes, compression;
            if (!rarNumber(h, n, &p, &fileFlags) || !rarNumber(h, n, &p, &unpacked) ||
                !rarNumber(h, n, &p, &attributes))
                break;
            if (fileFlags & 2) p += 4;
            uint32_t crc = 0;
            if (fileFlags & 4) {
                if (p + 4 > n) break;
                crc = le32(h + p);
                p += 4;
            }
            if (!rarNumber(h, n, &p, &compression)) break;
            if (!rarCount(&entries, &declared, fileFlags & 8 ? 0 : unpacked)) return ARCHIVE_REFUSED;
            if (type == 2) {
                RarFile *f = &files[(*count)++];
                f->size = unpacked;
                f->crc = crc;
                f->stored = (fileFlags & 4) && !(fileFlags & 1) && ((compression >> 7) & 7) == 0;
            }
        }
        at = next + data;
    }
    return ARCHIVE_READ;
}

// RAR 4: a block is its CRC16, type, flags (0x8000: a 4-byte size of data
// after it), header size; a file (0x74) or new-style service (0x7A) block
// has its packed and unpacked sizes after the header's first 7 bytes and
// their high halves at 32 when its flags have 0x100. Every block but the
// marker, the main header and the end is an entry; encrypted headers
// (the main header's flag 0x80) cannot be walked.
int walkRar4(FILE *file, uint64_t fileSize)
{
    uint8_t h[40];
    uint64_t at = 7, declared = 0;
    int entries = 0;
    while (at < fileSize) {
        if (zv_seek(file, (int64_t)at, SEEK_SET) < 0) break;
        size_t n = fread(h, 1, sizeof h, file);
        if (n < 7) break;
        unsigned type = h[2], flags = h[3] | h[4] << 8, size = h[5] | h[6] << 8;
        if (size < 7) break;
        uint64_t data = 0, unpacked = 0;
        if ((type == 0x74 || type == 0x7A) && n >= 15) {
            data = le32(h + 7);
            unpacked = le32(h + 11);
            if (flags & 0x100) {
                if (n < 40) break;
                data |= (uint64_t)le32(h + 32) << 32;
                unpacked |= (uint64_t)le32(h + 36) << 32;
            }
        } else if (flags & 0x8000) {
            if (n < 11) break;
            data = le32(h + 7);
        }
        if (type == 0x73 && (flags & 0x80)) break;
        if (type == 0x7B || data > fileSize) break;
        if (type != 0x72 && type != 0x73 && !rarCount(&entries, &declared, unpacked)) return ARCHIVE_REFUSED;
        at += size + data;
    }
    return ARCHIVE_READ;
}

