// Draws the launcher's built-in pictures and writes them into a folder:
// the three title logos (24-bit BMP, magenta transparent), the START and
// INICIAR captions (raw RGBA, rows top to bottom), the Windows icon and its
// resource script, and the same icon as PNG files (zarvel-pc-<size>.png) for
// the Linux desktop. Everything is drawn from shapes, gradients and a small
// block font, so the output is the same bytes on every run.
//
//   g++ -O2 -std=c++17 tools/make_assets.cpp -o /tmp/make_assets
//   /tmp/make_assets [output folder]          (default "assets")
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <utility>
#include <vector>

// [SECTION] PIXELS AND MASKS

struct Rgb {
    int r, g, b;
};

// A picture under construction: a colour per pixel and whether it is painted.
struct Canvas {
    int w, h;
    std::vector<Rgb> c;
    std::vector<uint8_t> a; // 0 transparent, 255 painted
};

// A set of pixels (0 or 1 per pixel), the building block of every layer.
struct Mask {
    int w, h;
    std::vector<uint8_t> m;
};

static Canvas newCanvas(int w, int h) {
    Canvas cv;
    cv.w = w;
    cv.h = h;
    cv.c.assign((size_t)w * h, Rgb{0, 0, 0});
    cv.a.assign((size_t)w * h, 0);
    return cv;
}

static Mask newMask(int w, int h) {
    Mask k;
    k.w = w;
    k.h = h;
    k.m.assign((size_t)w * h, 0);
    return k;
}

static int at(const Mask &k, int x, int y) {
    if (x < 0 || y < 0 || x >= k.w || y >= k.h) return 0;
    return k.m[(size_t)y * k.w + x];
}

static int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

static Rgb mix(Rgb p, Rgb q, float t) {
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    return Rgb{(int)lroundf(p.r + (q.r - p.r) * t), (int)lroundf(p.g + (q.g - p.g) * t),
               (int)lroundf(p.b + (q.b - p.b) * t)};
}

static Rgb scale(Rgb p, float f) {
    return Rgb{clampi((int)lroundf(p.r * f), 0, 255), clampi((int)lroundf(p.g * f), 0, 255),
               clampi((int)lroundf(p.b * f), 0, 255)};
}

// A colour ramp: stops sorted by position; two stops at one position make a hard edge,
// which is what gives the chrome fills their horizon line.
struct Stop {
    float t;
    Rgb c;
};

static Rgb ramp(const Stop *s, int n, float t) {
    if (t <= s[0].t) return s[0].c;
    for (int i = 1; i < n; i++) {
        if (t < s[i].t) {
            float span = s[i].t - s[i - 1].t;
            return span <= 0 ? s[i].c : mix(s[i - 1].c, s[i].c, (t - s[i - 1].t) / span);
        }
    }
    return s[n - 1].c;
}

// Union of the mask with itself moved by every offset within radius r (a disc).
static Mask dilate(const Mask &k, int r) {
    Mask o = newMask(k.w, k.h);
    for (int y = 0; y < k.h; y++)
        for (int x = 0; x < k.w; x++) {
            if (!k.m[(size_t)y * k.w + x]) continue;
            for (int dy = -r; dy <= r; dy++)
                for (int dx = -r; dx <= r; dx++) {
                    if (dx * dx + dy * dy > r * r + r) continue;
                    int px = x + dx, py = y + dy;
                    if (px >= 0 && py >= 0 && px < k.w && py < k.h) o.m[(size_t)py * k.w + px] = 1;
                }
        }
    return o;
}

// Square dilation: crisp, pixel-art outlines.
static Mask dilateSquare(const Mask &k, int r) {
    Mask o = newMask(k.w, k.h);
    for (int y = 0; y < k.h; y++)
        for (int x = 0; x < k.w; x++) {
            int hit = 0;
            for (int dy = -r; dy <= r && !hit; dy++)
                for (int dx = -r; dx <= r && !hit; dx++) hit = at(k, x + dx, y + dy);
            o.m[(size_t)y * k.w + x] = (uint8_t)hit;
        }
    return o;
}

static Mask shifted(const Mask &k, int dx, int dy) {
    Mask o = newMask(k.w, k.h);
    for (int y = 0; y < k.h; y++)
        for (int x = 0; x < k.w; x++) o.m[(size_t)y * k.w + x] = (uint8_t)at(k, x - dx, y - dy);
    return o;
}

static void unite(Mask &k, const Mask &o) {
    for (size_t i = 0; i < k.m.size(); i++) k.m[i] |= o.m[i];
}

// Paints every pixel of the mask with the colour the function gives for it.
template <class F> static void paint(Canvas &cv, const Mask &k, F colour) {
    for (int y = 0; y < cv.h; y++)
        for (int x = 0; x < cv.w; x++) {
            size_t i = (size_t)y * cv.w + x;
            if (!k.m[i]) continue;
            cv.c[i] = colour(x, y);
            cv.a[i] = 255;
        }
}

// [SECTION] BLOCK FONT
// Letters on a grid of 5 x 7 cells (I is 3 wide). '#' is a full cell, '.' an empty
// one; the other marks are half cells cut along a diagonal, named after the corner
// of a shape they make: 'r' keeps the lower right half, '7' the lower left, 'L' the
// upper right and 'J' the upper left. They round corners and draw 45-degree strokes.
// Steeper diagonals (V, N) are bands: a stroke one cell wide whose left edge runs
// from column x0 at row y0 to column x1 at row y1 (cell units, rows downwards).

struct Band {
    float y0, x0, y1, x1;
};

struct Glyph {
    char ch;
    const char *rows[7];
    Band bands[2];
    int bandCount;
};

