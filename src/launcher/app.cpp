// Start-up, the main loop and shutdown: the whole life of the launcher.
#define SDL_MAIN_HANDLED
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include "app.h"
#include "assets.h"
#include "cmdline.h"
#include "datafolder.h"
#include "gamefiles.h"
#include "input.h"
#include "launcherfile.h"
#include "localization.h"
#include "platform.h"
#include "screen.h"
#include "settingsfile.h"
#include "state.h"

// [SECTION] LOOP FLAGS
enum { SHOT_FRAME = 30 };
static const Uint64 kHiddenWaitMs = 100;

// [SECTION] START-UP STEPS

// Shows SDL's error in a box titled "Zarvel"; the exit code of a failed start.
static int startFailed()
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zarvel", SDL_GetError(), NULL);
    return 1;
}

// When the remembered game has no ROM, the first ready game takes its place.
void selectInitialGame()
{
    if (app.haveRom[app.game]) return;
    if (app.haveRom[0]) app.game = 0;
    else if (app.haveRom[1]) app.game = 1;
    else if (app.haveRom[2] && app.haveDsp) app.game = 2;
}

struct LogoDef {
    const char *file;
    const unsigned char *image;
    const size_t *size;
};
static const LogoDef kLogos[GAME_COUNT] = {
    {"logo.bmp", kLogoBmp, &kLogoBmpSize},   // game 0
    {"logo2.bmp", kLogo2Bmp, &kLogo2BmpSize}, // game 1
    {"logo3.bmp", kLogo3Bmp, &kLogo3BmpSize}, // game 2
};

// A logo file next to the program replaces the built-in one of that game.
static void loadLogos()
{
    const char *base = SDL_GetBasePath();
    for (int g = 0; g < GAME_COUNT; g++) {
        char path[COMPOSED_PATH_CAP];
        SDL_snprintf(path, sizeof path, "%s%s", base ? base : "", kLogos[g].file);
        SDL_Surface *surface = SDL_LoadBMP(path);
        if (!surface) surface = SDL_LoadBMP_IO(SDL_IOFromConstMem(kLogos[g].image, *kLogos[g].size), true);
        if (!surface) continue;
        SDL_SetSurfaceColorKey(surface, true, SDL_MapSurfaceRGB(surface, 255, 0, 255));
        app.logoTex[g] = SDL_CreateTextureFromSurface(app.renderer, surface);
        SDL_DestroySurface(surface);
        if (app.logoTex[g]) SDL_SetTextureScaleMode(app.logoTex[g], SDL_SCALEMODE_LINEAR);
    }
}

struct ArtDef {
    const unsigned char *pixels;
    int w, h;
};
static const ArtDef kStartArts[LANG_COUNT] = {
    {kStartArt, START_ART_W, START_ART_H},       // English
    {kIniciarArt, INICIAR_ART_W, INICIAR_ART_H}, // Portuguese
};

static void makeStartTextures()
{
    for (int l = 0; l < LANG_COUNT; l++) {
        const ArtDef &art = kStartArts[l];
        SDL_Surface *surface =
            SDL_CreateSurfaceFrom(art.w, art.h, SDL_PIXELFORMAT_ABGR8888, (void *)art.pixels, art.w * 4);
        if (!surface) continue;
        app.startTex[l] = SDL_CreateTextureFromSurface(app.renderer, surface);
        SDL_DestroySurface(surface);
        if (!app.startTex[l]) continue;
        SDL_SetTextureBlendMode(app.startTex[l], SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(app.startTex[l], SDL_SCALEMODE_NEAREST);
    }
}

// The ZV_LAUNCHER_* variables come last, so they win over everything read.
// Out-of-range values: GAME wraps into 0..2, a FOCUS outside 0..25 is ignored.
static const char *applyOverrides()
{
    const char *shot = SDL_getenv("ZV_LAUNCHER_SHOT");
    const char *v = SDL_getenv("ZV_LAUNCHER_LANG");
    if (v) app.lang = SDL_strcmp(v, "pt") == 0 ? 1 : 0;
    v = SDL_getenv("ZV_LAUNCHER_GAME");
    if (v) app.game = (SDL_atoi(v) % GAME_COUNT + GAME_COUNT) % GAME_COUNT;
    v = SDL_getenv("ZV_LAUNCHER_FOCUS");
    if (v) {
        int f = SDL_atoi(v);
        if (f >= 0 && f < FOCUS_COUNT) app.focus = f;
    }
    v = SDL_getenv("ZV_LAUNCHER_IMPORT");
    if (v) importFile(v);
    return shot;
}

// [SECTION] FRAME

// While the window cannot be seen, presenting may return at once and the loop
// would spin a core; then we wait for events instead of drawing.
static bool windowHidden()
{
    SDL_WindowFlags flags = SDL_GetWindowFlags(app.window);
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN | SDL_WINDOW_OCCLUDED)) != 0;
}

