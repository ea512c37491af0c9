// The open-file dialogs of the ROM and firmware buttons: opening one, and the
// hand-over of the chosen path to the main thread. What each asks for is in
// ui/picker.cpp.
#include "app/filedialog.h"

#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "platform/platform.h"
#include "ui/browserview.h"

// [SECTION] OPENING AND HAND-OVER

// Only one dialog is open at a time, so one request serves them all.
static DialogRequest openRequest;

// Opens the system's open-file dialog for the ROM or the firmware button.
// Returns at once; the choice arrives through onPicked.
void openFileDialog(int focusId)
{
    if (dialogIsOpen()) return;
    describeDialog(&openRequest, focusId, SDL_GetBasePath(), kZvDialogNamesShowPatterns, pickerFolderExists);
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
