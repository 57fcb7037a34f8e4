// The game's own sprites: the tutorial's sweeping hand and the cosmetic items' icons, drawn by
// code and registered by name next to the toolkit's (engine/ui/BuiltinSprites):
//
//   SweepHand, Hand01..Hand18, Sushi01..Sushi18, Board01..Board18
//
// The item icons follow the colours and shapes of the item models (content/prefabs/items), so a
// player finds on the card what turns on the shop's platform.
//
// Content loading registers them through an asset provider; calling it again replaces them.
#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace Zanfor {

void RegisterGameSprites();
// One of the game's sprites by name (a new copy), or null.
std::shared_ptr<engine::Sprite> MakeGameSprite(std::string_view name);

}  // namespace Zanfor
