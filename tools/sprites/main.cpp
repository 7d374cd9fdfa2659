// tollivex-sprites: paints the game's interface sprites into content/sprites/*.png.
//
// One look for every screen: rounded shapes with a soft top light, a dark outline, gold (1, 0.85, 0.3) for what
// is earned or open, deep blue (0.11, 0.15, 0.27) for panels, slate for what is locked. Shapes are signed
// distance functions sampled with a one-pixel soft edge, so every size stays crisp. The PNGs are committed; the
// game never runs this tool. Usage: tollivex-sprites OUTPUT_FOLDER
//
// `tollivex-sprites --icons FOLDER` paints the program's icon instead, as FOLDER/hicolor/NxN/apps/tollivex.png in
// the sizes desktops ask for; the build makes these for installing and never commits them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Png.h"

using sprites::Canvas;
using sprites::Rgba;

namespace {

constexpr float kPi = 3.14159265f;

using Sdf = std::function<float(float, float)>;    // distance in pixels, negative inside
using Paint = std::function<Rgba(float, float)>;   // colour at a point

Rgba rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
// The clamp makes the end colours hold beyond the ends, which shade and the ball's lighting lean
// on for points outside their range. Alpha is mixed along with the colours.
Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Rgba kGold = rgb(1.0f, 0.85f, 0.3f), kGoldDark = rgb(0.85f, 0.55f, 0.1f);
const Rgba kNavy = rgb(0.11f, 0.15f, 0.27f), kNavyLight = rgb(0.2f, 0.27f, 0.45f);
const Rgba kSlate = rgb(0.36f, 0.4f, 0.47f), kSlateDark = rgb(0.2f, 0.22f, 0.27f);
const Rgba kOutline = rgb(0.07f, 0.08f, 0.13f), kWhite = rgb(1, 1, 1), kCream = rgb(0.98f, 0.95f, 0.86f);

// --- shapes ------------------------------------------------------------------------------------------------
Sdf circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// hw and hh are half sizes measured to the outer edge, rounding included: box(128, 128, 124, 124,
// 40) spans 4 to 252 both ways. The core is shrunk by the radius and the radius taken off the
// distance again, which rounds the corners without making the box larger. The hypot term measures
// points outside the core, the min term gives the negative depth within it.
Sdf box(float cx, float cy, float hw, float hh, float radius) {
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}
// The size of the result is the distance to the nearest edge; the sign comes from counting how
// many edges a ray to the right of the point crosses. The points may therefore run either way
// round, and the outline may be concave. The list is copied into the closure, so it outlives the
// caller's vector.
Sdf polygon(std::vector<std::pair<float, float>> pts) {
    return [pts](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is covered without
        // repeating the first point.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [ax, ay] = pts[i];
            auto [bx, by] = pts[j];
            float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
            // Where along the edge the nearest point lies, 0 at a and 1 at b; without the clamp
            // the distance would be to the endless line through the edge.
            float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            // An edge counts only if its ends lie on different sides of y. This counts a corner
            // shared by two edges once, and leaves out level edges, for which by - ay would divide
            // by zero.
            if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
        }
        return inside ? -d : d;
    };
}
// Walks the outline with outer and inner radius by turns, from the top, since y grows downwards
// and -kPi / 2 points up. Five points give ten corners 36 degrees apart: the first at -90 degrees
// on `outer`, the next at -54 on `inner`.
Sdf star(float cx, float cy, float outer, float inner, int points = 5) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 2 * points; ++i) {
        float a = -kPi / 2 + kPi * float(i) / float(points);
        float r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(pts);
}
// The nearer of the two shapes wins. Deep inside an overlap the value is smaller than the true
// depth, which does not matter to fill: it looks only at values within half a pixel of the edge.
Sdf unite(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
// Negating b turns it inside out, so the larger value is negative just where a point is in a and
// not in b.
Sdf subtract(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
// The band straddles the shape's edge, half its width to either side. A circle of radius 104 with
// width 34 covers radii 87 to 121, and with width 44 covers 82 to 126, which is how the back of
// the bar ring shows 5 pixels on both sides of the bar.
Sdf ring(Sdf shape, float width) {
    return [=](float x, float y) { return std::fabs(shape(x, y)) - width / 2; };
}
// Moves the edge outwards by that many pixels. Sharp corners come out rounded, as the new edge is
// the line at that distance from the old one. The canvas needs that much room around the shape.
Sdf grow(Sdf shape, float by) {
    return [=](float x, float y) { return shape(x, y) - by; };
}

// --- painting ------------------------------------------------------------------------------------------------
void fill(Canvas& c, const Sdf& shape, const Paint& paint) {
    // Each call visits the whole canvas, whatever the size of the shape. Successive calls stack,
    // so pictures are painted from back to front.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Samples at the pixel's centre, so a circle about (64, 64) on a 128-pixel canvas
            // comes out symmetrical.
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float d = shape(px, py);
            // Makes the one-pixel soft edge: a centre half a pixel inside is fully covered, one
            // right on the edge is half covered, and one half a pixel outside gets nothing.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) c.blend(x, y, paint(px, py), cover);
        }
}
void fill(Canvas& c, const Sdf& shape, Rgba colour) {
    fill(c, shape, [=](float, float) { return colour; });
}

/// A vertical light: `top` at the shape's top edge to `bottom` at its foot.
Paint shade(Rgba top, Rgba bottom, float y0, float y1) {
    // y0 and y1 must differ, as their difference is the divisor. Above y0 the top colour holds and
    // below y1 the bottom one, through the clamp in mix.
    return [=](float, float y) { return mix(top, bottom, (y - y0) / (y1 - y0)); };
}

/// The house style of a solid shape: outline, body with a top light, a soft gloss on the upper half.
void badge(Canvas& c, const Sdf& shape, Rgba light, Rgba dark, float y0, float y1, float outline = 4) {
    // The outline is a larger copy laid underneath, so the body keeps its full size and the dark
    // rim lies wholly outside it. The caller has to leave `outline` pixels free around the shape:
    // the coin, radius 40 about 48 with outline 4, ends at 92 of 96.
    fill(c, grow(shape, outline), kOutline);
    fill(c, shape, shade(light, dark, y0, y1));
    // The gloss ends a little above the middle. For a shape from 8 to 88 that is 8 + 80 * 0.45 =
    // 44.
    float mid = y0 + (y1 - y0) * 0.45f;
    // The larger of two distances cuts the shape, drawn in by 0.9 of the outline, off at `mid`.
    // The white fades from alpha 0.28 at y0 to nothing at `mid`, so the cut leaves no visible
    // line.
    fill(
        c, [=](float x, float y) { return std::max(shape(x, y) + outline * 0.9f, y - mid); },
        [=](float, float y) { return rgb(1, 1, 1, 0.28f * (1 - (y - y0) / (mid - y0))); });
}

// One picture to make. `name` is the file name without its extension and is held as a bare
// pointer, so it must outlive the job; the tables here use string literals. `paint` gets a fresh
// transparent canvas of w by h. Many painters use plain pixel coordinates, so changing w or h
// means changing their numbers as well.
struct Job {
    const char* name;
    int w, h;
    std::function<void(Canvas&)> paint;
};

// --- pictures ------------------------------------------------------------------------------------------------
void paintStar(Canvas& c, bool lit) {
    // Measures are fractions of the width, so the canvas has to be square. The centre sits at 0.53
    // because a star reaches less far down than up: the top tip is at 0.09 of the side, the lower
    // tips at about 0.53 + 0.44 * 0.81 = 0.89.
    float s = float(c.width());
    auto shape = star(s / 2, s * 0.53f, s * 0.44f, s * 0.2f);
    if (lit) badge(c, shape, rgb(1, 0.93f, 0.5f), kGoldDark, s * 0.1f, s * 0.9f, s * 0.035f);
    else badge(c, shape, rgb(0.55f, 0.58f, 0.64f), kSlateDark, s * 0.1f, s * 0.9f, s * 0.035f);
}

void paintPadlock(Canvas& c, float cx, float cy, float size, Rgba colour) {
    auto body = box(cx, cy + size * 0.18f, size * 0.32f, size * 0.24f, size * 0.06f);
    auto shackle = ring(box(cx, cy - size * 0.12f, size * 0.2f, size * 0.22f, size * 0.2f), size * 0.09f);
    // Cuts the closed ring off just below cy, leaving an upside-down U. The body begins at 0.06 of
    // the size above cy, so the ends of the U are hidden in it.
    auto upper = [=](float x, float y) { return std::max(shackle(x, y), y - (cy + size * 0.02f)); };
    fill(c, unite(body, upper), colour);
    fill(c, circle(cx, cy + size * 0.15f, size * 0.06f), kSlateDark);
}

void paintLevelButton(Canvas& c, bool open) {
    float s = float(c.width());
    // Reaches from 0.06 to 0.94 of the side, the same range the light is given below. That leaves
    // a margin twice as wide as the 0.03 outline.
    auto shape = box(s / 2, s / 2, s * 0.44f, s * 0.44f, s * 0.16f);
    if (open) {
        badge(c, shape, kCream, rgb(0.93f, 0.82f, 0.55f), s * 0.06f, s * 0.94f, s * 0.03f);
        fill(c, ring(box(s / 2, s / 2, s * 0.38f, s * 0.38f, s * 0.12f), s * 0.025f), rgb(1, 0.78f, 0.25f, 0.9f));
    } else {
        badge(c, shape, kSlate, kSlateDark, s * 0.06f, s * 0.94f, s * 0.03f);
        // A small padlock in the top corner: the middle is the level's label.
        paintPadlock(c, s * 0.77f, s * 0.22f, s * 0.2f, rgb(0.85f, 0.87f, 0.92f, 0.95f));
    }
}

// `kind` indexes the two sky tables unchecked and must be 0, 1 or 2. The order of painting is
// outline, sky, scenery, clock, and then the light rim over the lot.
void paintChapter(Canvas& c, int kind, bool timeAttack) {
    float w = float(c.width()), h = float(c.height());
    // The 6-pixel inset leaves room for the 5-pixel outline painted first.
    auto frame = box(w / 2, h / 2, w / 2 - 6, h / 2 - 6, 28);
    Rgba skyTop[] = {rgb(0.45f, 0.75f, 0.98f), rgb(0.18f, 0.14f, 0.2f), rgb(0.04f, 0.03f, 0.12f)};
    Rgba skyLow[] = {rgb(0.8f, 0.93f, 1.0f), rgb(0.35f, 0.26f, 0.28f), rgb(0.16f, 0.1f, 0.35f)};
    fill(c, grow(frame, 5), kOutline);
    fill(c, frame, shade(skyTop[kind], skyLow[kind], 0, h));
    // Intersects a shape with the frame, so scenery can run past the border and still be cut to
    // the rounded corners.
    auto inside = [=](Sdf s) { return [=](float x, float y) { return std::max(s(x, y), frame(x, y)); }; };
    if (kind == 0) {   // valley: sun, two rows of hills, a path
        fill(c, inside(circle(w * 0.78f, h * 0.28f, h * 0.12f)), rgb(1, 0.92f, 0.55f));
        fill(c, inside([=](float x, float y) { return y - (h * 0.62f + std::sin(x / w * 5.5f) * h * 0.08f); }),
             rgb(0.45f, 0.72f, 0.35f));
        fill(c, inside([=](float x, float y) { return y - (h * 0.75f + std::sin(x / w * 3.2f + 1) * h * 0.07f); }),
             rgb(0.3f, 0.58f, 0.26f));
    } else if (kind == 1) {   // dungeon: brick wall and a torch-lit arch
        // Odd rows are moved by half a brick. Starting at column -1 fills the gap this leaves at
        // the left: with w = 400, bricks are 50 apart, and column -1 of an odd row is centred on x
        // = 0, showing its right half.
        for (int row = 0; row < 8; ++row)
            for (int col = -1; col < 9; ++col) {
                float bx = (float(col) + (row % 2 ? 0.5f : 0.0f)) * w / 8 + w / 16, by = (float(row) + 0.5f) * h / 8;
                // Taking 3 pixels off each half size leaves 6-pixel joints where the sky colour
                // shows as mortar. The remainder by 3 gives neighbouring bricks slightly different
                // reds.
                fill(c, inside(box(bx, by, w / 16 - 3, h / 16 - 3, 4)),
                     rgb(0.42f + 0.04f * float((row * 7 + col) % 3), 0.33f, 0.3f));
            }
        // The circle's centre lies on the top edge of the box and has the same half width, so the
        // two join into a round-headed doorway that reaches the foot of the picture.
        auto arch = unite(box(w / 2, h * 0.75f, w * 0.13f, h * 0.25f, 2), circle(w / 2, h * 0.5f, w * 0.13f));
        fill(c, inside(arch), rgb(0.08f, 0.06f, 0.07f));
        for (float tx : {0.25f, 0.75f})
            fill(c, inside(circle(w * tx, h * 0.42f, h * 0.07f)), rgb(1, 0.65f, 0.2f, 0.85f));
    } else {   // space: stars, a ringed planet
        // Fixed steps wrapped round the canvas scatter the stars without a random source, so each
        // run gives the same picture. Star 5 lands at 485.65 - 400 = 85.65 across and 268.55 - 260
        // = 8.55 down, with radius 1.2 + 2 = 3.2.
        for (int i = 0; i < 60; ++i) {
            float sx = std::fmod(float(i) * 97.13f, w), sy = std::fmod(float(i) * 53.71f, h);
            fill(c, inside(circle(sx, sy, 1.2f + float(i % 3))), rgb(1, 1, 1, 0.85f));
        }
        fill(c, inside(circle(w * 0.6f, h * 0.55f, h * 0.22f)),
             shade(rgb(0.95f, 0.55f, 0.45f), rgb(0.55f, 0.2f, 0.45f), h * 0.33f, h * 0.77f));
        // An ellipse measured by scaling it to a unit circle and back by its smaller half axis.
        // The distance is true above and below but 4.2 times too small at the sides, so the
        // 5-pixel ring grows to about 21 pixels at its left and right ends.
        auto band = [=](float x, float y) {
            float dx = (x - w * 0.6f) / (h * 0.42f), dy = (y - h * 0.55f) / (h * 0.1f);
            return (std::hypot(dx, dy) - 1) * h * 0.1f;
        };
        fill(c, inside(ring(band, 5)), rgb(1, 0.85f, 0.6f, 0.9f));
    }
    if (timeAttack) {   // a clock badge in the corner
        // The centre is placed from the radius, which keeps the clock's face 22 pixels from the
        // top and right edges whatever the height.
        float r = h * 0.16f, cx = w - r - 22, cy = r + 22;
        badge(c, circle(cx, cy, r), kCream, rgb(0.9f, 0.8f, 0.55f), cy - r, cy + r, 4);
        // Both hands run slightly past the centre, this one from 0.65 r above it to 0.05 r below,
        // so they meet without a gap. Together they show three o'clock.
        fill(c, box(cx, cy - r * 0.3f, r * 0.06f, r * 0.35f, 2), kOutline);
        fill(c, box(cx + r * 0.22f, cy, r * 0.28f, r * 0.06f, 2), kOutline);
    }
    // Painted last so that scenery and clock cannot cover it. Half of its 6 pixels fall inside the
    // frame and half on the outline.
    fill(c, ring(frame, 6), rgb(1, 1, 1, 0.15f));
}

// The glyph is painted after the badge and gets the side length, so its coordinates are fractions
// that work at any icon size. Nothing clips it to the disc, which spans 0.06 to 0.94 of the side.
void paintRoundIcon(Canvas& c, Rgba light, Rgba dark, const std::function<void(Canvas&, float)>& glyph) {
    float s = float(c.width());
    badge(c, circle(s / 2, s / 2, s * 0.44f), light, dark, s * 0.06f, s * 0.94f, s * 0.035f);
    glyph(c, s);
}

// Letters for the signs' captions: 5 x 7 cells, a row a string, '#' set.
const char* glyphRows(char ch) {
    // The cell in row r and column k is character r * 5 + k, so a string must hold exactly 35
    // characters, trailing spaces included. The foot of the L is characters 30 to 34, its row 6. A
    // new caption may need a new case here: characters without one give null.
    switch (ch) {
        case 'A':
            return " ### #   ##   #######   ##   ##   #";
        case 'C':
            return " #####    #    #    #    #     ####";
        case 'D':
            return "#### #   ##   ##   ##   ##   ##### ";
        case 'E':
            return "######    #### #    #    #    #####";
        case 'F':
            return "######    #### #    #    #    #    ";
        case 'G':
            return " #####    #    #  ###   ##   # ####";
        case 'H':
            return "#   ##   ##   #######   ##   ##   #";
        case 'I':
            return "#####  #    #    #    #    #  #####";
        case 'J':
            return "    #    #    #    #    ##   # ### ";
        case 'K':
            return "#   ##  # # #  ##   # #  #  # #   #";
        case 'L':
            return "#    #    #    #    #    #    #####";
        case 'M':
            return "#   ### ### # ##   ##   ##   ##   #";
        case 'N':
            return "#   ###  ## # ##  ###   ##   ##   #";
        case 'O':
            return " ### #   ##   ##   ##   ##   # ### ";
        case 'P':
            return "#### #   ##   ##### #    #    #    ";
        case 'R':
            return "#### #   ##   ##### # #  #  # #   #";
        case 'S':
            return " #####    #     ###     #    ##### ";
        case 'T':
            return "#####  #    #    #    #    #    #  ";
        case 'U':
            return "#   ##   ##   ##   ##   ##   # ### ";
        case 'W':
            return "#   ##   ##   ##   ## # ### ###   #";
        case '!':
            return "  #    #    #    #    #         #  ";
        default:
            return nullptr;
    }
}

/// Writes `text` centred on (cx, cy) in cells of `cell` pixels, rounded a little so it reads as painted.
void paintCaption(Canvas& c, const char* text, float cx, float cy, float cell, Rgba colour) {
    int n = static_cast<int>(std::char_traits<char>::length(text));
    // A letter takes six cells, five plus a gap, and the last gap is dropped so that centring
    // comes out even: "JUMP!" is 6 * 5 - 1 = 29 cells wide.
    float width = (6.0f * float(n) - 1.0f) * cell, x0 = cx - width / 2, y0 = cy - 3.5f * cell;
    for (int i = 0; i < n; ++i) {
        const char* rows = glyphRows(text[i]);
        // A character without a glyph still uses up its six cells, so it shows as a blank in the
        // caption.
        if (!rows) continue;
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 5; ++k)
                if (rows[r * 5 + k] == '#') {
                    float bx = x0 + (6.0f * float(i) + float(k) + 0.5f) * cell, by = y0 + (float(r) + 0.5f) * cell;
                    // Half a cell would be 0.5; at 0.56 neighbouring squares overlap by 0.12 of a
                    // cell. If they only touched, two half-covered edges would blend to 0.75 and
                    // leave a pale seam.
                    fill(c, box(bx, by, cell * 0.56f, cell * 0.56f, cell * 0.2f), colour);
                }
    }
}

