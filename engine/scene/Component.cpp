/*
 * Forwards a component's questions about its object to the owning GameObject, and reports changes
 * of the enabled flag to the scene, which works out the callbacks.
 */
#include "engine/scene/Component.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace engine {

uint32_t Component::NextKindBit() {
    static std::atomic<uint32_t> next{0};
    const uint32_t n = next.fetch_add(1);
    if (n >= 32) {
        std::fprintf(stderr, "engine: more than 32 component kinds mark themselves\n");
        std::abort();
    }
    // n is 0..31 here; a shift by 32 would be undefined.
    return 1u << n;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->tag == t;
}

std::string_view Component::TypeName() const {
    return RegisteredTypeName(typeid(*this));
}

void Component::SetEnabled(bool on) {
    if (!CanBeDisabled() || enabled_ == on) return;
    enabled_ = on;
    // Before Attach there is no object to sync; the flag is kept and Register's own sync reads it.
    if (gameObject_) Scene::Current().SyncComponent(*this);
}

}  // namespace engine
