// The Linux menu entry and its icon, written into the user's XDG data home
// and removed from it again. Only the two commands touch files, and only
// the entry and the seven icon files inside the data home.
//
// Index:
// [SECTION] TEXT
// [SECTION] FILES
#include "app/desktopentry.h"

#include "core/localization.h"
#include "core/state.h"
#include "platform/platform.h"
#include "ui/assets.h"

#include <string.h>

const int kDesktopIconSizes[DESKTOP_ICON_COUNT] = {16, 24, 32, 48, 64, 128, 256};

// The embedded PNG file of each size, in the order of kDesktopIconSizes.
struct IconFile {
    const unsigned char *data;
    const size_t *size;
};
static const IconFile kIconFiles[] = {
    {kIcon16Png, &kIcon16PngSize},   // 16
    {kIcon24Png, &kIcon24PngSize},   // 24
    {kIcon32Png, &kIcon32PngSize},   // 32
    {kIcon48Png, &kIcon48PngSize},   // 48
    {kIcon64Png, &kIcon64PngSize},   // 64
    {kIcon128Png, &kIcon128PngSize}, // 128
    {kIcon256Png, &kIcon256PngSize}, // 256
};
static_assert(sizeof(kIconFiles) / sizeof(kIconFiles[0]) == DESKTOP_ICON_COUNT, "one PNG file per icon size");

// [SECTION] TEXT

bool desktopDataHome(char *out, size_t cap, const char *xdgDataHome, const char *home)
{
    // "/home/ana/" and "/home/ana" name one folder: trailing '/' go ("/" stays).
    auto trimmed = [](const char *path) {
        int length = (int)SDL_strlen(path);
        while (length > 1 && path[length - 1] == '/') length--;
        return length;
    };
    int n = -1;
    if (xdgDataHome && xdgDataHome[0] == '/')
        n = SDL_snprintf(out, cap, "%.*s", trimmed(xdgDataHome), xdgDataHome);
    else if (home && home[0] == '/')
        n = SDL_snprintf(out, cap, "%.*s/.local/share", home[1] ? trimmed(home) : 0, home);
    if (n < 0 || (size_t)n >= cap) {
        if (cap) out[0] = 0;
        return false;
    }
    return true;
}

// Length of the UTF-8 sequence at `p` when it is a well-formed one (no
// overlong form, no surrogate, nothing past U+10FFFF), else 0.
static int utf8Sequence(const unsigned char *p)
{
    if (p[0] < 0x80) return 1;
    int length = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : p[0] >= 0xC2 ? 2 : 0;
    if (length == 0 || p[0] > 0xF4) return 0;
    for (int i = 1; i < length; i++)
        if ((p[i] & 0xC0) != 0x80) return 0;
    if (p[0] == 0xE0 && p[1] < 0xA0) return 0; // overlong
    if (p[0] == 0xED && p[1] >= 0xA0) return 0; // surrogate
    if (p[0] == 0xF0 && p[1] < 0x90) return 0; // overlong
    if (p[0] == 0xF4 && p[1] >= 0x90) return 0; // past U+10FFFF
    return length;
}

//   in the path | in the file  | why
//   ------------+--------------+------------------------------------------
//   " ` $       | \\" \\` \\$  | quoted with '\', and that '\' escaped as a string's
//   \           | \\\\         | the same, for both backslashes
//   %           | %%           | a literal '%' among the field codes
//   anything else, UTF-8 included, as it is; the whole between '"' and '"'
// GLib takes the first word of Exec, before it turns "%%" into '%', for the
// program to look for, and hides an entry whose program it cannot find: a
// path with a '%' is therefore run through env, which GLib finds. env would
// take a path with a '=' for a variable, so a path with both is refused.
static bool execValue(char *out, size_t cap, const char *program)
{
    if (!program || program[0] != '/') return false;
    bool percent = SDL_strchr(program, '%') != NULL;
    if (percent && SDL_strchr(program, '=')) return false;
    size_t n = 0;
    auto put = [&](const char *text, size_t length) {
        if (n + length >= cap) return false;
        memcpy(out + n, text, length);
        n += length;
        return true;
    };
    if (percent && !put("env ", 4)) return false;
    if (!put("\"", 1)) return false;
    const unsigned char *p = (const unsigned char *)program;
    while (*p) {
        if (*p < 0x20 || *p == 0x7F) return false;
        int length = utf8Sequence(p);
        if (length == 0) return false;
        bool ok;
        if (*p == '"' || *p == '`' || *p == '$') ok = put("\\\\", 2) && put((const char *)p, 1);
        else if (*p == '\\') ok = put("\\\\\\\\", 4);
        else if (*p == '%') ok = put("%%", 2);
        else ok = put((const char *)p, (size_t)length);
        if (!ok) return false;
        p += length;
    }
    if (!put("\"", 1)) return false;
    out[n] = 0;
    return true;
}

