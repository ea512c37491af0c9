// The command line. Frontends start a game through the launcher with --play
// (the launcher's window only opens when the game is not ready), and players
// asked for help run --verify on their files, or --find on their folders.
// Parsing is a pure function of the arguments; the commands that print never
// start SDL's video (--find does not either, but reads and writes
// launcher.txt).
//
// Index:
// [SECTION] OUTPUT
// [SECTION] PARSING
// [SECTION] HELP AND VERSION
// [SECTION] VERIFY
// [SECTION] FIND
// [SECTION] PLAY
#include "app/cmdline.h"

#include "gamefiles/archivereader.h"

#include "app/desktopentry.h"
#include "app/launch.h"
#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/import.h"
#include "platform/platform.h"
#include "rom/rom.h"
#include "sha256/sha256.h"
#include "store/launcherfile.h"
#include "ui/filebrowser.h"

#ifndef ZV_VERSION
#error "ZV_VERSION must carry the project's version"
#endif

static const char kProgram[] = "zarvel-launcher";

// [SECTION] OUTPUT

// Everything the commands print goes through zv_write_text, so that a
// Windows console shows accented names as they are; what could not be
// written is remembered for the exit code.
static bool lostOutput;

static void put(FILE *f, const char *text, size_t n)
{
    if (n > 0 && !zv_write_text(f, text, n)) lostOutput = true;
}

static void putText(FILE *f, const char *text) { put(f, text, SDL_strlen(text)); }

// Short formatted pieces (never a path: those go through printPath whole).
static void say(FILE *f, SDL_PRINTF_FORMAT_STRING const char *format, ...) SDL_PRINTF_VARARG_FUNC(2);
static void say(FILE *f, const char *format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    int n = SDL_vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n > 0) put(f, text, (size_t)n < sizeof text ? (size_t)n : sizeof text - 1);
}

static void printPath(FILE *out, const char *text);

// Whether all that was printed reached its reader (a full disk, a closed
// output).
static bool outputLost(FILE *f) { return fflush(f) != 0 || ferror(f) || lostOutput; }

// [SECTION] PARSING

static bool same(const char *a, const char *b) { return SDL_strcmp(a, b) == 0; }

static Command badCommand(const char *reason, const char *bad)
{
    Command command = {COMMAND_BAD, -1, 0, reason, bad};
    return command;
}

// A GAME argument: "1", "2" or "3" exactly; -1 for anything else.
static int gameArgument(const char *text)
{
    if (text[0] >= '1' && text[0] <= '3' && text[1] == 0) return text[0] - '1';
    return -1;
}

//   arguments                  | action
//   ---------------------------+-----------------------------------------
//   (none)                     | COMMAND_RUN
//   --play                     | COMMAND_PLAY, game -1
//   --play 1|2|3               | COMMAND_PLAY, game 0..2
//   --verify FILE...           | COMMAND_VERIFY, every later argument a file
//   --find [FOLDER...]         | COMMAND_FIND, every later argument a folder
//                              | (an empty one, or one beginning "--": bad)
//   --help, -h                 | COMMAND_HELP
//   --version                  | COMMAND_VERSION
//   --install-desktop-entry    | COMMAND_INSTALL_DESKTOP
//   --remove-desktop-entry     | COMMAND_REMOVE_DESKTOP
//   anything else, or more     | COMMAND_BAD
Command parseCommandLine(int argc, char **argv)
{
    Command command = {COMMAND_RUN, -1, 0, NULL, NULL};
    if (argc < 2 || !argv || !argv[1]) return command;
    const char *option = argv[1];
    if (same(option, "--verify")) {
        if (argc < 3) return badCommand("--verify needs at least one FILE", option);
        command.action = COMMAND_VERIFY;
        command.firstFile = 2;
        return command;
    }
    if (same(option, "--find")) {
        for (int i = 2; i < argc; i++) {
            if (!argv[i][0]) return badCommand("FOLDER is empty", argv[i]);
            if (argv[i][0] == '-' && argv[i][1] == '-') return badCommand("unexpected option", argv[i]);
        }
        command.action = COMMAND_FIND;
        command.firstFile = 2;
        return command;
    }
    if (same(option, "--play")) {
        if (argc > 3) return badCommand("unexpected argument", argv[3]);
        command.action = COMMAND_PLAY;
        if (argc == 3) {
            command.game = gameArgument(argv[2]);
            if (command.game < 0) return badCommand("GAME must be 1, 2 or 3", argv[2]);
        }
        return command;
    }
    if (same(option, kReaderArgument)) command.action = COMMAND_READER;
    else if (same(option, "--help") || same(option, "-h")) command.action = COMMAND_HELP;
    else if (same(option, "--version")) command.action = COMMAND_VERSION;
    else if (same(option, "--install-desktop-entry")) command.action = COMMAND_INSTALL_DESKTOP;
    else if (same(option, "--remove-desktop-entry")) command.action = COMMAND_REMOVE_DESKTOP;
    else return badCommand("unknown option", option);
    if (argc > 2) return badCommand("unexpected argument", argv[2]);
    return command;
}