static const Glyph kGlyphs[] = {
    {'Z', {"#####", "...r#", "..r#J", ".r#J.", "r#J..", "#J...", "#####"}, {}, 0},
    {'A', {"r###7", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}, {}, 0},
    {'R', {"####7", "#...#", "#...#", "####J", "#.L7.", "#..L7", "#...#"}, {}, 0},
    {'V', {"#...#", "#...#", ".....", ".....", ".....", ".....", "....."}, {{2, 0, 7, 2}, {2, 4, 7, 2}}, 2},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}, {}, 0},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}, {}, 0},
    {'N', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#"}, {{0, 0.4f, 7, 3.6f}}, 1},
    {'O', {"r###7", "#...#", "#...#", "#...#", "#...#", "#...#", "L###J"}, {}, 0},
    {'S', {"r####", "#....", "#....", "L###7", "....#", "....#", "####J"}, {}, 0},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}, {}, 0},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}, {}, 0},
    {'C', {"r####", "#....", "#....", "#....", "#....", "#....", "L####"}, {}, 0},
    {'2', {"r###7", "....#", "....#", "r###J", "#....", "#....", "#####"}, {}, 0},
    {' ', {"...", "...", "...", "...", "...", "...", "..."}, {}, 0},
};
enum { GLYPH_COUNT = 14 };
static_assert(sizeof(kGlyphs) / sizeof(kGlyphs[0]) == GLYPH_COUNT, "glyph table and count disagree");

static const Glyph *glyphFor(char ch) {
    for (int i = 0; i < GLYPH_COUNT; i++)
        if (kGlyphs[i].ch == ch) return &kGlyphs[i];
    return &kGlyphs[GLYPH_COUNT - 1];
}

static int glyphCols(const Glyph *g) { return (int)strlen(g->rows[0]); }

// Is the point (u, v) of a cell (both 0..1) inside the cell's shape?
static bool cellHit(char mark, float u, float v) {
    switch (mark) {
    case '#': return true;
    case 'r': return u + v >= 1;
    case '7': return v >= u;
    case 'L': return u >= v;
    case 'J': return u + v <= 1;
    default: return false;
    }
}

// Is the point (col, row) of a glyph, in cell units, part of the letter?
static bool glyphHit(const Glyph *g, float col, float row) {
    int ci = (int)col, ri = (int)row;
    if (col < 0 || row < 0 || ci >= glyphCols(g) || ri >= 7) return false;
    if (cellHit(g->rows[ri][ci], col - ci, row - ri)) return true;
    for (int i = 0; i < g->bandCount; i++) {
        const Band &b = g->bands[i];
        if (row < b.y0 || row > b.y1) continue;
        float left = b.x0 + (b.x1 - b.x0) * (row - b.y0) / (b.y1 - b.y0);
        if (col >= left && col < left + 1) return true;
    }
    return false;
}

// Width of a word in cells, letters separated by gap cells.
static float wordCells(const char *text, float gap) {
    float w = 0;
    for (int i = 0; text[i]; i++) w += glyphCols(glyphFor(text[i])) + (text[i + 1] ? gap : 0);
    return w;
}

// Sets the pixels of a word whose letters are cw x ch pixel cells, the word's upright
// left edge at x0, its top at y0. Slant moves each row right by slant pixels per pixel
// of height above the baseline, which gives the italic lean.
static void drawWord(Mask &k, const char *text, float x0, float y0, float cw, float ch, float gap,
                     float slant) {
    float base = y0 + 7 * ch;
    for (int y = 0; y < k.h; y++) {
        float py = y + 0.5f;
        if (py < y0 || py >= base) continue;
        float row = (py - y0) / ch;
        float lean = slant * (base - py);
        for (int x = 0; x < k.w; x++) {
            float px = x + 0.5f - lean - x0;
            float left = 0;
            for (int i = 0; text[i]; i++) {
                const Glyph *g = glyphFor(text[i]);
                int cols = glyphCols(g);
                float col = (px - left * cw) / cw;
                if (col >= 0 && col < cols) {
                    if (glyphHit(g, col, row)) k.m[(size_t)y * k.w + x] = 1;
                    break;
                }
                left += cols + gap;
            }
        }
    }
}

// Pixel-art variant: whole-pixel cells and a lean of one pixel per `step` rows, so
// every edge stays crisp when the picture is shown at 1:1.
static void drawWordPixel(Mask &k, const char *text, int x0, int y0, int cw, int ch, int gap,
                          int step) {
    int height = 7 * ch;
    for (int y = y0; y < y0 + height; y++) {
        int lean = (y0 + height - 1 - y) / step;
        float row = (y - y0 + 0.5f) / ch;
        int left = x0 + lean;
        for (int i = 0; text[i]; i++) {
            const Glyph *g = glyphFor(text[i]);
            int cols = glyphCols(g);
            for (int x = 0; x < cols * cw; x++) {
                int px = left + x;
                if (px >= 0 && px < k.w && y >= 0 && y < k.h && glyphHit(g, (x + 0.5f) / cw, row))
                    k.m[(size_t)y * k.w + px] = 1;
            }
            left += (cols + gap) * cw;
        }
    }
}

// Bounding box of a mask's set pixels.
struct Box {
    int x0, y0, x1, y1; // inclusive
};

static Box bounds(const Mask &k) {
    Box b = {k.w, k.h, -1, -1};
    for (int y = 0; y < k.h; y++)
        for (int x = 0; x < k.w; x++)
            if (k.m[(size_t)y * k.w + x]) {
                if (x < b.x0) b.x0 = x;
                if (y < b.y0) b.y0 = y;
                if (x > b.x1) b.x1 = x;
                if (y > b.y1) b.y1 = y;
            }
    return b;
}

