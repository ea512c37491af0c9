// Game files inside archives, read through libarchive. An archive is never
// trusted: its file size, its count of entries, its folder levels and the
// data every entry declares (whatever its type) are bounded before anything
// is read; an entry is read only when its declared size is one a game file
// can have, and one that turns out to hold more than it declares refuses the
// whole archive; the name an extracted file gets is checked before anything
// is written. The 7z reader's own header work (entry counts, header sizes,
// link contents) is bounded inside libarchive by the patch scripts/deps
// applies, since it happens before the first header reaches this file.
//
// Index:
// [SECTION] KINDS
// [SECTION] READING
// [SECTION] FAILURES
// [SECTION] RAR HEADERS
// [SECTION] WALK
// [SECTION] EXTRACTION
#include "gamefiles/gamearchive.h"

#include "core/localization.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "sha256/sha256.h"
#include "store/datafolder.h"

#include <archive.h>
#include <archive_entry.h>
#include <errno.h>

// [SECTION] KINDS

// What a file's first bytes make of it.
enum {
    KIND_ZIP,
    KIND_7Z,
    KIND_RAR,
    KIND_RAR5,
    KIND_TAR,
    KIND_COMPRESSED,   // gzip, bzip2 or xz: a tar inside, or a single file
    KIND_SPLIT_ZIP,    // the first part of a split zip
    KIND_OTHER_METHOD, // a compression the launcher does not read
    KIND_OTHER_KIND    // an archive the launcher does not read
};

struct Signature {
    size_t offset;
    const char *bytes;
    size_t length;
    int kind;
    const char *name; // the method or kind, as the player's tools call it
};
// A zip begins with its first entry's local header (a zip without entries
// is left to identify(), which calls it what it is: not one of the games'
// files), a split zip's first part with the spanning marker.
static const Signature kSignatures[] = {
    {0, "PK\x03\x04", 4, KIND_ZIP, "zip"},
    {0, "PK\x07\x08", 4, KIND_SPLIT_ZIP, "zip"},
    {0, "7z\xBC\xAF\x27\x1C", 6, KIND_7Z, "7z"},
    {0, "Rar!\x1A\x07\x00", 7, KIND_RAR, "RAR"},
    {0, "Rar!\x1A\x07\x01\x00", 8, KIND_RAR5, "RAR"},
    {257, "ustar", 5, KIND_TAR, "tar"},
    {0, "\x1F\x8B\x08", 3, KIND_COMPRESSED, "gzip"},
    {0, "BZh", 3, KIND_COMPRESSED, "bzip2"},
    {0, "\xFD" "7zXZ\x00", 6, KIND_COMPRESSED, "xz"},
    {0, "\x28\xB5\x2F\xFD", 4, KIND_OTHER_METHOD, "Zstandard"},
    {0, "\x04\x22\x4D\x18", 4, KIND_OTHER_METHOD, "LZ4"},
    {0, "LZIP", 4, KIND_OTHER_METHOD, "lzip"},
    {0, "MSCF\0\0\0\0", 8, KIND_OTHER_KIND, "CAB"},
    {2, "-lh", 3, KIND_OTHER_KIND, "LHA"},
    {7, "**ACE**", 7, KIND_OTHER_KIND, "ACE"},
    {0, "\x60\xEA", 2, KIND_OTHER_KIND, "ARJ"},
};
enum { SIGNATURE_COUNT = 16, HEAD_BYTES = 512 };
static_assert(sizeof kSignatures / sizeof kSignatures[0] == SIGNATURE_COUNT, "one row per signature");

const char *const kArchiveExtensions[ARCHIVE_EXTENSION_COUNT] = {
    "zip", "7z", "rar", "tar", "gz", "tgz", "bz2", "tbz2", "xz", "txz", "zst",
};
const char kArchiveExtensionList[] = "zip;7z;rar;tar;gz;tgz;bz2;tbz2;xz;txz;zst";

// The signature `head` (`got` bytes) begins with, or null.
static const Signature *signatureOf(const uint8_t *head, size_t got)
{
    for (int i = 0; i < SIGNATURE_COUNT; i++) {
        const Signature *s = &kSignatures[i];
        if (got >= s->offset + s->length && SDL_memcmp(head + s->offset, s->bytes, s->length) == 0) return s;
    }
    return NULL;
}

// Whether `name` ends with `.ext` (any letter case).
static bool hasExtension(const char *name, const char *ext)
{
    size_t n = SDL_strlen(name), e = SDL_strlen(ext);
    return n > e && name[n - e - 1] == '.' && SDL_strcasecmp(name + n - e, ext) == 0;
}

