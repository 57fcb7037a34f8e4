// The screens' own pictures, drawn by code like the engine's built-in ones and registered by name
// before any content file loads:
//
//   TutorialHand, TutorialHandPress  the pointing hand of the tutorial and its pressed frame
//   HudCoin                          the coin beside the balance
//   HudPill                          the dark rounded backing of HUD labels (sliced)
//   TabActive, TabInactive           tab button backgrounds (sliced)
//   UpgradeCard                      the upgrade buttons' chunky face with a darker lip below
//                                    (sliced; drawn light so that the image's colour tints it)
//   UpgradeRoll, UpgradeIncome       the upgrades' icons: a roll between two arrows, a stack of
//                                    coins with a rising arrow
//
// The hand is white with a dark rim so that it reads on the bright road and on the dark sky.

#include "engine/content/ContentLoader.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Sprite.h"

namespace {

using engine::Color;
using engine::Shape;
using engine::ShapeKind;

using engine::sprite_shapes::Box;
using engine::sprite_shapes::Disc;
using engine::sprite_shapes::Ring;

const Color kRim{0.16f, 0.16f, 0.2f, 1.0f};
const Color kWhite = Color::white();

// A hand pointing up with its index finger, fingertip at the top centre, drawn twice: the rim a
// little wider, then the white hand over it. `press` bends the finger down a little.
void PointingHand(std::vector<Shape>& out, float press) {
    const float tip = 0.94f - press;
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 0.045f : 0.0f;
        const Color c = pass == 0 ? kRim : kWhite;
        out.push_back(engine::sprite_shapes::Line({0.5f, 0.42f}, {0.5f, tip}, 0.15f + 2 * grow,
                                                  c));  // index finger
        out.push_back(Box({0.36f - grow, 0.06f - grow}, {0.8f + grow, 0.5f + grow}, 0.12f, c));
        for (float x : {0.62f, 0.72f})  // curled fingers
            out.push_back(engine::sprite_shapes::Line({x, 0.3f}, {x, 0.5f}, 0.1f + 2 * grow, c));
        out.push_back(engine::sprite_shapes::Line({0.38f, 0.3f}, {0.22f, 0.44f}, 0.11f + 2 * grow,
                                                  c));  // thumb
    }
    out.push_back(Box({0.38f, 0.0f}, {0.78f, 0.1f}, 0.03f, Color(0.2f, 0.45f, 0.95f, 1.0f)));
}

// A roll of sushi lying across, cut face to the right, with a double arrow under it: longer.
void RollIcon(std::vector<Shape>& o) {
    const Color nori{0.1f, 0.22f, 0.15f, 1};
    const Color rice{0.98f, 0.97f, 0.93f, 1};
    o.push_back(Box({0.1f, 0.4f}, {0.8f, 0.74f}, 0.16f, nori));
    o.push_back(engine::sprite_shapes::Line({0.2f, 0.67f}, {0.7f, 0.67f}, 0.025f,
                                            Color(0.25f, 0.4f, 0.3f, 1)));  // a sheen
    o.push_back(Disc({0.8f, 0.57f}, {0.1f, 0.17f}, nori));
    o.push_back(Disc({0.8f, 0.57f}, {0.08f, 0.145f}, rice));
    o.push_back(Disc({0.8f, 0.57f}, {0.035f, 0.06f}, Color(0.95f, 0.42f, 0.32f, 1)));
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 0.025f : 0.0f;
        const Color c = pass == 0 ? kRim : kWhite;
        o.push_back(engine::sprite_shapes::Line({0.22f, 0.2f}, {0.78f, 0.2f}, 0.07f + 2 * grow, c));
        o.push_back(engine::sprite_shapes::Tri({0.06f - 2 * grow, 0.2f}, {0.24f, 0.08f - grow},
                                               {0.24f, 0.32f + grow}, c));
        o.push_back(engine::sprite_shapes::Tri({0.94f + 2 * grow, 0.2f}, {0.76f, 0.08f - grow},
                                               {0.76f, 0.32f + grow}, c));
    }
}