// A word as wide as fits between columns left and right (its own pixels, not its
// cells, are measured, so the lean and the letter shapes are taken into account).
static Mask fitWord(int w, int h, const char *text, float left, float right, float y0, float ch,
                    float gap, float slant) {
    float cwA = 8, cwB = 16, width[2];
    for (int i = 0; i < 2; i++) {
        Mask probe = newMask(w * 4, h);
        drawWord(probe, text, 0, y0, i ? cwB : cwA, ch, gap, slant);
        Box b = bounds(probe);
        width[i] = (float)(b.x1 - b.x0 + 1);
    }
    float perCw = (width[1] - width[0]) / (cwB - cwA);
    float cw = cwA + (right - left - width[0]) / perCw;
    Mask probe = newMask(w * 4, h);
    drawWord(probe, text, 0, y0, cw, ch, gap, slant);
    Mask k = newMask(w, h);
    drawWord(k, text, left - bounds(probe).x0, y0, cw, ch, gap, slant);
    return k;
}

// [SECTION] TITLE LOGOS
// Each logo is built from layers, back to front: accents (speed lines, flag), a deep
// extrusion that gives the letters a 3D block, a thick dark outline, and the letter
// face with a ramp fill and a bevel (light along upper left edges, dark along lower
// right ones). Pixels no layer paints stay transparent (magenta in the file).

struct LogoStyle {
    const Stop *face;
    int faceStops;
    Rgb outline;
    Rgb deepNear, deepFar; // extrusion colour at the letter and at its far end
    int outlineR, depth;   // outline thickness, extrusion length (pixels, down and right)
};

// Face of the letters in mask `face` with a vertical ramp over rows top..bottom.
static void paintFace(Canvas &cv, const Mask &face, const LogoStyle &st, int top, int bottom) {
    paint(cv, face, [&](int x, int y) {
        float t = (y + 0.5f - top) / (float)(bottom - top + 1);
        Rgb c = ramp(st.face, st.faceStops, t);
        // Bevel: light rim where the edge faces up-left, shade where it faces down-right.
        int up = !at(face, x - 2, y - 3) || !at(face, x, y - 3);
        int down = !at(face, x + 2, y + 3) || !at(face, x, y + 3);
        if (up && !down) c = mix(c, Rgb{255, 255, 255}, 0.55f);
        if (down && !up) c = scale(c, 0.62f);
        return c;
    });
}

// Outline and extrusion around a set of letters.
static void paintBody(Canvas &cv, const Mask &face, const LogoStyle &st) {
    Mask ring = dilate(face, st.outlineR);
    Mask deep = newMask(cv.w, cv.h);
    for (int d = 1; d <= st.depth; d++) unite(deep, shifted(ring, d, d));
    Box b = bounds(ring);
    paint(cv, deep, [&](int x, int y) {
        // Darker the further from the letter: measure how far back up-left the ring is.
        int d = 1;
        while (d < st.depth && !at(ring, x - d, y - d)) d++;
        Rgb c = mix(st.deepNear, st.deepFar, (d - 1) / (float)(st.depth > 1 ? st.depth - 1 : 1));
        float shade = 1.0f - 0.25f * (y - b.y0) / (float)(b.y1 - b.y0 + 1);
        return scale(c, shade);
    });
    Mask edge = dilate(face, st.outlineR);
    paint(cv, edge, [&](int, int) { return st.outline; });
}

// Waving chequered flag: a strip of rows x sq squares from x0 to x1 below row y0,
// leaning like the letters, its rows bent by a sine wave of the given amplitude and
// period. Pixels go into `light` or `dark` by the colour of their square.
struct Flag {
    int x0, x1, y0, sq, rows;
    float slant, amp, period;
};

static float flagWave(const Flag &f, float px) {
    return f.amp * sinf(2 * 3.14159265f * (px - f.x0) / f.period);
}

static void flagMasks(const Flag &f, Mask &light, Mask &dark) {
    int base = f.y0 + f.rows * f.sq;
    for (int y = 0; y < light.h; y++)
        for (int x = 0; x < light.w; x++) {
            float px = x + 0.5f - f.slant * (base - (y + 0.5f));
            if (px < f.x0 || px >= f.x1) continue;
            float yy = y + 0.5f - f.y0 - flagWave(f, px);
            if (yy < 0 || yy >= f.rows * f.sq) continue;
            int cx = (int)floorf((px - f.x0) / f.sq), cy = (int)(yy / f.sq);
            Mask &k = ((cx + cy) & 1) ? light : dark;
            k.m[(size_t)y * k.w + x] = 1;
        }
}

// Cloth shading of the flag: lighter where the wave rises towards the viewer.
static float flagShade(const Flag &f, int x, int y) {
    int base = f.y0 + f.rows * f.sq;
    float px = x + 0.5f - f.slant * (base - (y + 0.5f));
    return 0.82f + 0.18f * cosf(2 * 3.14159265f * (px - f.x0) / f.period);
}

// A horizontal streak that tapers to a point at its left end.
static void streak(Mask &k, int x0, int x1, int yc, int half) {
    for (int x = x0; x <= x1; x++) {
        float t = (x - x0) / (float)(x1 - x0 + 1);
        int hh = (int)lroundf(half * (t < 0.35f ? t / 0.35f : 1.0f));
        for (int y = yc - hh; y <= yc + hh; y++)
            if (x >= 0 && y >= 0 && x < k.w && y < k.h) k.m[(size_t)y * k.w + x] = 1;
    }
}

// Star with the given number of points centred at (cx, cy), outer radius ro, inner ri.
static void star(Mask &k, float cx, float cy, float ro, float ri, int points) {
    const float pi = 3.14159265f;
    float half = pi / points; // angle from a tip to the next notch
    // Tip T = (ro, 0) and notch N = (ri cos half, ri sin half) in a tip's own frame.
    float nx = ri * cosf(half), ny = ri * sinf(half);
    for (int y = 0; y < k.h; y++)
        for (int x = 0; x < k.w; x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float r = sqrtf(dx * dx + dy * dy);
            if (r > ro) continue;
            float a = fmodf(atan2f(dx, -dy) + 2 * pi, 2 * half); // 0 = straight up
            if (a > half) a = 2 * half - a;
            float px = r * cosf(a), py = r * sinf(a);
            // Inside when on the centre's side of the line from T to N.
            float cross = (nx - ro) * (py - 0) - ny * (px - ro);
            float centre = (nx - ro) * 0 - ny * (0 - ro);
            if ((cross >= 0) == (centre >= 0)) k.m[(size_t)y * k.w + x] = 1;
        }
}