// The Valley's wooden signs: a cream board in a wooden frame, a warning pictogram in its upper square and the
// instruction written under it. Boards are 4 wide by 5 high, as the sign mesh is.
void paintSign(Canvas& c, const char* caption, const std::function<void(Canvas&, float)>& glyph) {
    // s is the width, not the height. It is what the glyph gets, so pictograms are laid out in the
    // s by s square at the top and the rest of the board stays free for the caption.
    float s = float(c.width()), h = float(c.height());
    auto board = box(s / 2, h / 2, s * 0.46f, h / 2 - s * 0.04f, s * 0.06f);
    fill(c, board, rgb(0.5f, 0.32f, 0.17f));
    fill(c, box(s / 2, h / 2, s * 0.4f, h / 2 - s * 0.1f, s * 0.04f),
         shade(kCream, rgb(0.92f, 0.85f, 0.68f), s * 0.1f, h - s * 0.1f));
    glyph(c, s);
    // The widest caption that fits the board's inner width, and never taller than a fifth of it.
    float n = float(std::char_traits<char>::length(caption));
    // A text of n letters is 6n - 1 cells wide. "SPIKES" has 35, so its cell is 0.72 / 35 = 0.0206
    // of the width; "JUMP!" has 29 and would get 0.0248, so the 0.024 limit applies.
    float cell = std::min(s * 0.024f, s * 0.72f / (6 * n - 1));
    paintCaption(c, caption, s / 2, s * 0.99f, cell, rgb(0.22f, 0.16f, 0.12f));
}

