/*
 * Draws the tutorial hand and the item icons as lists of simple shapes instead of loading images.
 * Each look table holds colours and a style per item, and HandShapes, SushiShapes and BoardShapes
 * turn one row into shapes. Positions are fractions of the icon with y pointing up, and later
 * shapes cover earlier ones, so the order of the push_back calls is part of the picture. Catalogue
 * pairs every name with the function that fills its sprite; MakeGameSprite and RegisterGameSprites
 * both work from it, and the asset provider at the end runs the registration during content
 * loading.
 */
#include "economy/GameSprites.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/ui/BuiltinSprites.h"

namespace Zanfor {

namespace {

using namespace engine::sprite_shapes;
using engine::Color;
using engine::Shape;
using engine::Sprite;

const Color kWhite = Color::white();
// Paints the hole in the paddle board's handle, which is a dark disc and not a real opening.
const Color kDark{0.15f, 0.15f, 0.18f, 1.0f};
const Color kOutline{0.2f, 0.16f, 0.14f, 0.55f};

// "#rrggbb" as the materials of the item models spell their colours.
Color Hex(const char* hex) {
    // Reads the two digits that start i places after the '#'. For "#cfd5dc", byte(0) reads "cf":
    // 12 * 16 + 15 = 207, or about 0.81. Setting bit 0x20 turns capitals into small letters, so
    // both cases work. The text must be non-null with six hex digits, which is why SushiShapes
    // tests its optional colour before calling Hex.
    auto byte = [&](int i) {
        auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
        return static_cast<float>(digit(hex[1 + i]) * 16 + digit(hex[2 + i])) / 255.0f;
    };
    return {byte(0), byte(2), byte(4), 1.0f};
}

// Scales the three colour channels and keeps alpha, so an opaque colour stays opaque: a channel of
// 0.8 with k = 0.7 becomes 0.56.
Color Darker(Color c, float k = 0.78f) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// ------------------------------------------------------------------ hands
enum class HandStyle { Plain, Robot, Boxing, Alien, Mitten, Rings, Bone, Watch };

// One row of kHands. The fingers run from left to right as drawn, and every colour must be a
// "#rrggbb" text, since HandShapes passes each one to Hex.
struct HandLook {
    const char* palm;
    std::array<const char*, 4> fingers;
    const char* thumb;
    const char* cuff;
    HandStyle style;
};

// An open hand seen from the front, fingers up: the outline first, a little wider, then the
// colours over it, so a white glove still reads on the white item card.
void HandShapes(std::vector<Shape>& out, const HandLook& h) {
    const bool thin = h.style == HandStyle::Bone;
    // Pass 0 paints the whole silhouette grown by g in the outline colour, pass 1 the same parts
    // at true size in their own colours. Outlining part by part instead would leave outline
    // strokes across the joints between palm and fingers.
    for (int pass = 0; pass < 2; ++pass) {
        const float g = pass == 0 ? 0.03f : 0.0f;
        auto col = [&](const char* hex) { return pass == 0 ? kOutline : Hex(hex); };
        // A line's width covers both of its sides, so it grows by 2 * g where a disc's radius or a
        // box's edge grows by g: a 0.1 finger gets a 0.16 outline.
        const float fw = (thin ? 0.06f : 0.1f) + 2 * g;
        // A boxing glove has no separate fingers, so it ignores h.fingers. The cuff is a band laid
        // over the wrist box and has to come after it. The continue skips the finger code but
        // still lets the second pass run.
        if (h.style == HandStyle::Boxing) {
            out.push_back(Disc({0.5f, 0.55f}, {0.3f + g, 0.3f + g}, col(h.palm)));
            out.push_back(Line({0.24f, 0.42f}, {0.2f, 0.6f}, 0.14f + 2 * g, col(h.thumb)));
            out.push_back(Box({0.3f - g, 0.02f - g}, {0.7f + g, 0.3f + g}, 0.05f, col(h.palm)));
            out.push_back(Box({0.3f - g, 0.2f - g}, {0.7f + g, 0.28f + g}, 0.02f, col(h.cuff)));
            continue;
        }
        // The disc rounds off the top of the palm box. The cuff comes last because it overlaps the
        // palm, which starts at 0.16 while the cuff reaches 0.2.
        if (h.style == HandStyle::Mitten) {
            out.push_back(Box({0.28f - g, 0.16f - g}, {0.72f + g, 0.62f + g}, 0.14f, col(h.palm)));
            out.push_back(Disc({0.5f, 0.66f}, {0.22f + g, 0.22f + g}, col(h.palm)));
            out.push_back(Line({0.3f, 0.38f}, {0.14f, 0.56f}, 0.12f + 2 * g, col(h.thumb)));
            out.push_back(Box({0.24f - g, 0.0f}, {0.76f + g, 0.2f + g}, 0.08f, col(h.cuff)));
            continue;
        }
        // Insets the bone hand's palm by 0.04 on each side, so it spans 0.32 to 0.68 instead of
        // 0.28 to 0.72.
        const float pw = thin ? 0.04f : 0.0f;
        out.push_back(
            Box({0.28f + pw - g, 0.12f - g}, {0.72f - pw + g, 0.55f + g}, 0.12f, col(h.palm)));
        for (int i = 0; i < 4; ++i) {
            // Finger centres fall at 0.33, 0.443, 0.556 and 0.669. The step of 0.113 is a little
            // more than the usual width of 0.1, so a thin gap stays between fingers, filled by the
            // wider outline of pass 0.
            const float x = 0.33f + 0.113f * static_cast<float>(i);
            // The two middle fingers are longer. The alien fingertips below and SweepHand in
            // Catalogue repeat this formula and the one for x, so a change here has to be made
            // there too.
            const float top = i == 1 || i == 2 ? 0.9f : 0.82f;
            // Starts at 0.5, inside the palm that ends at 0.55, so no gap opens where finger and
            // palm meet.
            out.push_back(Line({x, 0.5f}, {x, top}, fw, col(h.fingers[static_cast<size_t>(i)])));
        }
        out.push_back(Line({0.3f, 0.35f}, {0.14f, 0.55f}, fw, col(h.thumb)));
        if (h.style == HandStyle::Robot)
            out.push_back(Box({0.36f - g, 0.0f}, {0.64f + g, 0.16f + g}, 0.03f, col(h.cuff)));
        else
            out.push_back(Box({0.26f - g, 0.0f}, {0.74f + g, 0.14f + g}, 0.03f, col(h.cuff)));
    }
    // Extras are added once, after both passes, so they lie on top of the finished hand and get no
    // outline.
    switch (h.style) {
        case HandStyle::Robot:
            out.push_back(Disc({0.5f, 0.34f}, {0.05f, 0.05f}, Hex("#cfd5dc")));
            break;
        case HandStyle::Alien:
            for (int i = 0; i < 4; ++i) {
                const float x = 0.33f + 0.113f * static_cast<float>(i);
                const float top = i == 1 || i == 2 ? 0.9f : 0.82f;
                // The disc's radius of 0.05 is half the finger's width, and its centre sits 0.03
                // past the finger's end, so the tip sticks out above it.
                out.push_back(Disc({x, top + 0.03f}, {0.05f, 0.05f}, Hex("#3fd0c9")));
            }
            break;
        case HandStyle::Rings:
            // Only the two middle fingers get a ring. Each reaches 0.055 to either side of the
            // finger's centre, just past the finger's half width of 0.05, so it seems to wrap
            // around.
            for (int i : {1, 2})
                out.push_back(Box({0.33f + 0.113f * static_cast<float>(i) - 0.055f, 0.6f},
                                  {0.33f + 0.113f * static_cast<float>(i) + 0.055f, 0.64f}, 0.01f,
                                  Hex("#e8b830")));
            break;
        case HandStyle::Watch:
            // The strap sits just above the cuff, which ends at 0.14, and is 0.01 wider than the
            // palm on each side. The dial is drawn after it to lie on top.
            out.push_back(Box({0.27f, 0.16f}, {0.73f, 0.24f}, 0.02f, Hex("#222226")));
            out.push_back(Disc({0.5f, 0.2f}, {0.07f, 0.07f}, Hex("#e8b830")));
            break;
        // The remaining styles are complete after the two passes.
        default:
            break;
    }
}

// A row's position gives its sprite name: row 0 is Hand01, row 17 is Hand18. Reordering rows
// therefore changes which picture a name shows. With fewer than 18 rows the array still compiles,
// but the rest would hold null colours that Hex can't read.
const std::array<HandLook, 18> kHands = {{
    {"#f3c9a5",
     {"#f3c9a5", "#f3c9a5", "#f3c9a5", "#f3c9a5"},
     "#f3c9a5",
     "#ffffff",
     HandStyle::Plain},
    {"#d19a6a",
     {"#d19a6a", "#d19a6a", "#d19a6a", "#d19a6a"},
     "#d19a6a",
     "#ffffff",
     HandStyle::Plain},
    {"#8a5a3c",
     {"#8a5a3c", "#8a5a3c", "#8a5a3c", "#8a5a3c"},
     "#8a5a3c",
     "#ffffff",
     HandStyle::Plain},
    {"#3d7be0",
     {"#3d7be0", "#3d7be0", "#3d7be0", "#3d7be0"},
     "#3d7be0",
     "#3d7be0",
     HandStyle::Plain},
    {"#26262b",
     {"#26262b", "#26262b", "#26262b", "#26262b"},
     "#26262b",
     "#26262b",
     HandStyle::Plain},
    {"#f27ab0",
     {"#26262b", "#26262b", "#26262b", "#26262b"},
     "#26262b",
     "#26262b",
     HandStyle::Plain},
    {"#9aa3ad",
     {"#39424d", "#39424d", "#39424d", "#39424d"},
     "#39424d",
     "#39424d",
     HandStyle::Robot},
    {"#e4b43a",
     {"#e4b43a", "#e4b43a", "#e4b43a", "#e4b43a"},
     "#e4b43a",
     "#e4b43a",
     HandStyle::Plain},
    {"#86c96a",
     {"#86c96a", "#86c96a", "#86c96a", "#86c96a"},
     "#86c96a",
     "#8a6a48",
     HandStyle::Plain},
    {"#d8262c",
     {"#d8262c", "#d8262c", "#d8262c", "#d8262c"},
     "#d8262c",
     "#ffffff",
     HandStyle::Boxing},
    {"#72b6f2",
     {"#72b6f2", "#72b6f2", "#72b6f2", "#72b6f2"},
     "#72b6f2",
     "#72b6f2",
     HandStyle::Alien},
    {"#e5483f",
     {"#e5483f", "#e5483f", "#e5483f", "#e5483f"},
     "#e5483f",
     "#f6f4ee",
     HandStyle::Mitten},
    {"#8e5bd6",
     {"#8e5bd6", "#8e5bd6", "#8e5bd6", "#8e5bd6"},
     "#8e5bd6",
     "#e4b43a",
     HandStyle::Rings},
    {"#efe8d4",
     {"#efe8d4", "#efe8d4", "#efe8d4", "#efe8d4"},
     "#efe8d4",
     "#efe8d4",
     HandStyle::Bone},
    {"#f3c9a5",
     {"#f3c9a5", "#f3c9a5", "#f3c9a5", "#f3c9a5"},
     "#f3c9a5",
     "#ffffff",
     HandStyle::Watch},
    {"#3d1c14",
     {"#ff6a1f", "#ff6a1f", "#ff6a1f", "#ff6a1f"},
     "#ff6a1f",
     "#3d1c14",
     HandStyle::Plain},
    {"#bfeaff",
     {"#bfeaff", "#bfeaff", "#bfeaff", "#bfeaff"},
     "#bfeaff",
     "#bfeaff",
     HandStyle::Plain},
    {"#8338ec",
     {"#ef476f", "#f78c3b", "#ffd166", "#06d6a0"},
     "#118ab2",
     "#ff5fa2",
     HandStyle::Plain},
}};

// ------------------------------------------------------------------ sushi sets
enum class Topping { None, Sesame, Cumin, Roe, Wasabi, Spicy, Sauce, Rainbow, Gold, Galaxy };

// One row of kSushi, named by position like the hands. The outer colour is the outside ring; band
// fills the area within it and is used again inside the inner ring.
struct SushiLook {
    const char* outer;
    const char* band;
    const char* inner;  // null: no inner ring
    const char* filling;
    const char* second;
    Topping topping;
};

// The rows whose outer colour equals their band set an inner colour as well; without it they would
// show no wrap at all.
const std::array<SushiLook, 18> kSushi = {{
    {"#1e3527", "#f4f1e6", nullptr, "#f57f4f", "#4fae3e", Topping::None},
    {"#1e3527", "#f4f1e6", nullptr, "#c4213a", "#a4c957", Topping::None},
    {"#1e3527", "#f4f1e6", nullptr, "#4fae3e", "#f4cf35", Topping::None},
    {"#1e3527", "#c8a06e", nullptr, "#f4cf35", "#f57f4f", Topping::None},
    {"#e9c98f", "#f3b8c6", nullptr, "#6e4026", "#a4c957", Topping::None},
    {"#f4f1e6", "#f4f1e6", "#1e3527", "#ea5a4a", "#a4c957", Topping::Sesame},
    {"#f57f4f", "#f4f1e6", nullptr, "#4fae3e", "#a4c957", Topping::None},
    {"#4fae3e", "#f4f1e6", nullptr, "#c4213a", "#f4cf35", Topping::None},
    {"#f4cf35", "#f4f1e6", nullptr, "#ea5a4a", "#4fae3e", Topping::None},
    {"#1e3527", "#3a2a40", nullptr, "#f57f4f", "#ffb43a", Topping::None},
    {"#f4f1e6", "#f4f1e6", "#1e3527", "#4fae3e", "#ea5a4a", Topping::Rainbow},
    {"#a4c957", "#f4f1e6", nullptr, "#6e4026", "#4fae3e", Topping::Sauce},
    {"#1e3527", "#f4f1e6", nullptr, "#f57f4f", "#4fae3e", Topping::Roe},
    {"#1e3527", "#f4f1e6", nullptr, "#4fae3e", "#a4c957", Topping::Wasabi},
    {"#f4f1e6", "#f4f1e6", "#1e3527", "#c4213a", "#a4c957", Topping::Cumin},
    {"#1e3527", "#f4f1e6", nullptr, "#c4213a", "#4fae3e", Topping::Spicy},
    {"#e8b830", "#f4f1e6", nullptr, "#c4213a", "#a4c957", Topping::Gold},
    {"#4b2a8a", "#f3b8c6", nullptr, "#f57f4f", "#3fd0c9", Topping::Galaxy},
}};

// A cut piece seen from above: wrap, rice, the fillings, then what lies on top.
void SushiShapes(std::vector<Shape>& out, const SushiLook& s) {
    // Full discs of shrinking radius share one centre, and each leaves only a ring of the one
    // before: the outer colour shows from 0.45 down to 0.39.
    const glm::vec2 c{0.5f, 0.5f};
    out.push_back(Disc(c, {0.47f, 0.47f}, kOutline));
    out.push_back(Disc(c, {0.45f, 0.45f}, Hex(s.outer)));
    out.push_back(Disc(c, {0.39f, 0.39f}, Hex(s.band)));
    // Draws a ring from 0.25 to 0.22 by filling its middle with the band colour again. This must
    // come before the fillings, or it would cover them.
    if (s.inner) {
        out.push_back(Disc(c, {0.25f, 0.25f}, Hex(s.inner)));
        out.push_back(Disc(c, {0.22f, 0.22f}, Hex(s.band)));
    }
    // Both fillings sit off centre and overlap, the second on top. They reach about 0.20 and 0.21
    // from the centre, so they stay within the inner ring's 0.22.
    out.push_back(Disc({0.54f, 0.53f}, {0.15f, 0.15f}, Hex(s.filling)));
    out.push_back(Disc({0.41f, 0.42f}, {0.09f, 0.09f}, Hex(s.second)));
    // Places n equal discs evenly on a circle of radius r around the centre, the first at 0.3
    // radians. With n = 8 they stand 45 degrees apart. The discs are not turned along the circle,
    // so oval seeds all lie the same way.
    auto around = [&](int n, float r, glm::vec2 size, Color col) {
        for (int k = 0; k < n; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n) + 0.3f;
            out.push_back(Disc(c + r * glm::vec2(std::cos(a), std::sin(a)), size, col));
        }
    };
    switch (s.topping) {
        case Topping::Sesame:
            // At radius 0.31 the seeds lie on the rice, between the inner ring at 0.25 and the
            // band's edge at 0.39.
            around(8, 0.31f, {0.035f, 0.022f}, Hex("#c9b27a"));
            break;
        case Topping::Cumin:
            around(8, 0.31f, {0.035f, 0.022f}, Hex("#2e1f14"));
            break;
        case Topping::Roe:
            // Six discs on a circle of 0.11 stand 0.11 apart, less than their diameter of 0.13, so
            // they merge into a cluster; the seventh fills the middle.
            around(6, 0.11f, {0.065f, 0.065f}, Hex("#ff6a1f"));
            out.push_back(Disc(c, {0.065f, 0.065f}, Hex("#ff6a1f")));
            break;
        case Topping::Wasabi:
            out.push_back(Disc({0.52f, 0.5f}, {0.14f, 0.12f}, Hex("#86c93f")));
            break;
        case Topping::Spicy:
            out.push_back(Disc(c, {0.17f, 0.15f}, Hex("#ff8c42")));
            break;
        case Topping::Sauce:
            out.push_back(Line({0.18f, 0.32f}, {0.82f, 0.68f}, 0.06f, Hex("#3b1a10")));
            break;
        case Topping::Rainbow:
            out.push_back(Line({0.16f, 0.42f}, {0.84f, 0.58f}, 0.24f, Hex("#f57f4f")));
            break;
        case Topping::Gold:
            // Each point is the centre of a square flake with sides of 0.1.
            for (auto p : {glm::vec2(0.62f, 0.58f), glm::vec2(0.38f, 0.64f),
                           glm::vec2(0.46f, 0.36f), glm::vec2(0.66f, 0.38f)})
                out.push_back(
                    Box(p - glm::vec2(0.05f), p + glm::vec2(0.05f), 0.01f, Hex("#e8b830")));
            break;
        case Topping::Galaxy:
            // The dots circle at 0.28, outside both fillings, while the last disc covers the
            // centre.
            around(5, 0.28f, {0.045f, 0.045f}, Hex("#14162e"));
            out.push_back(Disc(c, {0.08f, 0.08f}, Hex("#3fd0c9")));
            break;
        // Listed by name with no default case, so a compiler that checks enum switches can point
        // out a new Topping that isn't drawn here.
        case Topping::None:
            break;
    }
}

// ------------------------------------------------------------------ boards
enum class BoardStyle {
    Plain,
    Bamboo,
    Round,
    Checker,
    Groove,
    Stripes,
    Inlay,
    Flecked,
    Paddle,
    Olive,
    Obsidian
};

// One row of kBoards: top colours the board's face, from which the edge and some patterns are
// derived, while blade and handle colour the knife.
struct BoardLook {
    const char* top;
    BoardStyle style;
    const char* blade;
    const char* handle;
};

// Position decides the name here too, from Board01 to Board18. Patterns that need a second colour
// have it fixed in BoardShapes, not in the row.
const std::array<BoardLook, 18> kBoards = {{
    {"#d7a86e", BoardStyle::Plain, "#cfd5dc", "#6b4226"},
    {"#7d5232", BoardStyle::Plain, "#5d6670", "#222226"},
    {"#c9c26a", BoardStyle::Bamboo, "#cfd5dc", "#b3202c"},
    {"#eeeae4", BoardStyle::Plain, "#fafafa", "#222226"},
    {"#3f454d", BoardStyle::Plain, "#e8b830", "#222226"},
    {"#c0392b", BoardStyle::Plain, "#cfd5dc", "#6b4226"},
    {"#d7a86e", BoardStyle::Round, "#cfd5dc", "#6b4226"},
    {"#d7a86e", BoardStyle::Checker, "#5d6670", "#6b4226"},
    {"#4aa3e8", BoardStyle::Groove, "#cfd5dc", "#222226"},
    {"#5cc46a", BoardStyle::Groove, "#fafafa", "#222226"},
    {"#7d5232", BoardStyle::Stripes, "#cfd5dc", "#6b4226"},
    {"#bfeaff", BoardStyle::Plain, "#fafafa", "#222226"},
    {"#f7b6cf", BoardStyle::Inlay, "#cfd5dc", "#f27ab0"},
    {"#2b2d33", BoardStyle::Flecked, "#e8b830", "#222226"},
    {"#d7a86e", BoardStyle::Paddle, "#cfd5dc", "#6b4226"},
    {"#bf9d62", BoardStyle::Olive, "#5d6670", "#6b4226"},
    {"#e8b830", BoardStyle::Plain, "#e8b830", "#222226"},
    {"#1d1232", BoardStyle::Obsidian, "#5d6670", "#b3202c"},
}};

// A board seen from above at a slant, a darker edge below it, its pattern, and the knife across.
void BoardShapes(std::vector<Shape>& out, const BoardLook& b) {
    const Color top = Hex(b.top);
    const Color edge = Darker(top, 0.7f);
    // The corners of the ordinary face, 0.84 wide and 0.56 high. The checker and stripe patterns
    // are sized to fill exactly this area, so they must change along with it.
    const glm::vec2 lo{0.08f, 0.18f}, hi{0.92f, 0.74f};
    // This first switch draws the body and the next one the pattern. The edge is nearly the same
    // shape set lower and drawn first, so only a strip of it shows under the face.
    switch (b.style) {
        case BoardStyle::Round:
            out.push_back(Disc({0.5f, 0.42f}, {0.43f, 0.35f}, edge));
            out.push_back(Disc({0.5f, 0.46f}, {0.43f, 0.35f}, top));
            out.push_back(Arc({0.5f, 0.46f}, 0.2f, 0.02f, 0, 0, Darker(top, 0.8f)));
            break;
        case BoardStyle::Paddle:
            out.push_back(Box({0.06f, 0.14f}, {0.72f, 0.7f}, 0.06f, edge));
            out.push_back(Box({0.06f, 0.18f}, {0.72f, 0.74f}, 0.06f, top));
            // Starts at 0.7, inside the face that ends at 0.72, so handle and board join without a
            // seam.
            out.push_back(Box({0.7f, 0.36f}, {0.96f, 0.56f}, 0.05f, top));
            out.push_back(Disc({0.86f, 0.46f}, {0.04f, 0.04f}, kDark));
            break;
        default:
            out.push_back(Box({lo.x, lo.y - 0.05f}, {hi.x, hi.y - 0.04f}, 0.06f, edge));
            out.push_back(Box(lo, hi, 0.06f, top));
            break;
    }
    const Color grain = Darker(top, 0.8f);
    switch (b.style) {
        case BoardStyle::Plain:
            out.push_back(Line({0.18f, 0.34f}, {0.82f, 0.34f}, 0.015f, grain));
            break;
        case BoardStyle::Bamboo:
            for (float x : {0.25f, 0.41f, 0.58f, 0.75f})
                out.push_back(Line({x, 0.21f}, {x, 0.71f}, 0.02f, Hex("#d7a86e")));
            break;
        case BoardStyle::Checker:
            // Six columns and four rows of 0.14 fill the face exactly, 0.84 by 0.56. Only cells
            // with an even sum are painted: columns 0, 2 and 4 in row 0, then 1, 3 and 5 in row 1.
            // The others keep the face colour.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 6; ++c)
                    if ((r + c) % 2 == 0) {
                        const glm::vec2 p0{0.08f + 0.14f * static_cast<float>(c),
                                           0.18f + 0.14f * static_cast<float>(r)};
                        out.push_back(Box(p0, p0 + glm::vec2(0.14f), 0.0f, Hex("#7d5232")));
                    }
            break;
        case BoardStyle::Groove:
            // A darker box with a face-coloured one inset by 0.03 leaves a groove of that width
            // all round.
            out.push_back(Box({0.13f, 0.23f}, {0.87f, 0.69f}, 0.05f, Darker(top, 0.75f)));
            out.push_back(Box({0.16f, 0.26f}, {0.84f, 0.66f}, 0.04f, top));
            break;
        case BoardStyle::Stripes:
            // Splits the face into seven strips of 0.12 and paints strips 1, 3 and 5, so both
            // outer strips keep the board's colour. Strip 1 runs from 0.20 to 0.32.
            for (int k = 1; k < 7; k += 2) {
                const float x0 = 0.08f + 0.12f * static_cast<float>(k);
                out.push_back(Box({x0, 0.18f}, {x0 + 0.12f, 0.74f}, 0.0f, Hex("#d7a86e")));
            }
            break;
        case BoardStyle::Inlay:
            out.push_back(Disc({0.66f, 0.5f}, {0.13f, 0.13f}, Hex("#fafafa")));
            break;
        case BoardStyle::Flecked:
            for (auto p : {glm::vec2(0.2f, 0.3f), glm::vec2(0.35f, 0.62f), glm::vec2(0.55f, 0.28f),
                           glm::vec2(0.7f, 0.6f), glm::vec2(0.82f, 0.35f), glm::vec2(0.45f, 0.45f)})
                out.push_back(Disc(p, {0.018f, 0.018f}, Hex("#d9d9d9")));
            break;
        case BoardStyle::Olive:
            // Each line leans to the right, its upper end 0.08 further along than its lower one.
            for (float x : {0.3f, 0.5f, 0.7f})
                out.push_back(Line({x - 0.04f, 0.21f}, {x + 0.04f, 0.71f}, 0.025f, Hex("#7a5a30")));
            break;
        case BoardStyle::Obsidian:
            for (auto p : {glm::vec2(0.14f, 0.24f), glm::vec2(0.86f, 0.24f),
                           glm::vec2(0.14f, 0.68f), glm::vec2(0.86f, 0.68f)})
                out.push_back(Disc(p, {0.04f, 0.04f}, Hex("#3fd0c9")));
            break;
        // Neither has a pattern to add, as their details were drawn with the body.
        case BoardStyle::Round:
        case BoardStyle::Paddle:
            break;
    }
    // The knife, blade to the left, lying across the board.
    const bool cleaver = b.style == BoardStyle::Obsidian;
    const Color blade = Hex(b.blade);
    // The blade's height. It also moves the handle, which sits at 0.6 of it: y is 0.578 for the
    // usual knife and 0.62 for the cleaver.
    const float bh = cleaver ? 0.2f : 0.13f;
    // The outline is 0.01 larger than the blade on every side and ends at 0.66, where the handle
    // starts. The knife comes after the pattern so that it lies over it.
    out.push_back(Box({0.16f, 0.5f - 0.01f}, {0.66f, 0.5f + bh + 0.01f}, 0.03f, kOutline));
    out.push_back(Box({0.17f, 0.5f}, {0.65f, 0.5f + bh}, 0.03f, blade));
    out.push_back(Line({0.66f, 0.5f + bh * 0.6f}, {0.86f, 0.5f + bh * 0.6f}, 0.08f, Hex(b.handle)));
}

// Built on the first call and kept from then on, so later calls return the same list.
const engine::SpriteCatalogue& Catalogue() {
    static const engine::SpriteCatalogue catalogue = [] {
        engine::SpriteCatalogue out;
        // Repeats the plain hand's geometry in one pass and leaves the sprite's width and height
        // as they are, unlike the item icons.
        out.push_back(
            {"SweepHand", [](Sprite& s) {
                 // The tutorial's hand: plain white on the road, no outline.
                 s.shapes.push_back(Box({0.28f, 0.1f}, {0.72f, 0.55f}, 0.12f, kWhite));
                 for (int i = 0; i < 4; ++i) {
                     const float x = 0.33f + 0.113f * static_cast<float>(i);
                     const float top = i == 1 || i == 2 ? 0.9f : 0.82f;
                     s.shapes.push_back(Line({x, 0.5f}, {x, top}, 0.1f, kWhite));
                 }
                 s.shapes.push_back(Line({0.3f, 0.35f}, {0.14f, 0.55f}, 0.1f, kWhite));
                 s.shapes.push_back(Box({0.26f, 0.0f}, {0.74f, 0.14f}, 0.03f, kWhite));
                 s.shapes.push_back(Arc({0.5f, 0.95f}, 0.3f, 0.04f, 20, 160, Color(1, 1, 1, 0.6f)));
             }});
        // Numbers start at 1 and are padded to two digits, so i = 0 gives "Hand01". The function
        // captures i by value because it is called after the loop has ended; the table itself is a
        // constant that outlives it.
        for (size_t i = 0; i < kHands.size(); ++i)
            out.push_back({fmt::format("Hand{:02}", i + 1), [i](Sprite& s) {
                               s.width = s.height = 128;
                               HandShapes(s.shapes, kHands[i]);
                           }});
        for (size_t i = 0; i < kSushi.size(); ++i)
            out.push_back({fmt::format("Sushi{:02}", i + 1), [i](Sprite& s) {
                               s.width = s.height = 128;
                               SushiShapes(s.shapes, kSushi[i]);
                           }});
        for (size_t i = 0; i < kBoards.size(); ++i)
            out.push_back({fmt::format("Board{:02}", i + 1), [i](Sprite& s) {
                               s.width = s.height = 128;
                               BoardShapes(s.shapes, kBoards[i]);
                           }});
        return out;
    }();
    return catalogue;
}

// An asset provider is handed a path, which is ignored here because nothing is read from disk.
void ProvideGameSprites(const std::filesystem::path&) {
    RegisterGameSprites();
}

}  // namespace

// Goes straight to Catalogue, so it doesn't depend on RegisterGameSprites having run.
std::shared_ptr<Sprite> MakeGameSprite(std::string_view name) {
    return engine::MakeSprite(Catalogue(), name);
}

void RegisterGameSprites() {
    engine::RegisterSprites(Catalogue());
}

}  // namespace Zanfor

// ProvideGameSprites is in an unnamed namespace and visible only within this source file, so its
// registration has to stay here.
MAKIRUN_ASSET_PROVIDER(Zanfor::ProvideGameSprites)