static void saveShot(const char *path)
{
    SDL_Surface *shot = SDL_RenderReadPixels(app.renderer, NULL);
    if (!shot) return;
    SDL_SaveBMP(shot, path);
    SDL_DestroySurface(shot);
}

// [SECTION] SDL_main
int SDL_main(int argc, char *argv[])
{
    // Help, version, --verify and a bad command line print and end here,
    // without SDL's video or a window.
    Command command = parseCommandLine(argc, argv);
    if (command.action != COMMAND_RUN && command.action != COMMAND_PLAY) {
        zv_attach_console();
        return runConsoleCommand(command, argc, argv, stdout, stderr);
    }
    SDL_SetAppMetadata("Zarvel Launcher", ZV_VERSION, "zarvel-pc");
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "0");
    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) return startFailed();

    app.pickLock = SDL_CreateMutex();
    app.hoverOption = -1;

    zv_data_path(app.settingsPath, "settings.txt");
    zv_data_path(app.launcherPath, "launcher.txt");
    zv_remove_stale_temp(app.settingsPath);
    zv_remove_stale_temp(app.launcherPath);

    setOptionDefaults();
    loadSettings();
    loadLauncher();
    scanProgramFolders();
    selectInitialGame();
    if (!app.langChosen) detectLanguage();
    focusNextStep();
    // --play: a ready game starts at once and the window never opens.
    if (command.action == COMMAND_PLAY && playAtOnce(command.game)) {
        SDL_Quit();
        return 0;
    }

    if (!SDL_CreateWindowAndRenderer("Zarvel", 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY,
                                     &app.window, &app.renderer))
        return startFailed();
    SDL_SetRenderVSync(app.renderer, 1);
    SDL_SetRenderLogicalPresentation(app.renderer, 1280, 720, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    SDL_SetRenderDrawBlendMode(app.renderer, SDL_BLENDMODE_BLEND);
    loadLogos();
    makeStartTextures();

    const char *shotPath = applyOverrides();
    int frames = 0;
    for (;;) {
        armRunning();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            SDL_ConvertEventToRenderCoordinates(app.renderer, &event);
            handleEvent(&event);
        }
        takePickedPath();
        if (!shotPath && windowHidden()) {
            // Nothing to show: sleep until something happens, at most 100 ms,
            // so that a picked file and a quit are still handled promptly.
            if (!appRunning()) break;
            SDL_WaitEventTimeout(NULL, (Sint32)kHiddenWaitMs);
            continue;
        }
        if (!dialogIsOpen()) pollPads();
        draw();
        if (shotPath && ++frames == SHOT_FRAME) {
            saveShot(shotPath);
            SDL_RenderPresent(app.renderer);
            break;
        }
        SDL_RenderPresent(app.renderer);
        if (!appRunning()) break;
    }

    for (int i = 0; i < PAD_SLOTS; i++)
        if (app.pads[i]) SDL_CloseGamepad(app.pads[i]);
    SDL_Quit();
    return 0;
}