// `top` is the tip and must be less than `bottom`, as y grows downwards. The head is 1.6 half
// widths tall and reaches as far to either side, and the shaft starts at its foot. With top 0.16,
// bottom 0.38 and half width 0.05, the head ends at 0.24, so `bottom` must lie beyond that.
Sdf arrowUp(float cx, float top, float bottom, float halfWidth) {
    float head = top + halfWidth * 1.6f;
    return unite(polygon({{cx, top}, {cx + halfWidth * 1.6f, head}, {cx - halfWidth * 1.6f, head}}),
                 box(cx, (head + bottom) / 2, halfWidth * 0.55f, (bottom - head) / 2, 2));
}

/// An arc of a circle about (cx, cy) from angle a0 to a1 (radians, y down), `width` wide.
Sdf arc(float cx, float cy, float r, float width, float a0, float a1) {
    return [=](float x, float y) {
        // atan2 gives angles from -pi to pi, so a0 and a1 must lie in that range with a0 below a1;
        // an arc cannot run across the leftmost direction. Negative angles are the upper half, as
        // y grows downwards.
        float a = std::atan2(y - cy, x - cx);
        if (a < a0 || a > a1) {
            // Past either end the distance is to the nearer end point, which gives the arc round
            // caps.
            float e0 = std::hypot(x - cx - r * std::cos(a0), y - cy - r * std::sin(a0));
            float e1 = std::hypot(x - cx - r * std::cos(a1), y - cy - r * std::sin(a1));
            return std::min(e0, e1) - width / 2;
        }
        return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2;
    };
}

const Rgba kSignInk = rgb(0.22f, 0.16f, 0.12f), kSignRed = rgb(0.85f, 0.2f, 0.15f);

