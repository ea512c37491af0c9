// The data folder: the program folder if writable, else the per-user folder;
// one-time migration of files from the old per-user folder.
#pragma once
#include "core/state.h"

enum { MIGRATED_FILE_COUNT = 7 };
extern const char *const kZvMigratedFiles[MIGRATED_FILE_COUNT];

// Decides the data folder on the first call; writes folder + name into out
// (COMPOSED_PATH_CAP bytes), or "" when there is no data folder.
void zv_data_path(char *out, const char *name);
// True when a file can be created and written in `folder` (ending with a
// separator). Leaves nothing behind.
bool zv_dir_writable(const char *folder);
// Moves the files of kZvMigratedFiles from the old per-user folder into the
// data folder just chosen. Silent.
void zv_migrate_old_files();

// The decision itself, made against `programFolder` (null: unknown) instead
// of SDL_GetBasePath; zv_data_path makes it with SDL_GetBasePath on its first
// call. Tests use it with folders of their own.
void zv_decide_data_folder(const char *programFolder);
// Whether the data folder is not the program folder (which could not be
// written), while there is a program folder.
bool zv_saves_elsewhere();
// Where start-up reads `name` from (COMPOSED_PATH_CAP bytes into out): the
// data folder's file; but while the launcher saves elsewhere and the data
// folder has no such file yet, the program folder's copy when there is one,
// so that a read-only install starts from the choices that came with it.
void zv_start_path(char *out, const char *name);
// Forgets the decision, so that the next zv_data_path decides again (tests).
void zv_data_path_reset();
