// The zip and 7z writers of the tests: just enough of each format to hold
// a few entries, written byte by byte.
#include "archives.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

uint32_t crc32Of(const void *data, size_t length)
{
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    const uint8_t *p = (const uint8_t *)data;
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; i++) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

static void putLE(std::string &out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; i++) out.push_back((char)((value >> (8 * i)) & 0xFF));
}

static uint64_t declaredSize(const ArchiveItem &item)
{
    return item.declared == UINT64_MAX ? item.data.size() : item.declared;
}

// [SECTION] ZIP

// Deflate data made of stored blocks (at most 65535 bytes each): valid input
// for any inflater, with no compressor needed.
static std::string storedDeflate(const std::string &data)
{
    std::string out;
    size_t at = 0;
    do {
        size_t n = data.size() - at < 65535 ? data.size() - at : 65535;
        bool last = at + n == data.size();
        out.push_back(last ? 1 : 0);
        putLE(out, n, 2);
        putLE(out, ~n & 0xFFFF, 2);
        out.append(data, at, n);
        at += n;
    } while (at < data.size());
    return out;
}

std::string zipArchive(const std::vector<ArchiveItem> &items)
{
    std::string out, directory;
    for (const ArchiveItem &item : items) {
        std::string body = item.deflate && !item.zipMethod ? storedDeflate(item.data) : item.data;
        uint16_t method = item.zipMethod ? item.zipMethod : item.deflate ? 8 : 0;
        uint32_t crc = crc32Of(item.data.data(), item.data.size());
        uint32_t offset = (uint32_t)out.size();
        std::string common; // version needed .. name length, shared by both headers
        putLE(common, 20, 2);
        putLE(common, item.utf8Flag ? 0x800 : 0, 2); // flags
        putLE(common, method, 2);
        putLE(common, 0, 2);                         // time
        putLE(common, 0x21, 2);                      // date: 1980-01-01
        putLE(common, crc, 4);
        putLE(common, body.size(), 4);
        putLE(common, declaredSize(item), 4);
        putLE(common, item.name.size(), 2);
        putLE(common, 0, 2);                         // extra field length

        putLE(out, 0x04034b50, 4);
        out += common;
        out += item.name;
        out += body;

        putLE(directory, 0x02014b50, 4);
        putLE(directory, 20, 2); // made by
        directory += common;
        putLE(directory, 0, 2);  // comment length
        putLE(directory, 0, 2);  // disk
        putLE(directory, 0, 2);  // internal attributes
        putLE(directory, 0, 4);  // external attributes
        putLE(directory, offset, 4);
        directory += item.name;
    }
    uint32_t directoryAt = (uint32_t)out.size();
    out += directory;
    putLE(out, 0x06054b50, 4);
    putLE(out, 0, 2);
    putLE(out, 0, 2);
    putLE(out, items.size(), 2);
    putLE(out, items.size(), 2);
    putLE(out, directory.size(), 4);
    putLE(out, directoryAt, 4);
    putLE(out, 0, 2);
    return out;
}

// [SECTION] 7Z

// 7z's variable-length number: as many leading one bits in the first byte as
// bytes follow, the rest of the first byte the highest bits.
static void put7zNumber(std::string &out, uint64_t value)
{
    for (int n = 0; n < 8; n++)
        if (value < (1ull << (7 * (n + 1)))) {
            uint8_t ones = (uint8_t)(0xFF00 >> n);
            out.push_back((char)(ones | (uint8_t)(value >> (8 * n))));
            putLE(out, value, n);
            return;
        }
    out.push_back((char)0xFF);
    putLE(out, value, 8);
}

