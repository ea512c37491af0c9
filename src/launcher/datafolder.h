// The data folder: the program folder if writable, else the per-user folder;
// one-time migration of files from the old per-user folder.
#pragma once
#include "state.h"

enum { MIGRATED_FILE_COUNT = 7 };
extern const char *const kZvMigratedFiles[MIGRATED_FILE_COUNT];

// Decides the data folder on the first call; writes folder + name into out
// (COMPOSED_PATH_CAP bytes), or "" when there is no data folder.
void zv_data_path(char *out, const char *name);
bool zv_dir_writable(const char *folder);
void zv_migrate_old_files();