// Built on the first call and kept for the whole run; main takes a copy before adding the jobs it
// makes from its own tables. The names become file names, so renaming an entry changes which PNG
// is written. Within an entry the fills run from back to front.
const std::vector<Job>& jobs() {
    static const std::vector<Job> all = {
        {"star-lit", 128, 128, [](Canvas& c) { paintStar(c, true); }},
        {"star-unlit", 128, 128, [](Canvas& c) { paintStar(c, false); }},
        {"level-open", 160, 160, [](Canvas& c) { paintLevelButton(c, true); }},
        {"level-locked", 160, 160, [](Canvas& c) { paintLevelButton(c, false); }},
        {"bonus-open", 200, 200,
         [](Canvas& c) {
             float s = 200;
             // Half size 88 about 100 spans 12 to 188, the light's range; the 6-pixel outline
             // takes it to 6 and 194.
             badge(c, box(100, 100, 88, 88, 34), rgb(1, 0.9f, 0.45f), kGoldDark, 12, 188, 6);
             fill(c, star(100, 96, 52, 24), rgb(1, 1, 1, 0.9f));
             (void)s;
         }},
        {"bonus-closed", 200, 200,
         [](Canvas& c) {
             badge(c, box(100, 100, 88, 88, 34), kSlate, kSlateDark, 12, 188, 6);
             // The colour is see-through, so the badge's shading shows faintly in the lock.
             paintPadlock(c, 100, 92, 90, rgb(0.75f, 0.78f, 0.84f, 0.8f));
         }},
        {"chapter-valley", 400, 260, [](Canvas& c) { paintChapter(c, 0, false); }},
        {"chapter-dungeon", 400, 260, [](Canvas& c) { paintChapter(c, 1, false); }},
        {"chapter-space", 400, 260, [](Canvas& c) { paintChapter(c, 2, false); }},
        {"chapter-valley-time", 400, 260, [](Canvas& c) { paintChapter(c, 0, true); }},
        {"chapter-dungeon-time", 400, 260, [](Canvas& c) { paintChapter(c, 1, true); }},
        {"chapter-space-time", 400, 260, [](Canvas& c) { paintChapter(c, 2, true); }},
        {"button-gold", 360, 110,
         [](Canvas& c) { badge(c, box(180, 55, 170, 46, 40), rgb(1, 0.9f, 0.45f), kGoldDark, 9, 101, 5); }},
        {"button-blue", 360, 110, [](Canvas& c) { badge(c, box(180, 55, 170, 46, 40), kNavyLight, kNavy, 9, 101, 5); }},
        {"panel", 256, 256,
         [](Canvas& c) {
             fill(c, box(128, 128, 124, 124, 40), rgb(0.11f, 0.15f, 0.27f, 0.94f));
             fill(c, ring(box(128, 128, 116, 116, 34), 3), rgb(1, 0.85f, 0.3f, 0.55f));
         }},
        // The dialogs' panel: the same, with nothing of the screen behind showing through.
        {"panel-solid", 256, 256,
         [](Canvas& c) {
             fill(c, box(128, 128, 124, 124, 40), rgb(0.11f, 0.15f, 0.27f, 1));
             fill(c, ring(box(128, 128, 116, 116, 34), 3), rgb(1, 0.85f, 0.3f, 1));
         }},
        {"icon-pause", 128, 128,
         [](Canvas& c) {
             paintRoundIcon(c, kNavyLight, kNavy, [](Canvas& c, float s) {
                 fill(c,
                      unite(box(s * 0.4f, s / 2, s * 0.06f, s * 0.2f, 3), box(s * 0.6f, s / 2, s * 0.06f, s * 0.2f, 3)),
                      kWhite);
             });
         }},
        {"icon-play", 128, 128,
         [](Canvas& c) {
             paintRoundIcon(c, kNavyLight, kNavy, [](Canvas& c, float s) {
                 // The triangle's centre of mass is at (0.4 + 0.72 + 0.4) / 3 = 0.507, so it looks
                 // centred on the disc although its left and right ends are not evenly placed.
                 fill(c, polygon({{s * 0.4f, s * 0.3f}, {s * 0.72f, s * 0.5f}, {s * 0.4f, s * 0.7f}}), kWhite);
             });
         }},
        {"icon-home", 128, 128,
         [](Canvas& c) {
             paintRoundIcon(c, kNavyLight, kNavy, [](Canvas& c, float s) {
                 auto roof = polygon({{s * 0.5f, s * 0.26f}, {s * 0.76f, s * 0.5f}, {s * 0.24f, s * 0.5f}});
                 auto walls = box(s / 2, s * 0.6f, s * 0.17f, s * 0.13f, 2);
                 // The door is cut out rather than painted, so the badge's own shading shows
                 // through it. It reaches 0.74, just past the foot of the walls at 0.73, which
                 // leaves the doorway open at the bottom.
                 fill(c, subtract(unite(roof, walls), box(s / 2, s * 0.66f, s * 0.05f, s * 0.08f, 1)), kWhite);
             });
         }},
        {"icon-restart", 128, 128,
         [](Canvas& c) {
             paintRoundIcon(c, kNavyLight, kNavy, [](Canvas& c, float s) {
                 // This local shape hides the function of the same name: a full ring of radius 0.2
                 // with a piece taken out.
                 auto arc = [=](float x, float y) {
                     float d = std::fabs(std::hypot(x - s / 2, y - s / 2) - s * 0.2f) - s * 0.045f;
                     // To the right of the centre, points above a slightly rising line get a huge
                     // distance and so are not painted. That opens the upper right quarter for the
                     // arrow head that follows.
                     return std::max(d, -(y - s / 2) - (x - s / 2) * 0.2f > 0 && x > s / 2 ? 1e3f : d);
                 };
                 fill(c, arc, kWhite);
                 fill(c, polygon({{s * 0.62f, s * 0.22f}, {s * 0.78f, s * 0.36f}, {s * 0.58f, s * 0.42f}}), kWhite);
             });
         }},
        {"icon-inventory", 128, 128,
         [](Canvas& c) {
             paintRoundIcon(c, kNavyLight, kNavy, [](Canvas& c, float s) {
                 fill(c, box(s / 2, s * 0.56f, s * 0.2f, s * 0.16f, s * 0.05f), kWhite);
                 // The handle is a closed loop. Its lower edge at 0.46 lies within the bag, which
                 // starts at 0.4, and both are the same white, so just the upper part stands out.
                 fill(c, ring(box(s / 2, s * 0.38f, s * 0.09f, s * 0.08f, s * 0.06f), s * 0.04f), kWhite);
             });
         }},
        {"icon-jump", 160, 160,
         [](Canvas& c) {
             paintRoundIcon(c, rgb(0.45f, 0.85f, 0.5f), rgb(0.1f, 0.5f, 0.25f), [](Canvas& c, float s) {
                 fill(c,
                      polygon({{s * 0.5f, s * 0.24f},
                               {s * 0.74f, s * 0.5f},
                               {s * 0.58f, s * 0.5f},
                               {s * 0.58f, s * 0.74f},
                               {s * 0.42f, s * 0.74f},
                               {s * 0.42f, s * 0.5f},
                               {s * 0.26f, s * 0.5f}}),
                      kWhite);
             });
         }},
        {"icon-rush", 160, 160,
         [](Canvas& c) {
             paintRoundIcon(c, rgb(1, 0.7f, 0.35f), rgb(0.8f, 0.3f, 0.1f), [](Canvas& c, float s) {
                 fill(c,
                      polygon({{s * 0.56f, s * 0.2f},
                               {s * 0.34f, s * 0.55f},
                               {s * 0.5f, s * 0.55f},
                               {s * 0.44f, s * 0.8f},
                               {s * 0.68f, s * 0.44f},
                               {s * 0.52f, s * 0.44f}}),
                      kWhite);
             });
         }},
        {"joystick-base", 256, 256,
         [](Canvas& c) {
             fill(c, circle(128, 128, 122), rgb(0.11f, 0.15f, 0.27f, 0.45f));
             // Covers radii 115 to 121, just within the disc's 122, so the rim has the dark disc
             // behind it all round.
             fill(c, ring(circle(128, 128, 118), 6), rgb(1, 1, 1, 0.55f));
             for (int i = 0; i < 4; ++i) {
                 // Quarter turns put the four dots at the right, bottom, left and top.
                 float a = kPi / 2 * float(i);
                 float cx = 128 + std::cos(a) * 92, cy = 128 + std::sin(a) * 92;
                 fill(c, circle(cx, cy, 8), rgb(1, 1, 1, 0.45f));
             }
         }},
        {"joystick-knob", 128, 128,
         [](Canvas& c) { badge(c, circle(64, 64, 54), rgb(0.95f, 0.97f, 1), rgb(0.65f, 0.72f, 0.85f), 10, 118, 5); }},
        {"bar-ring", 256, 256, [](Canvas& c) { fill(c, ring(circle(128, 128, 104), 34), kWhite); }},
        {"bar-ring-back", 256, 256,
         [](Canvas& c) { fill(c, ring(circle(128, 128, 104), 44), rgb(0.07f, 0.08f, 0.13f, 0.6f)); }},
        {"bar-fill", 64, 64, [](Canvas& c) { fill(c, box(32, 32, 30, 30, 14), kWhite); }},
        {"coin", 96, 96,
         [](Canvas& c) {
             badge(c, circle(48, 48, 40), rgb(1, 0.9f, 0.45f), kGoldDark, 8, 88, 4);
             // Painted over the finished badge and slightly see-through, so the light and gloss
             // carry on across the engraved ring.
             fill(c, ring(circle(48, 48, 28), 4), rgb(0.85f, 0.55f, 0.1f, 0.8f));
         }},
        {"diamond", 96, 96,
         [](Canvas& c) {
             auto gem = polygon({{48, 84}, {12, 38}, {28, 16}, {68, 16}, {84, 38}});
             badge(c, gem, rgb(0.7f, 0.95f, 1), rgb(0.2f, 0.55f, 0.9f), 16, 84, 4);
             // A faint inner facet; it stops at 80, short of the gem's tip at 84.
             fill(c, polygon({{28, 38}, {48, 80}, {68, 38}}), rgb(1, 1, 1, 0.2f));
         }},
        {"heart", 96, 96,
         [](Canvas& c) {
             // At y = 46 the two circles reach out to about 15.7 and 80.3, so the triangle's upper
             // corners at 16 and 80 stay hidden in them and the sides run smoothly to the point.
             // The light's range, 18 to 84, is the heart's full height.
             auto shape = unite(unite(circle(34, 38, 20), circle(62, 38, 20)), polygon({{16, 46}, {80, 46}, {48, 84}}));
             badge(c, shape, rgb(1, 0.45f, 0.45f), rgb(0.75f, 0.1f, 0.2f), 18, 84, 4);
         }},
        {"sign-jump", 256, 320,
         [](Canvas& c) {
             paintSign(c, "JUMP!", [](Canvas& c, float s) {
                 // Stacked from the ground up: the bar, the pad on it, the ball with a small gap
                 // above the pad, and the arrow over the ball.
                 fill(c, box(s / 2, s * 0.76f, s * 0.3f, s * 0.035f, 3), kSignInk);
                 fill(c, box(s * 0.5f, s * 0.69f, s * 0.22f, s * 0.04f, 3), rgb(0.6f, 0.4f, 0.22f));
                 fill(c, circle(s * 0.5f, s * 0.52f, s * 0.09f), kSignInk);
                 fill(c, arrowUp(s * 0.5f, s * 0.16f, s * 0.38f, s * 0.05f), rgb(0.2f, 0.6f, 0.25f));
             });
         }},
        {"sign-spikes", 256, 320,
         [](Canvas& c) {
             paintSign(c, "SPIKES", [](Canvas& c, float s) {
                 for (float x : {0.3f, 0.5f, 0.7f})
                     fill(c, polygon({{s * x, s * 0.3f}, {s * (x + 0.09f), s * 0.7f}, {s * (x - 0.09f), s * 0.7f}}),
                          rgb(0.45f, 0.47f, 0.52f));
                 fill(c, box(s / 2, s * 0.72f, s * 0.3f, s * 0.03f, 2), kSignInk);
                 // Painted last so that the warning ring lies over the feet of the outer spikes.
                 fill(c, ring(circle(s / 2, s / 2, s * 0.33f), s * 0.05f), kSignRed);
             });
         }},
        {"sign-acid", 256, 320,
         [](Canvas& c) {
             paintSign(c, "ACID", [](Canvas& c, float s) {
                 // At 0.52 the circle is about 0.148 wide to either side and the triangle 0.14, so
                 // the triangle's corners are hidden and the drop has a smooth outline.
                 auto drop = unite(circle(s / 2, s * 0.58f, s * 0.16f),
                                   polygon({{s / 2, s * 0.2f}, {s * 0.64f, s * 0.52f}, {s * 0.36f, s * 0.52f}}));
                 badge(c, drop, rgb(0.6f, 1, 0.35f), rgb(0.2f, 0.65f, 0.15f), s * 0.2f, s * 0.74f, s * 0.02f);
                 fill(c, box(s / 2, s * 0.8f, s * 0.3f, s * 0.03f, 2), rgb(0.35f, 0.8f, 0.25f));
             });
         }},
        {"sign-laser", 256, 320,
         [](Canvas& c) {
             paintSign(c, "LASER", [](Canvas& c, float s) {
                 fill(c, box(s * 0.42f, s * 0.6f, s * 0.24f, s * 0.035f, 3), kSignRed);
                 fill(c, box(s * 0.18f, s * 0.6f, s * 0.03f, s * 0.12f, 2), kSignInk);
                 // Runs from the left over the top and stops at -0.2, a little above level on the
                 // right. That end, near (0.77, 0.56), is covered by the arrow head painted next.
                 fill(c, arc(s * 0.55f, s * 0.6f, s * 0.22f, s * 0.045f, -kPi, -0.2f), rgb(0.2f, 0.6f, 0.25f));
                 fill(c, polygon({{s * 0.72f, s * 0.5f}, {s * 0.84f, s * 0.5f}, {s * 0.78f, s * 0.64f}}),
                      rgb(0.2f, 0.6f, 0.25f));
             });
         }},
        {"sign-portal", 256, 320,
         [](Canvas& c) {
             paintSign(c, "WRONG", [](Canvas& c, float s) {
                 fill(c, ring(circle(s / 2, s / 2, s * 0.24f), s * 0.07f), rgb(0.55f, 0.1f, 0.5f));
                 auto cross =
                     unite(box(s / 2, s / 2, s * 0.3f, s * 0.035f, 3), box(s / 2, s / 2, s * 0.035f, s * 0.3f, 3));
                 fill(
                     c,
                     [=](float x, float y) {
                         // Turns the sample point by 45 degrees about the centre (0.7071 is both
                         // sine and cosine of that angle), so the upright cross comes out as an X.
                         // A turn keeps distances, so the soft edge stays one pixel wide.
                         float u = (x - s / 2) * 0.7071f + (y - s / 2) * 0.7071f,
                               v = -(x - s / 2) * 0.7071f + (y - s / 2) * 0.7071f;
                         // u and v are relative to the centre, while `cross` is laid out about (s
                         // / 2, s / 2), so the offset goes back on.
                         return cross(u + s / 2, v + s / 2);
                     },
                     kSignRed);
             });
         }},
        {"sign-fire", 256, 320,
         [](Canvas& c) {
             paintSign(c, "FIRE", [](Canvas& c, float s) {
                 // The tip is at 0.52 rather than 0.5, which makes the flame lean slightly.
                 auto flame = unite(circle(s / 2, s * 0.6f, s * 0.16f),
                                    polygon({{s * 0.52f, s * 0.18f}, {s * 0.66f, s * 0.55f}, {s * 0.34f, s * 0.55f}}));
                 badge(c, flame, rgb(1, 0.8f, 0.3f), rgb(0.9f, 0.3f, 0.1f), s * 0.18f, s * 0.76f, s * 0.02f);
                 fill(c, circle(s / 2, s * 0.64f, s * 0.07f), rgb(1, 0.95f, 0.6f));
             });
         }},
        {"sign-gap", 256, 320,
         [](Canvas& c) {
             paintSign(c, "HOP!", [](Canvas& c, float s) {
                 // The two ledges leave a gap from 0.36 to 0.64 across. The arc below starts over
                 // the left one and its arrow head comes down on the right one.
                 fill(c, box(s * 0.24f, s * 0.7f, s * 0.12f, s * 0.06f, 3), rgb(0.42f, 0.7f, 0.3f));
                 fill(c, box(s * 0.76f, s * 0.7f, s * 0.12f, s * 0.06f, 3), rgb(0.42f, 0.7f, 0.3f));
                 fill(c, arc(s / 2, s * 0.62f, s * 0.24f, s * 0.045f, -kPi, -0.35f), kSignInk);
                 fill(c, polygon({{s * 0.66f, s * 0.5f}, {s * 0.8f, s * 0.5f}, {s * 0.73f, s * 0.64f}}), kSignInk);
                 fill(c, circle(s * 0.24f, s * 0.56f, s * 0.07f), kSignInk);
             });
         }},
        // The moving things: what chases, what fires, what carries, what sweeps and what blows.
        {"sign-enemy", 256, 320,
         [](Canvas& c) {
             paintSign(c, "RUN!", [](Canvas& c, float s) {
                 // Eight knobs about 45 degrees apart, painted before the body. The body with its
                 // outline reaches 0.21 and the knobs 0.25, so only their outer tips show.
                 for (int i = 0; i < 8; ++i) {
                     float a = float(i) * kPi / 4, x = s / 2 + std::cos(a) * s * 0.2f,
                           y = s * 0.52f + std::sin(a) * s * 0.2f;
                     fill(c, circle(x, y, s * 0.05f), kSignInk);
                 }
                 badge(c, circle(s / 2, s * 0.52f, s * 0.19f), rgb(0.95f, 0.3f, 0.3f), rgb(0.7f, 0.08f, 0.12f),
                       s * 0.33f, s * 0.71f, s * 0.02f);
                 fill(c, circle(s * 0.44f, s * 0.48f, s * 0.04f), rgb(1, 1, 1));
                 fill(c, circle(s * 0.56f, s * 0.48f, s * 0.04f), rgb(1, 1, 1));
                 fill(c, box(s / 2, s * 0.3f, s * 0.1f, s * 0.04f, 6), rgb(1, 0.82f, 0.1f));
             });
         }},
        {"sign-drone", 256, 320,
         [](Canvas& c) {
             paintSign(c, "DRONE", [](Canvas& c, float s) {
                 fill(c, box(s / 2, s * 0.5f, s * 0.2f, s * 0.08f, s * 0.06f), rgb(0.25f, 0.27f, 0.32f));
                 fill(c, circle(s / 2, s * 0.52f, s * 0.04f), kSignRed);
                 for (float x : {0.26f, 0.74f}) fill(c, box(s * x, s * 0.38f, s * 0.1f, s * 0.015f, 2), kSignInk);
                 // The red legs start at 0.58, exactly the underside of the drone's body.
                 for (float x : {0.38f, 0.62f}) fill(c, box(s * x, s * 0.68f, s * 0.015f, s * 0.1f, 2), kSignRed);
             });
         }},
        {"sign-ride", 256, 320,
         [](Canvas& c) {
             paintSign(c, "RIDE", [](Canvas& c, float s) {
                 fill(c, box(s / 2, s * 0.62f, s * 0.2f, s * 0.04f, 3), rgb(0.15f, 0.66f, 0.7f));
                 // A thin bright strip across the platform's upper edge, painted after it so that
                 // it is not covered.
                 fill(c, box(s / 2, s * 0.585f, s * 0.2f, s * 0.01f, 1), rgb(1, 0.85f, 0.15f));
                 fill(c, circle(s / 2, s * 0.5f, s * 0.07f), kSignInk);
                 // This bar and the two triangles that follow make one double-headed arrow under
                 // the platform.
                 fill(c, box(s * 0.5f, s * 0.76f, s * 0.26f, s * 0.02f, 2), kSignInk);
                 fill(c, polygon({{s * 0.8f, s * 0.76f}, {s * 0.7f, s * 0.7f}, {s * 0.7f, s * 0.82f}}), kSignInk);
                 fill(c, polygon({{s * 0.2f, s * 0.76f}, {s * 0.3f, s * 0.7f}, {s * 0.3f, s * 0.82f}}), kSignInk);
             });
         }},
        {"sign-spin", 256, 320,
         [](Canvas& c) {
             paintSign(c, "SPIN", [](Canvas& c, float s) {
                 fill(c, box(s / 2, s * 0.52f, s * 0.3f, s * 0.04f, 3), rgb(1, 0.5f, 0.08f));
                 fill(c, circle(s / 2, s * 0.52f, s * 0.06f), kSignInk);
                 fill(c, arc(s / 2, s * 0.52f, s * 0.22f, s * 0.03f, -kPi * 0.9f, -kPi * 0.15f), kSignInk);
                 fill(c, polygon({{s * 0.7f, s * 0.38f}, {s * 0.8f, s * 0.46f}, {s * 0.68f, s * 0.5f}}), kSignInk);
             });
         }},
        {"sign-wind", 256, 320,
         [](Canvas& c) {
             paintSign(c, "WIND", [](Canvas& c, float s) {
                 fill(c, box(s * 0.22f, s * 0.52f, s * 0.05f, s * 0.14f, 3), rgb(0.45f, 0.5f, 0.56f));
                 for (float y : {0.42f, 0.52f, 0.62f})
                     fill(c, box(s * 0.52f, s * y, s * 0.2f, s * 0.018f, 2), rgb(0.4f, 0.6f, 0.85f));
                 // Its base is at 0.72, where the three streaks end, and its tip is level with the
                 // middle one.
                 fill(c, polygon({{s * 0.82f, s * 0.52f}, {s * 0.72f, s * 0.44f}, {s * 0.72f, s * 0.6f}}),
                      rgb(0.4f, 0.6f, 0.85f));
             });
         }},
        // Space's own: a bulkhead door and its key, a gravity generator that makes the ball fall ahead, and a
        // lighthouse beam to wait for.
        {"sign-door", 256, 320,
         [](Canvas& c) {
             paintSign(c, "DOOR", [](Canvas& c, float s) {
                 fill(c, box(s * 0.36f, s * 0.52f, s * 0.16f, s * 0.26f, 3), rgb(0.45f, 0.5f, 0.58f));
                 // A narrow dark line down the middle splits the slab into two leaves.
                 fill(c, box(s * 0.36f, s * 0.52f, s * 0.012f, s * 0.24f, 1), kSignInk);
                 // The key is three fills in the same opaque gold: the bow, the shaft and the bit.
                 // They overlap, so the joins do not show.
                 fill(c, ring(circle(s * 0.66f, s * 0.4f, s * 0.08f), s * 0.035f), rgb(0.85f, 0.65f, 0.1f));
                 fill(c, box(s * 0.66f, s * 0.6f, s * 0.02f, s * 0.13f, 2), rgb(0.85f, 0.65f, 0.1f));
                 fill(c, box(s * 0.71f, s * 0.66f, s * 0.04f, s * 0.018f, 2), rgb(0.85f, 0.65f, 0.1f));
             });
         }},
        {"sign-fall", 256, 320,
         [](Canvas& c) {
             paintSign(c, "FALL!", [](Canvas& c, float s) {
                 fill(c, circle(s / 2, s * 0.7f, s * 0.09f), rgb(0.55f, 0.25f, 1));
                 fill(c, ring(circle(s / 2, s * 0.7f, s * 0.14f), s * 0.025f), rgb(0.2f, 0.75f, 0.85f));
                 // Ends at 0.5, just clear of the ring, whose upper edge is at about 0.55.
                 fill(c, arrowUp(s * 0.5f, s * 0.14f, s * 0.5f, s * 0.05f), rgb(0.55f, 0.25f, 1));
             });
         }},
        {"sign-wait", 256, 320,
         [](Canvas& c) {
             paintSign(c, "WAIT", [](Canvas& c, float s) {
                 fill(c, box(s * 0.5f, s * 0.56f, s * 0.28f, s * 0.03f, 3), kSignRed);
                 fill(c, circle(s * 0.22f, s * 0.56f, s * 0.05f), kSignInk);
                 fill(c, arc(s * 0.22f, s * 0.56f, s * 0.3f, s * 0.035f, -kPi * 0.45f, -kPi * 0.1f), kSignInk);
                 fill(c, polygon({{s * 0.5f, s * 0.44f}, {s * 0.42f, s * 0.3f}, {s * 0.36f, s * 0.4f}}), kSignInk);
             });
         }},
        {"hourglass", 96, 96,
         [](Canvas& c) {
             // Two triangles that meet in the neck at (48, 48). The sand further down is narrower
             // than the glass at its foot, 14 against 26 to either side, so it stays within.
             auto glass = unite(polygon({{22, 14}, {74, 14}, {48, 48}}), polygon({{48, 48}, {74, 82}, {22, 82}}));
             fill(c, grow(glass, 4), kOutline);
             fill(c, glass, rgb(0.85f, 0.95f, 1, 0.9f));
             fill(c, polygon({{34, 82}, {62, 82}, {48, 64}}), rgb(1, 0.8f, 0.35f));
             // The end caps come last, over the rims of the glass and the sand's lower edge.
             fill(c, unite(box(48, 12, 30, 5, 2), box(48, 84, 30, 5, 2)), rgb(0.55f, 0.35f, 0.2f));
         }},
    };
    return all;
}