// One folder per entry (or one for all, solid), each with the copy method
// (or, solid, the shape's coder and packed stream), one packed stream and
// its CRC (per entry, or per folder); names in UTF-16 (the tests use ASCII
// names); types through the attributes' Unix mode.
std::string sevenZipArchive(const std::vector<ArchiveItem> &items, const SevenZipShape &shape)
{
    std::string packed, header;
    for (const ArchiveItem &item : items) packed += item.data;
    if (!shape.coder.empty()) packed = shape.packed;
    size_t folders = shape.solid ? (items.empty() ? 0 : 1) : items.size();

    header.push_back(0x01); // header
    header.push_back(0x04); // main streams
    header.push_back(0x06); // pack info
    put7zNumber(header, 0);
    put7zNumber(header, folders);
    header.push_back(0x09); // sizes
    if (shape.solid) {
        if (folders) put7zNumber(header, packed.size());
    } else {
        for (const ArchiveItem &item : items) put7zNumber(header, item.data.size());
    }
    header.push_back(0x00);
    header.push_back(0x07); // unpack info
    header.push_back(0x0B); // folders
    put7zNumber(header, folders);
    header.push_back(0x00); // not external
    for (size_t i = 0; i < folders; i++) {
        put7zNumber(header, 1); // one coder
        if (shape.solid && !shape.coder.empty()) {
            header += shape.coder;
            continue;
        }
        header.push_back(0x01); // simple coder, 1-byte method id
        header.push_back(0x00); // copy
    }
    header.push_back(0x0C); // unpack sizes
    if (shape.solid) {
        uint64_t total = 0;
        for (const ArchiveItem &item : items) total += declaredSize(item);
        if (folders) put7zNumber(header, total);
    } else {
        for (const ArchiveItem &item : items) put7zNumber(header, declaredSize(item));
    }
    if (shape.folderCrcs) {
        header.push_back(0x0A); // CRCs of the folders
        header.push_back(0x01);
        for (const ArchiveItem &item : items) putLE(header, crc32Of(item.data.data(), item.data.size()), 4);
    }
    header.push_back(0x00);
    header.push_back(0x08); // substreams
    if (shape.solid && folders) {
        header.push_back(0x0D); // streams in the one folder
        put7zNumber(header, items.size());
        header.push_back(0x09); // their sizes, the last one implied
        for (size_t i = 0; i + 1 < items.size(); i++) put7zNumber(header, declaredSize(items[i]));
    }
    if (!shape.folderCrcs) {
        // One per folder, as 7-Zip writes them, with their CRCs.
        header.push_back(0x0A);
        header.push_back(0x01); // all defined
        for (const ArchiveItem &item : items) putLE(header, crc32Of(item.data.data(), item.data.size()), 4);
    }
    header.push_back(0x00);
    header.push_back(0x00); // end of main streams
    header.push_back(0x05); // files
    uint64_t files = items.size() + shape.emptyEntries;
    put7zNumber(header, shape.declaredFiles ? shape.declaredFiles : files);
    if (shape.emptyEntries) {
        header.push_back(0x0E); // empty streams: the items have data, the rest none
        std::string bits((size_t)(files + 7) / 8, '\0');
        for (uint64_t i = items.size(); i < files; i++) bits[(size_t)(i / 8)] |= (char)(0x80 >> (i % 8));
        put7zNumber(header, bits.size());
        header += bits;
    }
    std::string names;
    for (const ArchiveItem &item : items) {
        for (char c : item.name) putLE(names, (uint8_t)c, 2);
        putLE(names, 0, 2);
    }
    for (uint64_t i = 0; i < shape.emptyEntries; i++) names.append("e\0\0\0", 4); // "e" in UTF-16
    header.push_back(0x11); // names
    put7zNumber(header, names.size() + 1);
    header.push_back(0x00); // not external
    header += names;
    bool typed = false;
    for (const ArchiveItem &item : items) typed = typed || item.unixMode;
    if (typed) {
        header.push_back(0x15); // attributes: the Unix mode in the high half
        put7zNumber(header, 2 + 4 * items.size());
        header.push_back(0x01); // all defined
        header.push_back(0x00); // not external
        for (const ArchiveItem &item : items)
            putLE(header, item.unixMode ? 0x8000u | (uint32_t)item.unixMode << 16 : 0x20u, 4);
    }
    if (shape.padding) {
        header.push_back(0x19); // padding
        put7zNumber(header, shape.padding);
    }
    header.push_back(0x00); // end of files
    header.push_back(0x00); // end of header

    if (shape.encodedHeader) {
        // The header goes after the packed streams as a folder of its own;
        // what stands where the header was is the description of that folder.
        uint64_t at = packed.size();
        packed += header;
        std::string encoded;
        encoded.push_back(0x17); // encoded header
        encoded.push_back(0x06); // pack info
        put7zNumber(encoded, at);
        put7zNumber(encoded, 1);
        encoded.push_back(0x09);
        put7zNumber(encoded, header.size());
        encoded.push_back(0x00);
        encoded.push_back(0x07); // unpack info
        encoded.push_back(0x0B);
        put7zNumber(encoded, 1);
        encoded.push_back(0x00);
        put7zNumber(encoded, 1);
        encoded.push_back(0x01);
        encoded.push_back(0x00); // copy
        encoded.push_back(0x0C);
        put7zNumber(encoded, shape.headerDeclared ? shape.headerDeclared : header.size());
        encoded.push_back(0x0A);
        encoded.push_back(0x01);
        putLE(encoded, crc32Of(header.data(), header.size()), 4);
        encoded.push_back(0x00);
        encoded.push_back(0x00);
        header = encoded;
    }

    std::string start; // the 20 bytes the start header's CRC covers
    putLE(start, packed.size(), 8);
    putLE(start, header.size(), 8);
    putLE(start, crc32Of(header.data(), header.size()), 4);
    std::string out("7z\xBC\xAF\x27\x1C\x00\x04", 8);
    putLE(out, crc32Of(start.data(), start.size()), 4);
    out += start;
    out += packed;
    out += header;
    return out;
}

