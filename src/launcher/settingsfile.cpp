// settings.txt (stub until implemented).
#include "settingsfile.h"
void loadSettings() {}
void saveSettings() {}
void change(int, int) {}
void parseSettings(char *, size_t) {}
// Even this stub leaves a valid empty string in out when there is room.
size_t formatSettings(char *out, size_t cap) { if (cap) out[0] = 0; return 0; }
