// Game files inside archives, read through libarchive in one pass. An
// archive is never trusted: its file size is bounded before anything is
// read, and its count of entries, its folder levels and the data every entry
// declares (whatever its type) header by header, before that entry is read;
// an entry is read only when its declared size is one a game file can have,
// hashed while it is read, and one that turns out to hold more than it
// declares refuses the whole archive; the name an extracted file gets is
// checked before anything is written. The 7z reader's own header work
// (entry counts, header sizes, link contents) is bounded inside libarchive
// by the patch scripts/deps applies, since it happens before the first
// header reaches this file.
//
// Kinds and the player's words: archivekinds.cpp; RAR headers:
// rarheaders.cpp; saving what is found: extract.cpp.
//
// Index:
// [SECTION] READING
// [SECTION] WALK
#include "gamefiles/gamearchive.h"

#include "gamefiles/archivekinds.h"
#include "gamefiles/archivenames.h"
#include "gamefiles/archivesignatures.h"
#include "gamefiles/rarheaders.h"

#include "core/localization.h"
#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "sha256/sha256.h"
#include "store/datafolder.h"

#include <archive.h>
#include <archive_entry.h>
#include <errno.h>

// [SECTION] READING
// libarchive reads the archive through the platform layer's handle, which is
// only ever a regular file, in blocks of its own buffer.

struct Source {
    FILE *file;
    uint64_t size;
    const Signature *signature;
    bool overflowed; // a compressed stream grew beyond what any archive read may hold
    RarFile *rarFiles; // RAR5 only: its file headers
    int rarFileCount;
    uint8_t block[65536];
};

// Room in a tar stream per entry for its header blocks (a pax header's
// records, a long name) and its padding, beyond the data it declares.
enum { TAR_HEADER_ROOM = 65536 };

// Decompressing is checked as it goes: a compressed tar or file whose
// stream outgrows all that its entries may declare is cut off there, even
// inside one skip of libarchive's own.
static la_ssize_t sourceRead(struct archive *reader, void *data, const void **buffer)
{
    Source *source = (Source *)data;
    if (source->signature->kind == KIND_COMPRESSED &&
        (uint64_t)archive_filter_bytes(reader, 0) > (uint64_t)ARCHIVE_DATA_LIMIT + ARCHIVE_ENTRY_LIMIT * TAR_HEADER_ROOM) {
        source->overflowed = true;
        archive_set_error(reader, -1, "the stream holds more than its entries declare");
        return -1;
    }
    *buffer = source->block;
    size_t got = fread(source->block, 1, sizeof source->block, source->file);
    return got == 0 && ferror(source->file) ? -1 : (la_ssize_t)got;
}

static la_int64_t sourceSeek(struct archive *, void *data, la_int64_t offset, int whence)
{
    int64_t at = zv_seek(((Source *)data)->file, offset, whence);
    return at < 0 ? ARCHIVE_FATAL : at;
}

static la_int64_t sourceSkip(struct archive *, void *data, la_int64_t request)
{
    return zv_seek(((Source *)data)->file, request, SEEK_CUR) < 0 ? 0 : request;
}

// A reader of the archive's own kind over the source, from its first byte;
// null when the archive cannot even be opened (*error then says why).
static struct archive *openReader(Source *source, char *error, size_t cap)
{
    error[0] = 0;
    if (zv_seek(source->file, 0, SEEK_SET) != 0) return NULL;
    struct archive *reader = archive_read_new();
    if (!reader) return NULL;
    switch (source->signature->kind) {
    case KIND_ZIP: {
        archive_read_support_format_zip(reader);
        // Names without the zip's UTF-8 flag are in the code page the
        // system's own zip tool writes (where libarchive can convert it).
        char charset[16];
        SDL_snprintf(charset, sizeof charset, "CP%u", zv_zip_code_page());
        archive_read_set_format_option(reader, "zip", "hdrcharset", charset);
        break;
    }
    case KIND_7Z: archive_read_support_format_7zip(reader); break;
    case KIND_RAR: archive_read_support_format_rar(reader); break;
    case KIND_RAR5: archive_read_support_format_rar5(reader); break;
    case KIND_TAR: archive_read_support_format_tar(reader); break;
    default:
        archive_read_support_filter_gzip(reader);
        archive_read_support_filter_bzip2(reader);
        archive_read_support_filter_xz(reader);
        archive_read_support_format_tar(reader);
        archive_read_support_format_raw(reader);
        break;
    }
    archive_read_set_read_callback(reader, sourceRead);
    archive_read_set_seek_callback(reader, sourceSeek);
    archive_read_set_skip_callback(reader, sourceSkip);
    archive_read_set_callback_data(reader, source);
    if (archive_read_open1(reader) == ARCHIVE_OK) return reader;
    const char *why = archive_error_string(reader);
    copyText(error, cap, why ? why : "");
    archive_read_free(reader);
    return NULL;
}