static const Stop kHotFace[] = {
    {0.00f, {255, 252, 200}}, {0.30f, {255, 214, 60}}, {0.50f, {255, 150, 24}},
    {0.50f, {238, 70, 20}},   {0.80f, {200, 28, 22}},  {1.00f, {255, 120, 40}},
};
static const Stop kChromeFace[] = {
    {0.00f, {255, 255, 255}}, {0.42f, {120, 206, 255}}, {0.50f, {70, 150, 235}},
    {0.50f, {18, 44, 130}},   {0.62f, {30, 80, 170}},  {1.00f, {170, 236, 255}},
};
static const Stop kGoldFace[] = {
    {0.00f, {255, 255, 220}}, {0.45f, {255, 210, 70}}, {0.50f, {250, 170, 30}},
    {0.50f, {190, 90, 10}},   {1.00f, {255, 200, 80}},
};
static const Stop kNeonFace[] = {
    {0.00f, {246, 226, 255}}, {0.40f, {190, 120, 255}}, {0.55f, {140, 60, 240}},
    {1.00f, {84, 24, 170}},
};
static const Stop kTealFace[] = {
    {0.00f, {220, 255, 248}}, {0.45f, {60, 236, 210}}, {1.00f, {0, 150, 150}},
};

// Game 1: red, orange and yellow; speed lines on the left, a chequered flag band below.
static Canvas logoOne() {
    const int W = 406, H = 182;
    Canvas cv = newCanvas(W, H);
    LogoStyle st = {kHotFace, 6, {34, 6, 10}, {150, 24, 18}, {70, 6, 10}, 6, 8};
    const float slant = 0.25f, gap = 0.5f;
    float ch = 16.0f, y0 = 8;
    Mask face = fitWord(W, H, "ZARVEL", st.outlineR + 2, W - st.outlineR - st.depth - 2, y0, ch, gap, slant);

    // Waving chequered flag under the word, with an outline and a drop of its own.
    Flag flag = {22, W - 40, (int)(y0 + 7 * ch) + st.outlineR + st.depth + 6, 10, 3, slant, 3.5f, 96};
    Mask light = newMask(W, H), dark = newMask(W, H);
    flagMasks(flag, light, dark);
    Mask cloth = light;
    unite(cloth, dark);
    Mask clothRing = dilate(cloth, 3);
    paint(cv, shifted(clothRing, 4, 4), [&](int, int) { return Rgb{90, 10, 14}; });
    paint(cv, clothRing, [&](int, int) { return st.outline; });
    paint(cv, dark, [&](int x, int y) { return scale(Rgb{44, 44, 58}, flagShade(flag, x, y)); });
    paint(cv, light, [&](int x, int y) { return scale(Rgb{255, 255, 255}, flagShade(flag, x, y)); });

    paintBody(cv, face, st);
    paintFace(cv, face, st, (int)y0, (int)(y0 + 7 * ch) - 1);
    return cv;
}

// Game 2: blue and cyan chrome, a gold "2", cyan speed streaks.
static Canvas logoTwo() {
    const int W = 756, H = 117;
    Canvas cv = newCanvas(W, H);
    LogoStyle st = {kChromeFace, 6, {6, 12, 40}, {40, 80, 160}, {10, 24, 70}, 6, 7};
    const float slant = 0.3f, gap = 0.6f;
    float ch = 13.4f, cw = 17.0f;
    float y0 = 8;
    float zw = wordCells("ZARVEL", gap) * cw;
    float twoW = 5 * cw;
    float total = zw + 1.6f * cw + twoW + slant * 7 * ch;
    float x0 = W - st.depth - st.outlineR - 4 - total;
    Mask face = newMask(W, H);
    drawWord(face, "ZARVEL", x0, y0, cw, ch, gap, slant);
    Mask two = newMask(W, H);
    drawWord(two, "2", x0 + zw + 1.6f * cw, y0, cw, ch, gap, slant);

    Mask lines = newMask(W, H);
    for (int i = 0; i < 4; i++) streak(lines, 6 + i * 12, (int)x0 + 40, (int)(y0 + (1.2f + 1.5f * i) * ch), 4 - i / 2);
    paint(cv, dilate(lines, 3), [&](int, int) { return st.outline; });
    paint(cv, lines, [&](int x, int) { return mix(Rgb{20, 60, 170}, Rgb{140, 240, 255}, x / x0); });

    Mask all = face;
    unite(all, two);
    paintBody(cv, all, st);
    paintFace(cv, face, st, (int)y0, (int)(y0 + 7 * ch) - 1);
    LogoStyle gold = st;
    gold.face = kGoldFace;
    gold.faceStops = 5;
    paintFace(cv, two, gold, (int)y0, (int)(y0 + 7 * ch) - 1);
    return cv;
}

