// Entry names as UTF-8, whatever the archive stored: wide characters, a
// code page, or UTF-8 bytes a zip tool did not flag.
#include "gamefiles/archivenames.h"

#include "core/state.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>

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

bool validUtf8(const char *text)
{
    size_t left = SDL_strlen(text);
    while (left > 0)
        if (SDL_StepUTF8(&text, &left) == SDL_INVALID_UNICODE_CODEPOINT) return false;
    return true;
}

// A wide-character name as UTF-8 (UTF-16 with its surrogate pairs where
// wchar_t has 16 bits, as on Windows; UCS-4 elsewhere); false when it holds
// something that is no character.
bool utf8FromWide(const wchar_t *wide, char *out, size_t cap)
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
void undoCodePage(char *name, size_t cap)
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

void utf8FromCp437(const char *bytes, char *out, size_t cap)
{
    size_t at = 0;
    for (const unsigned char *p = (const unsigned char *)bytes; *p && at + 4 < cap; p++) {
        char encoded[4];
        Uint32 c = *p < 0x80 ? *p : kCp437[*p - 0x80];
        char *end = SDL_UCS4ToUTF8(c, encoded);
        SDL_memcpy(out + at, encoded, (size_t)(end - encoded));
        at += (size_t)(end - encoded);
    }
    out[at] = 0;
}
