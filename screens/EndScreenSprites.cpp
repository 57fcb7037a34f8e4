// The end-of-level screens' pictures, drawn by code and registered by name before any content
// file loads:
//
//   EndRibbon                          a banner, light grey so that content tints it (sliced)
//   EndButton                          a big rounded button with a darker lip under its face,
//                                      light grey for tinting (sliced)
//   EndBadge                           the gold star of a new best result
//   EndSadSushi                        the failed level's picture: a sushi piece in tears
//   EndClose                           the round close button of the get panel
//   GaugeSushi01..05, GaugeSushiBack01..05
//                                      the reward gauge for each sushi set: four pieces of the
//                                      set on a bar, in colour (the fill) and greyed (behind it)
//   GaugeBento, GaugeBentoBack         the same once every set has been won: a bento box
//
// The gauge's four pieces stand at the middle of each quarter, so every level that fills a
// quarter colours one more piece.
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Sprite.h"

namespace Zanfor::end_screen_sprites {

using engine::Color;
using engine::Shape;
using namespace engine::sprite_shapes;

const Color kEndWhite = Color::white();
const Color kEndNori{0.1f, 0.17f, 0.12f, 1.0f};
const Color kEndRice{0.98f, 0.97f, 0.93f, 1.0f};
const Color kEndInk{0.14f, 0.12f, 0.16f, 1.0f};

// A gauge bar is 640 x 112: discs are given by their height and drawn round.
constexpr float kBarAspect = 112.0f / 640.0f;

Shape RoundOnBar(float x, float r, Color c) {
    return Disc({x, 0.5f}, {r * kBarAspect, r}, c);
}

Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The bar of a gauge: a pill with a lighter top, and four pieces of the set at the quarters.
void GaugeBar(std::vector<Shape>& o, Color bar, Color nori, Color rice, Color filling) {
    o.push_back(Box({0, 0}, {1, 1}, 0.5f, Scaled(bar, 0.8f)));
    o.push_back(Box({0.004f, 0.1f}, {0.996f, 1.0f}, 0.45f, bar));
    for (int k = 0; k < 4; ++k) {
        const float x = 0.125f + 0.25f * static_cast<float>(k);
        o.push_back(RoundOnBar(x, 0.4f, nori));
        o.push_back(RoundOnBar(x, 0.31f, rice));
        o.push_back(RoundOnBar(x, 0.14f, filling));
    }
}

// A bento box: lacquer bar, four compartments with rice, salmon, a green leaf and an egg.
void BentoBar(std::vector<Shape>& o, bool grey) {
    auto c = [grey](Color col) {
        if (!grey) return col;
        const float v = 0.22f + 0.18f * (col.r + col.g + col.b) / 3.0f;
        return Color(v, v, v + 0.03f, 1.0f);
    };
    o.push_back(Box({0, 0}, {1, 1}, 0.5f, c({0.45f, 0.06f, 0.08f, 1})));
    o.push_back(Box({0.004f, 0.1f}, {0.996f, 1.0f}, 0.45f, c({0.72f, 0.12f, 0.14f, 1})));
    const Color fillings[4] = {
        kEndRice, {0.96f, 0.5f, 0.36f, 1}, {0.3f, 0.72f, 0.3f, 1}, {1.0f, 0.8f, 0.25f, 1}};
    for (int k = 0; k < 4; ++k) {
        const float x = 0.125f + 0.25f * static_cast<float>(k);
        o.push_back(Box({x - 0.09f, 0.16f}, {x + 0.09f, 0.84f}, 0.12f, c(kEndInk)));
        o.push_back(RoundOnBar(x, 0.24f, c(fillings[k])));
    }
}

void RegisterEndScreenSprites(const std::filesystem::path&) {
    engine::AddDrawnSprite(
        "EndRibbon", 256, 128, glm::vec4(56, 44, 56, 44), [](std::vector<Shape>& o) {
            o.push_back(Box({0, 0}, {1, 0.9f}, 0.3f, Color(0.66f, 0.66f, 0.66f, 1)));
            o.push_back(Box({0, 0.1f}, {1, 1}, 0.3f, Color(0.9f, 0.9f, 0.9f, 1)));
            o.push_back(Box({0.08f, 0.72f}, {0.92f, 0.86f}, 0.07f, kEndWhite));
        });
    engine::AddDrawnSprite(
        "EndButton", 256, 160, glm::vec4(72, 64, 72, 64), [](std::vector<Shape>& o) {
            o.push_back(Box({0, 0}, {1, 0.9f}, 0.45f, Color(0.6f, 0.6f, 0.6f, 1)));
            o.push_back(Box({0, 0.12f}, {1, 1}, 0.45f, Color(0.9f, 0.9f, 0.9f, 1)));
            o.push_back(Box({0.1f, 0.66f}, {0.9f, 0.9f}, 0.12f, kEndWhite));
        });
    engine::AddDrawnSprite("EndBadge", 256, 256, glm::vec4(0), [](std::vector<Shape>& o) {
        constexpr float kTau = 6.2831853f;
        // Sixteen rays, a rim a little wider under the gold.
        for (int pass = 0; pass < 2; ++pass) {
            const float tip = pass == 0 ? 0.5f : 0.46f;
            const Color col = pass == 0 ? Color(0.78f, 0.46f, 0.06f, 1) : Color(1, 0.8f, 0.2f, 1);
            o.push_back(Disc({0.5f, 0.5f}, {tip - 0.12f, tip - 0.12f}, col));
            for (int i = 0; i < 16; ++i) {
                const float a = kTau * static_cast<float>(i) / 16.0f;
                const float half = kTau / 48.0f;
                auto at = [](float ang, float r) {
                    return glm::vec2(0.5f + r * std::cos(ang), 0.5f + r * std::sin(ang));
                };
                o.push_back(
                    Tri(at(a, tip), at(a - half, tip - 0.16f), at(a + half, tip - 0.16f), col));
            }
        }
        o.push_back(Disc({0.5f, 0.5f}, {0.3f, 0.3f}, Color(0.86f, 0.2f, 0.22f, 1)));
        o.push_back(Ring({0.5f, 0.5f}, 0.3f, 0.03f, Color(1, 0.9f, 0.5f, 1)));
    });
    engine::AddDrawnSprite("EndSadSushi", 256, 256, glm::vec4(0), [](std::vector<Shape>& o) {
        o.push_back(Disc({0.5f, 0.46f}, {0.42f, 0.42f}, kEndNori));
        o.push_back(Disc({0.5f, 0.46f}, {0.35f, 0.35f}, kEndRice));
        for (float x : {0.3f, 0.7f})  // the salmon shows as blush
            o.push_back(Disc({x, 0.42f}, {0.07f, 0.045f}, Color(0.97f, 0.56f, 0.5f, 1)));
        for (float x : {0.38f, 0.62f}) {
            o.push_back(Disc({x, 0.56f}, {0.045f, 0.055f}, kEndInk));
            // Brows tilted up at the middle: sad, not cross.
            const float inner = x < 0.5f ? 0.05f : -0.05f;
            o.push_back(Line({x - inner, 0.65f}, {x + inner, 0.69f}, 0.025f, kEndInk));
        }
        o.push_back(Arc({0.5f, 0.34f}, 0.11f, 0.03f, 30, 150, kEndInk));
        o.push_back(Disc({0.66f, 0.44f}, {0.03f, 0.05f}, Color(0.35f, 0.7f, 1.0f, 1)));
        o.push_back(Tri({0.64f, 0.46f}, {0.68f, 0.46f}, {0.66f, 0.53f}, Color(0.35f, 0.7f, 1, 1)));
    });
    engine::AddDrawnSprite("EndClose", 128, 128, glm::vec4(0), [](std::vector<Shape>& o) {
        o.push_back(Disc({0.5f, 0.5f}, {0.48f, 0.48f}, Color(0.1f, 0.1f, 0.14f, 0.85f)));
        o.push_back(Ring({0.5f, 0.5f}, 0.44f, 0.05f, kEndWhite));
        o.push_back(Line({0.33f, 0.33f}, {0.67f, 0.67f}, 0.09f, kEndWhite));
        o.push_back(Line({0.33f, 0.67f}, {0.67f, 0.33f}, 0.09f, kEndWhite));
    });

    // The sets' fillings, as the item icons draw them.
    const Color fillings[5] = {{0.95f, 0.45f, 0.35f, 1},
                               {0.95f, 0.7f, 0.2f, 1},
                               {0.4f, 0.75f, 0.3f, 1},
                               {0.85f, 0.2f, 0.3f, 1},
                               {0.3f, 0.3f, 0.35f, 1}};
    // Bars in a colour the set's filling stands out on.
    const Color bars[5] = {{0.3f, 0.78f, 0.85f, 1},
                           {0.98f, 0.5f, 0.62f, 1},
                           {1.0f, 0.66f, 0.25f, 1},
                           {0.42f, 0.7f, 1.0f, 1},
                           {0.72f, 0.55f, 0.95f, 1}};
    for (int i = 0; i < 5; ++i) {
        const std::string fill = fmt::format("GaugeSushi{:02}", i + 1);
        const std::string back = fmt::format("GaugeSushiBack{:02}", i + 1);
        engine::AddDrawnSprite(fill, 640, 112, glm::vec4(0),
                               [bar = bars[i], filling = fillings[i]](std::vector<Shape>& o) {
                                   GaugeBar(o, bar, kEndNori, kEndRice, filling);
                               });
        engine::AddDrawnSprite(back, 640, 112, glm::vec4(0), [](std::vector<Shape>& o) {
            const Color grey{0.2f, 0.21f, 0.26f, 1};
            GaugeBar(o, grey, Color(0.3f, 0.31f, 0.37f, 1), Color(0.38f, 0.39f, 0.45f, 1),
                     Color(0.3f, 0.31f, 0.37f, 1));
        });
    }
    engine::AddDrawnSprite("GaugeBento", 640, 112, glm::vec4(0),
                           [](std::vector<Shape>& o) { BentoBar(o, false); });
    engine::AddDrawnSprite("GaugeBentoBack", 640, 112, glm::vec4(0),
                           [](std::vector<Shape>& o) { BentoBar(o, true); });
}

}  // namespace Zanfor::end_screen_sprites

MAKIRUN_ASSET_PROVIDER(Zanfor::end_screen_sprites::RegisterEndScreenSprites)
