// Object: the base of everything that lives in the scene (game objects and components).
//
// Every object owns a slot in one process-wide handle table. A slot holds the object pointer and
// a generation; a Ref<T> remembers the slot index and the generation it saw. Destroying the object
// bumps the generation, so every Ref taken before reads as empty afterwards without anybody having
// to find and clear it. Slots are recycled through a free list, so the table stays as large as the
// peak number of live objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleIndex() const { return handleIndex_; }
    uint32_t HandleGeneration() const { return handleGeneration_; }

    // Resolves a handle; nullptr when the slot was released or reused since.
    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount() { return slots_.size() - freeSlots_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> freeSlots_;

    uint32_t handleIndex_;
    uint32_t handleGeneration_;
};

}  // namespace engine