// Game 3: violet neon letters with a teal tube, "NOVA" in teal and a star.
static Canvas logoThree() {
    const int W = 660, H = 162;
    Canvas cv = newCanvas(W, H);
    LogoStyle st = {kNeonFace, 4, {20, 4, 40}, {70, 20, 130}, {24, 6, 60}, 7, 6};
    const float slant = 0.28f, gap = 0.6f;
    float ch = 12.0f, cw = 17.5f;
    float y0 = 8, x0 = 14;
    Mask face = newMask(W, H);
    drawWord(face, "ZARVEL", x0, y0, cw, ch, gap, slant);

    // "NOVA" smaller, under the end of the word, followed by the star.
    float ch2 = 6.6f, cw2 = 12.5f;
    float y2 = y0 + 7 * ch + 6;
    float nw = wordCells("NOVA", gap) * cw2 + slant * 7 * ch2;
    float sr = 26; // star radius
    float x2 = W - st.depth - st.outlineR - 2 * sr - 16 - nw;
    Mask nova = newMask(W, H);
    drawWord(nova, "NOVA", x2, y2, cw2, ch2, gap, slant);
    float sx = x2 + nw + sr + 8, sy = y2 + 3.5f * ch2;
    Mask big = newMask(W, H);
    star(big, sx, sy, sr, sr * 0.44f, 5);

    // Light trail: two neon strokes running in from the left into "NOVA".
    Mask trailA = newMask(W, H), trailB = newMask(W, H);
    streak(trailA, 36, (int)x2 + 6, (int)(y2 + 2.2f * ch2), 3);
    streak(trailB, 90, (int)x2 + 6, (int)(y2 + 4.9f * ch2), 2);
    Mask trails = trailA;
    unite(trails, trailB);
    paint(cv, dilate(trails, 3), [&](int, int) { return st.outline; });
    paint(cv, trailA, [&](int x, int) { return mix(Rgb{0, 120, 130}, Rgb{150, 255, 240}, (x - 36) / (x2 - 36)); });
    paint(cv, trailB, [&](int x, int) { return mix(Rgb{80, 20, 150}, Rgb{220, 150, 255}, (x - 90) / (x2 - 90)); });

    Mask all = face;
    unite(all, nova);
    unite(all, big);
    paintBody(cv, all, st);
    // Neon tube: a teal ring just inside the dark outline.
    Mask tube = dilate(face, 3);
    paint(cv, tube, [&](int, int y) { return mix(Rgb{120, 255, 235}, Rgb{0, 190, 180}, (y - y0) / (7 * ch)); });
    paintFace(cv, face, st, (int)y0, (int)(y0 + 7 * ch) - 1);
    paint(cv, dilate(nova, 2), [&](int, int) { return Rgb{200, 110, 255}; });
    LogoStyle teal = st;
    teal.face = kTealFace;
    teal.faceStops = 3;
    paintFace(cv, nova, teal, (int)y2, (int)(y2 + 7 * ch2) - 1);
    paint(cv, dilate(big, 2), [&](int, int) { return Rgb{60, 230, 210}; });
    paint(cv, big, [&](int x, int y) {
        float dx = x + 0.5f - sx, dy = y + 0.5f - sy;
        return mix(Rgb{255, 255, 235}, Rgb{255, 200, 50}, sqrtf(dx * dx + dy * dy) / sr);
    });
    return cv;
}

// [SECTION] START CAPTIONS
// Pixel-art word: red at the left shading to yellow at the right, purple outline and a
// purple drop shadow, transparent elsewhere. The letters are made as large as fit.

static Canvas caption(const char *text, int W, int H) {
    const int outline = 2, drop = 3, step = 4, gap = 1;
    int ch = (H - 2 * outline - drop) / 7;
    int height = 7 * ch;
    int lean = (height - 1) / step;
    int cells = (int)wordCells(text, (float)gap);
    int cw = (W - 2 * outline - drop - lean) / cells;
    int wordW = cells * cw + lean;
    int x0 = (W - drop - wordW) / 2;
    int y0 = (H - drop - height) / 2;
    Mask face = newMask(W, H);
    drawWordPixel(face, text, x0, y0, cw, ch, gap, step);
    Mask ring = dilateSquare(face, outline);
    Canvas cv = newCanvas(W, H);
    paint(cv, shifted(ring, drop, drop), [&](int, int) { return Rgb{54, 14, 84}; });
    paint(cv, ring, [&](int, int) { return Rgb{112, 36, 150}; });
    static const Stop across[] = {
        {0.00f, {214, 24, 24}}, {0.50f, {255, 122, 20}}, {1.00f, {255, 232, 40}},
    };
    paint(cv, face, [&](int x, int y) {
        Rgb c = ramp(across, 3, (x - x0) / (float)wordW);
        if (!at(face, x, y - 1) || !at(face, x, y - 2)) c = mix(c, Rgb{255, 255, 255}, 0.45f);
        else if (!at(face, x, y + 1) || !at(face, x, y + 2)) c = scale(c, 0.72f);
        return c;
    });
    return cv;
}

// [SECTION] ICON
// A bold slanted Z in the hot colours over a road running into the distance, on a
// rounded dark tile. Drawn with 4 x 4 samples per pixel so small sizes stay smooth.

struct Rgba {
    float r, g, b, a;
};

static Mask gIconZ; // the Z at a fine resolution, looked up by every sample

static bool inRoundedSquare(float u, float v, float r) {
    float dx = u < r ? r - u : (u > 1 - r ? u - (1 - r) : 0);
    float dy = v < r ? r - v : (v > 1 - r ? v - (1 - r) : 0);
    return dx * dx + dy * dy <= r * r;
}

