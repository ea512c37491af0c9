// The immediate-mode widgets the screen is built from. None keeps state
// between frames.
//
// [SECTION] FIXED COLOURS
// [SECTION] SHAPES
// [SECTION] BUTTON
// [SECTION] FILE ROW
#include "ui/widgets.h"

#include "core/localization.h"
#include "core/paths.h"
#include "core/state.h"
#include "gamefiles/gamefiles.h"
#include "ui/draw.h"

// [SECTION] FIXED COLOURS

static const Rgb kButtonFocused = {255, 92, 56};
static const Rgb kFileLabel = {140, 146, 166};
static const Rgb kFileNone = {84, 90, 110};
static const Rgb kFileGood = {96, 214, 140};
static const Rgb kFileMissing = {255, 110, 110};

// [SECTION] SHAPES

// Seven rectangles that do not overlap, so a translucent panel blends evenly;
// five pixels of each 3x3 corner stay empty, which rounds it.
void panel(float x, float y, float w, float h, Rgb colour, int alpha)
{
    const SDL_FRect parts[7] = {
        {x + 3, y, w - 6, h},         // middle band
        {x, y + 3, 3, h - 6},         // left band
        {x + w - 3, y + 3, 3, h - 6}, // right band
        {x + 1, y + 1, 2, 2},         // top-left corner
        {x + w - 3, y + 1, 2, 2},     // top-right corner
        {x + 1, y + h - 3, 2, 2},     // bottom-left corner
        {x + w - 3, y + h - 3, 2, 2}, // bottom-right corner
    };
    setDrawColour(colour, alpha);
    for (const SDL_FRect &part : parts) fillSnapped(part.x, part.y, part.w, part.h);
}

void triangle(float x1, float y1, float x2, float y2, float x3, float y3, Rgb colour)
{
    fillTriangle(x1, y1, x2, y2, x3, y3, colour);
}

// [SECTION] BUTTON

// The label is translated before it is measured, so it stays centred in
// either language; a 32-pixel button has it vertically centred too.
void button(SDL_FRect rect, bool focused, const char *label)
{
    const char *shown = tr(label);
    panel(rect.x, rect.y, rect.w, rect.h, focused ? kButtonFocused : kPanelHi, 255);
    text(rect.x + (rect.w - textWidth(shown, 2)) / 2, rect.y + 8, kText, shown);
}

// [SECTION] FILE ROW

void fileNameLine(char out[FILE_NAME_CAP], const char *path, bool have)
{
    if (have && path[0]) fileDisplayName(out, path);
    else SDL_snprintf(out, FILE_NAME_CAP, "%s", tr("None chosen"));
}

enum { FILE_ROW_WIDTH = 400 };

void notFoundLine(char out[NOT_FOUND_LINE_CAP], const char *path)
{
    // The folder: up to the last separator, without it unless it is the root.
    const char *name = fileNamePart(path);
    size_t folderLength = name == path ? 0 : name - path > 1 ? (size_t)(name - path) - 1 : 1;
    char folder[PATH_CAP], cut[NOT_FOUND_LINE_CAP];
    SDL_snprintf(folder, sizeof folder, "%.*s", (int)folderLength, path);
    const char *format = tr("Not found in %s");
    // The row holds 25 characters; the folder gets what the words leave,
    // cut from its start.
    SDL_snprintf(out, NOT_FOUND_LINE_CAP, format, "");
    int room = (int)((FILE_ROW_WIDTH - textWidth(out, 2)) / 16.0f);
    cutPathStart(cut, sizeof cut, folder, room);
    SDL_snprintf(out, NOT_FOUND_LINE_CAP, format, cut);
}

// Label, file name and verdict on three lines 24 pixels apart, at x 60.
// While the slot holds no file, its last refusal, when it has one, takes the
// name and verdict lines: the refused file's name and why. A slot that holds
// a file keeps showing it; the description panel and the footer tell of the
// refusal.
void fileLines(float y, const char *label, const char *path, bool have, const char *notFound, const Refusal *refused,
               const char *goodMsg, const char *missingMsg)
{
    bool absent = !have && notFound && notFound[0];
    char name[FILE_NAME_CAP];
    fileNameLine(name, absent ? notFound : path, have || absent);
    text(60, y, kFileLabel, tr(label));
    if (!have && refused && refused->name[0]) {
        char line[REFUSAL_LINE_CAP];
        refusalLine(line, sizeof line, refused);
        text(60, y + 24, kFileMissing, refused->name);
        text(60, y + 48, kFileMissing, line);
        return;
    }
    text(60, y + 24, have ? kText : kFileNone, name);
    if (have) {
        text(60, y + 48, kFileGood, tr(goodMsg));
    } else if (absent) {
        char line[NOT_FOUND_LINE_CAP];
        notFoundLine(line, notFound);
        text(60, y + 48, kFileMissing, line);
    } else {
        text(60, y + 48, kFileMissing, tr(missingMsg));
    }
}
