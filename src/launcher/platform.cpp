// Platform differences (stub until implemented).
#include "platform.h"
const char kZvOldFolderSeparator = '/';
bool zv_replace_file(const char *, const char *) { return false; }
bool zv_save_text_atomic(const char *, const char *, size_t) { return false; }
void zv_atomic_temp_path(char *out, size_t cap, const char *) { if (cap) out[0] = 0; }
void zv_remove_stale_temp(const char *) {}
