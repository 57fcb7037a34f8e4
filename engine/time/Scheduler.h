// Scheduler: delayed calls by name and timed routines.
//
// Both are owned by a component and end with it: the scheduler hears of every freed component
// and drops its work, and a routine also ends when its component is disabled (its routine epoch
// moves on). Work falls due at step 5 of the frame and runs in due-time order, then in the
// order it was scheduled; work scheduled while running due work waits for the next frame even
// when its delay is zero, so a routine cannot spin a frame for ever.
//
// Methods are called by name ("Lose") through a registry filled once per class with
// RegisterInvokable; a name no class of the component registered is the caller's mistake and
// throws at the Invoke call, where it was made.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {

class Scheduler {
public:
    using RoutineId = uint64_t;

    static Scheduler& Instance();
    static void Reset();
    Scheduler();
    ~Scheduler();

    void Invoke(Component& owner, std::string_view method, float delay);
    void CancelInvoke(Component& owner);
    void CancelInvoke(Component& owner, std::string_view method);
    bool IsInvoking(const Component& owner) const;
    bool IsInvoking(const Component& owner, std::string_view method) const;

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines(Component& owner);
    size_t RoutineCount(const Component& owner) const;

    // Calls a method registered for calls by name at once; false when `owner` has none by
    // that name. Used by listeners authored in content (button clicks).
    static bool CallNow(Component& owner, std::string_view method);
    // Whether `owner` has a method of that name registered for calls by name.
    static bool HasMethod(const Component& owner, std::string_view method) {
        return FindMethod(owner, method) != nullptr;
    }

    // Step 5 of the frame.
    void RunDue(float now, int frame);
    void Clear();

    template <class T>
    static void RegisterInvokable(std::string name, void (T::*method)()) {
        Methods().push_back(
            {std::move(name),
             [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
             [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    }

private:
    struct Method {
        std::string name;
        std::function<bool(const Component&)> matches;
        std::function<void(Component&)> call;
    };
    static std::vector<Method>& Methods();
    static const Method* FindMethod(const Component& owner, std::string_view name);

    struct Entry {
        uint64_t seq;
        float due;
        int dueFrame;  // for NextFrame waits: resume on a later frame than this
        Ref<Component> owner;
        uint32_t epoch;
        // delayed call
        const Method* method = nullptr;
        std::string methodName;
        // routine
        RoutineId routine = 0;
        Routine::Handle root;
        Routine::Handle active;
        bool removed = false;
    };
    // Resumes a routine until it waits or ends; false when it ended.
    bool Step(Entry& e, float now, int frame);
    void DestroyRoutine(Entry& e);
    void Forget(Component& c);

    bool Busy() const { return running_ || stepping_ > 0; }

    // A deque: routines start routines while one is being resumed, and the resumed entry must
    // not move.
    std::deque<Entry> entries_;
    std::vector<size_t> dueScratch_;
    uint64_t nextSeq_ = 1;
    RoutineId nextRoutine_ = 1;
    float now_ = 0.0f;
    int frame_ = 0;
    bool running_ = false;
    int stepping_ = 0;
    size_t sceneHook_ = 0;
};

// The usual calls, with the component as first argument.
inline void Invoke(Component* c, std::string_view method, float delay) {
    Scheduler::Instance().Invoke(*c, method, delay);
}
inline void CancelInvoke(Component* c) {
    Scheduler::Instance().CancelInvoke(*c);
}
inline void CancelInvoke(Component* c, std::string_view method) {
    Scheduler::Instance().CancelInvoke(*c, method);
}
inline bool IsInvoking(const Component* c) {
    return Scheduler::Instance().IsInvoking(*c);
}
inline bool IsInvoking(const Component* c, std::string_view method) {
    return Scheduler::Instance().IsInvoking(*c, method);
}
inline Scheduler::RoutineId StartRoutine(Component* c, Routine r) {
    return Scheduler::Instance().StartRoutine(*c, std::move(r));
}
inline void StopRoutine(Scheduler::RoutineId id) {
    Scheduler::Instance().StopRoutine(id);
}
inline void StopAllRoutines(Component* c) {
    Scheduler::Instance().StopAllRoutines(*c);
}

}  // namespace engine
