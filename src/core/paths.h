// Paths as the launcher takes them apart, composes and shows them: the
// separators, the folder and the name of a path, a folder with its
// separator, names cut on whole characters for showing, and the "roms"
// folders beside the program. Everything but forEachRomsFolder is pure.
#pragma once
#include <SDL3/SDL.h>

#include "core/state.h"

// [SECTION] SEPARATORS
// A separator of this system's paths: '/' everywhere, '\' on Windows.
bool isSeparator(char c);

// [SECTION] TAKING PATHS APART
// Whether `path` is a folder that is there (a link to one counts).
bool isFolder(const char *path);

// The folder part of `path` (up to and with its last separator, isSeparator)
// into `out`. False, with "" in `out`, for a bare name, or when the folder
// does not fit `cap` (a cut folder would be another one).
bool folderOf(char *out, size_t cap, const char *path);

// The name part of `path`, after its last '/' or '\' on every system: a
// path shown may come from launcher.txt written on another system, or from
// an archive made there.
const char *fileNamePart(const char *path);

// The final name of a folder path, without the separators it ends with
// ("roms" of "/home/ana/roms/"), cut to `cap`.
void lastFolderName(char *out, size_t cap, const char *folder);

// [SECTION] COMPOSING
// `folder` into `out`, with a separator at its end (kZvPathSeparator unless
// it already ends with one).
void withSeparator(char *out, size_t cap, const char *folder);

// Whether two paths name the same folder as written: separators of either
// kind match each other where both are separators.
bool samePath(const char *a, const char *b);

// [SECTION] SHOWING
// The bytes of the longest start of `text` that is at most `maxBytes` long
// and ends on a whole UTF-8 character (a byte with its continuation bytes).
size_t wholeCharacters(const char *text, size_t maxBytes);

// The name part of `path` as the file panel shows it: a name over
// FILE_NAME_WHOLE bytes is cut to one byte less and "~". Cuts count bytes.
void fileDisplayName(char out[FILE_NAME_CAP], const char *path);

// [SECTION] THE ROMS FOLDERS
// Calls `visit` with each folder named "roms" in any letter case directly in
// `base` (with or without a separator at its end), in the system's listing
// order, with its path ending with a separator and its name; `visit`
// returns false to stop. Looks at the disk.
typedef bool (*RomsFolderVisitor)(const char *folder, const char *name, void *user);
void forEachRomsFolder(const char *base, RomsFolderVisitor visit, void *user);
