// Starting the game: check that the selected game has its files (and that
// they are still there and unchanged), save both of the launcher's files,
// and start zarvel.exe from the program folder with the game's files on its
// command line. The launcher never waits for the
// game, never talks to it and never looks at how it ends.
#include "app/launch.h"

#include "core/localization.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "gamefiles/startup.h"
#include "platform/platform.h"
#include "store/launcherfile.h"
#include "store/settingsfile.h"

static const char kGameExecutable[] = "zarvel.exe";

// Why the game executable cannot be started, by zv_check_program result,
// shown in place of SDL's own text (which does not always name the reason).
static const char *const kProgramProblems[] = {
    NULL,             // ZV_PROGRAM_OK: SDL's text, if starting fails all the same
    "not found",      // ZV_PROGRAM_MISSING
    "not a file",     // ZV_PROGRAM_NOT_FILE
    "not executable", // ZV_PROGRAM_NOT_EXECUTABLE
    "made for another system", // ZV_PROGRAM_FOREIGN
    "not a program",  // ZV_PROGRAM_NOT_PROGRAM
};
static_assert(sizeof kProgramProblems / sizeof kProgramProblems[0] == ZV_PROGRAM_NOT_PROGRAM + 1,
              "one text per check result");

// What to do about it, after the reason (for ZV_PROGRAM_OK: after a reason
// that only the system knows).
static const char *const kProgramFixes[] = {
    "Check that zarvel.exe is the game, then try again.",           // ZV_PROGRAM_OK
    "Put the game in the launcher's folder.",                        // ZV_PROGRAM_MISSING
    "Put the game there in its place.",                              // ZV_PROGRAM_NOT_FILE
    "Make it executable: chmod +x zarvel.exe",                       // ZV_PROGRAM_NOT_EXECUTABLE
    "Put the game's build for this computer there in its place.",    // ZV_PROGRAM_FOREIGN
    "It is empty or damaged: copy the game there again.",            // ZV_PROGRAM_NOT_PROGRAM
};
static_assert(sizeof kProgramFixes / sizeof kProgramFixes[0] == ZV_PROGRAM_NOT_PROGRAM + 1,
              "one text per check result");

// SDL's text, when it names a reason after its "CreateProcess: " (Windows,
// and Wine above all, may give a reason no words).
static void startFailureReason(Status *message)
{
    const char *sdl = SDL_GetError();
    const char *colon = SDL_strrchr(sdl, ':');
    const char *words = colon ? colon + 1 : sdl;
    while (*words == ' ') words++;
    if (*words) sayText(message, sdl);
    else sayWords(message, "the system gave no reason");
}

bool launchFrom(const char *folder)
{
    const char *missing = NULL;
    if (!app.haveRom[app.game]) missing = "Choose this game's ROM first.";
    else if (app.game == 2 && !app.haveDsp) missing = "Choose the DSP-4 firmware first.";
    if (missing) {
        setStatus(missing, false);
        focusNextStep();
        return false;
    }
    // The files are looked at again: a card pulled out or a file replaced
    // since they were chosen is said, and the game is not started with it.
    unsigned used = 1u << app.game;
    if (app.game == 2) used |= 1u << SLOT_DSP;
    if (recheckSlotFiles(used)) {
        focusNextStep();
        return false;
    }
    saveSettings();
    saveLauncher();
    return startGame(folder);
}

bool startGame(const char *folder)
{

    // Command line: program, ROM, and for Zarvel Nova "--dsp" and the firmware.
    // The options reach the game through settings.txt alone.
    char program[COMPOSED_PATH_CAP];
    SDL_snprintf(program, sizeof program, "%s%s", folder ? folder : "", kGameExecutable);
    const char *args[5] = {program, app.romPath[app.game], NULL, NULL, NULL};
    if (app.game == 2) {
        args[2] = "--dsp";
        args[3] = app.dspPath;
    }

    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, (void *)args);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDIN_NUMBER, SDL_PROCESS_STDIO_NULL);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER, SDL_PROCESS_STDIO_NULL);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_NUMBER, SDL_PROCESS_STDIO_NULL);
    SDL_SetBooleanProperty(props, SDL_PROP_PROCESS_CREATE_BACKGROUND_BOOLEAN, true);
    // The executable is looked at first, so that the message names the real
    // reason. Without a folder the platform's own search finds it, and only
    // SDL can tell. The game runs in the program folder, wherever a shortcut
    // or a frontend started the launcher from.
    int problem = folder && *folder ? zv_check_program(program) : ZV_PROGRAM_OK;
    SDL_Process *process = problem == ZV_PROGRAM_OK ? zv_create_process_in(props, folder) : NULL;
    SDL_DestroyProperties(props);
    if (process) {
        // Lets go of SDL's handle only; the game keeps running.
        SDL_DestroyProcess(process);
        return true;
    }
    Status message = statusSaying("Couldn't start %s (%s).");
    sayText(&message, kGameExecutable);
    if (problem != ZV_PROGRAM_OK) sayWords(&message, kProgramProblems[problem]);
    else startFailureReason(&message);
    sayThen(&message, kProgramFixes[problem]);
    setStatusSaid(message, false);
    return false;
}

bool launch() { return launchFrom(SDL_GetBasePath()); }

void checkGameProgram()
{
    const char *folder = SDL_GetBasePath();
    char program[COMPOSED_PATH_CAP];
    SDL_snprintf(program, sizeof program, "%s%s", folder ? folder : "", kGameExecutable);
    app.programStatus = folder && *folder ? zv_check_program(program) : ZV_PROGRAM_OK;
}
