// What a file picker asks for: the system's open-file dialog of the ROM and
// firmware buttons, and the launcher's own browser, which opens where the
// dialog would, under the same title.
#include "ui/picker.h"

#include "core/localization.h"
#include "core/paths.h"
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

// [SECTION] WHERE A PICKER OPENS

const char *pickerSlotFile(int focusId, bool *held)
{
    int slot = focusId == FOCUS_DSP ? SLOT_DSP : app.game;
    bool have = focusId == FOCUS_DSP ? app.haveDsp : app.haveRom[app.game];
    const char *file = focusId == FOCUS_DSP ? app.dspPath : app.romPath[app.game];
    if (held) *held = have && file[0];
    if (have && file[0]) return file;
    return app.missingPath[slot];
}

bool pickerFolderExists(const char *folder, void *user)
{
    (void)user;
    return isFolder(folder);
}

int pickerStart(char *out, size_t cap, const char *slotFile, const char *chosenFolder, const char *programFolder,
                PickerOpensOn opens, void *user)
{
    if (cap == 0) return PICKER_AT_NONE;
    out[0] = '\0';
    const char *given[3] = {slotFile, chosenFolder, programFolder};
    static_assert(PICKER_AT_SLOT == 0 && PICKER_AT_CHOSEN == 1 && PICKER_AT_PROGRAM == 2, "tried in this order");
    for (int at = PICKER_AT_SLOT; at <= PICKER_AT_PROGRAM; at++) {
        if (!given[at] || !given[at][0]) continue;
        if (at == PICKER_AT_SLOT) {
            if (!folderOf(out, cap, given[at])) continue;
        } else {
            withSeparator(out, cap, given[at]);
        }
        if (!opens || opens(out, user)) return at;
    }
    out[0] = '\0';
    return PICKER_AT_NONE;
}

// [SECTION] THE DIALOG'S REQUEST

void describeDialog(DialogRequest *r, int focusId, const char *programFolder, bool namesShowPatterns,
                    PickerOpensOn opens)
{
    bool firmware = focusId == FOCUS_DSP;
    char size[16];
    sizeText(size, sizeof size, firmware ? zv_firmware.size : zv_games[app.game].size);
    if (firmware) SDL_snprintf(r->title, sizeof r->title, tr("Choose the DSP-4 firmware (%s)"), size);
    else SDL_snprintf(r->title, sizeof r->title, tr("Choose the %s ROM (%s)"), zv_games[app.game].title, size);

    bool held = false;
    const char *slotFile = pickerSlotFile(focusId, &held);
    char folder[PATH_CAP];
    int at = pickerStart(folder, sizeof folder, slotFile, app.chosenFolder, programFolder, opens, nullptr);
    // A file the slot holds is shown chosen in its folder.
    copyText(r->location, sizeof r->location, at == PICKER_AT_SLOT && held ? slotFile : folder);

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
    if (folderOf(folder, sizeof folder, path)) copyText(app.chosenFolder, sizeof app.chosenFolder, folder);
}

