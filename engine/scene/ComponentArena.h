// ComponentArena: where components live.
//
// What it must do: put components of one size side by side, so that a step calling the same
// method on thousands of them reads memory in order, as a plain array of objects would, instead
// of hopping between the scattered blocks of game objects, transforms and strings they were
// created among.
//
// How it works: sizes are rounded up to 16 bytes; each size up to kLargest has its own list of
// freed slots and a 64 KiB block it cuts new slots from, in order. A freed slot goes back to its
// size's list and is handed out again first. Blocks are kept for the life of the process (the
// slots are reused; the total stays at the most components alive at once). Larger components and
// sanitiser builds (which must see every use after free) take plain operator new.
#pragma once

#include <cstddef>

namespace engine::component_arena {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;

// Slots handed out and not yet freed, over every size (for tests); always 0 when not in use.
std::size_t LiveSlots();
bool InUse();

}  // namespace engine::component_arena
