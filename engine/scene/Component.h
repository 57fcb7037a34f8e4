// Component: behaviour attached to a GameObject.
//
// The scene delivers the lifecycle: Awake once when the object first becomes active, OnEnable /
// OnDisable whenever "enabled and active in hierarchy" changes, Start once before the first
// Update, OnDestroy at the end of the frame it was destroyed in. The flags below record what has
// been delivered so that re-parenting, activation and destruction can work out the difference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/ComponentArena.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Component;

// A kind that marks itself (declares `using MarkedKind = Itself;` and calls MarkKind<Itself>() in
// its constructors) is recognised by a bit test. The UI asks every object under a canvas for its
// canvas, graphics and rectangle every picture, and each failed dynamic_cast compares type names.
template <class T>
concept MarkedComponentKind = requires {
    typename T::MarkedKind;
}
&&std::is_same_v<typename T::MarkedKind, T>;

// How the scene's step lists call one class of component: straight into the class's own
// override when the class was known where the component was made, so the walk reads nothing of
// the component itself; null for a step the class has no override of its own for.
struct StepCalls {
    void (*update)(Component&);
    void (*lateUpdate)(Component&);
};

class Component : public Object {
    template <class T>
    static uint32_t KindBit() {
        static const uint32_t bit = NextKindBit();
        return bit;
    }
    // One bit per marked kind, handed out on first use; more than 32 kinds is a build fault.
    static uint32_t NextKindBit();

public:
    Component() = default;
    ~Component() override = default;

    // Components of one size sit side by side (see ComponentArena.h): a step's walk over many
    // of a kind then reads memory in order.
    static void* operator new(std::size_t size) { return component_arena::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        component_arena::Free(p, size);
    }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Components that can be switched off (everything but Transform) honour this flag.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // This component as a T, or null: dynamic_cast, by a bit test for the kinds that mark
    // themselves.
    template <class T>
    T* As() {
        if constexpr (MarkedComponentKind<T>)
            return (kinds_ & KindBit<T>()) ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }
    // The registered type name (for content, dumps, messages); falls back to the C++ name.
    std::string_view TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults tell the scene this type does nothing in that step, so the frame stops
    // calling it there. An override that does nothing should simply be left out.
    virtual void Update() { skipsUpdate_ = skipsSeen_ = true; }
    virtual void LateUpdate() { skipsLateUpdate_ = skipsSeen_ = true; }
    // The step calls of class T (a component made as exactly a T).
    template <class T>
    static const StepCalls* StepCallsOf();
    // Through the virtual table, for a component whose class was not known where it was made.
    static const StepCalls* VirtualStepCalls();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    uint64_t CreationOrder() const { return creationOrder_; }
    bool IsDestroyRequested() const { return destroyRequested_; }
    bool HasStarted() const { return started_; }
    // Bumped on every disable; timed routines started before it no longer resume.
    uint32_t RoutineEpoch() const { return routineEpoch_; }

protected:
    virtual bool CanBeDisabled() const { return true; }
    template <class T>
    void MarkKind() {
        static_assert(MarkedComponentKind<T>);
        kinds_ |= KindBit<T>();
    }

private:
    friend class Scene;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and not yet OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool skipsUpdate_ = false;
    bool skipsLateUpdate_ = false;
    uint32_t routineEpoch_ = 0;
    uint32_t kinds_ = 0;
    // Where this component sits in the scene's Update and LateUpdate lists (kNoSlot: not there).
    static constexpr uint32_t kNoSlot = 0xffffffffu;
    uint32_t updateSlot_ = kNoSlot;
    uint32_t lateSlot_ = kNoSlot;
    // Set by the empty defaults: a step's walk then knows, without asking every component, that
    // some have nothing to do in it.
    static inline bool skipsSeen_ = false;
};

namespace step_calls {
using Call = void (*)(Component&);
template <class T>
void OwnUpdate(Component& c) {
    static_cast<T&>(c).T::Update();
}
template <class T>
void OwnLateUpdate(Component& c) {
    static_cast<T&>(c).T::LateUpdate();
}
inline void VirtualUpdate(Component& c) {
    c.Update();
}
inline void VirtualLateUpdate(Component& c) {
    c.LateUpdate();
}
// A class's own override is called straight. A class with none (it inherits Component's empty
// default) is left out of the step. Where the walk may not name the override (a private one),
// the virtual call decides, and the empty default would drop the component after one call.
template <class T>
constexpr Call UpdateCall() {
    if constexpr (!requires(T & t) { t.T::Update(); })
        return &VirtualUpdate;
    else if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        return nullptr;
    else
        return &OwnUpdate<T>;
}
template <class T>
constexpr Call LateUpdateCall() {
    if constexpr (!requires(T & t) { t.T::LateUpdate(); })
        return &VirtualLateUpdate;
    else if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        return nullptr;
    else
        return &OwnLateUpdate<T>;
}
}  // namespace step_calls

template <class T>
const StepCalls* Component::StepCallsOf() {
    static constexpr StepCalls calls{step_calls::UpdateCall<T>(), step_calls::LateUpdateCall<T>()};
    return &calls;
}

inline const StepCalls* Component::VirtualStepCalls() {
    static constexpr StepCalls calls{&step_calls::VirtualUpdate, &step_calls::VirtualLateUpdate};
    return &calls;
}

}  // namespace engine
