#include "economy/GameSprites.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/ui/BuiltinSprites.h"

namespace Zanfor {

namespace {

using namespace platform::sprite_shapes;
using platform::Color;
using platform::Shape;
using platform::Sprite;

const Color kWhite = Color::white();
const Color kDark{0.15f, 0.15f, 0.18f, 1.0f};
const Color kGold{1.0f, 0.78f, 0.18f, 1.0f};
const Color kSkin{0.98f, 0.8f, 0.66f, 1.0f};
const Color kRice{0.97f, 0.97f, 0.94f, 1.0f};
const Color kNori{0.12f, 0.2f, 0.14f, 1.0f};

// An open hand seen from the front: palm, four fingers, thumb.
void HandShapes(std::vector<Shape>& out, Color skin, Color cuff) {
    out.push_back(Box({0.28f, 0.1f}, {0.72f, 0.55f}, 0.12f, skin));
    for (int i = 0; i < 4; ++i) {
        const float x = 0.33f + 0.113f * static_cast<float>(i);
        const float top = i == 1 || i == 2 ? 0.9f : 0.82f;
        out.push_back(Line({x, 0.5f}, {x, top}, 0.1f, skin));
    }
    out.push_back(Line({0.3f, 0.35f}, {0.14f, 0.55f}, 0.1f, skin));
    out.push_back(Box({0.26f, 0.0f}, {0.74f, 0.14f}, 0.03f, cuff));
}

const platform::SpriteCatalogue& Catalogue() {
    static const platform::SpriteCatalogue catalogue = [] {
        platform::SpriteCatalogue out;
        out.push_back(
            {"SweepHand", [](Sprite& s) {
                 HandShapes(s.shapes, kWhite, kWhite);
                 s.shapes.push_back(Arc({0.5f, 0.95f}, 0.3f, 0.04f, 20, 160, Color(1, 1, 1, 0.6f)));
             }});
        const Color cuffs[7] = {{0.2f, 0.4f, 0.9f},
                                {0.9f, 0.3f, 0.3f},
                                {0.2f, 0.7f, 0.3f},
                                {0.6f, 0.3f, 0.8f},
                                {0.95f, 0.6f, 0.1f},
                                kDark,
                                kGold};
        const Color skins[7] = {kSkin,
                                kSkin,
                                {0.85f, 0.65f, 0.5f},
                                {0.6f, 0.42f, 0.3f},
                                {0.2f, 0.9f, 0.4f},
                                {0.35f, 0.35f, 0.4f},
                                kGold};
        for (int i = 0; i < 7; ++i)
            out.push_back(
                {fmt::format("Hand{:02}", i + 1), [skin = skins[i], cuff = cuffs[i]](Sprite& s) {
                     HandShapes(s.shapes, skin, cuff);
                 }});
        const Color fillings[5] = {{0.95f, 0.45f, 0.35f},
                                   {0.95f, 0.7f, 0.2f},
                                   {0.4f, 0.75f, 0.3f},
                                   {0.85f, 0.2f, 0.3f},
                                   {0.3f, 0.3f, 0.35f}};
        for (int i = 0; i < 5; ++i)
            out.push_back({fmt::format("Sushi{:02}", i + 1), [fill = fillings[i]](Sprite& s) {
                               s.shapes.push_back(Disc({0.5f, 0.5f}, {0.46f, 0.46f}, kNori));
                               s.shapes.push_back(Disc({0.5f, 0.5f}, {0.38f, 0.38f}, kRice));
                               s.shapes.push_back(Disc({0.5f, 0.5f}, {0.16f, 0.16f}, fill));
                           }});
        const Color woods[5] = {{0.76f, 0.56f, 0.34f},
                                {0.55f, 0.36f, 0.2f},
                                {0.9f, 0.8f, 0.62f},
                                {0.35f, 0.25f, 0.2f},
                                {0.3f, 0.55f, 0.75f}};
        for (int i = 0; i < 5; ++i)
            out.push_back(
                {fmt::format("Board{:02}", i + 1), [wood = woods[i]](Sprite& s) {
                     s.shapes.push_back(Box({0.05f, 0.22f}, {0.95f, 0.78f}, 0.08f, wood));
                     const Color grain{wood.r * 0.85f, wood.g * 0.85f, wood.b * 0.85f, 1.0f};
                     s.shapes.push_back(Line({0.15f, 0.4f}, {0.85f, 0.4f}, 0.02f, grain));
                     s.shapes.push_back(Line({0.2f, 0.6f}, {0.8f, 0.6f}, 0.02f, grain));
                     s.shapes.push_back(Disc({0.86f, 0.68f}, {0.04f, 0.04f}, kDark));
                 }});
        return out;
    }();
    return catalogue;
}

void ProvideGameSprites(const std::filesystem::path&) {
    RegisterGameSprites();
}

}  // namespace

std::shared_ptr<Sprite> MakeGameSprite(std::string_view name) {
    return platform::MakeSprite(Catalogue(), name);
}

void RegisterGameSprites() {
    platform::RegisterSprites(Catalogue());
}

}  // namespace Zanfor

MAKIRUN_ASSET_PROVIDER(Zanfor::ProvideGameSprites)