// The next entry's header: 1 for one, 0 at the end, -1 when the archive is
// damaged, -2 when a header could not be read ahead whole (a RAR5 name that
// declares terabytes: the library says it ends there, with an error), which
// is damage too. A warning (a name the library could not convert) is no
// damage.
static int nextHeader(struct archive *reader, struct archive_entry **entry)
{
    int r = archive_read_next_header(reader, entry);
    if (r == ARCHIVE_EOF) return archive_errno(reader) != 0 ? -2 : 0;
    return r == ARCHIVE_OK || r == ARCHIVE_WARN ? 1 : -1;
}

// A single compressed file (no tar inside): libarchive's "raw" format, whose
// one entry declares no size.
static bool singleFile(struct archive *reader)
{
    return archive_format(reader) == ARCHIVE_FORMAT_RAW;
}

// An entry's name as UTF-8 into `out`: from the library's wide-character
// form when it has one (on Windows the only form it converts every name
// into, whatever the code page), else its UTF-8 form; otherwise the stored
// bytes, which, when they are not UTF-8 either, are a zip's CP437 that the
// library could not convert on this platform (where that is the code page).
static void entryName(struct archive_entry *entry, bool zip, char *out, size_t cap)
{
    const wchar_t *wide = archive_entry_pathname_w(entry);
    if (wide && utf8FromWide(wide, out, cap)) {
        if (zip) undoCodePage(out, cap);
        return;
    }
    const char *name = archive_entry_pathname_utf8(entry);
    if (name) {
        copyText(out, cap, name);
        return;
    }
    name = archive_entry_pathname(entry);
    if (!name) name = "";
    if (validUtf8(name)) {
        copyText(out, cap, name);
        return;
    }
    utf8FromCp437(name, out, cap);
}

// Folder levels above an entry: the separators in its name, a folder's own
// trailing one aside.
static int entryDepth(const char *name)
{
    int depth = 0;
    for (const char *p = name; *p; p++)
        if (*p == '/' && p[1]) depth++;
    return depth;
}

// The size an entry declares, 0 when it declares none.
static uint64_t declaredSize(struct archive_entry *entry)
{
    la_int64_t size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    return size > 0 ? (uint64_t)size : 0;
}

// Hashes what an entry's read brings, as it comes: the image, that is the
// bytes after a copier header (told by the entry's size).
struct EntryHash {
    ZvSha256 sha;
    uint64_t skip; // bytes of copier header left to pass over
};

static void hashBegin(EntryHash *h, uint64_t size)
{
    zv_sha256_begin(&h->sha);
    h->skip = zv_copier_header(size);
}

static void hashAdd(EntryHash *h, const uint8_t *bytes, uint64_t length)
{
    uint64_t pass = h->skip < length ? h->skip : length;
    h->skip -= pass;
    zv_sha256_add(&h->sha, bytes + pass, (size_t)(length - pass));
}

static void hashEnd(EntryHash *h, char *digest)
{
    uint8_t sum[32];
    zv_sha256_end(&h->sha, sum);
    zv_sha256_hex(sum, digest);
}

