// The toolkit's sprites, drawn by code and registered by name in the asset database:
//
//   White, RoundedRect, Circle, Ring, GradientBar, Coin, Gift, Lock, SoundOn, SoundOff,
//   VibrationOn, VibrationOff
//
// Content refers to them by these names (Image.sprite). Content loading calls
// RegisterBuiltinSprites once the asset database is fresh; calling it again replaces them. A game
// adds its own art the same way, from an asset provider, drawn with the shape helpers below.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

void RegisterBuiltinSprites();
// One built-in sprite by name (a new copy), or null.
std::shared_ptr<Sprite> MakeBuiltinSprite(std::string_view name);

// Shapes in the sprite's unit square (origin bottom left).
namespace sprite_shapes {
Shape Box(glm::vec2 lo, glm::vec2 hi, float r, Color c);                        // rounded box
Shape Disc(glm::vec2 c, glm::vec2 r, Color col);                                // ellipse
Shape Arc(glm::vec2 c, float r, float thick, float from, float to, Color col);  // ring, degrees
Shape Line(glm::vec2 a, glm::vec2 b, float thick, Color col);                   // capsule
Shape Tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color col);
Shape Ring(glm::vec2 c, float r, float thick, Color col);  // whole ring
}  // namespace sprite_shapes

// A list of sprites drawn by code: each name with the function that draws it.
using SpriteCatalogue = std::vector<std::pair<std::string, std::function<void(Sprite&)>>>;
// Adds every sprite of the catalogue to the asset database (replacing any of the same name).
void RegisterSprites(const SpriteCatalogue& catalogue);
// A new copy of the catalogue's sprite of that name, or null.
std::shared_ptr<Sprite> MakeSprite(const SpriteCatalogue& catalogue, std::string_view name);
// Adds one sprite drawn by code (replacing any of the same name): its size in texels, its
// nine-slice border and the shapes `draw` puts in its list.
void AddDrawnSprite(std::string name, int width, int height, glm::vec4 border,
                    const std::function<void(std::vector<Shape>&)>& draw);

}  // namespace engine
