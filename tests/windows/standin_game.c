/* A stand-in for the game executable zarvel.exe on Windows: it writes down,
 * beside itself, what it was started with, and ends.
 *   cmdline.txt  the command line as Windows handed it over (GetCommandLineW)
 *   args.txt     that command line split into arguments by the system's rules
 *                (CommandLineToArgvW), one per line, its own path first
 *   cwd.txt      the folder it was started in
 * All UTF-8 with LF line ends; args.txt is written last, and whole (renamed
 * into place), as the tests wait for it. A GUI program, like the game: no
 * console window opens. */
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <wchar.h>

static void putUtf8(FILE *f, const wchar_t *text)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char *bytes = n > 0 ? (char *)HeapAlloc(GetProcessHeap(), 0, (SIZE_T)n) : NULL;
    if (bytes && WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, n, NULL, NULL) == n) fputs(bytes, f);
    if (bytes) HeapFree(GetProcessHeap(), 0, bytes);
}

/* Writes `lines` (count of them) to <folder><name> with a LF after each. */
static int writeLines(const wchar_t *folder, const wchar_t *name, wchar_t **lines, int count)
{
    wchar_t path[MAX_PATH * 2];
    if (swprintf(path, sizeof path / sizeof path[0], L"%ls%ls", folder, name) < 0) return 0;
    FILE *f = _wfopen(path, L"wb");
    if (!f) return 0;
    for (int i = 0; i < count; i++) {
        putUtf8(f, lines[i]);
        fputc('\n', f);
    }
    return fclose(f) == 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR narrow, int show)
{
    (void)instance, (void)previous, (void)narrow, (void)show;
    wchar_t folder[MAX_PATH * 2];
    DWORD n = GetModuleFileNameW(NULL, folder, MAX_PATH * 2);
    if (n == 0 || n >= MAX_PATH * 2) return 1;
    wchar_t *cut = wcsrchr(folder, L'\\');
    if (!cut) return 1;
    cut[1] = 0;

    wchar_t *commandLine = GetCommandLineW();
    wchar_t cwd[MAX_PATH * 2];
    DWORD c = GetCurrentDirectoryW(MAX_PATH * 2, cwd);
    wchar_t *cwdLine = (c > 0 && c < MAX_PATH * 2) ? cwd : L"";
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(commandLine, &argc);
    if (!argv) return 1;

    int ok = writeLines(folder, L"cmdline.txt", &commandLine, 1) && writeLines(folder, L"cwd.txt", &cwdLine, 1) &&
             writeLines(folder, L"args.tmp", argv, argc);
    wchar_t from[MAX_PATH * 2], to[MAX_PATH * 2];
    swprintf(from, MAX_PATH * 2, L"%lsargs.tmp", folder);
    swprintf(to, MAX_PATH * 2, L"%lsargs.txt", folder);
    ok = ok && MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING);
    LocalFree(argv);
    return ok ? 0 : 1;
}