// Names the archivers give the parts of a split archive: "x.7z.001",
// "x.zip.002", "x.z01", "x.r00", "x.part2.rar".
static bool splitPartName(const char *name)
{
    const char *slash = SDL_strrchr(name, '/');
    const char *bslash = SDL_strrchr(name, '\\');
    if (bslash && (!slash || bslash > slash)) slash = bslash;
    const char *base = slash ? slash + 1 : name;
    const char *dot = SDL_strrchr(base, '.');
    if (!dot || dot == base) return false;
    const char *ext = dot + 1;
    size_t n = SDL_strlen(ext);
    bool digits = n > 0;
    for (size_t i = 0; i < n; i++) digits = digits && ext[i] >= '0' && ext[i] <= '9';
    if (digits && n == 3) {
        // "x.7z.001": a numbered part of an archive of a kind we know.
        for (const char *p = dot - 1; p > base; p--)
            if (*p == '.') {
                char kind[8] = {0};
                size_t k = (size_t)(dot - p - 1);
                if (k == 0 || k >= sizeof kind) return false;
                SDL_memcpy(kind, p + 1, k);
                return SDL_strcasecmp(kind, "7z") == 0 || SDL_strcasecmp(kind, "zip") == 0 ||
                       SDL_strcasecmp(kind, "rar") == 0 || SDL_strcasecmp(kind, "tar") == 0;
            }
        return false;
    }
    if (n == 3 && (ext[0] == 'z' || ext[0] == 'Z' || ext[0] == 'r' || ext[0] == 'R') && ext[1] >= '0' &&
        ext[1] <= '9' && ext[2] >= '0' && ext[2] <= '9')
        return true;
    if (SDL_strcasecmp(ext, "rar") == 0) {
        // "x.part2.rar" (any part but the first, which holds the signature).
        const char *p = dot;
        while (p > base && p[-1] >= '0' && p[-1] <= '9') p--;
        return p < dot && p - base >= 5 && SDL_strncasecmp(p - 5, ".part", 5) == 0 && SDL_atoi(p) > 1;
    }
    return false;
}

// Whether a zip's end record (within its last 64 KiB and 22 bytes) says
// that its directory lies on another disk, or that it is not the first.
static bool zipEndSaysSplit(FILE *file, uint64_t size)
{
    if (size < 22) return false;
    uint64_t span = size < 65557 ? size : 65557;
    uint8_t *tail = (uint8_t *)SDL_malloc((size_t)span);
    bool split = false;
    if (tail && zv_seek(file, (int64_t)(size - span), SEEK_SET) >= 0 &&
        fread(tail, 1, (size_t)span, file) == span) {
        for (size_t i = (size_t)span - 22 + 1; i-- > 0;)
            if (tail[i] == 'P' && tail[i + 1] == 'K' && tail[i + 2] == 5 && tail[i + 3] == 6) {
                split = (tail[i + 4] | tail[i + 5] | tail[i + 6] | tail[i + 7]) != 0;
                break;
            }
    }
    SDL_free(tail);
    return split;
}

bool isArchive(const char *path)
{
    uint8_t head[HEAD_BYTES];
    uint64_t size = 0;
    FILE *file = path ? zv_open_regular(path, &size) : NULL;
    if (!file) return false;
    size_t got = fread(head, 1, sizeof head, file);
    bool archive = signatureOf(head, got) || splitPartName(path) ||
                   (hasExtension(path, "zip") && zipEndSaysSplit(file, size));
    fclose(file);
    if (!archive) return false;
    // A game file is a game file, whatever its first bytes happen to be.
    if (!scanSizeCanMatch(size)) return true;
    int game = 0;
    int result = identify(path, &game);
    return result != IDENT_ROM && result != IDENT_DSP4;
}

// [SECTION] READING
// libarchive reads the archive through the platform layer's handle, which is
// only ever a regular file, in blocks of its own buffer.

// A RAR5 file header as walked before libarchive (see RAR HEADERS), in the
// archive's order, which is the order of libarchive's entries.
struct RarFile {
    uint64_t size; // the unpacked size it declares
    uint32_t crc;
    bool stored;   // stored without compression and with a CRC32, which libarchive does not check
};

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
// damaged. A warning (a name the library could not convert) is no damage.
static int nextHeader(struct archive *reader, struct archive_entry **entry)
{
    int r = archive_read_next_header(reader, entry);
    if (r == ARCHIVE_EOF) return 0;
    return r == ARCHIVE_OK || r == ARCHIVE_WARN ? 1 : -1;
}

// A single compressed file (no tar inside): libarchive's "raw" format, whose
// one entry declares no size.
static bool singleFile(struct archive *reader)
{
    return archive_format(reader) == ARCHIVE_FORMAT_RAW;
}

// CP437, the zip format's own code page, from 0x80 on.
static const uint16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

static bool validUtf8(const char *text)
{
    size_t left = SDL_strlen(text);
    while (left > 0)
        if (SDL_StepUTF8(&text, &left) == SDL_INVALID_UNICODE_CODEPOINT) return false;
    return true;
}

