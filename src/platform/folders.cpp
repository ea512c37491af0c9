// Folders as the browser and the search see them: removable media and
// drives, and the listing of one folder.
#include "platform/platform.h"

#include <SDL3/SDL.h>

#include <errno.h>
#include <stdlib.h>

#include "platform/system.h"

// [SECTION] REMOVABLE MEDIA AND DRIVES

#ifdef _WIN32
const bool kZvDriveLetters = true;

int zv_media_roots(char (*roots)[ZV_MEDIA_PATH_CAP], int cap)
{
    (void)roots;
    (void)cap;
    return 0;
}

int zv_drive_roots(char (*roots)[4], int cap)
{
    // A drive without a medium must not bring up "There is no disk in the
    // drive": failures are reported to us instead, on this thread only.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode);
    DWORD mask = GetLogicalDrives();
    int n = 0;
    for (int d = 0; d < 26 && n < cap; d++) {
        if (!(mask & (1u << d))) continue;
        wchar_t root[4] = {(wchar_t)(L'A' + d), L':', L'\\', 0};
        UINT type = GetDriveTypeW(root);
        if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR) continue;
        if ((type == DRIVE_REMOVABLE || type == DRIVE_CDROM) &&
            !GetVolumeInformationW(root, NULL, 0, NULL, NULL, NULL, NULL, 0))
            continue; // no medium in it
        roots[n][0] = (char)('A' + d);
        roots[n][1] = ':';
        roots[n][2] = '\\';
        roots[n][3] = '\0';
        n++;
    }
    SetThreadErrorMode(oldMode, NULL);
    return n;
}
#else
#include <pwd.h>

const bool kZvDriveLetters = false;

int zv_media_roots(char (*roots)[ZV_MEDIA_PATH_CAP], int cap)
{
    // The account's name, as the mount helpers name their folders after it.
    const struct passwd *pw = getpwuid(getuid());
    const char *user = pw && pw->pw_name && pw->pw_name[0] ? pw->pw_name : SDL_getenv("USER");
    int n = 0;
    if (user && user[0] && SDL_strchr(user, '/') == NULL) {
        if (n < cap) SDL_snprintf(roots[n++], ZV_MEDIA_PATH_CAP, "/run/media/%s/", user);
        if (n < cap) SDL_snprintf(roots[n++], ZV_MEDIA_PATH_CAP, "/media/%s/", user);
    }
    if (n < cap) SDL_snprintf(roots[n++], ZV_MEDIA_PATH_CAP, "/media/");
    return n;
}

int zv_drive_roots(char (*roots)[4], int cap)
{
    (void)roots;
    (void)cap;
    return 0;
}
#endif

// [SECTION] FOLDER LISTING

#ifdef _WIN32
// The listing's own data gives each entry's attributes and size, so nothing
// but a link is looked at again; a link (a reparse point) is opened for
// what it leads to, as stat follows one.
static int linkTarget(const wchar_t *path, Uint64 *size)
{
    HANDLE h = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (h == INVALID_HANDLE_VALUE) return ZV_ENTRY_UNKNOWN;
    BY_HANDLE_FILE_INFORMATION info;
    int type = ZV_ENTRY_UNKNOWN;
    if (GetFileInformationByHandle(h, &info)) {
        type = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? ZV_ENTRY_FOLDER
             : GetFileType(h) == FILE_TYPE_DISK ? ZV_ENTRY_FILE : ZV_ENTRY_OTHER;
        *size = type == ZV_ENTRY_FILE ? ((Uint64)info.nFileSizeHigh << 32) | info.nFileSizeLow : 0;
    }
    CloseHandle(h);
    return type;
}

bool zv_list_folder(const char *folder, ZvEntryVisitor visit, void *user)
{
    if (!folder || !folder[0]) return false;
    size_t n = SDL_strlen(folder);
    bool separated = folder[n - 1] == '\\' || folder[n - 1] == '/';
    char pattern[TEMP_PATH_CAP];
    int w = SDL_snprintf(pattern, sizeof pattern, "%s%s*", folder, separated ? "" : "\\");
    if (w <= 0 || w >= (int)sizeof pattern) return false;
    wchar_t *wpattern = zv_widen(pattern);
    if (!wpattern) return false;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(wpattern, FindExInfoBasic, &data, FindExSearchNameMatch, NULL,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
        // An empty folder still has "." and ".."; only a drive's root may
        // have neither, and it lists as empty.
        bool empty = false;
        if (GetLastError() == ERROR_FILE_NOT_FOUND) {
            wpattern[wcslen(wpattern) - 1] = 0;
            DWORD attributes = GetFileAttributesW(wpattern);
            empty = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        }
        free(wpattern);
        return empty;
    }
    size_t folderChars = wcslen(wpattern) - 1; // the pattern without its "*"
    do {
        const wchar_t *wname = data.cFileName;
        if (wname[0] == L'.' && (wname[1] == 0 || (wname[1] == L'.' && wname[2] == 0))) continue;
        char name[1024];
        if (WideCharToMultiByte(CP_UTF8, 0, wname, -1, name, (int)sizeof name, NULL, NULL) <= 0) continue;
        int type;
        Uint64 size = 0;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            wchar_t path[TEMP_PATH_CAP];
            size_t nameChars = wcslen(wname);
            if (folderChars + nameChars + 1 > TEMP_PATH_CAP) continue;
            SDL_memcpy(path, wpattern, folderChars * sizeof(wchar_t));
            SDL_memcpy(path + folderChars, wname, (nameChars + 1) * sizeof(wchar_t));
            type = linkTarget(path, &size);
        } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            type = ZV_ENTRY_FOLDER;
        } else {
            type = ZV_ENTRY_FILE;
            size = ((Uint64)data.nFileSizeHigh << 32) | data.nFileSizeLow;
        }
        if (!visit(name, type, size, user)) break;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    free(wpattern);
    return true;
}
#else
bool zv_list_folder(const char *folder, ZvEntryVisitor visit, void *user)
{
    if (!folder || !folder[0]) return false;
    // O_DIRECTORY refuses anything else before it is opened: a FIFO never
    // makes this wait.
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    DIR *dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return false;
    }
    for (struct dirent *e; (e = readdir(dir)) != NULL;) {
        const char *name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        int type = ZV_ENTRY_UNKNOWN;
        Uint64 size = 0;
        // What the listing itself says spares a look at folders and at
        // FIFOs, devices and sockets; a file's size, and what a link leads
        // to, take one.
        switch (e->d_type) {
        case DT_DIR: type = ZV_ENTRY_FOLDER; break;
        case DT_FIFO:
        case DT_CHR:
        case DT_BLK:
        case DT_SOCK: type = ZV_ENTRY_OTHER; break;
        default: {
            struct stat st;
            if (fstatat(fd, name, &st, 0) == 0) {
                type = S_ISREG(st.st_mode) ? ZV_ENTRY_FILE : S_ISDIR(st.st_mode) ? ZV_ENTRY_FOLDER : ZV_ENTRY_OTHER;
                size = S_ISREG(st.st_mode) ? (Uint64)st.st_size : 0;
            }
        }
        }
        if (!visit(name, type, size, user)) break;
    }
    closedir(dir); // closes fd too
    return true;
}
#endif
