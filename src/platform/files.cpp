// The platform side of opening files: UTF-8 paths on Windows, and the check
// that what is opened is a regular file, made on the opened handle so that
// nothing can be swapped in between the check and the read.
//
// [SECTION] PATHS
// [SECTION] REGULAR FILES

// Large-file offsets for 32-bit POSIX builds; a no-op on 64-bit ones.
#if !defined(_WIN32) && !defined(_FILE_OFFSET_BITS)
#define _FILE_OFFSET_BITS 64
#endif

#include "files.h"

#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// [SECTION] PATHS

#ifdef _WIN32
wchar_t *zv_widen(const char *utf8)
{
    if (!utf8) return NULL;
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, NULL, 0);
    if (n <= 0) return NULL;
    wchar_t *wide = (wchar_t *)malloc((size_t)n * sizeof(wchar_t));
    if (wide && !MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide, n)) {
        free(wide);
        wide = NULL;
    }
    return wide;
}
#endif

// [SECTION] REGULAR FILES

FILE *zv_open_regular(const char *path, uint64_t *size)
{
    *size = 0;
    if (!path || !*path) return NULL;
#ifdef _WIN32
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open at all; a
    // pipe or a console opens, but is no disk file.
    wchar_t *wpath = zv_widen(path);
    if (!wpath) return NULL;
    HANDLE h = CreateFileW(wpath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    free(wpath);
    if (h == INVALID_HANDLE_VALUE) return NULL;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        return NULL;
    }
    int fd = _open_osfhandle((intptr_t)h, _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return NULL;
    }
    FILE *f = _fdopen(fd, "rb");
    if (!f) {
        _close(fd);
        return NULL;
    }
    *size = ((uint64_t)info.nFileSizeHigh << 32) | info.nFileSizeLow;
    return f;
#else
    // Non-blocking, so that a FIFO without a writer opens at once instead of
    // waiting forever; its type then rules it out.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return NULL;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        close(fd);
        return NULL;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE *f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        return NULL;
    }
    *size = (uint64_t)st.st_size;
    return f;
#endif
}

int64_t zv_seek(FILE *file, int64_t offset, int whence)
{
#ifdef _WIN32
    if (_fseeki64(file, offset, whence) != 0) return -1;
    return _ftelli64(file);
#else
    if (fseeko(file, (off_t)offset, whence) != 0) return -1;
    return (int64_t)ftello(file);
#endif
}

char *zv_load_regular(const char *path, size_t cap, size_t *length, bool *cut)
{
    *length = 0;
    *cut = false;
    uint64_t size = 0;
    FILE *f = zv_open_regular(path, &size);
    if (!f) return NULL;
    size_t wanted = size > (uint64_t)cap ? cap : (size_t)size;
    char *data = (char *)malloc(wanted + 1);
    size_t got = data ? fread(data, 1, wanted, f) : 0;
    fclose(f);
    // A file that shrank since its size was taken was being rewritten: what
    // was read may be half of it.
    if (!data || got != wanted) {
        free(data);
        return NULL;
    }
    data[wanted] = 0;
    *length = wanted;
    *cut = size > (uint64_t)cap;
    return data;
}
