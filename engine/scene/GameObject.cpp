/*
 * Builds a GameObject around its Transform, answers questions that depend on its parents, and
 * passes activation changes and new components on to the current Scene.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    // Set by hand because the Transform does not go through Attach, so it never enters the scene's
    // component or step lists.
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Scene::Current().Sync(*this);
}

std::string GameObject::Path() const {
    std::string path;
    for (const Transform* t = transform_; t; t = t->parent())
        path.insert(0, "/" + t->gameObject().name);
    return path;
}

Component& GameObject::Attach(std::unique_ptr<Component> c, const StepCalls* calls) {
    Component& ref = *c;
    // The owner and the list entry must be in place before Register, which may run Awake at once.
    ref.gameObject_ = this;
    components_.push_back(std::move(c));
    Scene::Current().Register(ref, calls ? *calls : *Component::VirtualStepCalls());
    return ref;
}

}  // namespace engine