// Reads exactly `size` bytes of the current entry, hashing them as they
// come, and makes sure there is not one more: ARCHIVE_READ with the bytes
// and their digest, ARCHIVE_REFUSED when the entry would inflate beyond
// what it declares, -1 when it cannot be read whole (its data or its
// checksum is wrong, or its method is not read: the library says).
static int readEntry(struct archive *reader, uint8_t *bytes, uint64_t size, char *digest)
{
    EntryHash hash;
    hashBegin(&hash, size);
    uint64_t at = 0;
    while (at < size) {
        la_ssize_t got = archive_read_data(reader, bytes + at, (size_t)(size - at));
        if (got <= 0) return -1;
        hashAdd(&hash, bytes + at, (uint64_t)got);
        at += (uint64_t)got;
    }
    uint8_t beyond;
    la_ssize_t more = archive_read_data(reader, &beyond, 1);
    if (more > 0) return ARCHIVE_REFUSED;
    if (more < 0) return -1;
    hashEnd(&hash, digest);
    return ARCHIVE_READ;
}

// A single compressed file: read up to one byte more than the largest game
// file, so that its length is known when it can be a game file, and hashed
// from its first byte as it comes. Its length tells at the end whether it
// has a copier header: only then is its image hashed again. The length
// read, or -1 when the data is damaged; `digest` is "" when it is to be
// hashed again.
static int64_t readSingle(struct archive *reader, uint8_t *bytes, size_t cap, char *digest)
{
    EntryHash hash;
    hashBegin(&hash, 0);
    size_t at = 0;
    while (at < cap) {
        la_ssize_t got = archive_read_data(reader, bytes + at, cap - at);
        if (got < 0) return -1;
        if (got == 0) break;
        hashAdd(&hash, bytes + at, (uint64_t)got);
        at += (size_t)got;
    }
    hashEnd(&hash, digest);
    if (zv_copier_header(at) != 0) digest[0] = 0;
    return (int64_t)at;
}

// A library that could not get the memory an archive asks for (a PPMd model
// of 1 GiB, say) met the reader's address-space bound: too much to check,
// not damage.
static int failureOfReader(struct archive *reader, char *detail)
{
    if (archive_errno(reader) == ENOMEM) return ARCHIVE_REFUSED;
    return failureOf(archive_error_string(reader), detail);
}

// [SECTION] WALK

enum {
    ENTRY_NAME_CAP = 1024,
    SINGLE_READ_CAP = 1049088 + 1, // the largest game file and one byte
    // Runs of data in a sparse tar entry's map: a game file stored sparse
    // has fewer than one per 512-byte block (2,049 blocks); a map of
    // millions is work, not a game file (libarchive holds it twice).
    SPARSE_RUN_LIMIT = 4096
};

// One regular-file entry, as the walk keeps it until the visits.
struct Kept {
    char *name;
    uint64_t size;
    bool sized;
    bool nested;
    bool read;     // its bytes were read and examined
    uint8_t *data; // a game file's bytes, when they are kept for the visitor
    char digest[ZV_SHA256_HEX_CAP];
    Verdict verdict;
};

// The archive's bounds, counted header by header. Every entry counts with
// the size it declares, whatever its type: a folder or a link can hold data
// in a 7z block as well as a file.
struct BoundCount {
    int entries;
    uint64_t toRead, declared;
    uint64_t held; // the tar stream the entries so far may take
};

// One more header against the bounds: ARCHIVE_READ while within them.
static int boundEntry(BoundCount *c, Source *source, struct archive *reader, struct archive_entry *entry)
{
    if (archive_entry_is_encrypted(entry)) return ARCHIVE_ENCRYPTED;
    char name[ENTRY_NAME_CAP];
    entryName(entry, source->signature->kind == KIND_ZIP, name, sizeof name);
    uint64_t size = singleFile(reader) ? (uint64_t)SINGLE_READ_CAP : declaredSize(entry);
    int status = ARCHIVE_READ;
    if (++c->entries > ARCHIVE_ENTRY_LIMIT || entryDepth(name) > ARCHIVE_DEPTH_LIMIT) status = ARCHIVE_REFUSED;
    c->declared += size;
    if (archive_entry_filetype(entry) == AE_IFREG && (singleFile(reader) || scanSizeCanMatch(size)))
        c->toRead += size;
    if (c->toRead > ARCHIVE_READ_LIMIT || c->declared > ARCHIVE_DATA_LIMIT) status = ARCHIVE_REFUSED;
    if (archive_entry_sparse_count(entry) > SPARSE_RUN_LIMIT) status = ARCHIVE_REFUSED;
    // What the entries before this one held, counted on the tar stream
    // itself: a header may declare 1 byte (pax or GNU "realsize") before
    // gigabytes, which libarchive passes over without a word.
    if (status == ARCHIVE_READ && source->signature->kind == KIND_COMPRESSED &&
        (uint64_t)archive_filter_bytes(reader, 0) > c->held)
        status = ARCHIVE_REFUSED;
    c->held = c->declared + (uint64_t)(c->entries + 1) * TAR_HEADER_ROOM;
    return status;
}

