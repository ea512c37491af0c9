// Paths taken apart, composed and shown; the "roms" folders beside the
// program.
#include "core/paths.h"

#include "platform/platform.h"

// [SECTION] SEPARATORS

bool isSeparator(char c) { return c == '/' || (c == '\\' && kZvPathSeparator == '\\'); }

// A separator of a path written on any system.
static bool isAnySeparator(char c) { return c == '/' || c == '\\'; }

// [SECTION] TAKING PATHS APART

bool isFolder(const char *path)
{
    SDL_PathInfo info;
    // The && chain stops at a null or empty path before SDL is asked about it.
    return path && path[0] && SDL_GetPathInfo(path, &info) && info.type == SDL_PATHTYPE_DIRECTORY;
}

bool folderOf(char *out, size_t cap, const char *path)
{
    if (cap == 0) return false;
    out[0] = '\0';
    const char *last = nullptr;
    for (const char *p = path ? path : ""; *p; p++)
        if (isSeparator(*p)) last = p;
    if (!last) return false;
    // The length includes the separator: "a/b.sfc" has its last separator at index 1, so len is 2
    // and `out` becomes "a/".
    size_t len = (size_t)(last - path) + 1;
    if (len >= cap) return false;
    SDL_memcpy(out, path, len);
    out[len] = '\0';
    return true;
}

const char *fileNamePart(const char *path)
{
    const char *name = path;
    // A path with no separator is returned whole, and a path ending in a separator gives an empty
    // name.
    for (const char *p = path; *p; p++)
        if (isAnySeparator(*p)) name = p + 1;
    return name;
}

void lastFolderName(char *out, size_t cap, const char *folder)
{
    if (cap == 0) return;
    size_t n = SDL_strlen(folder);
    while (n > 0 && isSeparator(folder[n - 1])) n--;
    size_t start = n;
    while (start > 0 && !isSeparator(folder[start - 1])) start--;
    size_t len = n - start;
    if (len >= cap) len = cap - 1;
    SDL_memcpy(out, folder + start, len);
    out[len] = '\0';
}

// [SECTION] COMPOSING

void withSeparator(char *out, size_t cap, const char *folder)
{
    size_t n = SDL_strlen(folder);
    if (n > 0 && isSeparator(folder[n - 1])) SDL_snprintf(out, cap, "%s", folder);
    else SDL_snprintf(out, cap, "%s%c", folder, kZvPathSeparator);
}

bool samePath(const char *a, const char *b)
{
    // Bytes are compared exactly, so letter case counts and "a/" differs from "a"; only a pair of
    // separators may differ.
    for (; *a && *b; a++, b++)
        if (*a != *b && !(isSeparator(*a) && isSeparator(*b))) return false;
    return *a == *b;
}

// [SECTION] SHOWING

size_t wholeCharacters(const char *text, size_t maxBytes)
{
    size_t n = SDL_strlen(text);
    if (n <= maxBytes) return n;
    n = maxBytes;
    // text[n] is the first byte left out: a continuation byte there means
    // the character it belongs to began before, and goes whole.
    while (n > 0 && ((unsigned char)text[n] & 0xC0) == 0x80) n--;
    return n;
}

void fileDisplayName(char out[FILE_NAME_CAP], const char *path)
{
    const char *name = fileNamePart(path);
    // A 30-byte name gives its first 23 bytes and "~", 24 bytes in all, well inside FILE_NAME_CAP.
    if (SDL_strlen(name) <= FILE_NAME_WHOLE)
        SDL_snprintf(out, FILE_NAME_CAP, "%s", name);
    else
        SDL_snprintf(out, FILE_NAME_CAP, "%.*s~", FILE_NAME_WHOLE - 1, name);
}

// [SECTION] THE ROMS FOLDERS

void forEachRomsFolder(const char *base, RomsFolderVisitor visit, void *user)
{
    if (!base || !base[0]) return;
    char folder[COMPOSED_PATH_CAP];
    withSeparator(folder, sizeof folder, base);
    // snprintf keeps at most cap - 1 bytes, so a result of that length may have been cut, and it
    // is not searched.
    if (SDL_strlen(folder) + 1 >= sizeof folder) return; // cut: another folder
    int count = 0;
    // Files named "roms" match too. The list is released by the single SDL_free below.
    char **names = SDL_GlobDirectory(folder, "roms", SDL_GLOB_CASEINSENSITIVE, &count);
    for (int i = 0; names && i < count; i++) {
        char roms[COMPOSED_PATH_CAP];
        int w = SDL_snprintf(roms, sizeof roms, "%s%s%c", folder, names[i], kZvPathSeparator);
        if (w < 0 || w >= (int)sizeof roms) continue;
        // Files matched by the pattern are skipped, so only folders reach `visit`.
        if (!isFolder(roms)) continue;
        if (!visit(roms, names[i], user)) break;
    }
    SDL_free(names);
}