// [SECTION] HELP AND VERSION

// The help, in parts: Windows has no menu entries to install, and --find
// without a FOLDER searches the places of the file browser's row, which
// there include every drive letter.
static const char kUsageHead[] =
    "Usage: zarvel-launcher [--play [GAME] | --verify FILE... | --find [FOLDER...] |\n"
    "                        --help | --version]\n";
static const char kUsageDesktopLine[] =
    "       zarvel-launcher --install-desktop-entry | --remove-desktop-entry\n";
static const char kUsageBody[] =
    "\n"
    "Without options, the launcher opens its window.\n"
    "\n"
    "  --play [GAME]     Start GAME (1 Zarvel, 2 Zarvel 2, 3 Zarvel Nova; when left\n"
    "                    out, the game the launcher would open on) at once when its\n"
    "                    files are ready; otherwise open the launcher on it.\n"
    "  --verify FILE...  Check game files (also inside zip, 7z and other archives)\n"
    "                    without opening the window. One line per file: path,\n"
    "                    size, SHA-256 and verdict, separated by tabs. Exit status\n"
    "                    0 when every file is a game file or the firmware, else 1.\n"
    "  --find [FOLDER...]\n"
    "                    Search the FOLDERs four levels down, archives included,\n"
    "                    and add every game file and firmware found to the\n"
    "                    launcher. When left out: the launcher's folder and its\n"
    "                    roms folder, your home, Downloads, Desktop and Documents,\n";
static const char kUsageFindMedia[] =
    "                    and memory cards and USB drives (under /run/media and\n"
    "                    /media). One line per file added, as --verify prints\n"
    "                    it. Exit status 0 when a file was added, 1 when none\n"
    "                    was found.\n";
static const char kUsageFindDrives[] =
    "                    and every drive (C:, D:, a USB stick...). One line per\n"
    "                    file added, as --verify prints it. Exit status 0 when a\n"
    "                    file was added, 1 when none was found.\n";
static const char kUsageDesktop[] =
    "  --install-desktop-entry\n"
    "                    Add the launcher to your applications menu, with its\n"
    "                    icon (in $XDG_DATA_HOME, by default ~/.local/share).\n"
    "  --remove-desktop-entry\n"
    "                    Take it out of the menu again.\n";
static const char kUsageTail[] =
    "  --help            Show this help.\n"
    "  --version         Show the version.\n";

static void printUsage(FILE *f)
{
    putText(f, kUsageHead);
    if (kZvDesktopEntries) putText(f, kUsageDesktopLine);
    putText(f, kUsageBody);
    putText(f, kZvDriveLetters ? kUsageFindDrives : kUsageFindMedia);
    if (kZvDesktopEntries) putText(f, kUsageDesktop);
    putText(f, kUsageTail);
}

int runConsoleCommand(const Command &command, int argc, char **argv, FILE *out, FILE *err)
{
    switch (command.action) {
    case COMMAND_HELP: printUsage(out); return 0;
    case COMMAND_VERSION: say(out, "Zarvel Launcher %s\n", ZV_VERSION); return 0;
    case COMMAND_VERIFY: return verifyFiles(argc - command.firstFile, argv + command.firstFile, out);
    case COMMAND_INSTALL_DESKTOP: return installDesktopEntry(out, err);
    case COMMAND_REMOVE_DESKTOP: return removeDesktopEntry(out, err);
    default:
        say(err, "%s: %s: ", kProgram, command.reason ? command.reason : "unknown option");
        printPath(err, command.bad ? command.bad : "");
        putText(err, "\n");
        printUsage(err);
        return 2;
    }
}

// [SECTION] VERIFY

// The verdict in the launcher's own words: what a game file was taken for in
// its import message, and a failed import's message with the reason it
// gives the player (naming the file or the entry by `name`).
static void verdictText(char *out, size_t cap, const Verdict *v, const char *name)
{
    if (v->result == IDENT_ROM || v->result == IDENT_DSP4) {
        gameFileName(out, cap, v->result == IDENT_DSP4 ? SLOT_DSP : v->game, false);
    } else {
        // The whole name: a line of --verify is never cut.
        char detail[VERDICT_TEXT_CAP];
        verdictDetail(detail, sizeof detail, v, fileNamePart(name), v->result == IDENT_NOT_DSP4, false);
        SDL_snprintf(out, cap, "%s %s", kImportFailures[v->result], detail);
    }
}

