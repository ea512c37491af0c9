// Text drawing: the debug font plus our own accented letters, the shadowed
// style every visible text uses, paragraph wrapping and text measurement.
//
// [SECTION] ACCENTED LETTERS
// [SECTION] LAYOUT
// [SECTION] DRAWING
#include "ui/text.h"

#include "core/state.h"
#include "ui/draw.h"
#include "ui/recorder.h"
#include "ui/palette.h"

// [SECTION] ACCENTED LETTERS

// clang-format off
const AccentedGlyph kAccented[ACCENTED_COUNT] = {
    {0x00E1, {0x18, 0x30, 0x78, 0x0c, 0x7c, 0xcc, 0x76, 0x00}}, // a acute
    {0x00E0, {0x60, 0x30, 0x78, 0x0c, 0x7c, 0xcc, 0x76, 0x00}}, // a grave
    {0x00E2, {0x30, 0x48, 0x78, 0x0c, 0x7c, 0xcc, 0x76, 0x00}}, // a circumflex
    {0x00E3, {0x76, 0xdc, 0x78, 0x0c, 0x7c, 0xcc, 0x76, 0x00}}, // a tilde
    {0x00E9, {0x18, 0x30, 0x78, 0xcc, 0xfc, 0xc0, 0x78, 0x00}}, // e acute
    {0x00EA, {0x30, 0x48, 0x78, 0xcc, 0xfc, 0xc0, 0x78, 0x00}}, // e circumflex
    {0x00ED, {0x18, 0x30, 0x70, 0x30, 0x30, 0x30, 0x78, 0x00}}, // i acute
    {0x00F3, {0x18, 0x30, 0x78, 0xcc, 0xcc, 0xcc, 0x78, 0x00}}, // o acute
    {0x00F4, {0x30, 0x48, 0x78, 0xcc, 0xcc, 0xcc, 0x78, 0x00}}, // o circumflex
    {0x00F5, {0x76, 0xdc, 0x78, 0xcc, 0xcc, 0xcc, 0x78, 0x00}}, // o tilde
    {0x00FA, {0x18, 0x30, 0xcc, 0xcc, 0xcc, 0xcc, 0x76, 0x00}}, // u acute
    {0x00FC, {0x00, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0x76, 0x00}}, // u diaeresis
    {0x00E7, {0x00, 0x00, 0x78, 0xcc, 0xc0, 0xcc, 0x78, 0x30}}, // c cedilla
};
// clang-format on
static_assert(sizeof(kAccented) / sizeof(kAccented[0]) == ACCENTED_COUNT, "one glyph per accented letter");

static int accentedIndex(Uint32 cp)
{
    for (int i = 0; i < ACCENTED_COUNT; i++)
        if (kAccented[i].codePoint == cp) return i;
    return -1;
}

// [SECTION] LAYOUT

int layoutDebugText(const char *str, char out[DEBUG_TEXT_CAP], TextOverlay overlays[OVERLAY_CAP])
{
    int len = 0, count = 0;
    while (len < DEBUG_TEXT_CAP - 1) {
        Uint32 cp = SDL_StepUTF8(&str, NULL);
        if (cp == 0) break;
        if (cp < 128) {
            out[len] = (char)cp;
        } else {
            int glyph = accentedIndex(cp);
            if (glyph < 0) {
                // Outside ASCII and our letters, including malformed bytes.
                out[len] = '?';
            } else {
                // The font draws a blank; the letter is painted over it.
                out[len] = ' ';
                if (count < OVERLAY_CAP) overlays[count++] = {len, glyph};
            }
        }
        len++;
    }
    out[len] = '\0';
    return count;
}

static bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// A line holds up to 25 characters and breaks at the last blank within them;
// a word longer than a line is cut. A blank at the very start of a line is
// text, not a break: blanks are only skipped where a line was cut.
int wrapLine(const char *line, int *next, int columns)
{
    const unsigned char *s = (const unsigned char *)line;
    int i = 0, position = 0, lastBlank = -1;
    while (s[i]) {
        if (position == columns) {
            int cut = i;
            if (s[i] != ' ' && lastBlank >= 0) cut = lastBlank;
            int n = cut;
            while (s[n] == ' ') n++;
            *next = n;
            return cut;
        }
        if (s[i] == ' ' && position >= 1) lastBlank = i;
        i++;
        while (isContinuation(s[i])) i++;
        position++;
    }
    *next = i;
    return i;
}

int wrapLineCount(const char *str, int columns)
{
    int lines = 0;
    for (const char *p = str; *p;) {
        int next;
        wrapLine(p, &next, columns);
        p += next;
        lines++;
    }
    return lines;
}

