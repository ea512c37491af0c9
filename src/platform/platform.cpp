// Platform differences: every #ifdef _WIN32 of the launcher lives in this
// folder, one file per concern: saving.cpp (folders, files, the atomic
// save), programs.cpp (the game executable, the console, the desktop),
// folders.cpp (media, drives, folder listing), helper.cpp (the confined
// helper process), files.cpp (opening a file by its UTF-8 path, shared with
// the ROM unit); here, the names inside archives.
#include "platform/platform.h"

#include <SDL3/SDL.h>

#include <errno.h>
#include <stdlib.h>

#include "platform/system.h"

// [SECTION] ARCHIVE NAMES

#ifndef _WIN32
#include <locale.h>
static locale_t namesLocale;
static locale_t namesBefore;
#endif

// libarchive converts entry names through the C library's character set:
// on Linux that is the locale's, "C" (plain ASCII) in a program that never
// sets one, so a UTF-8 locale is put in place for this thread alone while
// an archive is read. Windows converts through its own wide-character API.
void zv_names_utf8_begin()
{
#ifndef _WIN32
    if (!namesLocale) namesLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
    if (!namesLocale) namesLocale = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", (locale_t)0);
    namesBefore = namesLocale ? uselocale(namesLocale) : (locale_t)0;
#endif
}

void zv_names_utf8_end()
{
#ifndef _WIN32
    if (namesBefore) uselocale(namesBefore);
    namesBefore = (locale_t)0;
#endif
}

unsigned zv_zip_code_page()
{
#ifdef _WIN32
    // The system locale's OEM code page, which the system's own zip tool
    // writes names in. Not GetOEMCP: the launcher's manifest makes UTF-8 its
    // process code page, and with it GetOEMCP answers 65001 whatever the
    // system's is, which would leave every unflagged name unreadable.
    wchar_t text[8];
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTCODEPAGE, text, 8) > 0) {
        unsigned codePage = (unsigned)wcstoul(text, NULL, 10);
        if (codePage != 0 && codePage != CP_UTF8 && IsValidCodePage(codePage)) return codePage;
    }
    unsigned oem = GetOEMCP();
    return oem != CP_UTF8 ? oem : 437;
#else
    return 437;
#endif
}

bool zv_code_page_bytes(unsigned codePage, const char *name, char *out, size_t cap)
{
    if (cap == 0) return false;
    out[0] = 0;
#ifdef _WIN32
    wchar_t *wide = zv_widen(name);
    if (!wide) return false;
    BOOL lossy = FALSE;
    // No best fit: a character without a byte of its own is no match.
    int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, -1, out, (int)cap, NULL, &lossy);
    free(wide);
    if (n <= 0 || lossy) {
        out[0] = 0;
        return false;
    }
    return true;
#else
    (void)codePage;
    (void)name;
    return false;
#endif
}
