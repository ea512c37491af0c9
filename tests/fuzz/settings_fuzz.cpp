// Fuzz target for the settings.txt parser. Beyond memory safety it checks what
// the rest of the launcher relies on after any file: every option value lies
// within its row's values, the kept lines fit their buffer, and what the
// writer produces reads back to the very same text.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "core/state.h"
#include "store/settingsfile.h"

static void check(bool ok)
{
    if (!ok) abort();
}

static void parseBytes(const uint8_t *data, size_t size)
{
    // Room for the NUL the parser puts after the text, and nothing more.
    char *text = (char *)malloc(size + 1);
    if (size) memcpy(text, data, size);
    parseSettings(text, size);
    free(text);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    resetState();
    setOptionDefaults();
    parseBytes(data, size);

    for (int i = 0; i < OPTION_COUNT; i++) check(app.settings[i] >= 0 && app.settings[i] < kOptions[i].count);
    size_t kept = strnlen(app.extraLines, EXTRA_LINES_CAP);
    check(kept < EXTRA_LINES_CAP - 1);
    check(kept == 0 || app.extraLines[kept - 1] == '\n');

    static char first[SETTINGS_TEXT_CAP], second[SETTINGS_TEXT_CAP];
    size_t firstLength = formatSettings(first, sizeof first);
    check(firstLength < sizeof first - 1); // never cut
    resetState();
    parseBytes((const uint8_t *)first, firstLength);
    size_t secondLength = formatSettings(second, sizeof second);
    check(secondLength == firstLength && memcmp(first, second, firstLength) == 0);
    return 0;
}