// The headers alone, for the kinds whose entries are listed without
// decompressing anything (zip, 7z, RAR), against the bounds: what the walk
// would have met first had it not stopped at damage (an entry that did not
// read), since an archive past its bounds, or with an encrypted entry, is
// refused as that wherever its damage lies. Only a walk that failed asks.
static int checkBounds(Source *source, char *detail)
{
    char error[256];
    struct archive *reader = openReader(source, error, sizeof error);
    if (!reader) return failureOf(error, detail);
    int status = ARCHIVE_READ, r;
    BoundCount count = {0, 0, 0, TAR_HEADER_ROOM};
    struct archive_entry *entry;
    while (status == ARCHIVE_READ && (r = nextHeader(reader, &entry)) != 0) {
        if (r < 0) {
            status = r == -2 ? ARCHIVE_DAMAGED : failureOfReader(reader, detail);
            break;
        }
        status = boundEntry(&count, source, reader, entry);
    }
    if (source->overflowed) status = ARCHIVE_REFUSED;
    archive_read_free(reader);
    return status;
}

// Whether an archive of this kind lists its headers apart from its data
// (zip, 7z, RAR): a tar's headers lie between its entries' data, and a
// single compressed file has one.
static bool headersApart(const Source *source)
{
    int kind = source->signature->kind;
    return kind != KIND_TAR && kind != KIND_COMPRESSED;
}

// The name of a single compressed file's content: the archive's own file
// name without its last extension ("Zarvel.sfc.gz" holds "Zarvel.sfc").
static void singleName(const char *path, char *out, size_t cap)
{
    const char *base = fileNamePart(path);
    copyText(out, cap, base);
    char *dot = SDL_strrchr(out, '.');
    if (dot && dot != out) *dot = 0;
    if (hasExtension(base, "tgz") || hasExtension(base, "tbz2") || hasExtension(base, "txz")) SDL_strlcat(out, ".tar", cap);
}

