// GameObject: a named node of the scene with a Transform and a list of components.
//
// Objects are created through Scene (or Instantiate); the Scene owns them. Activation is
// hierarchical: an object is active in the hierarchy when it and all its parents are active.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

// Owns a node's components and offers typed lookups on the object, down its subtree and up its
// parents. Both AddComponent forms end in Attach, which stores the component and registers it with
// the scene. Lookups go through Component::As and pass over components whose destruction has been
// requested, although these stay in the list until the scene removes them. The child and parent
// searches follow the Transform links from object to object.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    // Full path from the scene root, "/Level/Runner/Hand".
    std::string Path() const;
    int SceneHandle() const { return sceneHandle_; }
    bool IsDestroyRequested() const { return destroyRequested_; }

    // T is known here, so its own step calls can be chosen at compile time. Awake and OnEnable may
    // already have run when the reference is returned, so whatever they need must come through the
    // constructor arguments.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c), Component::StepCallsOf<T>());
        return ref;
    }
    // Adopts a component built elsewhere (the content loader builds them by type name, and
    // passes the step calls of the class it made).
    Component& AddComponent(std::unique_ptr<Component> c,
                            const StepCalls* calls = Component::VirtualStepCalls()) {
        return Attach(std::move(c), calls);
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    // Appends in the order of attachment and does not clear out, which lets
    // GetComponentsInChildren gather a whole subtree into one vector.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = c->template As<T>()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    Component& Attach(std::unique_ptr<Component> c, const StepCalls* calls);

    // Points at the first entry of components_, which owns it; the scene refuses to destroy a
    // Transform by itself, so it stays valid as long as the object.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    // Set once DestroyNow has taken the object for removal; from then on SyncComponent ignores its
    // components.
    bool tearing_ = false;
    int sceneHandle_ = 0;
};

// Depth first, this object before its children. Unless inactive objects are included, an inactive
// child ends only its own branch and the search goes on with the next sibling.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
}

// Starts with this object itself, then climbs to the root; the nearest match wins, whether or not
// its object is active.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
