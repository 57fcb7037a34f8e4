/*
 * Hands out component memory from per-size free lists and 64 KiB blocks behind one mutex, or from
 * plain operator new in address-sanitiser builds and for large sizes. Allocate and Free both
 * derive the list from the size, so Free must be given the size that was allocated.
 */
#include "engine/scene/ComponentArena.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MAKIRUN_PLAIN_COMPONENT_ALLOCATION 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAKIRUN_PLAIN_COMPONENT_ALLOCATION 1
#endif
#endif

namespace engine::component_arena {

#ifndef MAKIRUN_PLAIN_COMPONENT_ALLOCATION
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBlockBytes = 64 * 1024;

// The link is written into the freed slot itself, so a free list needs no extra memory; the
// smallest slot, 16 bytes, has room for it.
struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    char* next = nullptr;  // the rest of the newest block
    char* end = nullptr;
};

struct Arena {
    std::mutex lock;
    std::array<SizeClass, kLargest / kGrain> classes{};
    std::size_t live = 0;
};

// Built on first use and never destroyed: components held by statics may be freed during exit,
// after an arena of static duration would have gone.
Arena& TheArena() {
    static Arena* arena = new Arena();
    return *arena;
}

// Index of the size's list: 40 bytes gives 55 / 16 - 1 = 2, the list of 48-byte slots, and 1024
// gives 63, the last of the 64 lists.
std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace
#endif

void* Allocate(std::size_t size) {
#ifdef MAKIRUN_PLAIN_COMPONENT_ALLOCATION
    return ::operator new(size);
#else
    if (size > kLargest) return ::operator new(size);
    Arena& a = TheArena();
    const std::lock_guard<std::mutex> hold(a.lock);
    SizeClass& c = a.classes[ClassOf(size)];
    if (c.free) {
        FreeSlot* slot = c.free;
        c.free = slot->next;
        ++a.live;
        return slot;
    }
    const std::size_t slotBytes = (ClassOf(size) + 1) * kGrain;
    // A new size class has both pointers null, so the difference is 0 and the first request takes
    // a block. What is left of an old block is too small for a slot and is given up: 48-byte slots
    // fit 1365 times and leave 16 bytes.
    if (static_cast<std::size_t>(c.end - c.next) < slotBytes) {
        char* block = static_cast<char*>(::operator new (kBlockBytes, std::align_val_t{64}));
        c.next = block;
        c.end = block + kBlockBytes;
    }
    void* p = c.next;
    c.next += slotBytes;
    ++a.live;
    return p;
#endif
}

void Free(void* p, std::size_t size) noexcept {
    if (!p) return;
#ifdef MAKIRUN_PLAIN_COMPONENT_ALLOCATION
    ::operator delete(p, size);
#else
    if (size > kLargest) {
        ::operator delete(p, size);
        return;
    }
    Arena& a = TheArena();
    const std::lock_guard<std::mutex> hold(a.lock);
    SizeClass& c = a.classes[ClassOf(size)];
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = c.free;
    c.free = slot;
    --a.live;
#endif
}

bool InUse() {
#ifdef MAKIRUN_PLAIN_COMPONENT_ALLOCATION
    return false;
#else
    return true;
#endif
}

std::size_t LiveSlots() {
#ifdef MAKIRUN_PLAIN_COMPONENT_ALLOCATION
    return 0;
#else
    Arena& a = TheArena();
    const std::lock_guard<std::mutex> hold(a.lock);
    return a.live;
#endif
}

}  // namespace engine::component_arena