// Three coins stacked, a green arrow rising beside them: more money per piece.
void IncomeIcon(std::vector<Shape>& o) {
    const Color edge{0.78f, 0.5f, 0.07f, 1};
    const Color face{1.0f, 0.8f, 0.2f, 1};
    for (float y : {0.2f, 0.34f, 0.48f}) {
        o.push_back(Disc({0.4f, y}, {0.3f, 0.11f}, edge));
        o.push_back(Disc({0.4f, y + 0.035f}, {0.3f, 0.11f}, face));
    }
    o.push_back(Disc({0.4f, 0.515f}, {0.2f, 0.065f}, Color(0.93f, 0.68f, 0.12f, 1)));
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 0.03f : 0.0f;
        const Color c = pass == 0 ? kRim : Color(0.3f, 0.86f, 0.42f, 1);
        o.push_back(engine::sprite_shapes::Line({0.82f, 0.3f}, {0.82f, 0.7f}, 0.1f + 2 * grow, c));
        o.push_back(engine::sprite_shapes::Tri({0.67f - grow, 0.66f - grow / 2},
                                               {0.97f + grow, 0.66f - grow / 2},
                                               {0.82f, 0.9f + grow}, c));
    }
}

void RegisterScreenSprites(const std::filesystem::path&) {
    engine::AddDrawnSprite("TutorialHand", 128, 128, glm::vec4(0),
                           [](std::vector<Shape>& o) { PointingHand(o, 0); });
    engine::AddDrawnSprite("TutorialHandPress", 128, 128, glm::vec4(0),
                           [](std::vector<Shape>& o) { PointingHand(o, 0.1f); });
    engine::AddDrawnSprite("HudCoin", 96, 96, glm::vec4(0), [](std::vector<Shape>& o) {
        o.push_back(Disc({0.5f, 0.5f}, {0.49f, 0.49f}, Color(0.8f, 0.52f, 0.08f, 1)));
        o.push_back(Disc({0.5f, 0.53f}, {0.42f, 0.42f}, Color(1.0f, 0.8f, 0.2f, 1)));
        o.push_back(Ring({0.5f, 0.53f}, 0.3f, 0.05f, Color(0.9f, 0.62f, 0.1f, 1)));
        o.push_back(Box({0.44f, 0.33f}, {0.56f, 0.73f}, 0.05f, Color(0.85f, 0.56f, 0.08f, 1)));
    });
    engine::AddDrawnSprite("HudPill", 128, 64, glm::vec4(30), [](std::vector<Shape>& o) {
        o.push_back(Box({0, 0}, {1, 1}, 0.5f, Color(0.08f, 0.08f, 0.12f, 0.55f)));
    });
    engine::AddDrawnSprite("TabActive", 128, 96, glm::vec4(28), [](std::vector<Shape>& o) {
        o.push_back(Box({0, 0}, {1, 1}, 0.3f, Color(0.98f, 0.62f, 0.18f, 1)));
        o.push_back(Box({0.04f, 0.1f}, {0.96f, 0.94f}, 0.28f, Color(1.0f, 0.74f, 0.3f, 1)));
    });
    engine::AddDrawnSprite("UpgradeCard", 256, 256, glm::vec4(64), [](std::vector<Shape>& o) {
        o.push_back(Box({0, 0}, {1, 0.94f}, 0.24f, Color(0.7f, 0.7f, 0.7f, 1)));
        o.push_back(Box({0, 0.05f}, {1, 1}, 0.24f, kWhite));
    });
    engine::AddDrawnSprite("UpgradeRoll", 192, 192, glm::vec4(0), RollIcon);
    engine::AddDrawnSprite("UpgradeIncome", 192, 192, glm::vec4(0), IncomeIcon);
    engine::AddDrawnSprite("TabInactive", 128, 96, glm::vec4(28), [](std::vector<Shape>& o) {
        o.push_back(Box({0, 0}, {1, 1}, 0.3f, Color(0.32f, 0.34f, 0.42f, 1)));
        o.push_back(Box({0.04f, 0.1f}, {0.96f, 0.94f}, 0.28f, Color(0.45f, 0.47f, 0.56f, 1)));
    });
}

}  // namespace

MAKIRUN_ASSET_PROVIDER(RegisterScreenSprites)