// A wide-character name as UTF-8 (UTF-16 with its surrogate pairs where
// wchar_t has 16 bits, as on Windows; UCS-4 elsewhere); false when it holds
// something that is no character.
static bool utf8FromWide(const wchar_t *wide, char *out, size_t cap)
{
    size_t at = 0;
    for (const wchar_t *p = wide; *p; p++) {
        Uint32 c = (Uint32)*p;
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + ((Uint32)p[1] - 0xDC00);
            p++;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            return false;
        }
        char encoded[4];
        char *end = SDL_UCS4ToUTF8(c, encoded);
        size_t n = (size_t)(end - encoded);
        if (at + n >= cap) break;
        SDL_memcpy(out + at, encoded, n);
        at += n;
    }
    out[at] = 0;
    return true;
}

// A zip name without the UTF-8 flag is in a code page (zv_zip_code_page),
// but many tools (Info-ZIP's zip among them) store UTF-8 bytes without
// saying so. Where libarchive decoded such a name in that code page (on
// Windows), its characters, turned back into their bytes, read as UTF-8:
// then that is the name. Other names are left as they are, so that every
// platform ends with the same name.
static void undoCodePage(char *name, size_t cap)
{
    char bytes[1024];
    unsigned codePage = zv_zip_code_page();
    if (codePage != 437) {
        if (!zv_code_page_bytes(codePage, name, bytes, sizeof bytes)) return;
    } else {
        size_t at = 0, left = SDL_strlen(name);
        const char *p = name;
        while (left > 0) {
            Uint32 c = SDL_StepUTF8(&p, &left);
            int b = c < 0x80 ? (int)c : -1;
            for (int i = 0; i < 128 && b < 0; i++)
                if (kCp437[i] == c) b = 0x80 + i;
            if (b < 0 || at + 1 >= sizeof bytes) return;
            bytes[at++] = (char)b;
        }
        bytes[at] = 0;
    }
    bool high = false;
    for (const char *p = bytes; *p; p++) high = high || (unsigned char)*p >= 0x80;
    if (high && validUtf8(bytes)) copyText(name, cap, bytes);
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
    size_t at = 0;
    for (const unsigned char *p = (const unsigned char *)name; *p && at + 4 < cap; p++) {
        char encoded[4];
        Uint32 c = *p < 0x80 ? *p : kCp437[*p - 0x80];
        char *end = SDL_UCS4ToUTF8(c, encoded);
        SDL_memcpy(out + at, encoded, (size_t)(end - encoded));
        at += (size_t)(end - encoded);
    }
    out[at] = 0;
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

// Reads exactly `size` bytes of the current entry and makes sure there is not
// one more: ARCHIVE_READ with the bytes, ARCHIVE_REFUSED when the entry would
// inflate beyond what it declares, -1 when it cannot be read whole (its data
// or its checksum is wrong, or its method is not read: the library says).
static int readEntry(struct archive *reader, uint8_t *bytes, uint64_t size)
{
    uint64_t at = 0;
    while (at < size) {
        la_ssize_t got = archive_read_data(reader, bytes + at, (size_t)(size - at));
        if (got <= 0) return -1;
        at += (uint64_t)got;
    }
    uint8_t beyond;
    la_ssize_t more = archive_read_data(reader, &beyond, 1);
    if (more > 0) return ARCHIVE_REFUSED;
    return more == 0 ? ARCHIVE_READ : -1;
}

// A single compressed file: read up to one byte more than the largest game
// file, so that its length is known when it can be a game file. The length
// read, or -1 when the data is damaged.
static int64_t readSingle(struct archive *reader, uint8_t *bytes, size_t cap)
{
    size_t at = 0;
    while (at < cap) {
        la_ssize_t got = archive_read_data(reader, bytes + at, cap - at);
        if (got < 0) return -1;
        if (got == 0) break;
        at += (size_t)got;
    }
    return (int64_t)at;
}

// [SECTION] FAILURES

// The names 7-Zip's method ids and libarchive's zip method names stand for.
// 7-Zip's filters have short ids (9 SPARC, A ARM64, B RISC-V) besides the
// long ones of its older versions (libarchive's own table lists both).
struct MethodName {
    const char *key; // "7z:<hex id>" or "zip:<libarchive's name>"
    const char *name;
};
static const MethodName kMethodNames[] = {
    {"7z:4F71101", "Zstandard"}, {"7z:4F71102", "Brotli"},    {"7z:4F71104", "LZ4"},
    {"7z:4F71105", "LZ5"},       {"7z:4F71106", "Lizard"},    {"7z:40109", "Deflate64"},
    {"7z:B", "RISC-V"},          {"7z:9", "SPARC"},           {"7z:A", "ARM64"},
    {"7z:3030805", "SPARC"},     {"7z:3030501", "ARM"},       {"7z:3030701", "ARM Thumb"},
    {"7z:3030205", "PowerPC"},   {"7z:3030401", "IA-64"},     {"7z:3030103", "x86"},
    {"7z:303011B", "BCJ2"},      {"7z:3", "Delta"},           {"7z:21", "LZMA2"},
    {"7z:30101", "LZMA"},        {"7z:40108", "Deflate"},     {"7z:40202", "BZip2"},
    {"7z:30401", "PPMd"},        {"7z:0", "Copy"},            {"zip:zstd", "Zstandard"},
    {"zip:deflation-64-bit", "Deflate64"}, {"zip:implosion", "Implode"}, {"zip:shrinking", "Shrink"},
    {"zip:wavpack", "WavPack"},  {"zip:jpeg", "JPEG"},        {"zip:ibm-terse-new", "TERSE"},
    {"zip:ibm-lz777", "LZ77"},   {"zip:mp3", "MP3"},
};
enum { METHOD_NAME_COUNT = 32 };
static_assert(sizeof kMethodNames / sizeof kMethodNames[0] == METHOD_NAME_COUNT, "one row per method");

static void methodName(char *out, const char *family, const char *id)
{
    char key[48];
    SDL_snprintf(key, sizeof key, "%s:%s", family, id);
    for (int i = 0; i < METHOD_NAME_COUNT; i++)
        if (SDL_strcasecmp(kMethodNames[i].key, key) == 0) {
            copyText(out, ARCHIVE_DETAIL_CAP, kMethodNames[i].name);
            return;
        }
    SDL_snprintf(out, ARCHIVE_DETAIL_CAP, "%s %s", family, id);
}

// What a failure of the library means for the player, from its message: a
// password, a method it does not read (named into `detail`), or damage.
static int failureOf(const char *error, char *detail)
{
    if (!error) return ARCHIVE_DAMAGED;
    if (SDL_strcasestr(error, "encrypt") || SDL_strcasestr(error, "passphrase") || SDL_strcasestr(error, "password"))
        return ARCHIVE_ENCRYPTED;
    const char *p = SDL_strstr(error, "Unsupported ZIP compression method (");
    if (p) {
        p = SDL_strchr(p, '(') + 1;
        const char *colon = SDL_strstr(p, ": ");
        if (colon) p = colon + 2;
        char name[32] = {0};
        size_t n = 0;
        while (p[n] && p[n] != ')' && n + 1 < sizeof name) name[n] = p[n], n++;
        methodName(detail, "zip", name);
        return ARCHIVE_METHOD;
    }
    p = SDL_strstr(error, "Unknown codec ID: ");
    if (!p) p = SDL_strstr(error, "Unexpected codec ID: ");
    if (p) {
        char id[20] = {0};
        copyText(id, sizeof id, SDL_strchr(p, ':') + 2);
        methodName(detail, "7z", id);
        return ARCHIVE_METHOD;
    }
    // "Unsupported filter 9 for 30401": a filter before a method that
    // libarchive does not chain it with; both are named.
    p = SDL_strstr(error, "Unsupported filter ");
    if (p) {
        char filter[20] = {0}, method[20] = {0}, first[ARCHIVE_DETAIL_CAP], second[ARCHIVE_DETAIL_CAP];
        size_t n = 0;
        for (p += 19; *p && *p != ' ' && n + 1 < sizeof filter; p++) filter[n++] = *p;
        const char *after = SDL_strstr(p, " for ");
        if (after) copyText(method, sizeof method, after + 5);
        methodName(first, "7z", filter);
        methodName(second, "7z", method);
        SDL_snprintf(detail, ARCHIVE_DETAIL_CAP, "%s + %s", first, second);
        return ARCHIVE_METHOD;
    }
    // RAR features libarchive does not read: RAR 4's solid archives, and a
    // RAR 5 dictionary over 64 MiB (WinRAR's -md128m and up).
    if (SDL_strstr(error, "RAR solid archive support unavailable")) {
        copyText(detail, ARCHIVE_DETAIL_CAP, "solid RAR 4");
        return ARCHIVE_METHOD;
    }
    if (SDL_strstr(error, "Declared dictionary size is not supported")) {
        copyText(detail, ARCHIVE_DETAIL_CAP, "RAR 5 large-dictionary");
        return ARCHIVE_METHOD;
    }
    if (SDL_strstr(error, "Unsupported compression method for RAR") ||
        SDL_strstr(error, "Compression method not supported")) {
        copyText(detail, ARCHIVE_DETAIL_CAP, "RAR");
        return ARCHIVE_METHOD;
    }
    return ARCHIVE_DAMAGED;
}

// A library that could not get the memory an archive asks for (a PPMd model
// of 1 GiB, say) met the reader's address-space bound: too much to check,
// not damage.
static int failureOfReader(struct archive *reader, char *detail)
{
    if (archive_errno(reader) == ENOMEM) return ARCHIVE_REFUSED;
    return failureOf(archive_error_string(reader), detail);
}

// The sentences, by status; the %s ones take the detail.
static const char *const kFailureTexts[ARCHIVE_STATUS_COUNT] = {
    NULL,                                                                       // ARCHIVE_READ
    "That file couldn't be read.",                                              // ARCHIVE_DAMAGED
    "That archive is too large or too complex to check: unpack it first, then add the file.", // ARCHIVE_REFUSED
    "That archive has a password: unpack it first, then add the file.",        // ARCHIVE_ENCRYPTED
    "That's one part of a split archive: unpack it first, then add the file.", // ARCHIVE_SPLIT
    "That archive uses %s compression, which can't be read: unpack it first.",  // ARCHIVE_METHOD
    "%s archives can't be opened: unpack this one first, then add the file.",   // ARCHIVE_KIND
};
static_assert(sizeof kFailureTexts / sizeof kFailureTexts[0] == ARCHIVE_STATUS_COUNT, "one row per status");

const char kNestedArchive[] = "That's an archive inside an archive: unpack the outer one first.";

void archiveFailureText(char *out, size_t cap, int status, const char *detail, bool translated)
{
    if (status <= ARCHIVE_READ || status >= ARCHIVE_STATUS_COUNT) status = ARCHIVE_DAMAGED;
    const char *text = kFailureTexts[status];
    if (translated) text = tr(text);
    if (status == ARCHIVE_METHOD || status == ARCHIVE_KIND)
        SDL_snprintf(out, cap, text, detail && detail[0] ? detail : "?");
    else
        copyText(out, cap, text);
}

// Whether an entry is an archive itself: by its name, or by its first bytes
// when they were read.
bool namedLikeArchive(const char *name)
{
    for (int i = 0; i < ARCHIVE_EXTENSION_COUNT; i++)
        if (hasExtension(name, kArchiveExtensions[i])) return true;
    return false;
}

static bool nestedArchive(const char *name, const uint8_t *data, uint64_t size)
{
    if (namedLikeArchive(name) || splitPartName(name)) return true;
    return data && signatureOf(data, size < HEAD_BYTES ? (size_t)size : (size_t)HEAD_BYTES) != NULL;
}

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

static uint32_t crc32Of(const uint8_t *data, size_t length)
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
static int walkRar5(Source *source)
{
    uint8_t h[128];
    uint64_t at = 8, declared = 0;
    int entries = 0;
    while (at < source->size) {
        if (zv_seek(source->file, (int64_t)at, SEEK_SET) < 0) break;
        size_t n = fread(h, 1, sizeof h, source->file), p = 4;
        uint64_t size, type, flags, extra = 0, data = 0;
        if (n < 7 || !rarNumber(h, n, &p, &size) || size > source->size) break;
        uint64_t next = at + p + size;
        if (!rarNumber(h, n, &p, &type) || !rarNumber(h, n, &p, &flags)) break;
        if (((flags & 1) && !rarNumber(h, n, &p, &extra)) || ((flags & 2) && !rarNumber(h, n, &p, &data))) break;
        if (type == 4 || type == 5 || data > source->size) break; // encrypted headers, or the end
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
                RarFile *f = &source->rarFiles[source->rarFileCount++];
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
static int walkRar4(Source *source)
{
    uint8_t h[40];
    uint64_t at = 7, declared = 0;
    int entries = 0;
    while (at < source->size) {
        if (zv_seek(source->file, (int64_t)at, SEEK_SET) < 0) break;
        size_t n = fread(h, 1, sizeof h, source->file);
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
        if (type == 0x7B || data > source->size) break;
        if (type != 0x72 && type != 0x73 && !rarCount(&entries, &declared, unpacked)) return ARCHIVE_REFUSED;
        at += size + data;
    }
    return ARCHIVE_READ;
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

// One regular-file entry, as the second pass keeps it until the visits.
struct Kept {
    char *name;
    uint64_t size;
    bool sized;
    bool nested;
    uint8_t *data;
    char digest[ZV_SHA256_HEX_CAP];
    Verdict verdict;
};

// First pass, headers only: the archive's bounds. Every entry counts with
// the size it declares, whatever its type: a folder or a link can hold data
// in a 7z block as well as a file. A 7z's and a zip's entries are listed
// without decompressing anything.
static int checkBounds(Source *source, char *detail)
{
    char error[256];
    struct archive *reader = openReader(source, error, sizeof error);
    if (!reader) return failureOf(error, detail);
    int status = ARCHIVE_READ, entries = 0, r;
    uint64_t toRead = 0, declared = 0, held = TAR_HEADER_ROOM;
    struct archive_entry *entry;
    char name[ENTRY_NAME_CAP];
    while (status == ARCHIVE_READ && (r = nextHeader(reader, &entry)) != 0) {
        if (r < 0) {
            status = failureOfReader(reader, detail);
            break;
        }
        if (archive_entry_is_encrypted(entry)) {
            status = ARCHIVE_ENCRYPTED;
            break;
        }
        entryName(entry, source->signature->kind == KIND_ZIP, name, sizeof name);
        uint64_t size = singleFile(reader) ? (uint64_t)SINGLE_READ_CAP : declaredSize(entry);
        if (++entries > ARCHIVE_ENTRY_LIMIT || entryDepth(name) > ARCHIVE_DEPTH_LIMIT) status = ARCHIVE_REFUSED;
        declared += size;
        if (archive_entry_filetype(entry) == AE_IFREG && (singleFile(reader) || scanSizeCanMatch(size)))
            toRead += size;
        if (toRead > ARCHIVE_READ_LIMIT || declared > ARCHIVE_DATA_LIMIT) status = ARCHIVE_REFUSED;
        if (archive_entry_sparse_count(entry) > SPARSE_RUN_LIMIT) status = ARCHIVE_REFUSED;
        // What the entries before this one held, counted on the tar stream
        // itself: a header may declare 1 byte (pax or GNU "realsize")
        // before gigabytes, which libarchive passes over without a word.
        if (status == ARCHIVE_READ && source->signature->kind == KIND_COMPRESSED &&
            (uint64_t)archive_filter_bytes(reader, 0) > held)
            status = ARCHIVE_REFUSED;
        held = declared + (uint64_t)(entries + 1) * TAR_HEADER_ROOM;
    }
    if (source->overflowed) status = ARCHIVE_REFUSED;
    archive_read_free(reader);
    return status;
}

// The name of a single compressed file's content: the archive's own file
// name without its last extension ("Zarvel.sfc.gz" holds "Zarvel.sfc").
static void singleName(const char *path, char *out, size_t cap)
{
    const char *slash = SDL_strrchr(path, '/');
    const char *bslash = SDL_strrchr(path, '\\');
    if (bslash && (!slash || bslash > slash)) slash = bslash;
    const char *base = slash ? slash + 1 : path;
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

// Second pass: every regular-file entry kept, those of a game file's size
// read, and identified when `identify` asks for it.
static int readEntries(Source *source, const char *path, Kept *kept, int *count, char *detail, bool identify)
{
    char error[256];
    struct archive *reader = openReader(source, error, sizeof error);
    if (!reader) return failureOf(error, detail);
    int status = ARCHIVE_READ, r = 1, index = -1;
    struct archive_entry *entry;
    char name[ENTRY_NAME_CAP];
    // A compressed file inside a compressed file (a gzip of a gzip), which
    // libarchive would peel layer by layer, is an archive inside an archive.
    bool stacked = archive_filter_count(reader) > 2;
    uint64_t entryEnd = 0; // a tar's stream after the last entry's data and padding
    while (status == ARCHIVE_READ && *count < ARCHIVE_ENTRY_LIMIT) {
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
            status = failureOfReader(reader, detail);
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
            k->data = (uint8_t *)SDL_malloc(SINGLE_READ_CAP);
            int64_t got = k->data ? readSingle(reader, k->data, (size_t)SINGLE_READ_CAP) : -2;
            if (got < 0) {
                status = got == -2 ? ARCHIVE_REFUSED : failureOfReader(reader, detail);
                break;
            }
            k->size = (uint64_t)got;
            k->sized = got < (int64_t)SINGLE_READ_CAP;
            k->nested = nestedArchive(k->name, k->data, k->size);
            k->verdict.size = k->size;
            k->verdict.why = k->size == 0 ? WHY_EMPTY : WHY_SIZE;
            if (k->sized && scanSizeCanMatch(k->size)) {
                if (identify) examineBytes(k->data, (size_t)k->size, &k->verdict, k->digest);
            } else {
                SDL_free(k->data);
                k->data = NULL;
            }
            continue;
        }
        if (stacked || !scanSizeCanMatch(k->size)) {
            k->nested = stacked || nestedArchive(k->name, NULL, 0);
            continue;
        }
        k->data = (uint8_t *)SDL_malloc((size_t)k->size);
        int read = k->data ? readEntry(reader, k->data, k->size) : ARCHIVE_REFUSED;
        if (read == ARCHIVE_READ && !rarCrcHolds(source, index, k->data, k->size)) read = ARCHIVE_DAMAGED;
        if (read == ARCHIVE_READ) {
            int result = identify ? examineBytes(k->data, (size_t)k->size, &k->verdict, k->digest) : IDENT_UNRECOGNISED;
            k->nested = result != IDENT_ROM && result != IDENT_DSP4 && nestedArchive(k->name, k->data, k->size);
            continue;
        }
        // An entry that cannot be read whole, or holds more than it says,
        // leaves the library unable to go on: the archive is taken as a whole.
        status = read < 0 ? failureOfReader(reader, detail) : read;
    }
    // A tar ends with a block of zeros (two, as tar writes it): one that
    // stops right after an entry was cut off there, as damaged as one with
    // anything else after it.
    if (status == ARCHIVE_READ && r == 0 && tarFormat(reader) &&
        (uint64_t)archive_filter_bytes(reader, 0) < entryEnd + 512)
        status = ARCHIVE_DAMAGED;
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
    if (s->kind == KIND_RAR5) return walkRar5(source);
    if (s->kind == KIND_RAR) return walkRar4(source);
    return ARCHIVE_READ;
}

// Bounds first, so that a refused archive is neither decompressed nor
// visited; then the entries are read, and visited only when the whole archive
// read well.
int readArchiveHere(const char *path, ArchiveVisitor visit, void *user, char *detail, bool identify)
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
    if (status == ARCHIVE_READ) status = checkBounds(source, detail);
    Kept *kept = status == ARCHIVE_READ ? (Kept *)SDL_calloc(ARCHIVE_ENTRY_LIMIT, sizeof(Kept)) : NULL;
    int count = 0;
    if (status == ARCHIVE_READ) status = kept ? readEntries(source, path, kept, &count, detail, identify) : ARCHIVE_REFUSED;
    zv_names_utf8_end();
    fclose(source->file);
    SDL_free(source->rarFiles);
    SDL_free(source);
    bool more = status == ARCHIVE_READ;
    for (int i = 0; i < count; i++) {
        Kept *k = &kept[i];
        ArchiveEntry entry = {k->name, k->size,      k->sized,  k->verdict.result, k->verdict.game,
                              k->nested, k->data != NULL, k->data, k->digest,        &k->verdict};
        if (more) more = visit(&entry, user);
        SDL_free(k->name);
        SDL_free(k->data);
    }
    SDL_free(kept);
    return status;
}

// [SECTION] EXTRACTION

enum {
        // The longest name an extracted file keeps: room is left for " (100)"
    // and for the temporary name of the atomic save (".zv-tmp-<pid>-<n>")
    // within the 255 bytes file systems allow a name.
    EXTRACTED_NAME_MAX = 200,
    FREE_NAME_TRIES = 100 // "name.sfc", "name (2).sfc" ... "name (100).sfc"
};

// Names that Windows keeps for devices, with or without an extension, and
// with blanks or dots before it ("CON .sfc" is CON too).
static const char *const kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM0", "COM1", "COM2", "COM3", "COM4", "COM5",
    "COM6", "COM7", "COM8", "COM9", "LPT0",   "LPT1",    "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7",
    "LPT8", "LPT9", "COM\xC2\xB9", "COM\xC2\xB2", "COM\xC2\xB3", "LPT\xC2\xB9", "LPT\xC2\xB2", "LPT\xC2\xB3",
};
enum { DEVICE_NAME_COUNT = 32 };
static_assert(sizeof kDeviceNames / sizeof kDeviceNames[0] == DEVICE_NAME_COUNT, "one row per device name");

// A name the entry may keep: not empty, not "." or "..", valid UTF-8 without
// control characters (C0, DEL or C1), separators or characters Windows
// refuses, not ending in a dot or a blank (Windows drops those), not a device
// name, and short enough to be saved.
static bool safeFileName(const char *name)
{
    size_t length = SDL_strlen(name);
    if (length == 0 || length > EXTRACTED_NAME_MAX) return false;
    if (SDL_strcmp(name, ".") == 0 || SDL_strcmp(name, "..") == 0) return false;
    if (name[length - 1] == '.' || name[length - 1] == ' ') return false;
    for (const char *p = name; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if (c < 0x20 || c == 0x7F || SDL_strchr("/\\:*?\"<>|", c)) return false;
    }
    const char *step = name;
    size_t left = length;
    while (left > 0) {
        Uint32 c = SDL_StepUTF8(&step, &left);
        if (c == SDL_INVALID_UNICODE_CODEPOINT || (c >= 0x80 && c <= 0x9F)) return false;
    }
    const char *dot = SDL_strchr(name, '.');
    size_t stem = dot ? (size_t)(dot - name) : length;
    while (stem > 0 && (name[stem - 1] == ' ' || name[stem - 1] == '.')) stem--;
    for (int i = 0; i < DEVICE_NAME_COUNT; i++)
        if (SDL_strlen(kDeviceNames[i]) == stem && SDL_strncasecmp(name, kDeviceNames[i], stem) == 0) return false;
    return true;
}

void extractedName(char *out, size_t cap, const char *entryName, const char *fallback)
{
    const char *slash = SDL_strrchr(entryName, '/');
    const char *last = slash ? slash + 1 : entryName;
    copyText(out, cap, safeFileName(last) ? last : fallback);
}

// The name a game file gets when its own is not safe to use.
static const char *const kFallbackNames[GAME_COUNT + 1] = {
    "Zarvel.sfc",      // game 0
    "Zarvel 2.sfc",    // game 1
    "Zarvel Nova.sfc", // game 2
    "dsp4.bin",        // the firmware
};

// The "roms" folder of the data folder: one that is already there in any
// letter case (the start-up scan finds those too), else a new "roms".
// Ends with the platform's separator, like the paths the start-up scan
// composes; false when there is no data folder to put it in.
static bool romsFolder(char *out)
{
    char base[COMPOSED_PATH_CAP];
    zv_data_path(base, "");
    if (!base[0]) return false;
    int count = 0;
    char **names = SDL_GlobDirectory(base, "roms", SDL_GLOB_CASEINSENSITIVE, &count);
    for (int i = 0; names && i < count; i++) {
        SDL_snprintf(out, COMPOSED_PATH_CAP, "%s%s%c", base, names[i], kZvPathSeparator);
        SDL_PathInfo info;
        if (SDL_GetPathInfo(out, &info) && info.type == SDL_PATHTYPE_DIRECTORY) {
            SDL_free(names);
            return true;
        }
    }
    SDL_free(names);
    SDL_snprintf(out, COMPOSED_PATH_CAP, "%sroms", base);
    SDL_CreateDirectory(out);
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(out, &info) || info.type != SDL_PATHTYPE_DIRECTORY) return false;
    char separator[2] = {kZvPathSeparator, 0};
    SDL_strlcat(out, separator, COMPOSED_PATH_CAP);
    return true;
}

// Whether the regular file at `path` holds exactly these bytes; it is read
// only when its size is `length`.
static bool sameContent(const char *path, const uint8_t *data, size_t length)
{
    uint64_t size = 0;
    FILE *file = zv_open_regular(path, &size);
    if (!file) return false;
    uint8_t chunk[16384];
    size_t at = 0;
    bool same = size == length;
    while (same) {
        size_t got = fread(chunk, 1, sizeof chunk, file);
        if (got == 0) break;
        same = got <= length - at && SDL_memcmp(chunk, data + at, got) == 0;
        at += got;
    }
    fclose(file);
    return same && at == length;
}

// Saves the bytes under `path` when nothing at all has that name, not even a
// link that leads nowhere: the name is claimed by creating the file, then
// filled through the atomic save. 1 when saved, 0 when the name is taken,
// -1 when the save failed (the claimed file is removed again).
static int saveNew(const char *path, const uint8_t *data, size_t length)
{
    FILE *claim = zv_create_new(path, false);
    if (!claim) return 0;
    fclose(claim);
    if (zv_save_bytes_atomic(path, data, length)) return 1;
    SDL_RemovePath(path);
    return -1;
}

// Puts the entry into `folder` under its own name, or under the first free
// "name (n)" when another file (or a link, or anything) has that name, and
// says where in `out`. A file of that name with the same bytes is taken as
// it is.
static bool placeEntry(const char *folder, const ArchiveEntry *entry, char *out, char *name)
{
    extractedName(name, ARCHIVE_SAVED_NAME_CAP, entry->name,
                  kFallbackNames[entry->result == IDENT_ROM ? entry->game : GAME_COUNT]);
    const char *dot = SDL_strrchr(name, '.');
    if (dot == name) dot = NULL; // ".sfc" is all name
    int stem = (int)(dot ? dot - name : (ptrdiff_t)SDL_strlen(name));
    for (int n = 1; n <= FREE_NAME_TRIES; n++) {
        int w = n == 1 ? SDL_snprintf(out, COMPOSED_PATH_CAP, "%s%s", folder, name)
                       : SDL_snprintf(out, COMPOSED_PATH_CAP, "%s%.*s (%d)%s", folder, stem, name, n, dot ? dot : "");
        // A path a slot could not hold whole would be recorded cut: refused.
        if (w < 0 || w >= PATH_CAP) return false;
        if (sameContent(out, entry->data, (size_t)entry->size)) return true;
        int saved = saveNew(out, entry->data, (size_t)entry->size);
        if (saved != 0) return saved > 0;
    }
    return false;
}

bool saveEntryInRoms(const ArchiveEntry *entry, char *folder, char *path, char *name)
{
    name[0] = 0;
    if (!folder[0] && !romsFolder(folder)) {
        extractedName(name, ARCHIVE_SAVED_NAME_CAP, entry->name,
                      kFallbackNames[entry->result == IDENT_ROM ? entry->game : GAME_COUNT]);
        return false;
    }
    if (placeEntry(folder, entry, path, name)) return true;
    folder[0] = 0; // found again for the next entry: it may have gone
    return false;
}
