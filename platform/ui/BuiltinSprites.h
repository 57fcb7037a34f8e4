// The game's sprites, drawn by code and registered by name in the asset database:
//
//   White, RoundedRect, Circle, Ring, GradientBar, Coin, Gift, Lock, SoundOn, SoundOff,
//   VibrationOn, VibrationOff, SweepHand, Hand01..Hand07, Sushi01..Sushi05, Board01..Board05
//
// Content refers to them by these names (Image.sprite). Content loading calls
// RegisterBuiltinSprites once the asset database is fresh; calling it again replaces them.
#pragma once

#include <memory>
#include <string_view>

namespace platform {

class Sprite;

void RegisterBuiltinSprites();
// One built-in sprite by name (a new copy), or null.
std::shared_ptr<Sprite> MakeBuiltinSprite(std::string_view name);

}  // namespace platform
