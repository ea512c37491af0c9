// The Linux menu entry: --install-desktop-entry writes a desktop entry for
// the launcher and its icon into the user's XDG data home, so that menus
// list it and docks show its icon beside its window (class "zarvel-pc");
// --remove-desktop-entry takes them away again. The entry's text is a pure
// function of the launcher's path; the files around it are a thin layer.
#pragma once
#include <stddef.h>
#include <stdio.h>

// The files, relative to the XDG data home.
#define DESKTOP_ENTRY_FILE "applications/zarvel-pc.desktop"
#define DESKTOP_ICON_NAME "zarvel-pc" // icons/hicolor/<n>x<n>/apps/zarvel-pc.png

enum { DESKTOP_ICON_COUNT = 7 };
extern const int kDesktopIconSizes[DESKTOP_ICON_COUNT]; // 16 .. 256 pixels

// The XDG data home from the values of XDG_DATA_HOME and HOME (null when
// unset): XDG_DATA_HOME when it is an absolute path (XDG's base directory
// rules have a relative one ignored), else HOME's ".local/share".
// Without a trailing '/'. False when neither gives an absolute path or the
// result does not fit in `cap` bytes.
bool desktopDataHome(char *out, size_t cap, const char *xdgDataHome, const char *home);

// The Exec value that runs `program` (an absolute path), as it stands in the
// file: the path in double quotes, with '"', '`', '$' and '\' behind a
// backslash and '%' doubled, and then every backslash of that escaped once
// more, as a desktop entry's strings are. False when `program` is not an
// absolute path in valid UTF-8 without control characters (a desktop entry
// cannot hold one), or when the value does not fit in `cap` bytes.
bool desktopExecValue(char *out, size_t cap, const char *program);

// The whole desktop entry for the launcher at `program`: its length, or 0
// when desktopExecValue refuses the path or the text does not fit.
size_t desktopEntryText(char *out, size_t cap, const char *program);

// The two commands. They print one sentence (on `out` on success, on `err`
// on failure, in the system's language or ZV_LAUNCHER_LANG's) and return the
// exit code: 0 done, 1 failed, 2 on a platform without menu entries
// (Windows).
int installDesktopEntry(FILE *out, FILE *err);
int removeDesktopEntry(FILE *out, FILE *err);