bool desktopExecValue(char *out, size_t cap, const char *program)
{
    if (cap == 0) return false;
    if (execValue(out, cap, program)) return true;
    out[0] = 0; // nothing half-written
    return false;
}

// The entry's keys, both languages at once (a desktop entry carries every
// translation itself). The window's class and app id are "zarvel-pc"
// (SDL_SetAppMetadata), which StartupWMClass names, so that docks put this
// icon on the running window.
static const char kEntryHead[] =
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Version=1.4\n"
    "Name=Zarvel Launcher\n"
    "Name[pt_BR]=Zarvel Launcher\n"
    "GenericName=Racing game launcher\n"
    "GenericName[pt_BR]=Iniciador de jogos de corrida\n"
    "Comment=Check your game files, set the options and start Zarvel, Zarvel 2 or Zarvel Nova\n"
    "Comment[pt_BR]=Confira os arquivos do jogo, ajuste as opções e inicie o Zarvel, o Zarvel 2 ou o Zarvel Nova\n"
    "Icon=" DESKTOP_ICON_NAME "\n"
    "Exec=";
static const char kEntryTail[] =
    "\n"
    "Terminal=false\n"
    "Categories=Game;\n"
    "StartupWMClass=zarvel-pc\n";

size_t desktopEntryText(char *out, size_t cap, const char *program)
{
    char exec[4 * PATH_CAP + 8];
    if (cap) out[0] = 0;
    if (!desktopExecValue(exec, sizeof exec, program)) return 0;
    int n = SDL_snprintf(out, cap, "%s%s%s", kEntryHead, exec, kEntryTail);
    if (n < 0 || (size_t)n >= cap) {
        if (cap) out[0] = 0;
        return 0;
    }
    return (size_t)n;
}

// [SECTION] FILES

static const char kForLinux[] = "Menu entries are for Linux: on Windows, make a shortcut to zarvel-launcher.exe instead.";
static const char kNoHome[] = "Your home folder is not known: set HOME (or XDG_DATA_HOME) to it and try again.";
static const char kBadProgramPath[] = "The launcher's path cannot go into a menu entry: move its folder to a path "
                                      "without control characters and try again.";
static const char kNotWritten[] = "%s could not be written: check that you may write in that folder and try again.";
static const char kNotRemoved[] = "%s could not be removed: check that you may change that folder and try again.";
static const char kInstalled[] = "Zarvel Launcher is now in your applications menu (%s).";
static const char kRemoved[] = "Zarvel Launcher is no longer in your applications menu.";
static const char kNothingToRemove[] = "Zarvel Launcher was not in your applications menu: nothing to remove.";

// The messages speak the system's language, as the window does when no
// language was chosen; ZV_LAUNCHER_LANG decides when it is set.
static void chooseLanguage()
{
    const char *lang = SDL_getenv("ZV_LAUNCHER_LANG");
    if (lang) app.lang = SDL_strcmp(lang, "pt") == 0 ? 1 : 0;
    else detectLanguage();
}

// One sentence and a line end; `path` fills a "%s" in it.
static void say(FILE *to, const char *english, const char *path = NULL)
{
    char line[COMPOSED_PATH_CAP + STATUS_CAP];
    int n = SDL_snprintf(line, sizeof line, tr(english), path ? path : "");
    if (n < 0) return;
    size_t length = (size_t)n < sizeof line - 1 ? (size_t)n : sizeof line - 2;
    line[length] = '\n'; // room kept for it
    zv_write_text(to, line, length + 1); // a Windows console shows the Portuguese as it is
    fflush(to);
}

