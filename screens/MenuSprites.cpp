// The main menu's and the cosmetic shop's pictures, drawn by code like the engine's built-in
// ones and registered by name before any content file loads:
//
//   MenuButton, RoundButton   button faces with a darker lip below (the pressed tint darkens
//                             both); white, so an Image colour gives the button its colour
//   Pill                      a fully rounded bar (sliced), for captions and prices
//   Gear, Store, Cloche       icons of the settings, shop and bistro buttons (white)
//   Close, Check, PlayAd      close cross, tick, the free-unlock mark (white)
//   SwitchOn, SwitchOff       the settings' toggles: green with the knob right, grey with it left
//   ItemCard                  an item's white card (sliced)
//   ItemFrame                 the green frame of the item in use (sliced, open in the middle)
//   ItemShade                 the dark veil over a locked item (sliced)
//   Sheet                     a panel with rounded top corners (sliced), the shop's lower half
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Sprite.h"

namespace {

using engine::Color;
using engine::Shape;

using engine::sprite_shapes::Arc;
using engine::sprite_shapes::Box;
using engine::sprite_shapes::Disc;
using engine::sprite_shapes::Line;
using engine::sprite_shapes::Ring;
using engine::sprite_shapes::Tri;

const Color kMenuWhite = Color::white();
const Color kFace{0.9f, 0.9f, 0.9f, 1.0f};
const Color kLip{0.66f, 0.66f, 0.66f, 1.0f};
const Color kGreen{0.2f, 0.72f, 0.38f, 1.0f};

// A half disc standing on its diameter (a fan of thin triangles: shapes cannot be cut).
void HalfDisc(std::vector<Shape>& out, glm::vec2 c, glm::vec2 r, Color col) {
    constexpr int kSteps = 16;
    constexpr float kPi = 3.14159265f;
    // Each slice reaches a little into the next, so no seam of background shows between them.
    constexpr float kOverlap = 0.05f;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = std::max(0.0f, kPi * static_cast<float>(i) / kSteps - kOverlap);
        const float a1 = std::min(kPi, kPi * static_cast<float>(i + 1) / kSteps + kOverlap);
        out.push_back(Tri(c, c + glm::vec2(std::cos(a0), std::sin(a0)) * r,
                          c + glm::vec2(std::cos(a1), std::sin(a1)) * r, col));
    }
}

// A rounded frame of thickness `t` (fractions of the shorter side) with corner radius `r`, open
// in the middle: four quarter rings and four edges.
void Frame(std::vector<Shape>& out, float r, float t, Color col) {
    const float m = r;  // the corner centres sit `r` in from each edge
    const float mid = r - t * 0.5f;
    out.push_back(Arc({m, m}, mid, t, 180, 270, col));
    out.push_back(Arc({1 - m, m}, mid, t, 270, 360, col));
    out.push_back(Arc({1 - m, 1 - m}, mid, t, 0, 90, col));
    out.push_back(Arc({m, 1 - m}, mid, t, 90, 180, col));
    out.push_back(Box({m, 0}, {1 - m, t}, 0, col));
    out.push_back(Box({m, 1 - t}, {1 - m, 1}, 0, col));
    out.push_back(Box({0, m}, {t, 1 - m}, 0, col));
    out.push_back(Box({1 - t, m}, {1, 1 - m}, 0, col));
}

void Switch(std::vector<Shape>& out, bool on) {
    const Color track = on ? Color(0.22f, 0.74f, 0.4f, 1) : Color(0.6f, 0.62f, 0.68f, 1);
    out.push_back(Box({0, 0.08f}, {1, 0.92f}, 0.5f, track));
    const float x = on ? 0.71f : 0.29f;
    out.push_back(Disc({x, 0.45f}, {0.21f, 0.36f}, Color(0, 0, 0, 0.18f)));
    out.push_back(Disc({x, 0.5f}, {0.2f, 0.34f}, kMenuWhite));
}

