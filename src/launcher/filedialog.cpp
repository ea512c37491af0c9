// The open-file dialogs of the ROM and firmware buttons.
//
// Index:
// [SECTION] WHAT A DIALOG ASKS FOR
// [SECTION] OPENING AND HAND-OVER
#include "filedialog.h"

#include "gamearchive.h"
#include "browserview.h"
#include "gamefiles.h"
#include "import.h"
#include "localization.h"
#include "platform.h"
#include "rom/rom.h"

// [SECTION] WHAT A DIALOG ASKS FOR

// Files are identified by content, so a ROM renamed .bin or a dump made by an
// old copier (.fig, .swc) must not be hidden, nor an archive holding one.
const char kRomPatterns[] = "sfc;smc;bin;rom;fig;swc";
const char kDspPatterns[] = "bin;rom";

enum { DSP4_BYTES = 8192 };

// "512 KB", "1 MB": the size a player's file manager shows for the image.
static void formatSize(char *out, size_t cap, Uint64 bytes)
{
    const Uint64 kib = 1024, mib = 1024 * 1024;
    if (bytes >= mib && bytes % mib == 0) SDL_snprintf(out, cap, "%u MB", (unsigned)(bytes / mib));
    else SDL_snprintf(out, cap, "%u KB", (unsigned)((bytes + kib - 1) / kib));
}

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
    formatSize(size, sizeof size, firmware ? (Uint64)DSP4_BYTES : zv_games[app.game].size);
    if (firmware) SDL_snprintf(r->title, sizeof r->title, tr("Choose the DSP-4 firmware (%s)"), size);
    else SDL_snprintf(r->title, sizeof r->title, tr("Choose the %s ROM (%s)"), zv_games[app.game].title, size);

    const char *current = NULL;
    if (firmware && app.haveDsp) current = app.dspPath;
    if (!firmware && app.haveRom[app.game]) current = app.romPath[app.game];
    if (current && current[0]) copyText(r->location, sizeof r->location, current);
    else if (app.chosenFolder[0]) copyText(r->location, sizeof r->location, app.chosenFolder);
    else copyText(r->location, sizeof r->location, programFolder);

    // The filter names stay as they are in both languages.
    const char *kind = firmware ? "DSP-4 firmware" : "SNES ROM";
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

// [SECTION] OPENING AND HAND-OVER

// Only one dialog is open at a time, so one request serves them all.
static DialogRequest openRequest;

// Opens the system's open-file dialog for the ROM or the firmware button.
// Returns at once; the choice arrives through onPicked.
void openFileDialog(int focusId)
{
    if (dialogIsOpen()) return;
    describeDialog(&openRequest, focusId, SDL_GetBasePath(), kZvDialogNamesShowPatterns);
    app.dialogFor = focusId;
    SDL_PropertiesID props = SDL_CreateProperties();
    if (!props) return;
    SDL_SetPointerProperty(props, SDL_PROP_FILE_DIALOG_FILTERS_POINTER, openRequest.filters);
    SDL_SetNumberProperty(props, SDL_PROP_FILE_DIALOG_NFILTERS_NUMBER, DIALOG_FILTER_COUNT);
    SDL_SetPointerProperty(props, SDL_PROP_FILE_DIALOG_WINDOW_POINTER, app.window);
    if (openRequest.location[0])
        SDL_SetStringProperty(props, SDL_PROP_FILE_DIALOG_LOCATION_STRING, openRequest.location);
    SDL_SetStringProperty(props, SDL_PROP_FILE_DIALOG_TITLE_STRING, openRequest.title);
    SDL_SetBooleanProperty(props, SDL_PROP_FILE_DIALOG_MANY_BOOLEAN, false);
    setDialogOpen(true);
    SDL_ShowFileDialogWithProperties(SDL_FILEDIALOG_OPENFILE, onPicked, NULL, props);
    SDL_DestroyProperties(props);
}

// The dialog's completion, on whatever thread SDL runs it: only hand the
// path over; the main thread imports it (takePickedPath). A null list is an
// error, an empty one a cancel. Zenity reports a cancel as a list holding
// one empty name, so an empty first name is a cancel too. A path too long for
// the hand-over is handed over empty rather than cut, so that its import
// fails as an unreadable file instead of reading another one.
void SDLCALL onPicked(void *userdata, const char *const *filelist, int filter)
{
    (void)userdata;
    (void)filter;
    SDL_LockMutex(app.pickLock);
    if (filelist && filelist[0] && filelist[0][0]) {
        bool fits = SDL_strlen(filelist[0]) < PATH_CAP;
        copyText(app.pickedPath, PATH_CAP, fits ? filelist[0] : "");
        app.pickPending = true;
    }
    if (!filelist) app.dialogFailed = true;
    setDialogOpen(false);
    SDL_UnlockMutex(app.pickLock);
}

// Once per frame: take over a picked path, then import it outside the lock
// so that the dialog's thread never waits on reading and hashing.
void takePickedPath()
{
    char path[PATH_CAP];
    bool pending = false, failed = false;
    SDL_LockMutex(app.pickLock);
    failed = app.dialogFailed;
    app.dialogFailed = false;
    if (app.pickPending) {
        app.pickPending = false;
        copyText(path, sizeof path, app.pickedPath);
        pending = true;
    }
    SDL_UnlockMutex(app.pickLock);
    if (failed) {
        // Said once; the launcher's own browser does the dialog's work.
        setStatus("The system's file dialog couldn't be shown: choose the file here instead.", false);
        openBrowser(app.dialogFor);
    }
    if (!pending) return;
    rememberChosenFolder(path);
    importFile(path);
}
