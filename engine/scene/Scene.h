// Scene: owns every live GameObject and drives the component lifecycle.
//
// Components are kept in one list in creation order, and "live" flags (enabled, active in
// hierarchy, awoken) are cached on each component. Update and LateUpdate walk lists of their
// own, in the same order: a component joins both when registered and leaves one the first
// time it runs the empty default of that step, so a frame calls only what does something,
// with no allocation. An entry of those lists carries whether its component is due, so the
// walk decides from one dense array and visits only the components it calls.
// Structural changes are deferred: Destroy marks and the end of the frame removes, which keeps
// every pointer handed out during a frame valid until the frame is over.
//
// While content is being built the lifecycle is suspended, so that every field of a freshly
// instantiated tree is set before the first Awake runs, as authored content expects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Scene {
public:
    // The one scene the game runs in. Tests call Reset() for a clean slate.
    static Scene& Current();
    static void Reset();
    ~Scene();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Deferred destruction: at the end of this frame, or after delay seconds of game time.
    void Destroy(Object* target, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject& object);
    // Destroys at once, skipping the end of the frame (content that failed to build, tools).
    void DestroyImmediate(Object* target);

    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (!c->destroyRequested_ && !c->destroyed_ && c->gameObject_->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->destroyRequested_ && !c->destroyed_ && c->gameObject_->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // By path from the root ("/Canvas/MainMenu/PlayButton" or "Canvas/MainMenu") or, without a
    // slash, the first active object of that name. Inactive objects are found by path only.
    GameObject* Find(std::string_view pathOrName) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    const std::vector<Component*>& Components() const { return components_; }

    // Lifecycle suspension for building content; nests. On the outermost Resume every object
    // touched while suspended gets its Awake/OnEnable in creation order.
    void SuspendLifecycle() { ++suspend_; }
    void ResumeLifecycle();

    // Frame steps the loop calls in order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunEndOfFrame();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Game time as of this frame; delayed destruction counts against it.
    float time = 0.0f;
    // Which loaded scene newly created objects join (the scene manager sets it while loading).
    int creatingSceneHandle = 0;
    // Called for every component that is about to be freed (schedulers drop its work).
    std::vector<std::function<void(Component&)>> onComponentDestroyed;

    // Destroys every object of one loaded scene at once (scene unload).
    void DestroySceneObjects(int sceneHandle);

    // Runs a component callback; a thrown error ends only that call and goes to the log.
    static void Guard(Component& c, const char* step, void (Component::*fn)());

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void Register(Component& c, const StepCalls& calls);
    void Sync(GameObject& root);
    void SyncComponent(Component& c);
    void DestroyNow();
    void Remove(std::vector<GameObject*>& objects, std::vector<Component*>& loneComponents);
    // One entry of the Update or LateUpdate list: the component, in the pointer's low bit
    // (components are aligned wider) whether it is "live and started", and how to call it. The
    // walk reads only the list; each call goes straight to the class's override.
    class StepEntry {
    public:
        StepEntry(Component* c, bool due, void (*call)(Component&))
            : bits_(reinterpret_cast<uintptr_t>(c) | due), call_(call) {}
        Component* c() const { return reinterpret_cast<Component*>(bits_ & ~uintptr_t{1}); }
        bool due() const { return (bits_ & 1u) != 0; }
        void SetDue(bool due) { bits_ = (bits_ & ~uintptr_t{1}) | static_cast<uintptr_t>(due); }
        void Call() const { call_(*c()); }

    private:
        uintptr_t bits_;
        void (*call_)(Component&);
    };
    template <bool Component::*Skips, uint32_t Component::*Slot>
    static void RunStep(std::vector<StepEntry>& list, const char* step);
    static void Renumber(std::vector<StepEntry>& list, uint32_t Component::*slot);
    // Copies "live and started" of a component into its entries of the step lists.
    void MarkDue(Component& c);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<StepEntry> updaters_;
    std::vector<StepEntry> lateUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<Ref<Object>> destroyQueue_;
    struct Delayed {
        float due;
        Ref<Object> target;
    };
    std::vector<Delayed> delayedDestroys_;
    std::vector<Ref<GameObject>> pendingSync_;
    int suspend_ = 0;
    uint64_t nextCreation_ = 1;
    bool dirty_ = false;
    bool inTeardown_ = false;
};

// The usual free-standing engine calls.
inline void Destroy(Object* target, float delay = 0.0f) {
    Scene::Current().Destroy(target, delay);
}
inline void Destroy(Object& target, float delay = 0.0f) {
    Scene::Current().Destroy(&target, delay);
}
inline void DontDestroyOnLoad(GameObject& o) {
    Scene::Current().DontDestroyOnLoad(o);
}
template <class T>
T* FindObjectOfType() {
    return Scene::Current().FindObjectOfType<T>();
}
inline GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) {
    return Scene::Current().CreateObject(std::move(name), parent);
}

}  // namespace engine
