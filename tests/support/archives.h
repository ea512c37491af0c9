// Archives made by the tests themselves: a zip writer (entries stored, or
// deflated as stored deflate blocks, which every inflater must read) and a 7z
// writer (entries with the copy method, in folders of their own or in one
// solid block). Both can declare a size that is not the entry's real one, to
// play a lying archive, and the 7z one other lies (types, counts, sizes of
// its header), to play a hostile one.
#pragma once
#include "fixtures.h"

#include <stdint.h>

#include <string>
#include <vector>

struct ArchiveItem {
    std::string name;
    std::string data;
    bool deflate = false;                 // zip only: method 8 instead of 0
    uint64_t declared = UINT64_MAX;       // size the archive states; the data's own when left alone
    uint32_t unixMode = 0;                // 7z only: the entry's type and mode (S_IFIFO ...), 0 for a plain file
    bool utf8Flag = false;                // zip only: the name is flagged as UTF-8
    bool wrongCrc = false;                // RAR5 only: the CRC32 stored is not the data's
    uint16_t zipMethod = 0;               // zip only: > 0, the method `data` is already compressed with (stored as is)
};

// How a 7z is laid out, for the hostile ones.
struct SevenZipShape {
    bool solid = false;             // all entries in one folder (block)
    bool folderCrcs = false;        // CRCs per folder (only with one entry per folder), none per entry
    uint64_t declaredFiles = 0;     // > 0: the count of entries the header claims
    uint64_t emptyEntries = 0;      // entries without data or name after the items
    bool encodedHeader = false;     // the header itself stored in a (copy) folder of its own
    uint64_t headerDeclared = 0;    // > 0: the unpacked size that folder claims
    uint64_t padding = 0;           // > 0: a padding property claiming this many bytes
    std::string coder;              // solid only: the folder's coder record (flags, method id, properties), copy when empty
    std::string packed;             // with a coder: the folder's packed stream, in place of the items' data
};

std::string zipArchive(const std::vector<ArchiveItem> &items);
// One file compressed alone with gzip (stored deflate blocks).
std::string gzipFile(const std::string &data);
std::string sevenZipArchive(const std::vector<ArchiveItem> &items, const SevenZipShape &shape = SevenZipShape());
// A ustar archive of regular files, with its two blocks of zeros at the end
// when `ended` (else it stops right after the last entry's padding).
std::string tarArchive(const std::vector<ArchiveItem> &items, bool ended = true);
// A RAR5 archive of stored entries, each with its CRC32 (a wrong one when
// the item says so), after
// `serviceHeaders` service headers ("CMT", a comment, without data).
std::string rar5Archive(const std::vector<ArchiveItem> &items, uint64_t serviceHeaders = 0);
// The same as a RAR 4 archive ("CMT" new-style service blocks).
std::string rar4Archive(const std::vector<ArchiveItem> &items, uint64_t serviceHeaders = 0);

// 7z archives that ask the reader itself for the work (all with the copy
// method, so that they are small and quick to make): a non-regular entry
// declaring 8 GiB before the ROM in a solid block, of each type; a link
// declaring 300 MiB of content; a header listing 2 million entries; an
// encoded header declaring 3 GiB, with a padding property of 2 GiB; CRCs
// kept per folder, with a bit of the second entry flipped; a FIFO declaring
// 100 MiB (within the bounds) that the solid block does not hold.
// And archives of other kinds that made libarchive itself end the process,
// or work for minutes, before any bound of the walk was consulted: a RAR5
// whose second entry declares a name of 2^45 bytes after a first entry
// whose name is not UTF-8 (libarchive called exit(1)); a tar.gz whose entry
// declares 1 byte (pax SCHILY.realsize) but carries 1 GiB of zeros before
// the ROM; a gzip whose file-name field is 60 MiB long; a tar whose
// old-GNU sparse entry has a map of 2.4 million extents in 118,000
// extension blocks (libarchive keeps it in memory twice), then the ROM.
// And archives whose method costs what the archive asks for: a 7z whose
// solid block is PPMd with a 1 GiB model (order 32), holding a small entry
// and then an 8 KB one (the firmware's size), so that reaching the second
// builds the model; a zip of 64 PPMd entries (method 98, order 16, a
// 256 MiB model) each declaring 1 MiB. Both streams are zeros, which PPMd
// decodes without end (noise ends every stream within a few hundred bytes).
enum {
    HOSTILE_SOLID_FIFO,
    HOSTILE_SOLID_FOLDER,
    HOSTILE_SOLID_DEVICE,
    HOSTILE_SOLID_SOCKET,
    HOSTILE_LONG_LINK,
    HOSTILE_MANY_ENTRIES,
    HOSTILE_HEADER_PADDING,
    HOSTILE_FOLDER_CRC,
    HOSTILE_SOLID_SHORT,
    HOSTILE_RAR5_NAME,
    HOSTILE_TAR_REALSIZE,
    HOSTILE_GZIP_NAME,
    HOSTILE_TAR_SPARSE,
    HOSTILE_7Z_PPMD_MODEL,
    HOSTILE_ZIP_PPMD,
    HOSTILE_COUNT
};
struct HostileArchive {
    const char *name; // a file name stem
    const char *extension;
    const char *what;
};
extern const HostileArchive kHostileArchives[HOSTILE_COUNT];
std::string hostileArchive(int which);

// An honest RAR5 that libarchive does not read: its one entry (`name`, 1 MiB,
// no data) is compressed with a dictionary of 128 MiB (WinRAR's -md128m).
std::string rar5LargeDictionary(const std::string &name);

// The bytes of a fixture (with a 512-byte copier header when asked), and
// seeded noise, as strings for archive entries.
std::string fixtureData(FixtureKind kind, bool header = false);
std::string noiseData(size_t size, uint64_t seed);

// An image of `size` seeded bytes that carries a cartridge header at the end
// of its first (LoROM) or second (HiROM) 32 KiB bank, the checksum and its
// complement made right for the bytes, or wrong in both when asked; with a
// 512-byte copier header in front when `copier`.
struct CartridgeSpec {
    const char *title; // up to 21 characters, padded with blanks
    int region;        // the destination code
    int version;
    bool hiRom = false;
    bool checksumRight = true;
    bool copier = false;
};
std::string cartridgeData(size_t size, const CartridgeSpec &cart, uint64_t seed);

// The standard CRC-32 (zip, 7z) of `length` bytes.
uint32_t crc32Of(const void *data, size_t length);