// The path of the entry, or of the icon of index `icon` (0..6), under
// `home`; the folder it lies in goes to `folder` when that is not null.
static bool desktopFilePath(char *out, size_t cap, char *folder, size_t folderCap, const char *home, int icon)
{
    int n;
    if (icon < 0) n = SDL_snprintf(out, cap, "%s/" DESKTOP_ENTRY_FILE, home);
    else
        n = SDL_snprintf(out, cap, "%s/icons/hicolor/%dx%d/apps/" DESKTOP_ICON_NAME ".png", home,
                         kDesktopIconSizes[icon], kDesktopIconSizes[icon]);
    if (n < 0 || (size_t)n >= cap) return false;
    if (folder) {
        if ((size_t)n >= folderCap) return false;
        memcpy(folder, out, (size_t)n + 1);
        *strrchr(folder, '/') = 0;
    }
    return true;
}

// Writes one file through a temporary file beside it; what an earlier,
// interrupted install left behind goes first.
static bool writeDesktopFile(const char *home, int icon, const char *text, size_t length, FILE *err)
{
    char path[COMPOSED_PATH_CAP], folder[COMPOSED_PATH_CAP];
    if (!desktopFilePath(path, sizeof path, folder, sizeof folder, home, icon)) {
        say(err, kNotWritten, home);
        return false;
    }
    bool ok = zv_create_folders(folder);
    if (ok) {
        zv_remove_stale_temp(path);
        ok = icon < 0 ? zv_save_text_atomic(path, text, length)
                      : zv_save_bytes_atomic(path, kIconFiles[icon].data, *kIconFiles[icon].size);
    }
    if (!ok) say(err, kNotWritten, path);
    return ok;
}

// What both options start with: the messages' language, then the XDG data
// home into `home`. 0, or the exit code of a refusal (said on `err`): 2 where
// there are no menu entries (Windows), 1 without a home folder.
static int openDataHome(char *home, size_t cap, FILE *err)
{
    chooseLanguage();
    if (!kZvDesktopEntries) {
        say(err, kForLinux);
        return 2;
    }
    if (!desktopDataHome(home, cap, SDL_getenv("XDG_DATA_HOME"), SDL_getenv("HOME"))) {
        say(err, kNoHome);
        return 1;
    }
    return 0;
}

// The icons first, the entry last: a menu never lists the launcher before
// its icon is there.
int installDesktopEntry(FILE *out, FILE *err)
{
    char home[PATH_CAP];
    int refused = openDataHome(home, sizeof home, err);
    if (refused) return refused;
    char program[PATH_CAP];
    static char text[4 * PATH_CAP + 1024];
    size_t length = zv_program_file(program, sizeof program) ? desktopEntryText(text, sizeof text, program) : 0;
    if (length == 0) {
        say(err, kBadProgramPath);
        return 1;
    }
    for (int i = 0; i < DESKTOP_ICON_COUNT; i++)
        if (!writeDesktopFile(home, i, NULL, 0, err)) return 1;
    if (!writeDesktopFile(home, -1, text, length, err)) return 1;
    char entry[COMPOSED_PATH_CAP];
    desktopFilePath(entry, sizeof entry, NULL, 0, home, -1);
    say(out, kInstalled, entry);
    return 0;
}

// The entry first, then the icons. Only those files go, and only when they
// are files (or links, which go themselves): a folder of one of their names
// is left alone and reported. The folders stay, as other programs share them.
int removeDesktopEntry(FILE *out, FILE *err)
{
    char home[PATH_CAP];
    int refused = openDataHome(home, sizeof home, err);
    if (refused) return refused;
    int removed = 0;
    for (int i = -1; i < DESKTOP_ICON_COUNT; i++) {
        char path[COMPOSED_PATH_CAP];
        if (!desktopFilePath(path, sizeof path, NULL, 0, home, i)) continue; // never written either
        SDL_PathInfo info;
        if (!SDL_GetPathInfo(path, &info)) continue; // not there
        if (info.type != SDL_PATHTYPE_FILE || !SDL_RemovePath(path)) {
            say(err, kNotRemoved, path);
            return 1;
        }
        removed++;
    }
    say(out, removed ? kRemoved : kNothingToRemove);
    return 0;
}