// The seven inventory items and the resurrection fruit: a coloured fruit or hourglass on a round badge.
void paintItem(Canvas& c, Rgba light, Rgba dark, bool hourglass, int size) {
    // `size` runs from 0 to 2 in main's table and changes only the hourglass or fruit; the badge
    // behind is the same for every item. For an hourglass `light` is the glass and `dark` the
    // sand; for a fruit they are the colours at its top and foot.
    float s = float(c.width());
    badge(c, circle(s / 2, s / 2, s * 0.44f), kNavyLight, kNavy, s * 0.06f, s * 0.94f, s * 0.03f);
    if (hourglass) {
        // Sizes 0, 1 and 2 give 0.5, 0.65 and 0.8. Only the width follows: the glass is 0.1, 0.13
        // or 0.16 of the side to either side of the middle, at the same height. The sand's fixed
        // 0.08 fits even the narrowest.
        float k = 0.5f + 0.15f * float(size);
        auto glass = unite(
            polygon({{s * (0.5f - 0.2f * k), s * 0.28f}, {s * (0.5f + 0.2f * k), s * 0.28f}, {s * 0.5f, s * 0.5f}}),
            polygon({{s * 0.5f, s * 0.5f}, {s * (0.5f + 0.2f * k), s * 0.72f}, {s * (0.5f - 0.2f * k), s * 0.72f}}));
        fill(c, glass, light);
        fill(c, polygon({{s * 0.42f, s * 0.72f}, {s * 0.58f, s * 0.72f}, {s * 0.5f, s * 0.6f}}), dark);
    } else {
        // Sizes 0, 1 and 2 give radii of 0.16, 0.2 and 0.24 of the side. Stalk and leaf are placed
        // from the fruit's top, 0.54 s - r, so they stay attached at every size.
        float r = s * (0.16f + 0.04f * float(size));
        badge(c, circle(s / 2, s * 0.54f, r), light, dark, s * 0.54f - r, s * 0.54f + r, s * 0.02f);
        fill(c, box(s / 2 + r * 0.15f, s * 0.54f - r - s * 0.04f, s * 0.02f, s * 0.05f, 1), rgb(0.35f, 0.22f, 0.1f));
        fill(c,
             polygon({{s / 2 + r * 0.2f, s * 0.54f - r - s * 0.02f},
                      {s / 2 + r * 0.9f, s * 0.54f - r - s * 0.1f},
                      {s / 2 + r * 0.5f, s * 0.54f - r + s * 0.02f}}),
             rgb(0.35f, 0.75f, 0.3f));
    }
}

