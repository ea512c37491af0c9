// Text in the 8x8 debug font with the accented Portuguese letters, in the
// launcher's one shadowed style. The layout steps (what the font is handed,
// where a paragraph breaks, how wide a string is) are pure functions so they
// can be checked without a window.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "ui/palette.h"

// [SECTION] ACCENTED LETTERS
// The 13 lower-case letters the debug font lacks, drawn from our own 8x8
// bitmaps: row 0 on top, bit 7 the leftmost pixel.
struct AccentedGlyph {
    uint32_t codePoint;
    uint8_t rows[8];
};
enum { ACCENTED_COUNT = 13 };
extern const AccentedGlyph kAccented[ACCENTED_COUNT];

// [SECTION] LAYOUT (pure)
enum {
    DEBUG_TEXT_CAP = 512,  // the ASCII string handed to the font: 511 characters
    OVERLAY_CAP = 64,      // accented letters painted per call
    WRAP_COLUMNS = 25,     // characters per paragraph line
    WRAP_LINE_CAP = 256    // bytes copied per paragraph line
};
static const float WRAP_X = 60.0f, WRAP_LINE_HEIGHT = 22.0f;

// How a paragraph is set: glyph scale, characters per line, line pitch.
struct ParagraphStyle {
    float scale;
    int columns;
    float pitch;
};
// The launcher's paragraph: scale 2, 25 characters a line, 22 pixels apart.
static const ParagraphStyle kParagraph = {2.0f, WRAP_COLUMNS, WRAP_LINE_HEIGHT};

struct TextOverlay {
    int position; // character cell in the ASCII string
    int glyph;    // index into kAccented
};

// What the font is handed for the UTF-8 string `str`: one output character per
// code point (ASCII as is, an accented letter as a blank with an overlay, any
// other code point as '?'), at most 511 characters and 64 overlays. Fills `out`
// and `overlays` and returns the number of overlays.
int layoutDebugText(const char *str, char out[DEBUG_TEXT_CAP], TextOverlay overlays[OVERLAY_CAP]);

// One line of a wrapped paragraph starting at `line`, at most `columns`
// characters: returns the line's length in bytes and stores in *next the byte
// offset (from `line`) at which the following line starts, past the blanks at
// the cut; *next is the length of the rest of the text when this was the last
// line.
int wrapLine(const char *line, int *next, int columns = WRAP_COLUMNS);
// The number of lines `str` wraps into at `columns` characters (0 for "").
int wrapLineCount(const char *str, int columns);

// Height from a text line's top to the bottom of its shadow at `scale`: the
// 8-pixel cell plus the half-pixel shadow offset (17 at scale 2).
float lineInkHeight(float scale);

// Logical width of `str` at `scale`: 8 x scale per character, a character
// being every byte that is not a UTF-8 continuation byte.
float textWidth(const char *str, float scale);

// The length in bytes of the first `chars` characters of `str` (all of it
// when it is shorter), a character being a byte with its continuation bytes.
int textPrefixLength(const char *str, int chars);

// A path cut from its start to at most `columns` characters, so that its
// end (the file or the folder itself) stays in view: "..." and the rest,
// starting at a separator where a whole folder name fits after the dots
// (".../STICK/roms"), else inside the first name that does not. A path that
// fits is copied whole. Never a "~", which reads as the home folder.
void cutPathStart(char *out, size_t cap, const char *path, int columns);

// [SECTION] DRAWING
// `str` at (x, y) in the current render scale and draw colour.
void debugText(float x, float y, const char *str);
// `str` at `scale` times the font size at logical (x, y), opaque `colour`,
// over a translucent black shadow half a font pixel right and down.
void shadowedText(float x, float y, float scale, Rgb colour, const char *str);
// The common case: scale 2, 16x16 characters.
void text(float x, float y, Rgb colour, const char *str);
// A paragraph at x 60 from `y` down in `colour`, set in `style`. Returns the
// height used: the pitch times the number of lines. Only lines whose ink
// lies wholly between `top` and `bottom` are drawn (a scrolling text).
float paragraph(float y, const char *str, ParagraphStyle style, Rgb colour, float top = -1e9f,
                float bottom = 1e9f);
// The common paragraph: kParagraph in the main text colour.
float wrapped(float y, const char *str);