float lineInkHeight(float scale) { return 8.0f * scale + scale / 2; }

static int characters(const char *str)
{
    int n = 0;
    for (const unsigned char *s = (const unsigned char *)str; *s; s++) n += (*s & 0xC0) != 0x80;
    return n;
}

void cutPathStart(char *out, size_t cap, const char *path, int columns)
{
    if (characters(path) <= columns) {
        copyText(out, cap, path);
        return;
    }
    static const char kDots[] = "...";
    const int room = columns > 3 ? columns - 3 : 0;
    // The first whole character from which the rest fits the room.
    const char *from = path;
    int left = characters(path);
    while (*from && left > room) {
        from++;
        while (((unsigned char)*from & 0xC0) == 0x80) from++;
        left--;
    }
    // Moved on to the next separator when there is one: the cut falls
    // between two folder names.
    for (const char *p = from; *p; p++)
        if (*p == '/' || *p == '\\') {
            from = p;
            break;
        }
    SDL_snprintf(out, cap, "%s%s", kDots, from);
}

float textWidth(const char *str, float scale)
{
    int chars = 0;
    for (const unsigned char *s = (const unsigned char *)str; *s; s++)
        if (!isContinuation(*s)) chars++;
    return (float)chars * 8.0f * scale;
}

int textPrefixLength(const char *str, int chars)
{
    const unsigned char *s = (const unsigned char *)str;
    int i = 0;
    for (int n = 0; s[i] && n < chars; n++) {
        i++;
        while (isContinuation(s[i])) i++;
    }
    return i;
}

// [SECTION] DRAWING

void debugText(float x, float y, const char *str)
{
    char out[DEBUG_TEXT_CAP];
    TextOverlay overlays[OVERLAY_CAP];
    int count = layoutDebugText(str, out, overlays);
    if (!recordText(x, y, out)) SDL_RenderDebugText(app.renderer, x, y, out);
    if (count == 0) return;
    // Each lit pixel of a letter is one font pixel in the current scale, in
    // the colour (and alpha) the text was just drawn with, filled as a
    // rectangle on the canvas (at scale 1) so that it is snapped to whole
    // pixels like everything else: scaled by the renderer, each square's
    // position and size would be cut separately and the letter would fall
    // apart into lines.
    float sx, sy;
    SDL_GetRenderScale(app.renderer, &sx, &sy);
    SDL_SetRenderScale(app.renderer, 1, 1);
    for (int k = 0; k < count; k++) {
        const AccentedGlyph &glyph = kAccented[overlays[k].glyph];
        float gx = x + 8.0f * (float)overlays[k].position;
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 8; c++) {
                if (!(glyph.rows[r] & (0x80 >> c))) continue;
                fillSnapped((gx + (float)c) * sx, (y + (float)r) * sy, sx, sy);
            }
    }
    SDL_SetRenderScale(app.renderer, sx, sy);
}

// Where a text line starts, in canvas units: on a whole output pixel (a
// quarter pixel in, see draw.h), so that the font's letters, drawn by the
// renderer, and our own letters, filled here, land on the same pixels on
// every renderer.
static float snappedOrigin(float v, float letterbox)
{
    return (SDL_floorf(v * letterbox + 0.5f) + 0.25f) / letterbox;
}

void shadowedText(float x, float y, float scale, Rgb colour, const char *str)
{
    SDL_SetRenderScale(app.renderer, 1, 1);
    const float letterbox = outputScale();
    SDL_SetRenderScale(app.renderer, scale, scale);
    setDrawColour({0, 0, 0}, 140);
    debugText(snappedOrigin(x + scale / 2, letterbox) / scale, snappedOrigin(y + scale / 2, letterbox) / scale, str);
    setDrawColour(colour, 255);
    debugText(snappedOrigin(x, letterbox) / scale, snappedOrigin(y, letterbox) / scale, str);
    SDL_SetRenderScale(app.renderer, 1, 1);
}

void text(float x, float y, Rgb colour, const char *str) { shadowedText(x, y, 2, colour, str); }

float paragraph(float y, const char *str, ParagraphStyle style, Rgb colour, float top, float bottom)
{
    const float first = y;
    const char *p = str;
    while (*p) {
        int next;
        int len = wrapLine(p, &next, style.columns);
        char line[WRAP_LINE_CAP];
        SDL_snprintf(line, sizeof line, "%.*s", len, p);
        if (y >= top && y + lineInkHeight(style.scale) <= bottom) shadowedText(WRAP_X, y, style.scale, colour, line);
        y += style.pitch;
        p += next;
    }
    return y - first;
}

float wrapped(float y, const char *str) { return paragraph(y, str, kParagraph, kText); }