// The program's icon: the white ball rolling over a green hill under a blue sky, on the house's rounded badge,
// a gold star above it. Few, large shapes, so it still reads at 16 pixels.
void paintIcon(Canvas& c) {
    float s = float(c.width());
    // At least one pixel, or the outline would fade at small sizes: at 16 pixels 0.03 of the side
    // is only 0.48.
    float edge = std::max(1.0f, s * 0.03f);
    // Shrunk by the outline first, so that the outer edge stays at 0.46 of the side from the
    // centre even where the one-pixel minimum applies.
    auto badgeShape = box(s / 2, s / 2, s * 0.46f - edge, s * 0.46f - edge, s * 0.2f);
    fill(c, grow(badgeShape, edge), kOutline);
    fill(c, badgeShape, shade(rgb(0.35f, 0.66f, 0.98f), rgb(0.78f, 0.92f, 1), s * 0.06f, s * 0.7f));
    auto inside = [=](Sdf shape) { return [=](float x, float y) { return std::max(shape(x, y), badgeShape(x, y)); }; };
    // Negative where y is greater than the wavy line, which is below it on the picture, so the
    // hill fills everything down to the badge's edge. It starts at 0.72 of the side at the left
    // and swings by 0.05.
    fill(c, inside([=](float x, float y) { return s * 0.72f + std::sin(x / s * 4.0f) * s * 0.05f - y; }),
         shade(rgb(0.45f, 0.78f, 0.35f), rgb(0.24f, 0.52f, 0.22f), s * 0.65f, s * 0.94f));
    float r = s * 0.25f, cx = s * 0.45f, cy = s * 0.5f;
    badge(c, circle(cx, cy, r), kWhite, rgb(0.62f, 0.68f, 0.8f), cy - r, cy + r, edge);
    fill(c, circle(cx - r * 0.35f, cy - r * 0.4f, r * 0.22f), rgb(1, 1, 1, 0.9f));
    // Leaves the star out at sizes 16 and 22, where it would be only a few pixels wide. The
    // light's range, 0.13 to 0.39, is 0.26 plus and minus the outer radius.
    if (s >= 24)
        badge(c, star(s * 0.76f, s * 0.26f, s * 0.13f, s * 0.06f), rgb(1, 0.93f, 0.5f), kGoldDark, s * 0.13f, s * 0.39f,
              edge * 0.8f);
}