// [SECTION] HOSTILE 7Z

static const uint64_t kGiB = 1024ull * 1024 * 1024;

static std::string solidWithTyped(uint32_t mode, uint64_t declared = 8 * kGiB)
{
    SevenZipShape solid;
    solid.solid = true;
    ArchiveItem hidden{"hidden", std::string(), false, declared, mode};
    return sevenZipArchive({hidden, {"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}, solid);
}

const HostileArchive kHostileArchives[HOSTILE_COUNT] = {
    {"solid-fifo", "7z", "solid block: a FIFO declaring 8 GiB, then the ROM"},
    {"solid-folder", "7z", "solid block: a folder declaring 8 GiB, then the ROM"},
    {"solid-device", "7z", "solid block: a device declaring 8 GiB, then the ROM"},
    {"solid-socket", "7z", "solid block: a socket declaring 8 GiB, then the ROM"},
    {"long-link", "7z", "a link declaring 300 MiB of content"},
    {"many-entries", "7z", "a header listing 2 million entries"},
    {"header-padding", "7z", "an encoded header declaring 3 GiB, with 2 GiB of padding"},
    {"folder-crc", "7z", "CRCs per folder, the second entry damaged"},
    {"solid-short", "7z", "solid block: a FIFO declaring 100 MiB it does not hold, then the ROM"},
    {"rar5-name", "rar", "RAR5: a name that is not UTF-8, then a name declaring 2^45 bytes"},
    {"tar-realsize", "tar.gz", "tar.gz: an entry declaring 1 byte that holds 1 GiB, then the ROM"},
    {"gzip-name", "sfc.gz", "gzip: a file-name field of 60 MiB before the ROM"},
    {"tar-sparse", "tar", "tar: an old-GNU sparse map of 2.4 million extents, then the ROM"},
    {"ppmd-model", "7z", "solid block of PPMd with a 1 GiB model: a small entry, then an 8 KB one"},
    {"zip-ppmd", "zip", "zip: 64 PPMd entries (256 MiB model) declaring 1 MiB each, decoding without end"},
};

// RAR5's variable-length numbers: 7 bits a byte, the lowest first.
static void putVint(std::string &out, uint64_t v)
{
    do {
        uint8_t b = v & 0x7F;
        v >>= 7;
        out += (char)(v ? b | 0x80 : b);
    } while (v);
}

// A RAR5 header: its CRC32, its size, then `body` (type, flags, fields).
static std::string rar5Header(const std::string &body)
{
    std::string sized;
    putVint(sized, body.size());
    sized += body;
    std::string out;
    putLE(out, crc32Of(sized.data(), sized.size()), 4);
    return out + sized;
}

static std::string rar5NameBomb()
{
    std::string out("Rar!\x1A\x07\x01\x00", 8);
    out += rar5Header(std::string("\x01\x00\x00", 3)); // main header, no flags
    // File headers with an empty data area: type 2, header flags 2 (data),
    // data size 0, file flags 0, unpacked size 0, attributes 0, compression
    // 0, host OS 0, then the name's length and the name.
    std::string first("\x02\x02\x00\x00\x00\x00\x00\x00\x04\xFF\xFE.a", 13);
    out += rar5Header(first);
    std::string second("\x02\x02\x00\x00\x00\x00\x00\x00", 8);
    putVint(second, 1ull << 45);
    out += rar5Header(second);
    // Bytes after it, so that the read-ahead of the name tries to allocate
    // before it meets the end of the file: 76 bytes in all.
    return out + std::string(22, '\0');
}

std::string rar5Archive(const std::vector<ArchiveItem> &items, uint64_t serviceHeaders)
{
    std::string out("Rar!\x1A\x07\x01\x00", 8);
    out += rar5Header(std::string("\x01\x00\x00", 3));
    // Type 3 (service), a data area of 0 bytes, file flags 0, unpacked
    // size 0, attributes 0, stored, host OS 0, the name "CMT".
    std::string service("\x03\x02\x00\x00\x00\x00\x00\x00\x03" "CMT", 12);
    for (uint64_t i = 0; i < serviceHeaders; i++) out += rar5Header(service);
    for (const ArchiveItem &item : items) {
        std::string file("\x02\x02", 2); // type 2 (file), with a data area
        putVint(file, item.data.size());
        putVint(file, 4);                 // file flags: a CRC32
        putVint(file, declaredSize(item)); // unpacked size
        putVint(file, 0x20);              // attributes: a Windows archive file
        putLE(file, crc32Of(item.data.data(), item.data.size()) ^ (item.wrongCrc ? 1 : 0), 4);
        putVint(file, 0); // compression: stored
        putVint(file, 0); // host OS: Windows
        putVint(file, item.name.size());
        out += rar5Header(file + item.name) + item.data;
    }
    return out + rar5Header(std::string("\x05\x00\x00", 3));
}

// A RAR 4 block: its CRC16 (the low half of the CRC32 of what follows it),
// then `body` from its type on, the header size put in at bytes 3-4.
static std::string rar4Block(std::string body)
{
    body[3] = (char)((body.size() + 2) & 0xFF);
    body[4] = (char)((body.size() + 2) >> 8);
    std::string out;
    putLE(out, crc32Of(body.data(), body.size()) & 0xFFFF, 2);
    return out + body;
}

// A file (0x74) or new-style service (0x7A) block with its data after it:
// stored (method 0x30), for Windows, with the data's CRC32.
static std::string rar4File(uint8_t type, const std::string &name, const std::string &data)
{
    std::string body;
    body.push_back((char)type);
    putLE(body, 0x8000, 2); // flags: a data size follows
    putLE(body, 0, 2);      // header size, put in by rar4Block
    putLE(body, data.size(), 4);
    putLE(body, data.size(), 4);
    body.push_back(0); // host OS: Windows
    putLE(body, crc32Of(data.data(), data.size()), 4);
    putLE(body, 0x00210000, 4); // time: 1980-01-01
    body.push_back(29);          // version needed
    body.push_back(0x30);        // stored
    putLE(body, name.size(), 2);
    putLE(body, 0x20, 4);        // attributes: an archive file
    return rar4Block(body + name) + data;
}

std::string rar4Archive(const std::vector<ArchiveItem> &items, uint64_t serviceHeaders)
{
    std::string out("Rar!\x1A\x07\x00", 7);
    out += rar4Block(std::string("\x73\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 11)); // main header
    for (uint64_t i = 0; i < serviceHeaders; i++) out += rar4File(0x7A, "CMT", "");
    for (const ArchiveItem &item : items) out += rar4File(0x74, item.name, item.data);
    return out + rar4Block(std::string("\x7B\x00\x40\x00\x00", 5)); // end of archive
}

std::string rar5LargeDictionary(const std::string &name)
{
    std::string out("Rar!\x1A\x07\x01\x00", 8);
    out += rar5Header(std::string("\x01\x00\x00", 3));
    std::string file("\x02\x02\x00\x00", 4); // type 2, data area of 0 bytes, file flags 0
    putVint(file, 1048576);                      // unpacked size
    putVint(file, 0);                            // attributes
    putVint(file, (10u << 10) | (1u << 7));      // method 1, dictionary 128 KiB << 10
    putVint(file, 0);                            // host OS
    putVint(file, name.size());
    out += rar5Header(file + name);
    std::string end("\x05\x00\x00", 3); // end of archive
    return out + rar5Header(end);
}

// Deflate, written by hand: stored blocks for data, and fixed-Huffman
// blocks of back-references for runs of zeros (258 bytes in 13 bits), so
// that a gigabyte of zeros takes a few megabytes and no compressor.
struct DeflateWriter {
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    void put(uint32_t value, int n)
    {
        bits |= value << count;
        count += n;
        while (count >= 8) {
            out += (char)(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    // A Huffman code goes in from its highest bit.
    void code(uint32_t value, int n)
    {
        for (int i = n - 1; i >= 0; i--) put((value >> i) & 1, 1);
    }
    void align()
    {
        if (count > 0) put(0, 8 - count);
    }
    void stored(const std::string &data)
    {
        for (size_t at = 0; at < data.size(); at += 65535) {
            size_t n = std::min<size_t>(65535, data.size() - at);
            put(0, 3);
            align();
            put((uint32_t)n, 16);
            put((uint32_t)~n & 0xFFFF, 16);
            out.append(data, at, n);
        }
    }
    void zeros(uint64_t n)
    {
        if (n == 0) return;
        put(2, 3); // fixed Huffman codes
        code(0x30, 8); // the literal 0
        n--;
        for (; n >= 258; n -= 258) {
            code(0xC5, 8); // length 258
            code(0, 5);    // distance 1
        }
        for (; n > 0; n--) code(0x30, 8);
        code(0, 7); // end of block
    }
    std::string finish()
    {
        put(1, 3); // an empty stored block, the last
        align();
        put(0, 16);
        put(0xFFFF, 16);
        return out;
    }
};

// A tar header block: a regular file (or `type`) of `size` bytes.
static std::string tarHeader(const std::string &name, uint64_t size, char type = '0')
{
    std::string h(512, '\0');
    h.replace(0, name.size(), name);
    h.replace(100, 7, "0000644");
    h.replace(108, 7, "0000000");
    h.replace(116, 7, "0000000");
    char octal[16];
    snprintf(octal, sizeof octal, "%011llo", (unsigned long long)size);
    h.replace(124, 11, octal);
    h.replace(136, 11, "00000000000");
    h[156] = type;
    h.replace(257, 6, std::string("ustar\0", 6));
    h.replace(263, 2, "00");
    h.replace(148, 8, "        ");
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    snprintf(octal, sizeof octal, "%06o", sum);
    h.replace(148, 7, std::string(octal, 6) + '\0');
    return h;
}

static std::string padded(std::string data)
{
    data.resize((data.size() + 511) / 512 * 512, '\0');
    return data;
}

std::string tarArchive(const std::vector<ArchiveItem> &items, bool ended)
{
    std::string out;
    for (const ArchiveItem &item : items) out += tarHeader(item.name, declaredSize(item)) + padded(item.data);
    return ended ? out + std::string(1024, '\0') : out;
}

static std::string tarRealSize()
{
    const uint64_t carried = 1ull << 30;
    std::string record = "21 SCHILY.realsize=1\n";
    std::string rom = fixtureData(FIXTURE_ROM1);
    DeflateWriter d;
    d.stored(tarHeader("PaxHeader", record.size(), 'x') + padded(record) + tarHeader("zeros.bin", carried));
    d.zeros(carried);
    d.stored(tarHeader("Zarvel 2.sfc", rom.size()) + padded(rom) + std::string(1024, '\0'));
    std::string deflated = d.finish();
    // The gzip's own size field holds the length modulo 2^32; the CRC is
    // not checked before the end, which a reader stopped early never sees.
    std::string out("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\xFF", 10);
    out += deflated;
    putLE(out, 0, 4);
    putLE(out, 0, 4);
    return out;
}

// The tar header's checksum made right again after a change.
static void tarChecksum(std::string &h)
{
    h.replace(148, 8, "        ");
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    char octal[16];
    snprintf(octal, sizeof octal, "%06o", sum);
    h.replace(148, 7, std::string(octal, 6) + '\0');
}

// An old-GNU sparse map entry: offset and length, 12 octal bytes each.
static std::string sparseExtent(uint64_t offset, uint64_t length)
{
    char field[32];
    snprintf(field, sizeof field, "%011llo", (unsigned long long)offset);
    std::string out(field, 12);
    snprintf(field, sizeof field, "%011llo", (unsigned long long)length);
    return out + std::string(field, 12);
}

// Extents of 1 byte every 2 bytes: 4 in the header, 21 in each extension
// block, the last of which says no more follow.
static std::string tarSparseMap()
{
    const uint64_t blocks = 118000, extents = 4 + 21 * blocks;
    std::string h = tarHeader("holes.bin", extents, 'S');
    h.replace(257, 8, std::string("ustar  \0", 8)); // the old GNU magic
    for (uint64_t i = 0; i < 4; i++) h.replace(386 + 24 * i, 24, sparseExtent(2 * i, 1));
    h[482] = 1; // extended
    char field[16];
    snprintf(field, sizeof field, "%011llo", (unsigned long long)(2 * extents - 1));
    h.replace(483, 12, std::string(field, 12)); // the real size
    tarChecksum(h);
    std::string out = h;
    out.reserve(512 * (blocks + 1) + extents + 2 * 1048576);
    for (uint64_t b = 0, e = 4; b < blocks; b++) {
        std::string ext(512, '\0');
        for (int i = 0; i < 21; i++, e++) ext.replace(24 * i, 24, sparseExtent(2 * e, 1));
        ext[504] = b + 1 < blocks ? 1 : 0;
        out += ext;
    }
    out += padded(std::string(extents, 'x'));
    std::string rom = fixtureData(FIXTURE_ROM1);
    return out + tarHeader("Zarvel 2.sfc", rom.size()) + padded(rom) + std::string(1024, '\0');
}

static std::string gzipLongName()
{
    std::string rom = fixtureData(FIXTURE_ROM1);
    std::string out("\x1F\x8B\x08\x08\x00\x00\x00\x00\x00\xFF", 10); // FNAME
    out += std::string(60u << 20, 'a');
    out += '\0';
    DeflateWriter d;
    d.stored(rom);
    out += d.finish();
    putLE(out, crc32Of(rom.data(), rom.size()), 4);
    putLE(out, rom.size(), 4);
    return out;
}

// PPMd's range decoder fed zeros always takes the most likely symbol and
// never the escape, so a few zeros are an endless stream that the decoder
// runs through its model: no end marker, no error, about 2,700 bytes out
// for each byte in.
static const size_t kPpmdZeros = 16384;

// The solid block's coder is PPMd (03 04 01) with its properties: the
// order, then the model's size.
static std::string sevenZipPpmdModel()
{
    SevenZipShape ppmd;
    ppmd.solid = true;
    ppmd.coder = std::string("\x23\x03\x04\x01\x05\x20", 6); // properties: order 32
    putLE(ppmd.coder, kGiB, 4);
    ppmd.packed = std::string(kPpmdZeros, '\0');
    return sevenZipArchive({{"readme.txt", "Zarvel notes\n"}, {"dsp4.bin", fixtureData(FIXTURE_DSP4)}}, ppmd);
}

// Zip's PPMd (PPMd variant I): each entry's data starts with the parameter
// word, order - 1 in its low 4 bits, the model's MiB - 1 in the next 8 and
// the restart method in the top 4 (0: restart the model when it is full).
// Each entry's stream goes on past its declared 1 MiB.
static std::string zipPpmd()
{
    std::vector<ArchiveItem> items;
    for (int i = 0; i < 64; i++) {
        ArchiveItem item;
        char name[32];
        snprintf(name, sizeof name, "track%02d.bin", i);
        item.name = name;
        item.data = std::string("\xFF\x0F", 2) + std::string(kPpmdZeros, '\0');
        item.zipMethod = 98;
        item.declared = 1048576;
        items.push_back(item);
    }
    return zipArchive(items);
}

std::string hostileArchive(int which)
{
    switch (which) {
    case HOSTILE_SOLID_FIFO: return solidWithTyped(0010644);
    case HOSTILE_SOLID_FOLDER: return solidWithTyped(0040755);
    case HOSTILE_SOLID_DEVICE: return solidWithTyped(0020644);
    case HOSTILE_SOLID_SOCKET: return solidWithTyped(0140644);
    case HOSTILE_LONG_LINK: {
        ArchiveItem link{"link", std::string(65536 * 2, 'x'), false, 300ull << 20, 0120777};
        return sevenZipArchive({link, {"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}});
    }
    case HOSTILE_MANY_ENTRIES: {
        SevenZipShape many;
        many.emptyEntries = 2000000;
        return sevenZipArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}, many);
    }
    case HOSTILE_HEADER_PADDING: {
        SevenZipShape padded;
        padded.encodedHeader = true;
        padded.headerDeclared = 3 * kGiB;
        padded.padding = 2 * kGiB;
        return sevenZipArchive({{"Zarvel 2.sfc", fixtureData(FIXTURE_ROM1)}}, padded);
    }
    case HOSTILE_FOLDER_CRC: {
        SevenZipShape perFolder;
        perFolder.folderCrcs = true;
        std::string archive =
            sevenZipArchive({{"a.sfc", fixtureData(FIXTURE_ROM1)}, {"b.sfc", fixtureData(FIXTURE_ROM2)}}, perFolder);
        archive[32 + 1048576 + 1000] ^= 0x10; // a bit of the second entry's data
        return archive;
    }
    case HOSTILE_SOLID_SHORT: return solidWithTyped(0010644, 100ull << 20);
    case HOSTILE_RAR5_NAME: return rar5NameBomb();
    case HOSTILE_TAR_REALSIZE: return tarRealSize();
    case HOSTILE_GZIP_NAME: return gzipLongName();
    case HOSTILE_TAR_SPARSE: return tarSparseMap();
    case HOSTILE_7Z_PPMD_MODEL: return sevenZipPpmdModel();
    case HOSTILE_ZIP_PPMD: return zipPpmd();
    default: return std::string();
    }
}

// [SECTION] CONTENTS

std::string fixtureData(FixtureKind kind, bool header)
{
    std::string out(header ? 512 : 0, '\xAA');
    std::string image(kFixtures[kind].size, '\0');
    fixtureBytes(kind, (uint8_t *)&image[0]);
    return out + image;
}

std::string noiseData(size_t size, uint64_t seed)
{
    std::string out(size, '\0');
    if (size) fixtureFill((uint8_t *)&out[0], size, seed);
    return out;
}

std::string gzipFile(const std::string &data)
{
    std::string out("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\xFF", 10);
    out += storedDeflate(data);
    std::string tail;
    putLE(tail, crc32Of(data.data(), data.size()), 4);
    putLE(tail, (uint64_t)data.size() & 0xFFFFFFFF, 4);
    return out + tail;
}

std::string cartridgeData(size_t size, const CartridgeSpec &cart, uint64_t seed)
{
    std::string image = noiseData(size, seed);
    size_t at = (cart.hiRom ? 0x8000 : 0) + 0x7FC0;
    std::string title = std::string(cart.title).substr(0, 21);
    title.resize(21, ' ');
    image.replace(at, 21, title);
    image[at + 0x15] = (char)(cart.hiRom ? 0x21 : 0x20);
    image[at + 0x19] = (char)cart.region;
    image[at + 0x1B] = (char)cart.version;
    // Checksum 0 and complement 0xFFFF while summing: any pair that adds up to
    // 0xFFFF has the same byte sum, so the sum stays right once it is stored.
    image[at + 0x1C] = image[at + 0x1D] = (char)0xFF;
    image[at + 0x1E] = image[at + 0x1F] = 0;
    unsigned sum = 0;
    for (unsigned char c : image) sum += c;
    sum &= 0xFFFF;
    if (!cart.checksumRight) sum ^= 0x0101;
    image[at + 0x1C] = (char)(~sum & 0xFF);
    image[at + 0x1D] = (char)((~sum >> 8) & 0xFF);
    image[at + 0x1E] = (char)(sum & 0xFF);
    image[at + 0x1F] = (char)(sum >> 8);
    return cart.copier ? std::string(512, '\0') + image : image;
}
