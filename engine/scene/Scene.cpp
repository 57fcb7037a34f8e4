/*
 * Delivers the component lifecycle and runs the frame's steps over the objects it owns.
 * Registering a component or changing its activity leads to SyncComponent, which compares the
 * component's flags with the state it should now have and calls Awake, OnEnable or OnDisable for
 * the difference. Becoming live queues Start; RunStarts then makes the component due, and the
 * update steps call the due entries. Destroy flags and queues, DestroyNow delivers the last
 * callbacks, and Remove frees the memory. Callbacks can re-enter these methods, so flags are set
 * before the call they describe and queues are swapped out before they are walked.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/app/Debug.h"

namespace engine {

namespace {
std::unique_ptr<Scene> g_scene;
constexpr int kDontDestroyOnLoadHandle = -1;

// Visits a parent before its children, which is what makes a root wake before the objects below
// it.
template <class F>
void ForSubtree(GameObject& go, F&& f) {
    f(go);
    // Index loop: callbacks may add children.
    for (size_t i = 0; i < go.transform().children().size(); ++i)
        ForSubtree(go.transform().children()[i]->gameObject(), f);
}
}  // namespace

// Built on first use; after Reset the next call makes a new, empty scene.
Scene& Scene::Current() {
    if (!g_scene) g_scene = std::make_unique<Scene>();
    return *g_scene;
}

void Scene::Reset() {
    g_scene.reset();
}

Scene::~Scene() {
    // Makes Sync and SyncComponent on this scene return at once. Objects go straight to their
    // destructors here, without OnDisable or OnDestroy.
    inTeardown_ = true;
    // Children hold no ownership; free leaves first so no destructor sees a freed parent.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->reset();
}

// Logs a std::exception as "Type.Step on /Path: message" and returns normally, so one failing
// callback does not keep the others from running.
void Scene::Guard(Component& c, const char* step, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        Debug::LogException(std::runtime_error(
            fmt::format("{}.{} on {}: {}", c.TypeName(), step, c.gameObject().Path(), e.what())));
    }
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& go = *owned;
    go.sceneHandle_ = creatingSceneHandle;
    // The Transform skips Register, so it gets its number here; ResumeLifecycle sorts objects by
    // it.
    go.transform_->creationOrder_ = nextCreation_++;
    objects_.push_back(std::move(owned));
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

void Scene::Register(Component& c, const StepCalls& calls) {
    c.creationOrder_ = nextCreation_++;
    components_.push_back(&c);
    // A class with no override of a step never joins its list.
    if (calls.update) {
        // The slot is the index the entry is about to take, so it must be read before the push.
        // The entry starts as not due and stays so until Start has been reached.
        c.updateSlot_ = static_cast<uint32_t>(updaters_.size());
        updaters_.push_back({&c, false, calls.update});
    }
    if (calls.lateUpdate) {
        c.lateSlot_ = static_cast<uint32_t>(lateUpdaters_.size());
        lateUpdaters_.push_back({&c, false, calls.lateUpdate});
    }
    SyncComponent(c);
}

void Scene::Sync(GameObject& root) {
    if (inTeardown_) return;
    if (suspend_ > 0) {
        // Held as a Ref because the object may be destroyed before the lifecycle resumes.
        // Duplicates do no harm: a second sync finds the flags already matching.
        pendingSync_.emplace_back(&root);
        return;
    }
    ForSubtree(root, [this](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) SyncComponent(*go.components_[i]);
    });
}

// Safe to call repeatedly, since it acts only on a difference. A disabled component on an active
// object gets Awake but not OnEnable; enabling it later delivers OnEnable and queues Start.
void Scene::SyncComponent(Component& c) {
    if (inTeardown_ || c.destroyed_ || !c.gameObject_) return;
    GameObject& go = *c.gameObject_;
    if (&c == go.transform_ || go.tearing_) return;
    if (suspend_ > 0) {
        pendingSync_.emplace_back(&go);
        return;
    }
    bool active = go.activeInHierarchy();
    if (active && !c.awoken_) {
        // Set before the call, so that a sync triggered from inside Awake does not wake the
        // component again.
        c.awoken_ = true;
        Guard(c, "Awake", &Component::Awake);
        if (c.destroyed_) return;
        // Awake may have switched the object or a parent off, so the earlier answer can be stale.
        active = go.activeInHierarchy();
    }
    const bool want = active && c.enabled_ && c.awoken_;
    if (want && !c.live_) {
        c.live_ = true;
        // A component that has already started becomes due again here; a new one has to wait for
        // RunStarts.
        MarkDue(c);
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
        Guard(c, "OnEnable", &Component::OnEnable);
    } else if (!want && c.live_) {
        c.live_ = false;
        MarkDue(c);
        ++c.routineEpoch_;
        Guard(c, "OnDisable", &Component::OnDisable);
    }
}

void Scene::ResumeLifecycle() {
    // Suspensions nest: with a count of 2 the first resume only lowers it to 1, and the second
    // delivers what was held back.
    if (suspend_ == 0 || --suspend_ > 0) return;
    std::vector<Ref<GameObject>> pending;
    pending.swap(pendingSync_);
    // Creation order, so that a tree's root wakes before its children and trees in the order
    // they were built.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Ref<GameObject>& a, const Ref<GameObject>& b) {
                         const GameObject* x = a.Get();
                         const GameObject* y = b.Get();
                         // Refs whose object is gone sort to the end and count as equal to each
                         // other, which keeps the ordering consistent for the sort.
                         if (!x || !y) return x != nullptr && y == nullptr;
                         return x->transform().CreationOrder() < y->transform().CreationOrder();
                     });
    for (auto& r : pending)
        if (GameObject* go = r.Get()) Sync(*go);
}

void Scene::RunStarts() {
    if (startQueue_.empty()) return;
    // Components that become live during a Start land in the emptied startQueue_ and wait for the
    // next call.
    startBatch_.swap(startQueue_);
    std::sort(startBatch_.begin(), startBatch_.end(), [](const Component* a, const Component* b) {
        return a->creationOrder_ < b->creationOrder_;
    });
    for (Component* c : startBatch_) {
        // Cleared even if Start is then skipped, so a component disabled in the meantime can be
        // queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->destroyed_ || !c->live_ || c->started_) continue;
        c->started_ = true;
        MarkDue(*c);
        Guard(*c, "Start", &Component::Start);
    }
    startBatch_.clear();
}

// Skips and Slot select the flag and index that belong to this step, so Update and LateUpdate
// share one walk.
template <bool Component::*Skips, uint32_t Component::*Slot>
void Scene::RunStep(std::vector<StepEntry>& list, const char* step) {
    // By index: a step may create components, which may move the list. They join its end and
    // start next frame, so none of them is due now and the walk ends where the list ended.
    // The try block wraps the whole walk rather than each call, so the loop stays a plain
    // sequence of calls; a throw logs, skips the one that threw and carries on after it.
    Component::skipsSeen_ = false;
    size_t i = 0;
    const size_t end = list.size();
    while (i < end) {
        try {
            for (; i < end; ++i) {
                const StepEntry& e = list[i];
                if (e.due()) e.Call();
            }
        } catch (const std::exception& e) {
            Component& c = *list[i].c();
            Debug::LogException(std::runtime_error(fmt::format(
                "{}.{} on {}: {}", c.TypeName(), step, c.gameObject().Path(), e.what())));
            // Without this step the walk would call the throwing component again, without end. If
            // entry 2 of 5 throws, the walk resumes at entry 3.
            ++i;
        }
    }
    // The empty default marks a component with nothing to do in this step.
    if (!Component::skipsSeen_) return;
    // An override that calls Component's empty default also sets the flag and loses its place in
    // the list, so overrides must not call it.
    std::erase_if(list, [](const StepEntry& e) {
        if (!(e.c()->*Skips)) return false;
        e.c()->*Slot = Component::kNoSlot;
        return true;
    });
    Renumber(list, Slot);
}

// Restores the rule that entry i belongs to the component whose slot is i; needed after each
// erase, because MarkDue finds entries by slot.
void Scene::Renumber(std::vector<StepEntry>& list, uint32_t Component::*slot) {
    for (size_t i = 0; i < list.size(); ++i) list[i].c()->*slot = static_cast<uint32_t>(i);
}

// Copies the live and started state into the step entries, so it must follow each change of either
// flag. kNoSlot is larger than a list's size, so the bounds test also leaves out components that
// are not listed.
void Scene::MarkDue(Component& c) {
    const bool due = c.live_ && c.started_;
    if (c.updateSlot_ < updaters_.size()) updaters_[c.updateSlot_].SetDue(due);
    if (c.lateSlot_ < lateUpdaters_.size()) lateUpdaters_[c.lateSlot_].SetDue(due);
}

void Scene::RunUpdates() {
    RunStep<&Component::skipsUpdate_, &Component::updateSlot_>(updaters_, "Update");
}

void Scene::RunLateUpdates() {
    RunStep<&Component::skipsLateUpdate_, &Component::lateSlot_>(lateUpdaters_, "LateUpdate");
}

void Scene::BroadcastApplicationPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->live_) continue;
        // Guard takes only functions without arguments, so this callback has its own try block.
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void Scene::BroadcastApplicationQuit() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->live_) continue;
        Guard(*c, "OnApplicationQuit", &Component::OnApplicationQuit);
    }
}

// Nothing is freed here. The flags hide the target from lookups at once and stop a second request
// from queueing it again; a delay of zero or less counts as none.
void Scene::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({time + delay, Ref<Object>(target)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->destroyRequested_) return;
        // Marks the whole subtree but queues only its root; DestroyNow walks the tree again and so
        // also takes children added in between.
        ForSubtree(*go, [](GameObject& o) {
            o.destroyRequested_ = true;
            for (auto& c : o.components_) c->destroyRequested_ = true;
        });
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroyRequested_) return;
        if (c == c->gameObject_->transform_) {
            Debug::LogError(
                fmt::format("Destroy: the Transform of {} cannot be destroyed alone; destroy its "
                            "GameObject instead",
                            c->gameObject_->Path()));
            return;
        }
        c->destroyRequested_ = true;
    }
    destroyQueue_.emplace_back(target);
}

void Scene::DestroyImmediate(Object* target) {
    std::vector<Ref<Object>> others;
    // Requests already waiting are set aside and stay due at the end of the frame. What the
    // target's own callbacks destroy goes now, because DestroyNow runs until the queue is empty.
    others.swap(destroyQueue_);
    Destroy(target);
    DestroyNow();
    for (auto& r : others) destroyQueue_.push_back(r);
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // Starts from the root because DestroySceneObjects looks only at the handles of roots; marking
    // just a child would not keep its tree.
    ForSubtree(object.transform().root().gameObject(),
               [](GameObject& o) { o.sceneHandle_ = kDontDestroyOnLoadHandle; });
}

void Scene::RunEndOfFrame() {
    if (!delayedDestroys_.empty()) {
        // With time 10 and a delay of 2.5 the target is due at 12.5 and goes at the first end of
        // frame whose time has reached that. Entries whose target has already gone are dropped as
        // well.
        for (auto& d : delayedDestroys_)
            if (d.due <= time)
                if (Object* o = d.target.Get()) Destroy(o);
        std::erase_if(delayedDestroys_,
                      [this](const Delayed& d) { return d.due <= time || !d.target; });
    }
    DestroyNow();
}

// Works in rounds, since callbacks may queue more. Within a round each OnDisable comes before the
// first OnDestroy, and nothing is freed until both passes are over, so callbacks can still reach
// other objects of the batch.
void Scene::DestroyNow() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        std::vector<GameObject*> objects;
        std::vector<Component*> lone;
        for (auto& r : batch) {
            Object* o = r.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (go->tearing_) continue;
                ForSubtree(*go, [&](GameObject& x) {
                    // A parent and its child may both be queued; the flag keeps the child from
                    // being collected twice.
                    if (x.tearing_) return;
                    x.tearing_ = true;
                    objects.push_back(&x);
                });
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (!c->gameObject_->tearing_) lone.push_back(c);
            }
        }
        // SyncComponent ignores objects that are being torn down, so the switch to not live is
        // made here with the same bookkeeping.
        auto disable = [this](Component& c) {
            if (!c.live_) return;
            c.live_ = false;
            MarkDue(c);
            ++c.routineEpoch_;
            Guard(c, "OnDisable", &Component::OnDisable);
        };
        for (GameObject* go : objects)
            for (size_t i = 0; i < go->components_.size(); ++i) disable(*go->components_[i]);
        for (Component* c : lone) disable(*c);
        for (GameObject* go : objects)
            for (size_t i = 0; i < go->components_.size(); ++i)
                if (go->components_[i]->awoken_)
                    Guard(*go->components_[i], "OnDestroy", &Component::OnDestroy);
        for (Component* c : lone)
            if (c->awoken_) Guard(*c, "OnDestroy", &Component::OnDestroy);
        Remove(objects, lone);
    }
}

// Clears the raw pointers in the scene's lists before the owning pointers are dropped, because the
// erase tests read destroyed_ from the components. The hooks run first, while the whole batch is
// still in memory.
void Scene::Remove(std::vector<GameObject*>& objects, std::vector<Component*>& lone) {
    auto gone = [this](Component& c) {
        c.destroyed_ = true;
        for (auto& hook : onComponentDestroyed) hook(c);
    };
    for (GameObject* go : objects)
        for (auto& c : go->components_) gone(*c);
    for (Component* c : lone) gone(*c);
    auto destroyed = [](const Component* c) { return c->destroyed_; };
    std::erase_if(components_, destroyed);
    auto entryDestroyed = [](const StepEntry& e) { return e.c()->destroyed_; };
    if (std::erase_if(updaters_, entryDestroyed) > 0) Renumber(updaters_, &Component::updateSlot_);
    if (std::erase_if(lateUpdaters_, entryDestroyed) > 0)
        Renumber(lateUpdaters_, &Component::lateSlot_);
    std::erase_if(startQueue_, [](const Component* c) { return c->destroyed_; });
    for (Component* c : lone)
        std::erase_if(c->gameObject_->components_,
                      [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    for (GameObject* go : objects) {
        // Only a parent that survives needs its child list corrected; one that is being torn down
        // goes away together with its list.
        Transform* parent = go->transform_->parent_;
        if (parent && !parent->gameObject().tearing_) std::erase(parent->children_, go->transform_);
    }
    if (!objects.empty())
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->tearing_; });
}

void Scene::DestroySceneObjects(int sceneHandle) {
    // Destroying a root takes its whole subtree, so children are not checked. Destroy leaves
    // objects_ unchanged, which keeps this loop valid; the removal follows in DestroyNow.
    for (auto& o : objects_)
        if (o->sceneHandle_ == sceneHandle && !o->transform_->parent_) Destroy(o.get());
    DestroyNow();
}

// A plain name matches active objects at any depth. "/Level/Runner/Hand" looks for a root named
// Level and passes "Runner/Hand" to its Transform; if that finds nothing, the next root of the
// same name is tried. The path form does not test whether objects are active.
GameObject* Scene::Find(std::string_view pathOrName) const {
    if (pathOrName.find('/') == std::string_view::npos) {
        for (auto& o : objects_)
            if (o->name == pathOrName && !o->destroyRequested_ && o->activeInHierarchy())
                return o.get();
        return nullptr;
    }
    if (!pathOrName.empty() && pathOrName.front() == '/') pathOrName.remove_prefix(1);
    const auto slash = pathOrName.find('/');
    const std::string_view rootName = pathOrName.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : pathOrName.substr(slash + 1);
    for (auto& o : objects_) {
        if (o->transform_->parent_ || o->destroyRequested_ || o->name != rootName) continue;
        if (Transform* t = o->transform_->Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    // objects_ keeps creation order, so the oldest active match is returned.
    for (auto& o : objects_)
        if (o->tag == tag && !o->destroyRequested_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform_->parent_) roots.push_back(o.get());
    return roots;
}

}  // namespace engine
