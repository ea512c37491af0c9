// launcher.txt: the selected game, the language once the player has chosen
// one, and the chosen game files. Paths inside the program folder are stored
// relative to it, so a program folder moved together with its ROM files
// keeps working. A stored path is never trusted: every file is identified
// again when read and goes to the slot its contents name.
//
// Index:
// [SECTION] PORTABLE PATHS
// [SECTION] WRITING
// [SECTION] READING
#include "store/launcherfile.h"

#include "core/localization.h"
#include "core/state.h"
#include "platform/platform.h"

#include <stdlib.h>
#include <string.h>

// [SECTION] PORTABLE PATHS

static char foldCase(char c)
{
    if (c >= 'A' && c <= 'Z') return (char)(c - 'A' + 'a');
    if (c == '\\') return '/';
    return c;
}

// How the reader tells a stored path that is used as written: "/...",
// "\..." or a drive letter "X:...". Anything else lies in the program folder.
bool looksAbsolute(const char *path)
{
    return path[0] == '/' || path[0] == '\\' || (path[0] && path[1] == ':');
}

// `path` past the program folder `base` when it lies inside it, else `path`.
// Letter case and the two separators are not told apart, as on Windows.
// `base` ends with a separator, so a sibling folder whose name merely begins
// like the program folder's does not match, and neither does the folder itself.
// A rest that would read back as absolute ("/opt/z//etc/a.sfc" with the
// folder "/opt/z/") is not shortened: the reader would take it for another file.
const char *portablePathIn(const char *base, const char *path)
{
    if (!base || !base[0]) return path;
    size_t n = SDL_strlen(base);
    if (n >= SDL_strlen(path)) return path;
    for (size_t i = 0; i < n; i++)
        if (foldCase(base[i]) != foldCase(path[i])) return path;
    return looksAbsolute(path + n) ? path : path + n;
}

// [SECTION] WRITING

static const char *const kSlotKeys[SLOT_COUNT] = {"rom", "rom2", "rom3", "dsp4"};
static_assert(sizeof kSlotKeys / sizeof kSlotKeys[0] == SLOT_COUNT, "one key per file slot");

// What a slot's line records: its file, else the remembered one that was
// missing, else nothing (null).
static const char *slotPath(int slot)
{
    bool have = slot == SLOT_DSP ? app.haveDsp : app.haveRom[slot];
    if (have) return slot == SLOT_DSP ? app.dspPath : app.romPath[slot];
    return app.missingPath[slot][0] ? app.missingPath[slot] : NULL;
}

// The whole file as it is written: "game", then "lang" when the player chose
// one, then the verified file slots.
size_t formatLauncher(char *out, size_t cap, const char *base)
{
    size_t used = 0;
    out[0] = 0;
    used += SDL_snprintf(out + used, cap - used, "game %d\n", app.game);
    if (used < cap && app.langChosen)
        used += SDL_snprintf(out + used, cap - used, "lang %s\n", kLangKeys[app.savedLang]);
    for (int slot = 0; slot < SLOT_COUNT && used < cap; slot++) {
        const char *path = slotPath(slot);
        if (path)
            used += SDL_snprintf(out + used, cap - used, "%s %s\n", kSlotKeys[slot], portablePathIn(base, path));
    }
    return used < cap ? used : cap - 1;
}

// Rewrites launcher.txt whole, never leaving a half-written file behind. No
// data folder, or a folder that refuses the write: the state stays in memory.
bool saveLauncher()
{
    if (!app.launcherPath[0]) return false;
    char text[LAUNCHER_TEXT_CAP];
    size_t length = formatLauncher(text, sizeof text, SDL_GetBasePath());
    return zv_save_text_atomic(app.launcherPath, text, length);
}

// [SECTION] READING

static bool sameText(const char *s, size_t n, const char *literal)
{
    return SDL_strlen(literal) == n && SDL_memcmp(s, literal, n) == 0;
}

// The slot a path line's key names, or -1.
static int slotOfKey(const char *key, size_t n)
{
    for (int slot = 0; slot < SLOT_COUNT; slot++)
        if (sameText(key, n, kSlotKeys[slot])) return slot;
    return -1;
}

// One line, split at its first blank into key and value.
static void readLine(const char *key, size_t keyLength, const char *value, size_t valueLength, const char *base,
                     void (*adopt)(const char *path, int slot))
{
    char text[COMPOSED_PATH_CAP];
    SDL_snprintf(text, sizeof text, "%.*s", (int)SDL_min(valueLength, sizeof text - 1), value);
    if (sameText(key, keyLength, "game")) {
        int g = SDL_atoi(text);
        if (g >= 0 && g < GAME_COUNT) app.game = g;
    } else if (sameText(key, keyLength, "lang")) {
        for (int l = 0; l < LANG_COUNT; l++)
            if (sameText(value, valueLength, kLangKeys[l])) {
                app.lang = l;
                app.savedLang = l;
                app.langChosen = true;
            }
    } else if (slotOfKey(key, keyLength) >= 0) {
        // A relative path lies in the program folder, when there is one.
        char path[COMPOSED_PATH_CAP];
        if (looksAbsolute(text) || !base) copyText(path, sizeof path, text);
        else SDL_snprintf(path, sizeof path, "%s%s", base, text);
        adopt(path, slotOfKey(key, keyLength));
    }
}

// Line ends are any run of CR and LF, so CR LF files and blank lines read
// like LF files; the last line needs no line end. A NUL ends the text.
void parseLauncher(const char *text, size_t length, const char *base, void (*adopt)(const char *path, int slot))
{
    const char *nul = (const char *)memchr(text, 0, length);
    const char *end = nul ? nul : text + length;
    const char *line = text;
    while (line < end) {
        const char *stop = line;
        while (stop < end && *stop != '\r' && *stop != '\n') stop++;
        const char *blank = (const char *)memchr(line, ' ', (size_t)(stop - line));
        if (blank && blank + 1 < stop)
            readLine(line, (size_t)(blank - line), blank + 1, (size_t)(stop - blank - 1), base, adopt);
        line = stop;
        while (line < end && (*line == '\r' || *line == '\n')) line++;
    }
}
