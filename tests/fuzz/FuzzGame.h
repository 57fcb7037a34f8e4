// The fuzz entries that boot the real game scene: a fuzzed save played through every purchase,
// and a fuzzed level played by the runner. Each input starts a fresh process as far as the engine
// can give one (Engine::Reset, the shipped content loaded again, a data folder of its own), so a
// finding replays on its own.
//
// What counts as a finding beyond a crash or an escaped exception: an exception that a frame step
// caught and logged (the game's code throws only for a caller's mistake, and content that could
// make it throw is refused when the level loads), and, for the save, a purchase that leaves the
// balance below 0, one that pays money out, or money spent that the save written to disk does not
// show as the thing bought.
#pragma once

#include <cstddef>
#include <cstdint>

namespace makirun::fuzz {

// The bytes as save.dat in a fresh data folder (bytes that are no save stand for the fields of
// one, see FieldsAsSave): the game boots on them, a few frames reach the
// main menu, both upgrades, every bistro table, every cosmetic item, the product shop (when on)
// and the level-complete offer are tried, then a moment of play.
void FuzzGameSave(const uint8_t* data, size_t size);

// The text as a level file given on the command line (bytes that are no JSON stand for edits of
// a shipped level, see EditsOfALevel): the game boots on it and the runner plays
// it for a few hundred frames, steered from side to side.
void FuzzLevel(const uint8_t* data, size_t size);

}  // namespace makirun::fuzz
