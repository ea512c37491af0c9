// Start-up, the main loop and shutdown: the whole life of the launcher.
#define SDL_MAIN_HANDLED
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include "app/app.h"
#include "app/cmdline.h"
#include "app/filedialog.h"
#include "app/input.h"
#include "app/launch.h"
#include "core/localization.h"
#include "core/state.h"
#include "gamefiles/archivereader.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "gamefiles/startup.h"
#include "platform/platform.h"
#include "store/datafolder.h"
#include "store/launcherfile.h"
#include "store/settingsfile.h"
#include "ui/assets.h"
#include "ui/browserview.h"
#include "ui/display.h"
#include "ui/framecache.h"
#include "ui/screen.h"

#include <stdlib.h>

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

// When the remembered game has no ROM (also when its remembered ROM is only
// missing now), the first ready game takes its place: Zarvel or Zarvel 2
// with its ROM, Zarvel Nova with its ROM and the firmware. With none ready
// the selection stays, and the file panel says where the missing ROM was.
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

// The largest logo taken from a file, each way: the biggest logo box is a
// few hundred pixels, so anything larger can only waste memory (SDL would
// allocate and clear the whole declared picture before reading a pixel).
enum : uint64_t { LOGO_MAX_SIDE = 4096 };
// Room in a logo file for what precedes the pixels (file header, the largest
// info header, a 256-colour palette, colour masks) and for what some programs
// append after them (a colour profile).
enum : uint64_t { LOGO_HEADER_ROOM = 14 + 124 + 1024 + 16, LOGO_TAIL_ROOM = 65536 };
// The longest logo file read at all: 32-bit pixels of the largest logo.
enum : uint64_t { LOGO_FILE_CAP = LOGO_HEADER_ROOM + LOGO_MAX_SIDE * LOGO_MAX_SIDE * 4 + LOGO_TAIL_ROOM };

