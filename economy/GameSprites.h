// The game's own sprites: the tutorial's sweeping hand and the cosmetic items' icons, drawn by
// code and registered by name next to the toolkit's (platform/ui/BuiltinSprites):
//
//   SweepHand, Hand01..Hand07, Sushi01..Sushi05, Board01..Board05
//
// Content loading registers them through an asset provider; calling it again replaces them.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace Zanfor {

void RegisterGameSprites();
// One of the game's sprites by name (a new copy), or null.
std::shared_ptr<platform::Sprite> MakeGameSprite(std::string_view name);

}  // namespace Zanfor