// A path (or a verdict that names one) as one field: a tab, a line end or
// another control character in a file's or an entry's name (C0, DEL, and C1 as UTF-8, U+0080..U+009F) shows
// as '?', so that no name can end its field or its line early, or steer a
// terminal, and pass for another file's verdict.
static void printPath(FILE *out, const char *text)
{
    const char *run = text; // what is not written yet
    for (const char *p = text; *p; p++) {
        unsigned char c = (unsigned char)*p;
        bool c1 = c == 0xC2 && (unsigned char)p[1] >= 0x80 && (unsigned char)p[1] <= 0x9F;
        if (c >= 0x20 && c != 0x7F && !c1) continue;
        put(out, run, (size_t)(p - run));
        put(out, "?", 1);
        if (c1) p++;
        run = p + 1;
    }
    putText(out, run);
}

static void printVerdictLine(FILE *out, const char *path, const char *entry, Uint64 size, bool sized,
                             const char *digest, const char *verdict)
{
    printPath(out, path);
    if (entry) {
        putText(out, "/");
        printPath(out, entry);
    }
    putText(out, "\t");
    if (sized) say(out, "%llu\t", (unsigned long long)size);
    else putText(out, "-\t");
    say(out, "%s\t", digest && digest[0] ? digest : "-");
    printPath(out, verdict); // it may name the file, or an entry
    putText(out, "\n");
}

static void printLine(FILE *out, const char *path, const char *entry, Uint64 size, bool sized, const char *digest,
                      const Verdict *v)
{
    char verdict[VERDICT_TEXT_CAP];
    verdictText(verdict, sizeof verdict, v, entry ? entry : path);
    printVerdictLine(out, path, entry, size, sized, digest, verdict);
}

struct VerifyRun {
    FILE *out;
    const char *path;
    int lines;
    bool found; // a game file or the firmware among the entries
};

static bool printEntry(const ArchiveEntry *entry, void *user)
{
    VerifyRun *run = (VerifyRun *)user;
    bool found = entry->result == IDENT_ROM || entry->result == IDENT_DSP4;
    if (entry->nested && !found)
        printVerdictLine(run->out, run->path, entry->name, entry->size, entry->sized, entry->digest, kNestedArchive);
    else
        printLine(run->out, run->path, entry->name, entry->size, entry->sized, entry->digest, entry->verdict);
    run->lines++;
    if (entry->result == IDENT_ROM || entry->result == IDENT_DSP4) run->found = true;
    return true;
}

// An archive: a line per entry. One that cannot be read, or that holds no
// file at all, gets one line of its own, with the sentence an import shows.
// 1 when it holds a game file, 0 when not, -1 when a file of a game file's
// size only begins like an archive: it is judged as a file, as an import
// judges it.
static int verifyArchive(const char *path, Uint64 size, FILE *out)
{
    VerifyRun run = {out, path, 0, false};
    char detail[ARCHIVE_DETAIL_CAP];
    int status = walkArchive(path, printEntry, &run, detail);
    if (status == ARCHIVE_DAMAGED && scanSizeCanMatch(size)) return -1;
    char verdict[STATUS_CAP];
    if (status != ARCHIVE_READ) {
        archiveFailureText(verdict, sizeof verdict, status, detail, false);
        if (status == ARCHIVE_DAMAGED) {
            SDL_strlcat(verdict, " ", sizeof verdict);
            SDL_strlcat(verdict, kDamagedArchive, sizeof verdict);
        }
        printVerdictLine(out, path, NULL, size, true, NULL, verdict);
    } else if (run.lines == 0) {
        char verdict[VERDICT_TEXT_CAP];
        SDL_snprintf(verdict, sizeof verdict, "%s %s holds no game file.", kImportFailures[IDENT_UNRECOGNISED],
                     fileNamePart(path));
        printVerdictLine(out, path, NULL, size, true, NULL, verdict);
    }
    return status == ARCHIVE_READ && run.found ? 1 : 0;
}

