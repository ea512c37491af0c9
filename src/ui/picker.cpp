// What a file picker asks for: the system's open-file dialog of the ROM and
// firmware buttons, and the launcher's own browser, which opens where the
// dialog would, under the same title.
#include "ui/picker.h"

#include "core/localization.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "platform/platform.h"
#include "rom/rom.h"

// Files are identified by content, so a ROM renamed .bin or a dump made by an
// old copier (.fig, .swc) must not be hidden, nor an archive holding one.
const char kRomPatterns[] = "sfc;smc;bin;rom;fig;swc";
const char kDspPatterns[] = "bin;rom";

// The filter's name as the platform shows it: "SNES ROM", or on Windows
// "SNES ROM (*.sfc;*.smc)" ("*" becomes "*.*", as Windows writes all files).
static void filterName(char *out, size_t cap, const char *name, const char *patterns, bool withPatterns)
{
    copyText(out, cap, name);
    if (!withPatterns) return;
    size_t n = SDL_strlen(out);
    SDL_snprintf(out + n, cap - n, " (");
    for (const char *p = patterns; *p;) {
        const char *end = SDL_strchr(p, ';');
        size_t len = end ? (size_t)(end - p) : SDL_strlen(p);
        n = SDL_strlen(out);
        SDL_snprintf(out + n, cap - n, "%s*.%.*s", p == patterns ? "" : ";", (int)len,
                     len == 1 && *p == '*' ? "*" : p);
        p += len;
        if (*p == ';') p++;
    }
    n = SDL_strlen(out);
    SDL_snprintf(out + n, cap - n, ")");
}

// The folder part of `path` (up to and with its last separator), or "".
static void folderOf(char *out, size_t cap, const char *path)
{
    const char *last = NULL;
    for (const char *p = path; *p; p++)
        if (*p == '/' || *p == kZvPathSeparator) last = p;
    if (!last) {
        copyText(out, cap, "");
        return;
    }
    size_t len = (size_t)(last - path) + 1;
    if (len >= cap) {
        copyText(out, cap, ""); // a cut folder would be another one
        return;
    }
    SDL_memcpy(out, path, len);
    out[len] = '\0';
}

void describeDialog(DialogRequest *r, int focusId, const char *programFolder, bool namesShowPatterns)
{
    bool firmware = focusId == FOCUS_DSP;
    char size[16];
    sizeText(size, sizeof size, firmware ? zv_firmware.size : zv_games[app.game].size);
    if (firmware) SDL_snprintf(r->title, sizeof r->title, tr("Choose the DSP-4 firmware (%s)"), size);
    else SDL_snprintf(r->title, sizeof r->title, tr("Choose the %s ROM (%s)"), zv_games[app.game].title, size);

    const char *current = NULL;
    if (firmware && app.haveDsp) current = app.dspPath;
    if (!firmware && app.haveRom[app.game]) current = app.romPath[app.game];
    if (current && current[0]) copyText(r->location, sizeof r->location, current);
    else if (app.chosenFolder[0]) copyText(r->location, sizeof r->location, app.chosenFolder);
    else copyText(r->location, sizeof r->location, programFolder);

    // The filter names stay as they are in both languages.
    const char *kind = firmware ? zv_firmware.title : "SNES ROM";
    SDL_snprintf(r->patterns, sizeof r->patterns, "%s;%s", firmware ? kDspPatterns : kRomPatterns,
                 kArchiveExtensionList);
    const char *patterns = r->patterns;
    filterName(r->filterNames[0], sizeof r->filterNames[0], kind, patterns, namesShowPatterns);
    filterName(r->filterNames[1], sizeof r->filterNames[1], "All files", "*", namesShowPatterns);
    r->filters[0] = {r->filterNames[0], patterns};
    r->filters[1] = {r->filterNames[1], "*"};
}

void rememberChosenFolder(const char *path)
{
    char folder[PATH_CAP];
    folderOf(folder, sizeof folder, path);
    if (folder[0]) copyText(app.chosenFolder, sizeof app.chosenFolder, folder);
}