static bool tarFormat(struct archive *reader)
{
    return (archive_format(reader) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_TAR;
}

// Whether the bytes read of the entry at `index` (among all of a RAR5's
// entries) match the CRC32 its header gives, where libarchive does not
// check it: a stored entry. The header walked must declare the size
// libarchive gave the entry.
static bool rarCrcHolds(const Source *source, int index, const uint8_t *data, uint64_t size)
{
    if (index < 0 || index >= source->rarFileCount) return true;
    const RarFile *f = &source->rarFiles[index];
    return !f->stored || f->size != size || crc32Of(data, (size_t)size) == f->crc;
}

// The walk's one buffer for the entry being read: the largest game file and
// one byte. An entry's bytes stay in it only while it is examined, unless
// it is a game file whose bytes the visitor is to have: then the buffer goes
// with the entry, and the next entry read gets a new one. So an archive of
// many entries of a game file's size costs one of them at a time.
struct ReadBuffer {
    uint8_t *bytes;
};

static uint8_t *bufferOf(ReadBuffer *b)
{
    if (!b->bytes) b->bytes = (uint8_t *)SDL_malloc(SINGLE_READ_CAP);
    return b->bytes;
}

// An entry read whole (its `k->size` bytes in the buffer): examined, its
// digest the one taken while it was read ("" to hash it now), and its
// bytes kept only when it is a game file and `keepBytes` asks for them.
static void settle(Kept *k, ReadBuffer *buffer, bool keepBytes)
{
    const uint8_t *bytes = buffer->bytes;
    int result = k->digest[0] ? examineHashed(bytes, (size_t)k->size, k->digest, &k->verdict)
                              : examineBytes(bytes, (size_t)k->size, &k->verdict, k->digest);
    bool game = result == IDENT_ROM || result == IDENT_DSP4;
    k->read = true;
    k->nested = !game && nestedArchive(k->name, bytes, k->size);
    if (game && keepBytes) {
        k->data = buffer->bytes;
        buffer->bytes = NULL;
    }
}

// The one pass: every header counted against the bounds before its entry
// is read, every regular-file entry kept, those of a game file's size read,
// hashed as they are read and examined. *bound says the walk stopped at a
// bound rather than at damage.
static int readEntries(Source *source, const char *path, Kept *kept, int *count, char *detail, bool keepBytes,
                       bool *bound)
{
    *bound = false;
    char error[256];
    struct archive *reader = openReader(source, error, sizeof error);
    if (!reader) return failureOf(error, detail);
    int status = ARCHIVE_READ, r = 1, index = -1;
    BoundCount bounds = {0, 0, 0, TAR_HEADER_ROOM};
    ReadBuffer buffer = {NULL};
    struct archive_entry *entry;
    char name[ENTRY_NAME_CAP];
    // A compressed file inside a compressed file (a gzip of a gzip), which
    // libarchive would peel layer by layer, is an archive inside an archive.
    bool stacked = archive_filter_count(reader) > 2;
    uint64_t entryEnd = 0; // a tar's stream after the last entry's data and padding
    // The 1,001st entry refuses the archive before a 1,001st would be kept.
    while (status == ARCHIVE_READ) {
        if (index >= 0 && tarFormat(reader)) {
            if (archive_read_data_skip(reader) != ARCHIVE_OK) {
                status = failureOfReader(reader, detail);
                break;
            }
            entryEnd = (uint64_t)archive_filter_bytes(reader, 0);
        }
        if ((r = nextHeader(reader, &entry)) == 0) break;
        index++;
        if (r < 0) {
            status = r == -2 ? ARCHIVE_DAMAGED : failureOfReader(reader, detail);
            break;
        }
        if ((status = boundEntry(&bounds, source, reader, entry)) != ARCHIVE_READ) {
            *bound = true;
            break;
        }
        if (archive_entry_filetype(entry) != AE_IFREG) continue;
        bool single = singleFile(reader);
        if (single) singleName(path, name, sizeof name);
        else entryName(entry, source->signature->kind == KIND_ZIP, name, sizeof name);
        Kept *k = &kept[(*count)++];
        k->name = SDL_strdup(name);
        k->size = declaredSize(entry);
        k->sized = true;
        // Until read: what its size says.
        k->verdict.result = IDENT_UNRECOGNISED;
        k->verdict.why = k->size == 0 ? WHY_EMPTY : WHY_SIZE;
        k->verdict.size = k->size;
        if (!k->name) {
            status = ARCHIVE_REFUSED;
            break;
        }
        if (single && stacked) {
            // What the outer layer holds is the next one, whose size is not
            // known without peeling it: nothing is read.
            k->nested = true;
            k->sized = false;
            continue;
        }
        if (single) {
            uint8_t *bytes = bufferOf(&buffer);
            int64_t got = bytes ? readSingle(reader, bytes, (size_t)SINGLE_READ_CAP, k->digest) : -2;
            if (got < 0) {
                status = got == -2 ? ARCHIVE_REFUSED : failureOfReader(reader, detail);
                break;
            }
            k->size = (uint64_t)got;
            k->sized = got < (int64_t)SINGLE_READ_CAP;
            k->verdict.size = k->size;
            k->verdict.why = k->size == 0 ? WHY_EMPTY : WHY_SIZE;
            if (k->sized && scanSizeCanMatch(k->size)) {
                settle(k, &buffer, keepBytes);
            } else {
                k->nested = nestedArchive(k->name, bytes, k->size);
                k->digest[0] = 0;
            }
            continue;
        }
        if (stacked || !scanSizeCanMatch(k->size)) {
            k->nested = stacked || nestedArchive(k->name, NULL, 0);
            continue;
        }
        uint8_t *bytes = bufferOf(&buffer);
        int read = bytes ? readEntry(reader, bytes, k->size, k->digest) : ARCHIVE_REFUSED;
        if (read == ARCHIVE_READ && !rarCrcHolds(source, index, bytes, k->size)) read = ARCHIVE_DAMAGED;
        if (read == ARCHIVE_READ) {
            settle(k, &buffer, keepBytes);
            continue;
        }
        k->digest[0] = 0;
        // An entry that cannot be read whole, or holds more than it says,
        // leaves the library unable to go on: the archive is taken as a whole.
        status = read < 0 ? failureOfReader(reader, detail) : read;
    }
    SDL_free(buffer.bytes);
    // A tar ends with a block of zeros (two, as tar writes it): one that
    // stops right after an entry was cut off there, as damaged as one with
    // anything else after it.
    if (status == ARCHIVE_READ && r == 0 && tarFormat(reader) &&
        (uint64_t)archive_filter_bytes(reader, 0) < entryEnd + 512)
        status = ARCHIVE_DAMAGED;
    // A stream cut off for outgrowing what its entries may declare failed
    // the library: that is too much work, not damage.
    if (source->overflowed) {
        status = ARCHIVE_REFUSED;
        *bound = true;
    }
    archive_read_free(reader);
    return status;
}

// Whether a gzip's header fields (an extra field, a file name, a comment),
// which libarchive reads whole before anything else, end within the first
// 64 KiB: a name field of 60 MiB costs it seconds and hundreds of MiB, and
// a real one is a file name. A file that ends before they do is left to
// libarchive, which calls it damaged.
static bool gzipHeaderShort(Source *source)
{
    if (zv_seek(source->file, 0, SEEK_SET) != 0) return true;
    size_t n = fread(source->block, 1, sizeof source->block, source->file);
    const uint8_t *b = source->block;
    if (n < 10) return true;
    size_t at = 10;
    if (b[3] & 4) {
        if (at + 2 > n) return n < sizeof source->block;
        at += 2 + (size_t)(b[at] | b[at + 1] << 8);
        if (at > n) return n < sizeof source->block;
    }
    for (int field = 8; field <= 16; field *= 2) {
        if (!(b[3] & field)) continue;
        while (at < n && b[at]) at++;
        if (at >= n) return n < sizeof source->block;
        at++;
    }
    return true;
}

// What a file that begins like an archive is before libarchive looks at
// it: ARCHIVE_READ for one to walk, else the failure. A zip's last part
// (the one with the directory) says so in its directory's end record; a RAR
// volume in its main header; a 7z's first part (".7z.001") has its header
// beyond its end.
static int precheck(Source *source, const char *path, const uint8_t *head, size_t got, char *detail)
{
    const Signature *s = source->signature;
    if (!s) {
        // The last part of a split zip begins in the middle of an entry.
        bool split = splitPartName(path) || (hasExtension(path, "zip") && zipEndSaysSplit(source->file, source->size));
        return split ? ARCHIVE_SPLIT : ARCHIVE_DAMAGED;
    }
    copyText(detail, ARCHIVE_DETAIL_CAP, s->name);
    if (s->kind == KIND_SPLIT_ZIP) return ARCHIVE_SPLIT;
    if (s->kind == KIND_OTHER_METHOD) return ARCHIVE_METHOD;
    if (s->kind == KIND_OTHER_KIND) return ARCHIVE_KIND;
    detail[0] = 0;
    if (s->kind == KIND_RAR && got >= 12 && head[9] == 0x73 && (head[10] & 0x01)) return ARCHIVE_SPLIT;
    if (s->kind == KIND_RAR5) {
        // CRC32, then variable-length numbers: header size, type (1: main),
        // header flags (1: extra area, 2: data area), their sizes, the
        // archive's flags (1: volume).
        size_t at = 12;
        uint64_t values[6] = {0};
        int n = 0;
        while (n < 6 && at < got) {
            uint64_t v = 0;
            int shift = 0;
            while (at < got && shift < 63) {
                v |= (uint64_t)(head[at] & 0x7F) << shift;
                shift += 7;
                if (!(head[at++] & 0x80)) break;
            }
            values[n++] = v;
            if (n == 3) {
                if (values[1] != 1) return ARCHIVE_READ;
                if (!(values[2] & 1)) values[n++] = 0;
                if (!(values[2] & 2)) values[n++] = 0;
            }
        }
        if (n == 6 && (values[5] & 1)) return ARCHIVE_SPLIT;
    }
    if (s->kind == KIND_7Z && got >= 32) {
        uint64_t offset = 0, length = 0;
        for (int i = 7; i >= 0; i--) {
            offset = offset << 8 | head[12 + i];
            length = length << 8 | head[20 + i];
        }
        bool beyond = offset > source->size || length > source->size || 32 + offset + length > source->size;
        if (beyond && hasExtension(path, "001")) return ARCHIVE_SPLIT;
    }
    if (s->kind == KIND_ZIP && zipEndSaysSplit(source->file, source->size)) return ARCHIVE_SPLIT;
    if (s->kind == KIND_COMPRESSED && head[0] == 0x1F && !gzipHeaderShort(source)) return ARCHIVE_REFUSED;
    if (s->kind == KIND_RAR5) return walkRar5(source->file, source->size, source->rarFiles, &source->rarFileCount);
    if (s->kind == KIND_RAR) return walkRar4(source->file, source->size);
    return ARCHIVE_READ;
}

// One pass reads the entries within the bounds; they are visited only when
// the whole archive read well.
int readArchiveHere(const char *path, ArchiveVisitor visit, void *user, char *detail, bool keepBytes)
{
    char ownDetail[ARCHIVE_DETAIL_CAP];
    if (!detail) detail = ownDetail;
    detail[0] = 0;
    uint64_t fileSize = 0;
    FILE *file = path ? zv_open_regular(path, &fileSize) : NULL;
    if (!file) return ARCHIVE_DAMAGED;
    Source *source = (Source *)SDL_malloc(sizeof(Source));
    if (!source) {
        fclose(file);
        return ARCHIVE_REFUSED;
    }
    source->file = file;
    source->size = fileSize;
    source->overflowed = false;
    source->rarFileCount = 0;
    source->rarFiles = (RarFile *)SDL_calloc(ARCHIVE_ENTRY_LIMIT, sizeof(RarFile));
    if (!source->rarFiles) {
        fclose(file);
        SDL_free(source);
        return ARCHIVE_REFUSED;
    }
    size_t got = fread(source->block, 1, HEAD_BYTES, file);
    source->signature = signatureOf(source->block, got);
    uint8_t head[HEAD_BYTES];
    SDL_memcpy(head, source->block, got);
    int status = fileSize > ARCHIVE_FILE_LIMIT ? ARCHIVE_REFUSED : precheck(source, path, head, got, detail);
    zv_names_utf8_begin();
    Kept *kept = status == ARCHIVE_READ ? (Kept *)SDL_calloc(ARCHIVE_ENTRY_LIMIT, sizeof(Kept)) : NULL;
    int count = 0;
    bool bound = false;
    if (status == ARCHIVE_READ)
        status = kept ? readEntries(source, path, kept, &count, detail, keepBytes, &bound) : ARCHIVE_REFUSED;
    // Damage met on the way: a bound or an encrypted entry among the
    // headers after it refuses the archive as that all the same.
    if (kept && status != ARCHIVE_READ && !bound && headersApart(source)) {
        char boundsDetail[ARCHIVE_DETAIL_CAP] = "";
        int bounds = checkBounds(source, boundsDetail);
        if (bounds != ARCHIVE_READ) {
            status = bounds;
            copyText(detail, ARCHIVE_DETAIL_CAP, boundsDetail);
        }
    }
    zv_names_utf8_end();
    fclose(source->file);
    SDL_free(source->rarFiles);
    SDL_free(source);
    bool more = status == ARCHIVE_READ;
    for (int i = 0; i < count; i++) {
        Kept *k = &kept[i];
        ArchiveEntry entry = {k->name, k->size,      k->sized,  k->verdict.result, k->verdict.game,
                              k->nested, k->read, k->data, k->digest,        &k->verdict};
        if (more) more = visit(&entry, user);
        SDL_free(k->name);
        SDL_free(k->data);
    }
    SDL_free(kept);
    return status;
}