// A file is judged by examine(), exactly as an import would judge it, which
// also gives the digest of what it read (the image without a copier header,
// for a file of a game file's size). Only a regular file is opened.
static bool verifyFile(const char *path, FILE *out)
{
    SDL_PathInfo info;
    Verdict v;
    if (!SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE) {
        examine(path, &v);
        printLine(out, path, NULL, 0, false, NULL, &v);
        return false;
    }
    int archive = isArchive(path) ? verifyArchive(path, info.size, out) : -1;
    if (archive >= 0) return archive == 1;
    char digest[ZV_SHA256_HEX_CAP];
    examine(path, &v, digest);
    printLine(out, path, NULL, info.size, true, digest, &v);
    return v.result == IDENT_ROM || v.result == IDENT_DSP4;
}

int verifyFiles(int count, char **paths, FILE *out)
{
    lostOutput = false;
    bool all = count > 0;
    for (int i = 0; i < count; i++)
        if (!verifyFile(paths[i], out)) all = false;
    closeArchiveReader();
    // Lines that never reached their reader verified nothing.
    if (outputLost(out)) return 1;
    return all ? 0 : 1;
}

// [SECTION] FIND

struct FindRun {
    FILE *out;
    int imported;
};

// A file imported, as --verify prints a game file.
static void printFound(const FoundGameFile *file, void *user)
{
    FindRun *run = (FindRun *)user;
    char verdict[64];
    gameFileName(verdict, sizeof verdict, file->result == IDENT_DSP4 ? SLOT_DSP : file->game, false);
    printVerdictLine(run->out, file->path, file->entry, file->size, true, file->digest, verdict);
}

static bool findVisit(const char *path, void *user)
{
    FindRun *run = (FindRun *)user;
    run->imported += importFoundPath(path, printFound, run);
    return true;
}

// A FOLDER given relative to the current folder ("." or "roms"), made
// absolute as a dropped or chosen file's path is, so that launcher.txt
// records what is found exactly as an import records it (relative to the
// program folder only when it lies there); its "." steps are left out.
static void absoluteFolder(char *out, size_t cap, const char *folder)
{
    char *current = looksAbsolute(folder) ? NULL : SDL_GetCurrentDirectory();
    if (!current) {
        copyText(out, cap, folder);
        return;
    }
    while (folder[0] == '.' && isSeparator(folder[1])) folder += 2;
    if (SDL_strcmp(folder, ".") == 0) folder = "";
    SDL_snprintf(out, cap, "%s%s", current, folder);
    SDL_free(current);
}

// One folder searched; one that is not a folder, or a search cut short by
// its bounds, is said on `err` (what was found before the bound stays).
static void findIn(const char *given, FindRun *run, FILE *err)
{
    char folder[COMPOSED_PATH_CAP];
    absoluteFolder(folder, sizeof folder, given);
    if (!isFolder(folder)) {
        say(err, "%s: not a folder: ", kProgram);
        printPath(err, given);
        putText(err, "\n");
        return;
    }
    int stop = SEARCH_STOP_NONE;
    if (searchFolder(folder, &kFindSearch, findVisit, run, &stop) == SEARCH_LIMITED) {
        const char *why = stop == SEARCH_STOP_TIME      ? "it took too long to look through"
                          : stop == SEARCH_STOP_FOLDERS ? "too many folders to look through"
                                                        : "too many files to look through";
        say(err, "%s: %s, not searched whole: ", kProgram, why);
        printPath(err, given);
        putText(err, "\n");
    }
}

// One import batch for all the folders, so that a file found again (a
// copy, or through a link) leaves the first one found in its slot.
int findFiles(int count, char **folders, FILE *out, FILE *err)
{
    FindRun run = {out, 0};
    lostOutput = false;
    beginImportBatch();
    if (count > 0) {
        for (int i = 0; i < count; i++) findIn(folders[i], &run, err);
    } else {
        BrowserPlace *places = (BrowserPlace *)SDL_malloc(sizeof(BrowserPlace) * BROWSER_PLACE_CAP);
        int placeCount = places ? systemPlaces(places, BROWSER_PLACE_CAP) : 0;
        for (int i = 0; i < placeCount; i++) findIn(places[i].path, &run, err);
        SDL_free(places);
    }
    endImportBatch();
    closeArchiveReader();
    if (outputLost(out)) return 1;
    if (run.imported == 0) return 1;
    // Each import saved launcher.txt; a file added but not recorded would
    // be lost, so the last save is made again and checked.
    if (!saveLauncher()) {
        say(err, "%s: the files found could not be recorded: ", kProgram);
        printPath(err, app.launcherPath[0] ? app.launcherPath : "launcher.txt");
        putText(err, " cannot be written\n");
        return 1;
    }
    return 0;
}

// [SECTION] PLAY

bool playAtOnce(int game)
{
    if (game >= 0 && game < GAME_COUNT) app.game = game;
    focusNextStep();
    return launch();
}
