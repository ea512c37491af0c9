// Archive kinds by their first bytes and names, and the player's words for
// what the library could not read.
#include "gamefiles/archivekinds.h"

#include "gamefiles/archivesignatures.h"

#include "core/localization.h"
#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "platform/files.h"
#include "platform/platform.h"

// [SECTION] KINDS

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
enum { SIGNATURE_COUNT = 16 };
static_assert(sizeof kSignatures / sizeof kSignatures[0] == SIGNATURE_COUNT, "one row per signature");

const char *const kArchiveExtensions[ARCHIVE_EXTENSION_COUNT] = {
    "zip", "7z", "rar", "tar", "gz", "tgz", "bz2", "tbz2", "xz", "txz", "zst",
};
const char kArchiveExtensionList[] = "zip;7z;rar;tar;gz;tgz;bz2;tbz2;xz;txz;zst";

// The signature `head` (`got` bytes) begins with, or null.
const Signature *signatureOf(const uint8_t *head, size_t got)
{
    for (int i = 0; i < SIGNATURE_COUNT; i++) {
        const Signature *s = &kSignatures[i];
        if (got >= s->offset + s->length && SDL_memcmp(head + s->offset, s->bytes, s->length) == 0) return s;
    }
    return NULL;
}

// Whether `name` ends with `.ext` (any letter case).
bool hasExtension(const char *name, const char *ext)
{
    size_t n = SDL_strlen(name), e = SDL_strlen(ext);
    return n > e && name[n - e - 1] == '.' && SDL_strcasecmp(name + n - e, ext) == 0;
}

// Names the archivers give the parts of a split archive: "x.7z.001",
// "x.zip.002", "x.z01", "x.r00", "x.part2.rar".
bool splitPartName(const char *name)
{
    const char *base = fileNamePart(name);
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
bool zipEndSaysSplit(FILE *file, uint64_t size)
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
int failureOf(const char *error, char *detail)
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

// Whether an entry is an archive itself: by its name, or by its first bytes
// when they were read.
bool namedLikeArchive(const char *name)
{
    for (int i = 0; i < ARCHIVE_EXTENSION_COUNT; i++)
        if (hasExtension(name, kArchiveExtensions[i])) return true;
    return false;
}

bool nestedArchive(const char *name, const uint8_t *data, uint64_t size)
{
    if (namedLikeArchive(name) || splitPartName(name)) return true;
    return data && signatureOf(data, size < HEAD_BYTES ? (size_t)size : (size_t)HEAD_BYTES) != NULL;
}

