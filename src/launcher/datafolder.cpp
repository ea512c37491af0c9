// Data folder (stub until implemented).
#include "datafolder.h"
// Seven names, one per slot of MIGRATED_FILE_COUNT.
const char *const kZvMigratedFiles[MIGRATED_FILE_COUNT] = {"settings.txt", "launcher.txt", "progress.txt", "password2.txt", "ghosts.bin", "ghosts2.bin", "ghosts3.bin"};
// Always writes "", so every caller sees no data folder, whatever the name.
void zv_data_path(char *out, const char *) { out[0] = 0; }
bool zv_dir_writable(const char *) { return false; }
void zv_migrate_old_files() {}