static Rgba iconSample(float u, float v, int size) {
    Rgba out = {0, 0, 0, 0};
    if (u < 0 || v < 0 || u >= 1 || v >= 1) return out;
    if (!inRoundedSquare(u, v, 0.18f)) return out;
    Rgb c;
    // Sky: deep navy to violet; road: a grey wedge towards a vanishing point.
    c = mix(Rgb{20, 22, 44}, Rgb{70, 30, 96}, v / 0.62f);
    // Setting sun on the horizon, cut by a few dark bands near its base.
    float su = u - 0.5f, sv = v - 0.6f;
    if (size >= 32 && v < 0.6f && su * su + sv * sv < 0.28f * 0.28f) {
        float t = (v - 0.32f) / 0.28f;
        bool band = t > 0.45f && fmodf(t * 7.0f, 1.0f) < 0.3f + 0.3f * t;
        if (!band) c = mix(Rgb{255, 170, 120}, Rgb{214, 52, 140}, t);
    }
    if (v > 0.6f) {
        float t = (v - 0.6f) / 0.4f;
        float half = 0.05f + 0.55f * t;
        float d = fabsf(u - 0.5f);
        if (d < half) {
            c = mix(Rgb{60, 62, 78}, Rgb{40, 42, 56}, t);
            float edge = half - d;
            if (size >= 32 && edge < 0.06f * t + 0.008f) c = Rgb{255, 255, 255};
            if (size >= 48 && d < 0.012f + 0.02f * t && fmodf(t * 6.0f, 1.0f) < 0.5f) c = Rgb{255, 214, 60};
        } else {
            c = mix(Rgb{30, 16, 40}, Rgb{16, 10, 26}, t);
        }
    }
    // Rim of the tile.
    float rim = size >= 64 ? 0.025f : 0.045f;
    if (!inRoundedSquare((u - rim) / (1 - 2 * rim), (v - rim) / (1 - 2 * rim), 0.15f)) c = Rgb{255, 92, 56};
    // The Z with its dark outline, from the fine mask.
    int zx = (int)(u * gIconZ.w), zy = (int)(v * gIconZ.h);
    int face = at(gIconZ, zx, zy);
    if (face == 2) c = Rgb{24, 6, 12};
    if (face == 1) {
        static const Stop zramp[] = {
            {0.00f, {255, 250, 190}}, {0.35f, {255, 210, 50}}, {0.52f, {255, 140, 20}},
            {0.52f, {236, 64, 20}},   {1.00f, {190, 20, 26}},
        };
        c = ramp(zramp, 5, (v - 0.14f) / 0.66f);
    }
    out = Rgba{(float)c.r, (float)c.g, (float)c.b, 1.0f};
    return out;
}

// Builds the fine Z mask used by iconSample: 1 = face, 2 = outline.
static void buildIconZ() {
    const int N = 512;
    Mask z = newMask(N, N);
    float ch = N * 0.66f / 7, cw = N * 0.44f / 5;
    drawWord(z, "Z", N * 0.20f, N * 0.13f, cw, ch, 0, 0.18f);
    Mask ring = dilate(z, 22);
    gIconZ = newMask(N, N);
    for (size_t i = 0; i < z.m.size(); i++) gIconZ.m[i] = z.m[i] ? 1 : (ring.m[i] ? 2 : 0);
}

// One icon image as BGRA rows top to bottom.
static std::vector<uint8_t> iconImage(int size) {
    std::vector<uint8_t> px((size_t)size * size * 4);
    const int S = 4;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < S; sy++)
                for (int sx = 0; sx < S; sx++) {
                    Rgba s = iconSample((x + (sx + 0.5f) / S) / size, (y + (sy + 0.5f) / S) / size, size);
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            uint8_t *p = &px[((size_t)y * size + x) * 4];
            if (a > 0) {
                p[0] = (uint8_t)clampi((int)lroundf(b / a), 0, 255);
                p[1] = (uint8_t)clampi((int)lroundf(g / a), 0, 255);
                p[2] = (uint8_t)clampi((int)lroundf(r / a), 0, 255);
            } else {
                p[0] = p[1] = p[2] = 0;
            }
            p[3] = (uint8_t)clampi((int)lroundf(a * 255 / (S * S)), 0, 255);
        }
    return px;
}

// [SECTION] FILE WRITERS

static void put16(std::vector<uint8_t> &o, int v) {
    o.push_back((uint8_t)(v & 255));
    o.push_back((uint8_t)((v >> 8) & 255));
}

static void put32(std::vector<uint8_t> &o, uint32_t v) {
    for (int i = 0; i < 4; i++) o.push_back((uint8_t)((v >> (8 * i)) & 255));
}

static bool writeFile(const char *dir, const char *name, const std::vector<uint8_t> &bytes) {
    char path[1024];
    snprintf(path, sizeof path, "%s/%s", dir, name);
    FILE *f = fopen(path, "wb");
    if (!f) {
        fprintf(stderr, "make_assets: cannot write %s\n", path);
        return false;
    }
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = fclose(f) == 0 && ok;
    if (!ok) fprintf(stderr, "make_assets: error writing %s\n", path);
    return ok;
}

// Art that reaches the edge of its picture has been cut off: say so.
static void warnIfClipped(const Canvas &cv, const char *name) {
    int n = 0;
    for (int x = 0; x < cv.w; x++) n += (cv.a[x] != 0) + (cv.a[(size_t)(cv.h - 1) * cv.w + x] != 0);
    for (int y = 0; y < cv.h; y++) n += (cv.a[(size_t)y * cv.w] != 0) + (cv.a[(size_t)y * cv.w + cv.w - 1] != 0);
    if (n) fprintf(stderr, "make_assets: %s: %d painted pixels on the border, art is cut off\n", name, n);
}

// 24-bit uncompressed BMP, rows bottom-up padded to 4 bytes; unpainted pixels are magenta.
static std::vector<uint8_t> bmpBytes(const Canvas &cv, const char *name) {
    warnIfClipped(cv, name);
    int stride = (cv.w * 3 + 3) & ~3;
    uint32_t imageSize = (uint32_t)stride * cv.h;
    std::vector<uint8_t> o;
    o.push_back('B');
    o.push_back('M');
    put32(o, 14 + 40 + imageSize);
    put32(o, 0);
    put32(o, 14 + 40);
    put32(o, 40);
    put32(o, (uint32_t)cv.w);
    put32(o, (uint32_t)cv.h);
    put16(o, 1);
    put16(o, 24);
    put32(o, 0); // no compression
    put32(o, imageSize);
    put32(o, 2835);
    put32(o, 2835);
    put32(o, 0);
    put32(o, 0);
    for (int y = cv.h - 1; y >= 0; y--) {
        for (int x = 0; x < cv.w; x++) {
            size_t i = (size_t)y * cv.w + x;
            Rgb c = cv.a[i] ? cv.c[i] : Rgb{255, 0, 255};
            // Art must never hit the key colour by accident.
            if (cv.a[i] && c.r == 255 && c.g == 0 && c.b == 255) c.g = 1;
            o.push_back((uint8_t)c.b);
            o.push_back((uint8_t)c.g);
            o.push_back((uint8_t)c.r);
        }
        for (int p = cv.w * 3; p < stride; p++) o.push_back(0);
    }
    return o;
}

