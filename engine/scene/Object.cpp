#include "engine/scene/Object.h"

namespace engine {

Object::Object() {
    if (!freeSlots_.empty()) {
        handleIndex_ = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        handleIndex_ = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[handleIndex_];
    s.object = this;
    handleGeneration_ = s.generation;
}

Object::~Object() {
    Slot& s = slots_[handleIndex_];
    s.object = nullptr;
    // Generation 0 is what an empty Ref carries; never hand it out.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(handleIndex_);
}

}  // namespace engine