/// Icon sizes of the freedesktop hicolor theme that launchers, panels and software centres look for.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Returns the process's exit code. A size that fails is reported and counted, and the remaining
// sizes are still made.
int paintIcons(const std::filesystem::path& folder) {
    int failed = 0;
    for (int size : kIconSizes) {
        std::string dims = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path dir = folder / "hicolor" / dims / "apps";
        std::error_code ec;
        // An error here is not reported at this point: writing into the folder then fails, and
        // that is what gets printed and counted.
        std::filesystem::create_directories(dir, ec);
        Canvas c(size, size);
        paintIcon(c);
        std::string error;
        if (!sprites::writePng(c, dir / "tollivex.png", error)) {
            std::fprintf(stderr, "tollivex-sprites: %s\n", error.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

// A ball kind's picture for the shop and upgrade screens: a sphere lit from the upper left in the colours of its
// material, with the kind's own marks (dimples, grain, bricks, a sparkle).
enum class BallMarks { None, Gloss, Dimples, Sparkle, Grain, Bricks };

void paintBall(Canvas& c, Rgba light, Rgba dark, BallMarks marks) {
    float s = float(c.width()), r = s * 0.42f, cx = s / 2, cy = s / 2;
    // Used three times: grown for the outline, plain for the sphere, and as the limit for the
    // marks.
    auto body = circle(cx, cy, r);
    fill(c, grow(body, s * 0.03f), kOutline);
    fill(c, body, [=](float x, float y) {
        // Distance from the bright spot, 0.35 r to the left of the centre and 0.4 r above it. The
        // far side of the rim is about 1.53 r away, so with 1.55 r as the full range the dark
        // colour is almost reached at the lower right edge.
        float d = std::hypot(x - (cx - r * 0.35f), y - (cy - r * 0.4f)) / (r * 1.55f);
        return mix(light, dark, d);
    });
    // Keeps marks 2 pixels inside the rim, so they never touch the outline. The loops below can
    // therefore run past the ball and let this cut them.
    auto inside = [=](Sdf mark) { return [=](float x, float y) { return std::max(mark(x, y), body(x, y) + 2); }; };
    switch (marks) {
        case BallMarks::Dimples:
            // Odd rows shift by half the column spacing of 0.27 r. The remainder of a negative odd
            // row is -1, which also counts as true, so the pattern holds above the centre as well.
            for (int j = -3; j <= 3; ++j)
                for (int i = -3; i <= 3; ++i) {
                    float mx = cx + float(i) * r * 0.27f + (j % 2 ? r * 0.135f : 0), my = cy + float(j) * r * 0.25f;
                    fill(c, inside(circle(mx, my, r * 0.07f)), rgb(0.55f, 0.57f, 0.62f, 0.45f));
                }
            break;
        case BallMarks::Grain:
            // Growth rings about a point near the right rim, with radii from 0.35 r to 1.55 r in
            // steps of 0.3 r. The larger ones cross the ball as curved grain.
            for (int k = 0; k < 5; ++k)
                fill(c, inside(ring(circle(cx + r * 0.9f, cy + r * 0.2f, r * (0.35f + 0.3f * float(k))), s * 0.022f)),
                     rgb(0.3f, 0.17f, 0.06f, 0.55f));
            break;
        case BallMarks::Bricks:
            // Level joints lie 0.32 r apart. The upright ones below are 0.16 r tall to either side
            // of a point 0.16 r further down, so each fills exactly one course, and odd courses
            // shift by half a brick.
            for (int j = -3; j <= 3; ++j) {
                float y = cy + float(j) * r * 0.32f;
                fill(c, inside(box(cx, y, r, s * 0.012f, 0)), rgb(0.85f, 0.8f, 0.72f, 0.8f));
                for (int i = -3; i <= 3; ++i) {
                    float x = cx + float(i) * r * 0.5f + (j % 2 ? r * 0.25f : 0);
                    fill(c, inside(box(x, y + r * 0.16f, s * 0.012f, r * 0.16f, 0)), rgb(0.85f, 0.8f, 0.72f, 0.8f));
                }
            }
            break;
        case BallMarks::Sparkle:
            fill(c, inside(star(cx + r * 0.35f, cy + r * 0.3f, r * 0.28f, r * 0.07f, 4)), rgb(1, 1, 1, 0.9f));
            break;
        case BallMarks::Gloss:
        case BallMarks::None:
            break;
    }
    // The highlight: bright and sharp on the metal, soft on the others.
    const float glow = marks == BallMarks::Gloss ? 0.85f : 0.45f;
    // White fading from `glow` at the centre of the spot to nothing at its edge. On the soft edge
    // d can pass 1 and make the alpha negative; Canvas::blend clamps that and leaves the pixel
    // alone.
    fill(c, inside(circle(cx - r * 0.38f, cy - r * 0.42f, r * 0.22f)), [=](float x, float y) {
        float d = std::hypot(x - (cx - r * 0.38f), y - (cy - r * 0.42f)) / (r * 0.22f);
        return rgb(1, 1, 1, glow * (1 - d));
    });
}

// The surface of a ball kind for its turning 3D model on the upgrade screen, laid out around the sphere (across:
// once round, down: pole to pole). Marks that go round with the ball show it turning: a seam, bands, dimples,
// sparkles, grain, bricks.
void paintSkin(Canvas& c, Rgba base, Rgba mark, BallMarks marks) {
    float w = float(c.width()), h = float(c.height());
    // Twice as wide and high as the canvas, so the box's soft edge and corners fall outside and
    // every pixel is opaque right up to the border.
    fill(c, box(w / 2, h / 2, w, h, 0), base);
    switch (marks) {
        case BallMarks::None:   // a seam winding round, as on a stitched ball
            fill(
                c,
                [=](float x, float y) {
                    // Two full waves across the width, so the seam is at half height at both ends
                    // and joins up where the left and right edges meet on the ball.
                    return std::fabs(y - h / 2 - h * 0.22f * std::sin(x / w * 4 * kPi)) - h * 0.025f;
                },
                mark);
            break;
        case BallMarks::Gloss:   // two bright bands from pole to pole
            // A quarter and three quarters across lie on opposite sides of the ball. The half
            // height h runs past both poles, so no end shows.
            for (float x0 : {w * 0.25f, w * 0.75f}) fill(c, box(x0, h / 2, w * 0.03f, h, 0), mark);
            break;
        case BallMarks::Dimples:
            // Rows 0 and 12 would fall on the poles and are left out. Odd rows shift by half a
            // step.
            for (int j = 1; j < 12; ++j)
                for (int i = 0; i < 24; ++i)
                    fill(c, circle((float(i) + (j % 2 ? 0.5f : 0)) * w / 24, float(j) * h / 12, h * 0.028f), mark);
            break;
        case BallMarks::Sparkle:
            // Seven stars from 0.07 to 0.91 of the width, by turns at 0.3 and 0.7 of the height.
            // On the 256 by 128 canvas they stay clear of the side edges, so none is cut at the
            // join.
            for (int i = 0; i < 7; ++i)
                fill(c, star(w * (0.07f + 0.14f * float(i)), h * (0.3f + 0.4f * float(i % 2)), h * 0.11f, h * 0.03f, 4),
                     mark);
            break;
        case BallMarks::Grain:
            // Nine thin lines from pole to pole, each swaying one and a half waves on the way.
            // Adding k to the angle starts each at a different point of its wave, so neighbours do
            // not run parallel.
            for (int k = 0; k < 9; ++k)
                fill(
                    c,
                    [=](float x, float y) {
                        return std::fabs(x - w * (0.05f + 0.11f * float(k)) -
                                         w * 0.02f * std::sin(y / h * 3 * kPi + float(k))) -
                               w * 0.006f;
                    },
                    mark);
            break;
        case BallMarks::Bricks:
            // Eight courses need nine level joints, the first and last on the poles. The upright
            // joints for j = 8 lie below the canvas and paint nothing.
            for (int j = 0; j <= 8; ++j) {
                float y = float(j) * h / 8;
                fill(c, box(w / 2, y, w, h * 0.012f, 0), mark);
                for (int i = 0; i < 16; ++i) {
                    float x = (float(i) + (j % 2 ? 0.5f : 0)) * w / 16;
                    fill(c, box(x, y + h / 16, w * 0.004f, h / 16, 0), mark);
                }
            }
            break;
    }
}

// One level of a statistic on the upgrade screen: a reached pip is gold, an unreached one an empty slate slot.
void paintPip(Canvas& c, bool reached) {
    float w = float(c.width()), h = float(c.height());
    // Shared by both states, so the two pips have the same outline and can replace each other
    // without a shift. The light's range, 0.14 to 0.86 of the height, is 0.5 plus and minus 0.36.
    auto shape = box(w / 2, h / 2, w * 0.42f, h * 0.36f, h * 0.3f);
    if (reached) badge(c, shape, rgb(1, 0.93f, 0.5f), kGoldDark, h * 0.14f, h * 0.86f, h * 0.07f);
    else badge(c, shape, kSlate, kSlateDark, h * 0.14f, h * 0.86f, h * 0.07f);
}

}   // namespace

int main(int argc, char** argv) {
    // The icon mode is tested first because it is the one call with two arguments; after this,
    // anything but a single folder gets the usage text and exit code 1.
    if (argc == 3 && std::string(argv[1]) == "--icons") return paintIcons(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tollivex-sprites OUTPUT_FOLDER\n       tollivex-sprites --icons FOLDER\n");
        return 1;
    }
    std::filesystem::path out = argv[1];
    std::error_code ec;
    // A folder that already exists is fine. Failure is not reported here, but the writes into it
    // then fail and are counted.
    std::filesystem::create_directories(out, ec);
    // A copy, because the list from jobs() is constant and the rows of the tables below are added
    // to it.
    std::vector<Job> all = jobs();
    // A row for paintItem, whose parameters the fields follow in order.
    struct Item {
        const char* name;
        Rgba light, dark;
        bool hourglass;
        int size;
    };
    const Item items[] = {
        {"item-psh", rgb(0.85f, 0.95f, 1), rgb(1, 0.8f, 0.35f), true, 0},
        {"item-pbh", rgb(0.85f, 0.95f, 1), rgb(1, 0.8f, 0.35f), true, 2},
        {"item-pnh", rgb(0.8f, 1, 0.85f), rgb(0.3f, 0.85f, 0.5f), true, 1},
        {"item-caf", rgb(1, 0.9f, 0.4f), rgb(0.85f, 0.55f, 0.1f), false, 1},
        {"item-shf", rgb(1, 0.6f, 0.6f), rgb(0.8f, 0.2f, 0.25f), false, 0},
        {"item-bhf", rgb(1, 0.5f, 0.5f), rgb(0.7f, 0.1f, 0.2f), false, 2},
        {"item-fhf", rgb(0.7f, 1, 0.6f), rgb(0.25f, 0.65f, 0.2f), false, 1},
        {"item-rf", rgb(0.85f, 0.7f, 1), rgb(0.5f, 0.25f, 0.8f), false, 2},
    };
    // The lambda takes its own copy of the row, since the loop variable is gone by the time the
    // job runs. The name is copied as a pointer to a string literal, which lasts as long as the
    // program.
    for (const Item& it : items)
        all.push_back({it.name, 128, 128, [it](Canvas& c) { paintItem(c, it.light, it.dark, it.hourglass, it.size); }});
    // Used for two tables. For the ball pictures `light` and `dark` are the lit and shaded colours
    // of the sphere.
    struct Ball {
        const char* name;
        Rgba light, dark;
        BallMarks marks;
    };
    const Ball balls[] = {
        {"ball-white", rgb(1, 1, 1), rgb(0.62f, 0.66f, 0.74f), BallMarks::None},
        {"ball-red-metallic", rgb(1, 0.45f, 0.4f), rgb(0.45f, 0.02f, 0.04f), BallMarks::Gloss},
        {"ball-blue-matte", rgb(0.45f, 0.6f, 1), rgb(0.08f, 0.15f, 0.5f), BallMarks::None},
        {"ball-golf", rgb(1, 1, 0.98f), rgb(0.7f, 0.72f, 0.76f), BallMarks::Dimples},
        {"ball-shiny", rgb(1, 0.97f, 0.65f), rgb(0.8f, 0.55f, 0.08f), BallMarks::Sparkle},
        {"ball-wooden", rgb(0.85f, 0.6f, 0.35f), rgb(0.4f, 0.22f, 0.08f), BallMarks::Grain},
        {"ball-brick", rgb(0.9f, 0.45f, 0.32f), rgb(0.45f, 0.15f, 0.08f), BallMarks::Bricks},
    };
    for (const Ball& b : balls)
        all.push_back({b.name, 160, 160, [b](Canvas& c) { paintBall(c, b.light, b.dark, b.marks); }});
    // In these rows `light` is the base colour of the surface and `dark` the colour of the marks,
    // which may well be the brighter one: the red metallic skin has pale bands.
    const Ball skins[] = {
        {"skin-white", rgb(0.97f, 0.97f, 0.97f), rgb(0.78f, 0.2f, 0.2f), BallMarks::None},
        {"skin-red-metallic", rgb(0.8f, 0.1f, 0.1f), rgb(1, 0.7f, 0.65f), BallMarks::Gloss},
        {"skin-blue-matte", rgb(0.15f, 0.3f, 0.85f), rgb(0.85f, 0.9f, 1), BallMarks::None},
        {"skin-golf", rgb(0.97f, 0.97f, 0.95f), rgb(0.72f, 0.74f, 0.78f), BallMarks::Dimples},
        {"skin-shiny", rgb(0.95f, 0.85f, 0.3f), rgb(1, 1, 0.92f), BallMarks::Sparkle},
        {"skin-wooden", rgb(0.55f, 0.35f, 0.15f), rgb(0.33f, 0.19f, 0.07f), BallMarks::Grain},
        {"skin-brick", rgb(0.65f, 0.25f, 0.15f), rgb(0.86f, 0.8f, 0.7f), BallMarks::Bricks},
    };
    // Twice as wide as high, since the width goes once round the ball and the height only from
    // pole to pole.
    for (const Ball& b : skins)
        all.push_back({b.name, 256, 128, [b](Canvas& c) { paintSkin(c, b.light, b.dark, b.marks); }});
    all.push_back({"pip-on", 96, 48, [](Canvas& c) { paintPip(c, true); }});
    all.push_back({"pip-off", 96, 48, [](Canvas& c) { paintPip(c, false); }});
    int failed = 0;
    // Each job starts on a new, fully transparent canvas, so nothing carries over from the picture
    // before. A failed write is reported and counted but does not stop the rest.
    for (const Job& job : all) {
        Canvas c(job.w, job.h);
        job.paint(c);
        std::string error;
        if (!sprites::writePng(c, out / (std::string(job.name) + ".png"), error)) {
            std::fprintf(stderr, "tollivex-sprites: %s\n", error.c_str());
            ++failed;
        }
    }
    // Reports the pictures written, without the failed ones; a single failure is enough for exit
    // code 1.
    std::printf("tollivex-sprites: %zu sprites in %s\n", all.size() - failed, out.string().c_str());
    return failed ? 1 : 0;
}