// Raw RGBA, rows top to bottom; transparent pixels are all zero.
static std::vector<uint8_t> rgbaBytes(const Canvas &cv, const char *name) {
    warnIfClipped(cv, name);
    std::vector<uint8_t> o;
    for (size_t i = 0; i < cv.a.size(); i++) {
        bool on = cv.a[i] != 0;
        o.push_back((uint8_t)(on ? cv.c[i].r : 0));
        o.push_back((uint8_t)(on ? cv.c[i].g : 0));
        o.push_back((uint8_t)(on ? cv.c[i].b : 0));
        o.push_back((uint8_t)(on ? 255 : 0));
    }
    return o;
}

// The icon's sizes, in the Windows icon and as the Linux PNG files.
enum { ICON_SIZES = 7 };
static const int kIconSizes[ICON_SIZES] = {16, 24, 32, 48, 64, 128, 256};

// Windows icon: one 32-bit BGRA DIB per size, each with its 1-bit AND mask.
static std::vector<uint8_t> icoBytes() {
    const int *kSizes = kIconSizes;
    buildIconZ();
    std::vector<uint8_t> images[ICON_SIZES];
    for (int i = 0; i < ICON_SIZES; i++) {
        int s = kSizes[i];
        std::vector<uint8_t> px = iconImage(s);
        int maskStride = ((s + 31) / 32) * 4;
        std::vector<uint8_t> &o = images[i];
        put32(o, 40);
        put32(o, (uint32_t)s);
        put32(o, (uint32_t)(2 * s)); // colour rows plus mask rows
        put16(o, 1);
        put16(o, 32);
        put32(o, 0);
        put32(o, (uint32_t)(s * s * 4 + maskStride * s));
        put32(o, 0);
        put32(o, 0);
        put32(o, 0);
        put32(o, 0);
        for (int y = s - 1; y >= 0; y--)
            for (int x = 0; x < s; x++)
                for (int k = 0; k < 4; k++) o.push_back(px[((size_t)y * s + x) * 4 + k]);
        for (int y = s - 1; y >= 0; y--) {
            std::vector<uint8_t> row((size_t)maskStride, 0);
            for (int x = 0; x < s; x++)
                if (px[((size_t)y * s + x) * 4 + 3] == 0) row[x / 8] |= (uint8_t)(0x80 >> (x % 8));
            o.insert(o.end(), row.begin(), row.end());
        }
    }
    std::vector<uint8_t> o;
    put16(o, 0);
    put16(o, 1); // icon
    put16(o, ICON_SIZES);
    uint32_t offset = 6 + 16 * ICON_SIZES;
    for (int i = 0; i < ICON_SIZES; i++) {
        int s = kSizes[i];
        o.push_back((uint8_t)(s >= 256 ? 0 : s));
        o.push_back((uint8_t)(s >= 256 ? 0 : s));
        o.push_back(0);
        o.push_back(0);
        put16(o, 1);
        put16(o, 32);
        put32(o, (uint32_t)images[i].size());
        put32(o, offset);
        offset += (uint32_t)images[i].size();
    }
    for (int i = 0; i < ICON_SIZES; i++) o.insert(o.end(), images[i].begin(), images[i].end());
    return o;
}

// [SECTION] PNG
// The same icon as PNG files for the Linux desktop (one file per size). The
// pixels are deflated with the fixed Huffman codes of RFC 1951 after a greedy
// LZ77 match search, each row filtered the way that leaves the smallest bytes:
// no library is needed, and the output is the same on every run.