static uint32_t le16(const unsigned char *p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
static uint32_t le32(const unsigned char *p) { return le16(p) | le16(p + 2) << 16; }

// Whether a logo file's bytes are a BMP the launcher hands to SDL: a header
// SDL reads (OS/2 or Windows), at most LOGO_MAX_SIDE pixels each way, a pixel
// format it knows, and no more bytes than such a picture can take. Pixel data
// shorter than an uncompressed picture needs is refused as well.
bool logoBmpAcceptable(const unsigned char *bmp, size_t length)
{
    if (length < 26 || bmp[0] != 'B' || bmp[1] != 'M') return false;
    uint64_t pixelsAt = le32(bmp + 10);
    uint64_t infoSize = le32(bmp + 14);
    int64_t width, height;
    uint32_t bits, compression = 0;
    if (infoSize == 12) { // OS/2: 16-bit sizes
        width = le16(bmp + 18);
        height = le16(bmp + 20);
        bits = le16(bmp + 24);
    } else if (infoSize >= 40 && infoSize <= 124 && length >= 54) {
        width = (int32_t)le32(bmp + 18);
        height = (int32_t)le32(bmp + 22); // negative: rows from the top
        bits = le16(bmp + 28);
        compression = le32(bmp + 30);
    } else {
        return false;
    }
    if (height < 0) height = -height;
    if (width < 1 || height < 1 || (uint64_t)width > LOGO_MAX_SIDE || (uint64_t)height > LOGO_MAX_SIDE) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    uint64_t pixels;
    if (compression == 0 || compression == 3) { // plain, or with colour masks
        pixels = ((uint64_t)width * bits + 31) / 32 * 4 * (uint64_t)height;
        if (pixelsAt + pixels > length) return false;
    } else if ((compression == 1 && bits == 8) || (compression == 2 && bits == 4)) {
        // Run-length coded: at worst two bytes per pixel, two per row end.
        pixels = 2 * (uint64_t)width * (uint64_t)height + 2 * (uint64_t)height + 2;
    } else {
        return false;
    }
    return pixelsAt <= LOGO_HEADER_ROOM && length <= LOGO_HEADER_ROOM + pixels + LOGO_TAIL_ROOM;
}

// A logo file's picture, or null when the file is missing, unreadable, not a
// regular file or not an acceptable BMP.
static SDL_Surface *loadLogoFile(const char *path)
{
    size_t length = 0;
    bool longer = false;
    char *bytes = zv_load_regular(path, (size_t)LOGO_FILE_CAP, &length, &longer);
    SDL_Surface *surface = NULL;
    if (bytes && !longer && logoBmpAcceptable((const unsigned char *)bytes, length))
        surface = SDL_LoadBMP_IO(SDL_IOFromConstMem(bytes, length), true);
    free(bytes);
    return surface;
}

// A logo file next to the program replaces the built-in one of that game.
static void loadLogo(int game)
{
    if (app.logoTex[game]) return;
    const char *base = SDL_GetBasePath();
    char path[COMPOSED_PATH_CAP];
    SDL_snprintf(path, sizeof path, "%s%s", base ? base : "", kLogos[game].file);
    SDL_Surface *surface = loadLogoFile(path);
    if (!surface) surface = SDL_LoadBMP_IO(SDL_IOFromConstMem(kLogos[game].image, *kLogos[game].size), true);
    if (!surface) return;
    SDL_SetSurfaceColorKey(surface, true, SDL_MapSurfaceRGB(surface, 255, 0, 255));
    // Magenta becomes transparent for good, so that scaling keeps it so.
    SDL_Surface *keyed = SDL_ConvertSurface(surface, SDL_PIXELFORMAT_ARGB8888);
    SDL_DestroySurface(surface);
    if (!keyed) return;
    app.logoTex[game] = SDL_CreateTextureFromSurface(app.renderer, keyed);
    if (!app.logoTex[game]) {
        SDL_DestroySurface(keyed);
        return;
    }
    SDL_SetTextureScaleMode(app.logoTex[game], SDL_SCALEMODE_LINEAR);
    app.logoSurface[game] = keyed;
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

// settings.txt and launcher.txt as start-up reads them (zv_start_path). True
// on the first run that saves in the per-user folder because the program
// folder cannot be written: neither file is there yet.
bool loadStartFiles()
{
    bool first = zv_saves_elsewhere() && !SDL_GetPathInfo(app.settingsPath, NULL) &&
                 !SDL_GetPathInfo(app.launcherPath, NULL);
    char path[COMPOSED_PATH_CAP];
    zv_start_path(path, "settings.txt");
    loadSettingsFrom(path);
    zv_start_path(path, "launcher.txt");
    loadLauncherFrom(path);
    return first;
}

// Once, in the footer: where the player's choices go now.
void tellWhereSaved()
{
    char folder[COMPOSED_PATH_CAP];
    zv_data_path(folder, "");
    Status message = statusSaying("The launcher's folder can't be written: your choices are saved in %s");
    sayText(&message, folder);
    setStatusSaid(message, true);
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
    v = SDL_getenv("ZV_LAUNCHER_TIME");
    if (v) freezeFrameTime((Uint64)SDL_strtoull(v, NULL, 10));
    v = SDL_getenv("ZV_LAUNCHER_IMPORT");
    if (v) importFile(v);
    // The launcher's own file browser, open on the focused file button.
    if (SDL_getenv("ZV_LAUNCHER_BROWSE")) openBrowser(app.focus == FOCUS_DSP ? FOCUS_DSP : FOCUS_ROM);
    // ... and its search of the folder shown started.
    if (SDL_getenv("ZV_LAUNCHER_SEARCH")) browserSearchHere();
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

// What the first frame does not show waits until it is on screen: the other
// games' logos, and the gamepads. Under Wine, and on machines with many
// input devices, opening the joystick drivers costs more than everything
// else before the first frame. Pads already plugged in then arrive as
// SDL_EVENT_GAMEPAD_ADDED, exactly like pads plugged in later.
static void finishStartUp()
{
    static bool done = false;
    if (done) return;
    done = true;
    for (int g = 0; g < GAME_COUNT; g++) loadLogo(g);
    SDL_InitSubSystem(SDL_INIT_GAMEPAD); // without it, keyboard and mouse still work
}

// For the idle benchmark (bench/idle_pacing.sh): with ZV_LAUNCHER_FRAME_LOG
// set, the number of frames presented and the milliseconds they took, from
// the first present to the last, are written to that file at the end of a
// normal run, as "<frames> <ms>".
static void writeFrameLog(int frames, Uint64 firstMs, Uint64 lastMs)
{
    const char *path = SDL_getenv("ZV_LAUNCHER_FRAME_LOG");
    if (!path) return;
    SDL_IOStream *io = SDL_IOFromFile(path, "w");
    if (!io) return;
    SDL_IOprintf(io, "%d %llu\n", frames > 0 ? frames - 1 : 0, (unsigned long long)(lastMs - firstMs));
    SDL_CloseIO(io);
}

// For the real-window tests and for finding what a pointer or a key did:
// with ZV_LAUNCHER_EVENT_LOG set, each input or window event the loop has
// handled is written to that file as one line, "<event> <x> <y> <focus>"
// (canvas coordinates where the event has a position, the focus after it),
// so that a test waits for what it did to be handled instead of sleeping;
// "browser <0|1>" or "dialog <0|1>" when the in-launcher browser or the
// system's file dialog opens or closes; and "drawn" once the first frame
// after any of these (and the very first frame) has been presented, so that
// a test looks at the window only once it shows what was handled.
static SDL_IOStream *eventLog;
static bool eventUndrawn = true;

static void openEventLog()
{
    const char *path = SDL_getenv("ZV_LAUNCHER_EVENT_LOG");
    if (path && *path) eventLog = SDL_IOFromFile(path, "w");
}

static void logEvent(const SDL_Event *e)
{
    if (!eventLog) return;
    const char *name = NULL;
    float x = 0.0f, y = 0.0f;
    switch (e->type) {
    case SDL_EVENT_MOUSE_MOTION: name = "motion", x = e->motion.x, y = e->motion.y; break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN: name = "button", x = e->button.x, y = e->button.y; break;
    case SDL_EVENT_MOUSE_WHEEL: name = "wheel", x = e->wheel.mouse_x, y = e->wheel.mouse_y; break;
    case SDL_EVENT_KEY_DOWN: name = "key"; break;
    case SDL_EVENT_WINDOW_RESIZED: name = "resized", x = (float)e->window.data1, y = (float)e->window.data2; break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED: name = "focused"; break;
    default: return;
    }
    SDL_IOprintf(eventLog, "%s %d %d %d\n", name, (int)SDL_floorf(x), (int)SDL_floorf(y), app.focus);
    SDL_FlushIO(eventLog);
    eventUndrawn = true;
}

static void logOverlays()
{
    static int browser = 0, dialog = 0;
    if (!eventLog) return;
    const int b = browserIsOpen(), d = dialogIsOpen();
    if (b != browser) SDL_IOprintf(eventLog, "browser %d\n", b);
    if (d != dialog) SDL_IOprintf(eventLog, "dialog %d\n", d);
    if (b != browser || d != dialog) {
        SDL_FlushIO(eventLog);
        eventUndrawn = true;
    }
    browser = b;
    dialog = d;
}

static void logDrawn()
{
    if (!eventLog || !eventUndrawn) return;
    SDL_IOprintf(eventLog, "drawn\n");
    SDL_FlushIO(eventLog);
    eventUndrawn = false;
}

// [SECTION] SDL_main
int SDL_main(int argc, char *argv[])
{
    // Help, version, --verify and a bad command line print and end here,
    // without SDL's video or a window.
    Command command = parseCommandLine(argc, argv);
    // The archive reader: the launcher's own child, and nothing else.
    if (command.action == COMMAND_READER) return runArchiveReader();
    bool find = command.action == COMMAND_FIND;
    if (command.action != COMMAND_RUN && command.action != COMMAND_PLAY && !find) {
        zv_attach_console();
        return runConsoleCommand(command, argc, argv, stdout, stderr);
    }
    // --find prints too, but records what it finds in the data folder.
    if (find) zv_attach_console();
    SDL_SetAppMetadata("Zarvel Launcher", ZV_VERSION, "zarvel-pc");
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "0");
    if (!SDL_Init(find ? 0 : SDL_INIT_VIDEO)) return startFailed();

    app.pickLock = SDL_CreateMutex();
    app.hoverOption = -1;

    zv_data_path(app.settingsPath, "settings.txt");
    zv_data_path(app.launcherPath, "launcher.txt");
    zv_remove_stale_temp(app.settingsPath);
    zv_remove_stale_temp(app.launcherPath);

    setOptionDefaults();
    bool firstRunElsewhere = loadStartFiles();
    // --find: the files remembered so far stay, the ones found join them,
    // and no window opens.
    if (find) {
        int code = findFiles(argc - command.firstFile, argv + command.firstFile, stdout, stderr);
        SDL_Quit();
        return code;
    }
    scanProgramFolders();
    selectInitialGame();
    if (!app.langChosen) detectLanguage();
    if (firstRunElsewhere) tellWhereSaved();
    checkGameProgram();
    focusNextStep();
    // --play: a ready game starts at once and the window never opens.
    if (command.action == COMMAND_PLAY && playAtOnce(command.game)) {
        SDL_Quit();
        return 0;
    }

    // Made hidden, so that it appears at the size its display asks for:
    // 1280x720 times the display's content scale, fitted with its frame
    // into the usable area and centred there, never smaller than 640x360
    // times the scale. A screenshot is
    // always of the canvas pixel for pixel, so that window stays 1280x720.
    if (!SDL_CreateWindowAndRenderer("Zarvel", CANVAS_W, CANVAS_H,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY | SDL_WINDOW_HIDDEN,
                                     &app.window, &app.renderer))
        return startFailed();
    const bool sized = !SDL_getenv("ZV_LAUNCHER_SHOT");
    if (sized) fitWindowToDisplay(app.window);
    SDL_ShowWindow(app.window);
    if (sized) refitToRealFrame(app.window);
    SDL_SetRenderVSync(app.renderer, 1);
    SDL_SetRenderLogicalPresentation(app.renderer, CANVAS_W, CANVAS_H, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    SDL_SetRenderDrawBlendMode(app.renderer, SDL_BLENDMODE_BLEND);
    makeStartTextures();
    // Every frame drawn whole, as before frames were kept: the reference the
    // tests and benchmarks compare with.
    if (SDL_getenv("ZV_LAUNCHER_NO_FRAME_CACHE")) setFrameCacheEnabled(false);

    const char *shotPath = applyOverrides();
    openEventLog();
    // From here on an archive handed in is read while the frames go on (the
    // one of ZV_LAUNCHER_IMPORT above was read at once, for the screenshot).
    importInFrames(true);
    // The logo the first frame shows; a game without one shows game 0's.
    loadLogo(app.game);
    if (!app.logoTex[app.game]) loadLogo(0);
    int frames = 0, presented = 0;
    Uint64 firstPresent = 0, lastPresent = 0;
    for (;;) {
        armRunning();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            handleWindowEvent(app.window, &event);
            // The textures the kept frame lives in lost their pictures.
            if (event.type == SDL_EVENT_RENDER_TARGETS_RESET || event.type == SDL_EVENT_RENDER_DEVICE_RESET)
                forgetCachedFrame();
            SDL_ConvertEventToRenderCoordinates(app.renderer, &event);
            handleEvent(&event);
            logEvent(&event);
        }
        takePickedPath();
        browserFrame();
        logOverlays();
        pumpImports();
        closeIdleArchiveReader(SDL_GetTicks());
        if (!shotPath && windowHidden()) {
            // Nothing to show: sleep until something happens, at most 100 ms,
            // so that a picked file and a quit are still handled promptly.
            if (!appRunning()) break;
            finishStartUp();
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
        logDrawn();
        lastPresent = SDL_GetTicks();
        if (presented++ == 0) firstPresent = lastPresent;
        finishStartUp();
        if (!appRunning()) break;
        // Where presenting did not wait for the display, the loop waits
        // itself; the screenshot mode above runs unpaced.
        if (!shotPath) paceAfterPresent(app.window);
    }

    writeFrameLog(presented, firstPresent, lastPresent);
    if (eventLog) SDL_CloseIO(eventLog);
    cancelArchiveLook();
    for (int kind = 0; kind < WALK_KINDS; kind++) cancelArchiveWalk(kind);
    closeArchiveReader();
    for (int i = 0; i < PAD_SLOTS; i++)
        if (app.pads[i]) SDL_CloseGamepad(app.pads[i]);
    // SDL_Quit releases the textures, not the surfaces kept beside them.
    for (SDL_Surface *&logo : app.logoSurface) {
        SDL_DestroySurface(logo);
        logo = NULL;
    }
    SDL_Quit();
    return 0;
}
