/*
 * Builds sprites out of plain shapes laid out in a unit square, with no image files involved. A
 * catalogue pairs each name with a function that fills in a Sprite, and nothing is drawn until
 * that function runs. MakeSprite runs one of them and returns the result to its caller, while
 * RegisterSprites runs the whole list and hands the results to the AssetDatabase singleton. The
 * order of push_back calls matters, since later shapes cover earlier ones.
 */
#include "engine/ui/BuiltinSprites.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace sprite_shapes {

using K = ShapeKind;

// lo and hi are opposite corners, so the size is their difference: {0.12, 0.36} to {0.32, 0.64} is
// 0.20 wide and 0.28 tall. A radius of 0 asks for square corners.
Shape Box(glm::vec2 lo, glm::vec2 hi, float r, Color c) {
    Shape s;
    s.kind = K::RoundedRect;
    s.a = lo;
    s.b = hi;
    s.radius = r;
    s.color = c;
    return s;
}
Shape Disc(glm::vec2 c, glm::vec2 r, Color col) {
    Shape s;
    s.kind = K::Ellipse;
    s.a = c;
    s.b = r;
    s.color = col;
    return s;
}
// The angles travel in b, as {from, to}. They run anticlockwise from the right: 0 to 180 is the
// upper half, and -50 to 50 opens to the right. Equal angles of 0 and 0 stand for the whole ring,
// not an empty arc.
Shape Arc(glm::vec2 c, float r, float thick, float from, float to, Color col) {
    Shape s;
    s.kind = K::Ring;
    s.a = c;
    s.b = {from, to};
    s.radius = r;
    s.thickness = thick;
    s.color = col;
    return s;
}
// The stroke width goes into thickness; radius keeps whatever default Shape gives it.
Shape Line(glm::vec2 a, glm::vec2 b, float thick, Color col) {
    Shape s;
    s.kind = K::Capsule;
    s.a = a;
    s.b = b;
    s.thickness = thick;
    s.color = col;
    return s;
}
Shape Tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color col) {
    Shape s;
    s.kind = K::Triangle;
    s.a = a;
    s.b = b;
    s.c = c;
    s.color = col;
    return s;
}

// Gives the same shape as Arc with both angles 0.
Shape Ring(glm::vec2 c, float r, float thick, Color col) {
    Shape s;
    s.kind = K::Ring;
    s.a = c;
    s.b = {0, 0};
    s.radius = r;
    s.thickness = thick;
    s.color = col;
    return s;
}
}  // namespace sprite_shapes