static uint32_t crc32(const uint8_t *p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = table[(crc ^ p[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

static uint32_t adler32(const std::vector<uint8_t> &d) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : d) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Bits packed from the least significant end of each byte, as deflate wants.
struct BitWriter {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int n = 0;
    void bits(uint32_t v, int count) { // v's low `count` bits, lowest first
        acc |= v << n;
        n += count;
        while (n >= 8) {
            out.push_back((uint8_t)acc);
            acc >>= 8;
            n -= 8;
        }
    }
    void code(uint32_t c, int len) { // a Huffman code, most significant bit first
        uint32_t r = 0;
        for (int i = 0; i < len; i++) r |= ((c >> i) & 1) << (len - 1 - i);
        bits(r, len);
    }
    void flush() {
        if (n > 0) out.push_back((uint8_t)acc);
        acc = 0;
        n = 0;
    }
};

static void literalCode(BitWriter &w, int sym) {
    if (sym < 144) w.code(0x30 + sym, 8);
    else if (sym < 256) w.code(0x190 + sym - 144, 9);
    else if (sym < 280) w.code(sym - 256, 7);
    else w.code(0xC0 + sym - 280, 8);
}

static void matchCodes(BitWriter &w, int length, int distance) {
    static const int kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int kDistBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                      33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                      1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int l = 28;
    while (kLenBase[l] > length) l--;
    literalCode(w, 257 + l);
    w.bits((uint32_t)(length - kLenBase[l]), kLenExtra[l]);
    int d = 29;
    while (kDistBase[d] > distance) d--;
    w.code((uint32_t)d, 5);
    w.bits((uint32_t)(distance - kDistBase[d]), d < 4 ? 0 : d / 2 - 1);
}

// A zlib stream holding one fixed-Huffman deflate block.
static std::vector<uint8_t> zlibBytes(const std::vector<uint8_t> &d) {
    enum { WINDOW = 32768, MIN_MATCH = 3, MAX_MATCH = 258, HASH = 1 << 15, CHAIN = 128 };
    std::vector<int> head(HASH, -1), prev(d.size(), -1);
    auto hash = [&](size_t i) { return (int)(((d[i] << 10) ^ (d[i + 1] << 5) ^ d[i + 2]) & (HASH - 1)); };
    auto insert = [&](size_t i) {
        if (i + MIN_MATCH > d.size()) return;
        int h = hash(i);
        prev[i] = head[h];
        head[h] = (int)i;
    };
    BitWriter w;
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed codes
    size_t i = 0;
    while (i < d.size()) {
        int bestLen = 0, bestDist = 0;
        if (i + MIN_MATCH <= d.size()) {
            int limit = (int)std::min<size_t>(MAX_MATCH, d.size() - i);
            int steps = CHAIN;
            for (int j = head[hash(i)]; j >= 0 && (int)i - j <= WINDOW && steps-- > 0; j = prev[j]) {
                int len = 0;
                while (len < limit && d[j + len] == d[i + len]) len++;
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = (int)i - j;
                    if (len == limit) break;
                }
            }
        }
        if (bestLen >= MIN_MATCH) {
            matchCodes(w, bestLen, bestDist);
            for (int k = 0; k < bestLen; k++) insert(i + k);
            i += bestLen;
        } else {
            literalCode(w, d[i]);
            insert(i);
            i++;
        }
    }
    literalCode(w, 256);
    w.flush();
    std::vector<uint8_t> o = {0x78, 0x01};
    o.insert(o.end(), w.out.begin(), w.out.end());
    uint32_t a = adler32(d);
    for (int k = 3; k >= 0; k--) o.push_back((uint8_t)(a >> (8 * k)));
    return o;
}

static int paeth(int a, int b, int c) {
    int p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Rows of RGBA pixels, each behind the filter byte that makes it smallest
// (the sum of the filtered bytes taken as signed values).
static std::vector<uint8_t> filteredRows(const std::vector<uint8_t> &rgba, int w, int h) {
    const int stride = w * 4;
    std::vector<uint8_t> out, row((size_t)stride), best;
    std::vector<uint8_t> zero((size_t)stride, 0);
    for (int y = 0; y < h; y++) {
        const uint8_t *cur = &rgba[(size_t)y * stride];
        const uint8_t *up = y > 0 ? &rgba[(size_t)(y - 1) * stride] : zero.data();
        long bestCost = -1;
        int bestType = 0;
        for (int type = 0; type < 5; type++) {
            long cost = 0;
            for (int x = 0; x < stride; x++) {
                int a = x >= 4 ? cur[x - 4] : 0, b = up[x], c = x >= 4 ? up[x - 4] : 0;
                int pred = type == 0 ? 0 : type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : paeth(a, b, c);
                row[x] = (uint8_t)(cur[x] - pred);
                cost += row[x] < 128 ? row[x] : 256 - row[x];
            }
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestType = type;
                best = row;
            }
        }
        out.push_back((uint8_t)bestType);
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

static void putBig32(std::vector<uint8_t> &o, uint32_t v) {
    for (int k = 3; k >= 0; k--) o.push_back((uint8_t)(v >> (8 * k)));
}

static void pngChunk(std::vector<uint8_t> &o, const char *type, const std::vector<uint8_t> &data) {
    putBig32(o, (uint32_t)data.size());
    size_t start = o.size();
    o.insert(o.end(), type, type + 4);
    o.insert(o.end(), data.begin(), data.end());
    putBig32(o, crc32(&o[start], o.size() - start));
}

// The icon at `size` pixels as an 8-bit RGBA PNG file.
static std::vector<uint8_t> pngIconBytes(int size) {
    std::vector<uint8_t> px = iconImage(size); // BGRA
    for (size_t i = 0; i < px.size(); i += 4) std::swap(px[i], px[i + 2]);
    std::vector<uint8_t> o = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    putBig32(ihdr, (uint32_t)size);
    putBig32(ihdr, (uint32_t)size);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8 bits per channel, RGBA, deflate, no interlace
    pngChunk(o, "IHDR", ihdr);
    pngChunk(o, "IDAT", zlibBytes(filteredRows(px, size, size)));
    pngChunk(o, "IEND", {});
    return o;
}

static std::vector<uint8_t> textBytes(const char *s) { return std::vector<uint8_t>(s, s + strlen(s)); }

int main(int argc, char **argv) {
    const char *dir = argc > 1 ? argv[1] : "assets";
    bool ok = true;
    ok = writeFile(dir, "logo.bmp", bmpBytes(logoOne(), "logo.bmp")) && ok;
    ok = writeFile(dir, "logo2.bmp", bmpBytes(logoTwo(), "logo2.bmp")) && ok;
    ok = writeFile(dir, "logo3.bmp", bmpBytes(logoThree(), "logo3.bmp")) && ok;
    ok = writeFile(dir, "start.rgba", rgbaBytes(caption("START", 291, 65), "start.rgba")) && ok;
    ok = writeFile(dir, "iniciar.rgba", rgbaBytes(caption("INICIAR", 281, 65), "iniciar.rgba")) && ok;
    ok = writeFile(dir, "zarvel.ico", icoBytes()) && ok;
    for (int size : kIconSizes) {
        char name[32];
        snprintf(name, sizeof name, "zarvel-pc-%d.png", size);
        ok = writeFile(dir, name, pngIconBytes(size)) && ok;
    }
    ok = writeFile(dir, "zarvel.rc",
                   textBytes("// Resources of the Windows executable: the application icon.\n"
                             "1 ICON \"zarvel.ico\"\n")) && ok;
    return ok ? 0 : 1;
}
