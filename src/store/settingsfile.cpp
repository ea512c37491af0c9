// settings.txt, the file the game executable reads its options from. The
// launcher owns the option lines only: every other well-formed line is carried
// along unchanged, so that settings it does not know survive its saves.
//
// One line per entry: a key, one blank, a decimal value. The launcher's
// four-valued full-screen view is stored as three on/off keys:
//
//   option 9   full_view  tall_road  rival_view
//   0 Off          0          0          0
//   1 On           1          0          0
//   2 Tall road    1          1          0
//   3 With rival   1          0          1
//
// [SECTION] PARSER
// [SECTION] WRITER
// [SECTION] FILE
// [SECTION] CYCLING
#include "store/settingsfile.h"

#include "core/options.h"
#include "core/state.h"
#include "platform/platform.h"

#include <limits.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

// [SECTION] PARSER

// Kept lines are appended while K + L + 2 <= 4095 (K bytes kept so far, L the
// new line's length): the line, its '\n' and the NUL always fit.
static const size_t kKeptLimit = EXTRA_LINES_CAP - 1;

struct ParseState {
    bool tallRoad;   // a "tall_road" line with a non-zero value came last
    bool rivalView;  // the same for "rival_view"
    size_t kept;     // bytes in app.extraLines
};

static int clampValue(int option, int value)
{
    if (value < 0) return 0;
    if (value > kOptions[option].count - 1) return kOptions[option].count - 1;
    return value;
}

// Appends a foreign line to the kept lines, or drops it when it does not fit.
static void keepLine(ParseState *st, const char *line)
{
    size_t length = strlen(line);
    if (st->kept + length + 2 > kKeptLimit) return;
    memcpy(app.extraLines + st->kept, line, length);
    st->kept += length;
    app.extraLines[st->kept++] = '\n';
    app.extraLines[st->kept] = 0;
}

// The blanks between the fields (a line holds no line ends).
static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// "word number[anything]": a word of up to 31 non-blank characters, blanks,
// then a decimal integer with an optional sign, as sscanf("%31s %d") reads
// it, except that a number beyond the int range saturates instead of
// wrapping (so that it clamps like any other value out of range).
static bool splitLine(const char *line, char *word, size_t wordCap, int *value)
{
    const char *p = line;
    while (isBlank(*p)) p++;
    size_t n = 0;
    while (*p && !isBlank(*p) && n + 1 < wordCap) word[n++] = *p++;
    word[n] = 0;
    if (n == 0) return false;
    while (isBlank(*p)) p++;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    if (*p < '0' || *p > '9') return false;
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; p++)
        if (v <= INT_MAX) v = v * 10 + (*p - '0');
    if (negative) v = -v;
    *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    return true;
}

// One line: "word number[anything]". Anything else is dropped, and so
// disappears at the next save.
static void parseLine(ParseState *st, const char *line)
{
    char word[32];
    int value;
    if (!splitLine(line, word, sizeof word, &value)) return;
    for (int i = 0; i < OPTION_COUNT; i++) {
        if (strcmp(word, kOptions[i].key) == 0) {
            app.settings[i] = clampValue(i, value);
            return;
        }
    }
    if (strcmp(word, "tall_road") == 0) st->tallRoad = value != 0;
    else if (strcmp(word, "rival_view") == 0) st->rivalView = value != 0;
    else keepLine(st, line);
}

static bool endsLine(char c) { return c == '\n' || c == '\r' || c == 0; }

void parseSettings(char *text, size_t length)
{
    text[length] = 0;
    ParseState st = {false, false, 0};
    app.extraLines[0] = 0;
    // A byte-order mark (Notepad writes one) is no part of the first line;
    // it is not kept, so the next save drops it.
    size_t at = length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    // A line ends at LF, at CR (so CR LF and CR-only files read alike) and at
    // a NUL byte, after which reading goes on; empty lines are dropped.
    while (at < length) {
        size_t end = at;
        while (end < length && !endsLine(text[end])) end++;
        text[end] = 0;
        parseLine(&st, text + at);
        at = end + 1;
    }
    // The flag lines only refine a full view that is on; where they stood in
    // the file does not matter, and rival view wins over tall road.
    if (app.settings[OPT_FULL_VIEW] != 0) {
        if (st.tallRoad) app.settings[OPT_FULL_VIEW] = 2;
        if (st.rivalView) app.settings[OPT_FULL_VIEW] = 3;
    }
}

// [SECTION] WRITER

struct TextOut {
    char *out;
    size_t cap;
    size_t length;
};

static void put(TextOut *t, const char *fmt, ...)
{
    if (t->length + 1 >= t->cap) return;
    va_list args;
    va_start(args, fmt);
    int n = SDL_vsnprintf(t->out + t->length, t->cap - t->length, fmt, args);
    va_end(args);
    if (n < 0) return;
    t->length += (size_t)n;
    if (t->length > t->cap - 1) t->length = t->cap - 1;
}

// The 23 option lines in catalogue order, then the kept lines as read.
size_t formatSettings(char *out, size_t cap)
{
    if (cap == 0) return 0;
    out[0] = 0;
    TextOut t = {out, cap, 0};
    for (int i = 0; i < OPTION_COUNT; i++) {
        int v = app.settings[i];
        if (i == OPT_FULL_VIEW) put(&t, "full_view %d\ntall_road %d\nrival_view %d\n", v != 0, v == 2, v == 3);
        else put(&t, "%s %d\n", kOptions[i].key, v);
    }
    put(&t, "%s", app.extraLines);
    return t.length;
}

// [SECTION] FILE

// The launcher writes 23 option lines and at most 4 KiB of kept lines; a
// longer file is read up to this many bytes, whole lines only.
enum { SETTINGS_READ_CAP = 65536 };

// A missing or unreadable file leaves the values the options already have.
// Only a regular file is read: a FIFO in its place is never waited on.
void loadSettingsFrom(const char *path)
{
    if (!path[0]) return;
    size_t length = 0;
    char *text = zv_load_lines(path, SETTINGS_READ_CAP, &length);
    if (!text) return;
    parseSettings(text, length); // the loader ends the text with a NUL
    free(text);
}

// Rewrites the whole file; a file that cannot be written is skipped, and the
// next change tries again.
bool saveSettings()
{
    if (!app.settingsPath[0]) return false;
    char text[SETTINGS_TEXT_CAP];
    size_t length = formatSettings(text, sizeof text);
    return zv_save_text_atomic(app.settingsPath, text, length);
}

// [SECTION] CYCLING

// One step forward (any dir but -1) or backward, cyclically, then save. A
// locked option does not move, and what the change implies for other
// options follows it (the catalogue's lockedBy and implies columns).
void change(int option, int dir)
{
    if (option < 0 || option >= OPTION_COUNT || !optionEnabled(option)) return;
    int count = kOptions[option].count;
    int v = app.settings[option];
    app.settings[option] = dir == -1 ? (v + count - 1) % count : (v + 1) % count;
    applyImplied(app.settings, option);
    saveSettings();
}