void RegisterMenuSprites(const std::filesystem::path&) {
    engine::AddDrawnSprite("MenuButton", 128, 128, glm::vec4(40), [](std::vector<Shape>& o) {
        o.push_back(Box({0, 0}, {1, 1}, 0.3f, kLip));
        o.push_back(Box({0, 0.1f}, {1, 1}, 0.3f, kFace));
        o.push_back(Box({0.08f, 0.58f}, {0.92f, 0.93f}, 0.22f, kMenuWhite));
    });
    engine::AddDrawnSprite("RoundButton", 128, 128, glm::vec4(0), [](std::vector<Shape>& o) {
        o.push_back(Disc({0.5f, 0.47f}, {0.49f, 0.47f}, kLip));
        o.push_back(Disc({0.5f, 0.53f}, {0.47f, 0.46f}, kFace));
        o.push_back(Disc({0.5f, 0.68f}, {0.34f, 0.24f}, kMenuWhite));
    });
    engine::AddDrawnSprite("Pill", 128, 64, glm::vec4(30), [](std::vector<Shape>& o) {
        o.push_back(Box({0, 0}, {1, 1}, 0.5f, kMenuWhite));
    });
    engine::AddDrawnSprite("Gear", 128, 128, glm::vec4(0), [](std::vector<Shape>& o) {
        for (int i = 0; i < 8; ++i) {
            const float a = 3.14159265f * static_cast<float>(i) / 4.0f;
            const glm::vec2 d(std::cos(a), std::sin(a));
            o.push_back(
                Line(glm::vec2(0.5f) + d * 0.3f, glm::vec2(0.5f) + d * 0.4f, 0.15f, kMenuWhite));
        }
        o.push_back(Ring({0.5f, 0.5f}, 0.23f, 0.2f, kMenuWhite));
    });
    engine::AddDrawnSprite("Store", 128, 128, glm::vec4(0), [](std::vector<Shape>& o) {
        o.push_back(Box({0.17f, 0.12f}, {0.83f, 0.58f}, 0.04f, kMenuWhite));
        o.push_back(Box({0.4f, 0.12f}, {0.6f, 0.4f}, 0.03f, Color(0, 0, 0, 0.3f)));
        o.push_back(Box({0.08f, 0.62f}, {0.92f, 0.84f}, 0.05f, kMenuWhite));
        for (int i = 0; i < 4; ++i)
            o.push_back(
                Disc({0.185f + 0.21f * static_cast<float>(i), 0.62f}, {0.105f, 0.09f}, kMenuWhite));
    });
    engine::AddDrawnSprite("Cloche", 128, 128, glm::vec4(0), [](std::vector<Shape>& o) {
        o.push_back(Line({0.1f, 0.24f}, {0.9f, 0.24f}, 0.09f, kMenuWhite));
        HalfDisc(o, {0.5f, 0.28f}, {0.34f, 0.34f}, kMenuWhite);
        o.push_back(Box({0.22f, 0.28f}, {0.78f, 0.5f}, 0.0f, kMenuWhite));
        o.push_back(Disc({0.5f, 0.68f}, {0.07f, 0.07f}, kMenuWhite));
    });
    engine::AddDrawnSprite("Close", 128, 128, glm::vec4(0), [](std::vector<Shape>& o) {
        o.push_back(Line({0.27f, 0.27f}, {0.73f, 0.73f}, 0.15f, kMenuWhite));
        o.push_back(Line({0.27f, 0.73f}, {0.73f, 0.27f}, 0.15f, kMenuWhite));
    });
    engine::AddDrawnSprite("Check", 128, 128, glm::vec4(0), [](std::vector<Shape>& o) {
        o.push_back(Line({0.22f, 0.52f}, {0.42f, 0.31f}, 0.15f, kMenuWhite));
        o.push_back(Line({0.42f, 0.31f}, {0.79f, 0.72f}, 0.15f, kMenuWhite));
    });
    engine::AddDrawnSprite("PlayAd", 128, 128, glm::vec4(0), [](std::vector<Shape>& o) {
        o.push_back(Ring({0.5f, 0.5f}, 0.4f, 0.1f, kMenuWhite));
        o.push_back(Tri({0.4f, 0.3f}, {0.4f, 0.7f}, {0.72f, 0.5f}, kMenuWhite));
    });
    engine::AddDrawnSprite("SwitchOn", 160, 96, glm::vec4(0),
                           [](std::vector<Shape>& o) { Switch(o, true); });
    engine::AddDrawnSprite("SwitchOff", 160, 96, glm::vec4(0),
                           [](std::vector<Shape>& o) { Switch(o, false); });
    engine::AddDrawnSprite("ItemCard", 128, 128, glm::vec4(36), [](std::vector<Shape>& o) {
        o.push_back(Box({0, 0}, {1, 1}, 0.22f, Color(0.83f, 0.77f, 0.7f, 1)));
        o.push_back(Box({0, 0.05f}, {1, 1}, 0.22f, kMenuWhite));
    });
    engine::AddDrawnSprite("ItemFrame", 128, 128, glm::vec4(36),
                           [](std::vector<Shape>& o) { Frame(o, 0.22f, 0.09f, kGreen); });
    engine::AddDrawnSprite("ItemShade", 128, 128, glm::vec4(36), [](std::vector<Shape>& o) {
        o.push_back(Box({0, 0}, {1, 1}, 0.22f, Color(0.12f, 0.12f, 0.17f, 0.62f)));
    });
    engine::AddDrawnSprite("Sheet", 256, 128, glm::vec4(64, 8, 64, 64), [](std::vector<Shape>& o) {
        o.push_back(Box({0, 0}, {1, 1}, 0.5f, kMenuWhite));
        o.push_back(Box({0, 0}, {1, 0.5f}, 0, kMenuWhite));
    });
}

}  // namespace

MAKIRUN_ASSET_PROVIDER(RegisterMenuSprites)
