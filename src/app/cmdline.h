// The command line, for frontends and support: --play, --verify, --find,
// --help and --version, and on Linux --install-desktop-entry and --remove-desktop-entry.
// Without arguments the launcher runs as it always does.
#pragma once
#include <stdio.h>

enum {
    COMMAND_RUN = 0, // no arguments: the launcher's window
    COMMAND_PLAY,    // --play [GAME]
    COMMAND_VERIFY,  // --verify FILE...
    COMMAND_FIND,    // --find [FOLDER...]
    COMMAND_HELP,    // --help or -h
    COMMAND_VERSION, // --version
    COMMAND_INSTALL_DESKTOP, // --install-desktop-entry (Linux)
    COMMAND_REMOVE_DESKTOP,  // --remove-desktop-entry (Linux)
    COMMAND_READER,  // the archive reader process (archivereader.h): the launcher's own child
    COMMAND_BAD      // anything else: the usage on stderr, exit code 2
};

struct Command {
    int action;         // COMMAND_*
    int game;           // COMMAND_PLAY: game id 0..2, or -1 for the game start-up selects
    int firstFile;      // COMMAND_VERIFY, COMMAND_FIND: index in argv of the first file or folder
    const char *reason; // COMMAND_BAD: what is wrong
    const char *bad;    // COMMAND_BAD: the argument it concerns
};

// Reads the arguments SDL's main receives; touches nothing else.
Command parseCommandLine(int argc, char **argv);

// The commands that never open a window (help, version, verify, the menu
// entry and a bad command line): prints to `out` and `err`, returns the exit code.
int runConsoleCommand(const Command &command, int argc, char **argv, FILE *out, FILE *err);

// --verify: one line per file, and per entry of an archive, on `out`: the
// path, its size, the SHA-256 of the image without copier header ("-" when
// the file was not read) and the verdict, separated by tabs. 0 when every
// file is a game file (an archive: holds at least one), else 1.
int verifyFiles(int count, char **paths, FILE *out);

// --find, once start-up has read launcher.txt: searches each folder (none:
// the places of the file browser's row) as the player's search does
// (kFindSearch) and imports every game file and firmware found as a drop
// would, so that launcher.txt records them. One line on `out` per file
// imported, as --verify prints it (an archive's entry as archive/entry); a
// FOLDER that is not one is said on `err`. 0 when a file was imported, else 1.
int findFiles(int count, char **folders, FILE *out, FILE *err);

// --play, once start-up has read both files and scanned: selects `game`
// (unless -1) and starts it as START does. False when it is not ready or did
// not start; the status message and the focus then say why, as after START.
bool playAtOnce(int game);