namespace {

using namespace sprite_shapes;
using K = ShapeKind;

const Color kWhite = Color::white();
const Color kDark{0.15f, 0.15f, 0.18f, 1.0f};
const Color kGold{1.0f, 0.78f, 0.18f, 1.0f};
const Color kGoldDark{0.85f, 0.58f, 0.1f, 1.0f};
const Color kRed{0.88f, 0.22f, 0.22f, 1.0f};

// Shared by SoundOn and SoundOff. The triangle's tip at x 0.22 lies inside the box, which ends at
// 0.32, so the two white shapes join without a gap. The cone ends at x 0.55, leaving the right
// side free for the waves or the cross.
void SpeakerShapes(std::vector<Shape>& out) {
    out.push_back(Box({0.12f, 0.36f}, {0.32f, 0.64f}, 0.03f, kWhite));
    out.push_back(Tri({0.22f, 0.5f}, {0.55f, 0.88f}, {0.55f, 0.12f}, kWhite));
}

// The dark screen must follow the white body to show on it. It leaves a frame of 0.04 at the sides
// and 0.09 above and below.
void PhoneShapes(std::vector<Shape>& out) {
    out.push_back(Box({0.35f, 0.15f}, {0.65f, 0.85f}, 0.06f, kWhite));
    out.push_back(Box({0.39f, 0.24f}, {0.61f, 0.76f}, 0.02f, kDark));
}

const SpriteCatalogue& Catalogue() {
    // Built on the first call and then shared by reference for the rest of the run. The drawing
    // functions capture nothing and write only to the sprite they are given, so each can run many
    // times.
    static const SpriteCatalogue catalogue = [] {
        SpriteCatalogue c;
        c.push_back({"White", [](Sprite& s) {
                         s.shapes.push_back(Box({0, 0}, {1, 1}, 0, kWhite));
                     }});
        c.push_back({"RoundedRect", [](Sprite& s) {
                         s.border = glm::vec4(16.0f);
                         s.shapes.push_back(Box({0, 0}, {1, 1}, 0.25f, kWhite));
                     }});
        c.push_back({"Circle", [](Sprite& s) {
                         s.shapes.push_back(Disc({0.5f, 0.5f}, {0.5f, 0.5f}, kWhite));
                     }});
        c.push_back({"Ring", [](Sprite& s) {
                         s.shapes.push_back(Arc({0.5f, 0.5f}, 0.42f, 0.16f, 0, 0, kWhite));
                     }});
        // Box supplies the rectangle and first colour, then the kind is switched to Gradient and
        // color2 added. Changing the kind leaves the 0.5 radius in place.
        c.push_back({"GradientBar", [](Sprite& s) {
                         s.width = 256;
                         s.height = 32;
                         s.border = {16, 16, 16, 16};
                         Shape g = Box({0, 0}, {1, 1}, 0.5f, Color(0.3f, 0.85f, 0.4f));
                         g.kind = K::Gradient;
                         g.color2 = Color(0.95f, 0.9f, 0.3f);
                         s.shapes.push_back(g);
                     }});
        // The lighter disc covers all but the edge of the darker one: radii of 0.48 and 0.38 leave
        // a rim 0.10 wide.
        c.push_back({"Coin", [](Sprite& s) {
                         s.shapes.push_back(Disc({0.5f, 0.5f}, {0.48f, 0.48f}, kGoldDark));
                         s.shapes.push_back(Disc({0.5f, 0.5f}, {0.38f, 0.38f}, kGold));
                         s.shapes.push_back(Box({0.44f, 0.28f}, {0.56f, 0.72f}, 0.05f, kGoldDark));
                     }});
        c.push_back({"Gift", [](Sprite& s) {
                         s.shapes.push_back(Box({0.12f, 0.08f}, {0.88f, 0.62f}, 0.04f, kRed));
                         // The lid starts at 0.58, below the box's top at 0.62, so no gap can show
                         // between them. It overhangs the box by 0.06 on each side.
                         s.shapes.push_back(Box({0.06f, 0.58f}, {0.94f, 0.76f}, 0.04f, kRed));
                         // Pushed after both red boxes so that the ribbon runs over them, from the
                         // bottom at 0.08 to the lid's top at 0.76.
                         s.shapes.push_back(Box({0.44f, 0.08f}, {0.56f, 0.76f}, 0, kGold));
                         s.shapes.push_back(Arc({0.38f, 0.84f}, 0.09f, 0.06f, 0, 0, kGold));
                         s.shapes.push_back(Arc({0.62f, 0.84f}, 0.09f, 0.06f, 0, 0, kGold));
                     }});
        c.push_back({"Lock", [](Sprite& s) {
                         // The half ring is centred at y 0.58, the top edge of the body, so its
                         // two ends meet the body. Moving one means moving the other.
                         s.shapes.push_back(Arc({0.5f, 0.58f}, 0.2f, 0.09f, 0, 180, kWhite));
                         s.shapes.push_back(Box({0.22f, 0.08f}, {0.78f, 0.58f}, 0.06f, kWhite));
                         s.shapes.push_back(Disc({0.5f, 0.36f}, {0.07f, 0.07f}, kDark));
                         // The slot ends at 0.34, inside the disc, which reaches down to 0.29
                         // (0.36 - 0.07), so both read as one keyhole.
                         s.shapes.push_back(Line({0.5f, 0.2f}, {0.5f, 0.34f}, 0.06f, kDark));
                     }});
        c.push_back({"SoundOn", [](Sprite& s) {
                         SpeakerShapes(s.shapes);
                         // Both waves share the centre of the cone's wide end, {0.55, 0.5}, which
                         // keeps them concentric.
                         s.shapes.push_back(Arc({0.55f, 0.5f}, 0.16f, 0.06f, -50, 50, kWhite));
                         s.shapes.push_back(Arc({0.55f, 0.5f}, 0.3f, 0.06f, -50, 50, kWhite));
                     }});
        c.push_back({"SoundOff", [](Sprite& s) {
                         SpeakerShapes(s.shapes);
                         s.shapes.push_back(Line({0.66f, 0.36f}, {0.9f, 0.64f}, 0.07f, kWhite));
                         s.shapes.push_back(Line({0.66f, 0.64f}, {0.9f, 0.36f}, 0.07f, kWhite));
                     }});
        c.push_back({"VibrationOn", [](Sprite& s) {
                         PhoneShapes(s.shapes);
                         for (float x : {0.2f, 0.8f}) {
                             s.shapes.push_back(Line({x, 0.35f}, {x, 0.65f}, 0.05f, kWhite));
                         }
                         // The outer strokes are 0.16 tall against 0.30 for the inner pair. Each
                         // pair mirrors about x 0.5.
                         for (float x : {0.08f, 0.92f}) {
                             s.shapes.push_back(Line({x, 0.42f}, {x, 0.58f}, 0.05f, kWhite));
                         }
                     }});
        c.push_back({"VibrationOff", [](Sprite& s) {
                         PhoneShapes(s.shapes);
                         // Drawn last so that the stroke crosses the dark screen; beneath it, the
                         // phone would hide the middle part.
                         s.shapes.push_back(Line({0.18f, 0.1f}, {0.82f, 0.9f}, 0.07f, kWhite));
                     }});
        return c;
    }();
    return catalogue;
}

}  // namespace

// Matches the exact name, case included, and takes the first entry when a name occurs twice. The
// sprite is not added to the asset database, so callers may change their copy freely.
std::shared_ptr<Sprite> MakeSprite(const SpriteCatalogue& catalogue, std::string_view name) {
    for (auto& [n, make] : catalogue)
        if (n == name) {
            auto s = std::make_shared<Sprite>();
            s->name = n;
            // The name is set first, so the drawing function can read or replace it. An entry
            // holding an empty function would throw std::bad_function_call here.
            make(*s);
            return s;
        }
    return nullptr;
}

// Entries are added in list order, so of two with the same name the later one ends up registered,
// where MakeSprite would pick the first.
void RegisterSprites(const SpriteCatalogue& catalogue) {
    for (auto& [n, make] : catalogue) {
        auto s = std::make_shared<Sprite>();
        s->name = n;
        make(*s);
        AssetDatabase::Instance().Add(std::move(s));
    }
}

// draw runs once, before this returns, so it may capture the caller's locals by reference. If it
// throws, nothing has been added yet.
void AddDrawnSprite(std::string name, int width, int height, glm::vec4 border,
                    const std::function<void(std::vector<Shape>&)>& draw) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    s->border = border;
    draw(s->shapes);
    AssetDatabase::Instance().Add(std::move(s));
}

std::shared_ptr<Sprite> MakeBuiltinSprite(std::string_view name) {
    return MakeSprite(Catalogue(), name);
}

void RegisterBuiltinSprites() {
    RegisterSprites(Catalogue());
}

}  // namespace engine
