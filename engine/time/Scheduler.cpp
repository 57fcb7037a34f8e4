/*
 * Runs delayed calls by method name and coroutine routines from one list of entries, each tied to
 * an owner component. Once per frame RunDue picks the due entries, orders them and either calls
 * the method or resumes the routine through Step. Cancelling only flags an entry as removed;
 * erasing and, where code is still running, freeing coroutine frames wait for a later sweep. Named
 * calls are the entries whose routine id is zero.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/app/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::unique_ptr<Scheduler> g_scheduler;
// Frame times are sums of float steps; a wait of 0.1 s must not slip a frame on rounding.
constexpr float kDueSlack = 1e-5f;
}  // namespace

Scheduler& Scheduler::Instance() {
    if (!g_scheduler) g_scheduler = std::make_unique<Scheduler>();
    return *g_scheduler;
}

void Scheduler::Reset() {
    g_scheduler.reset();
}

Scheduler::Scheduler() {
    auto& hooks = Scene::Current().onComponentDestroyed;
    sceneHook_ = hooks.size();
    hooks.push_back([this](Component& c) { Forget(c); });
    now_ = Time::time;
    frame_ = Time::frameCount;
}

Scheduler::~Scheduler() {
    Clear();
}

// Pending entries keep pointers into this vector, so methods have to be registered before the
// first Invoke; later growth could move the elements.
std::vector<Scheduler::Method>& Scheduler::Methods() {
    static std::vector<Method> methods;
    return methods;
}

bool Scheduler::CallNow(Component& owner, std::string_view method) {
    const Method* m = FindMethod(owner, method);
    // An unregistered name is reported as false here, whereas Invoke throws for it.
    if (!m) return false;
    m->call(owner);
    return true;
}

const Scheduler::Method* Scheduler::FindMethod(const Component& owner, std::string_view name) {
    for (auto& m : Methods())
        if (m.name == name && m.matches(owner)) return &m;
    return nullptr;
}

void Scheduler::Invoke(Component& owner, std::string_view method, float delay) {
    const Method* m = FindMethod(owner, method);
    if (!m)
        throw std::invalid_argument(
            fmt::format("Invoke: {} has no method \"{}\" registered for calls by name",
                        owner.TypeName(), method));
    Entry e{};
    e.seq = nextSeq_++;
    // A negative delay counts as zero. Even then the call waits for a later frame, because RunDue
    // skips entries whose dueFrame is the current one.
    e.due = Time::time + std::max(0.0f, delay);
    e.dueFrame = Time::frameCount;
    e.owner = &owner;
    e.epoch = owner.RoutineEpoch();
    e.method = m;
    e.methodName = std::string(method);
    entries_.push_back(std::move(e));
}

void Scheduler::CancelInvoke(Component& owner) {
    // Flags without erasing, as a method called from RunDue may get here and erasing would shift
    // the indices still held in dueScratch_.
    for (auto& e : entries_)
        if (!e.removed && !e.routine && e.owner.Get() == &owner) e.removed = true;
}

void Scheduler::CancelInvoke(Component& owner, std::string_view method) {
    for (auto& e : entries_)
        if (!e.removed && !e.routine && e.owner.Get() == &owner && e.methodName == method)
            e.removed = true;
}

bool Scheduler::IsInvoking(const Component& owner) const {
    for (auto& e : entries_)
        if (!e.removed && !e.routine && e.owner.Get() == &owner) return true;
    return false;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
    for (auto& e : entries_)
        if (!e.removed && !e.routine && e.owner.Get() == &owner && e.methodName == method)
            return true;
    return false;
}

Scheduler::RoutineId Scheduler::StartRoutine(Component& owner, Routine routine) {
    // Takes the coroutine away from the Routine object, whose destructor would otherwise destroy
    // it on return. An empty Routine yields 0 and adds no entry.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    Entry e{};
    e.seq = nextSeq_++;
    e.owner = &owner;
    e.epoch = owner.RoutineEpoch();
    e.routine = nextRoutine_++;
    e.root = h;
    e.active = h;
    // Copied out because the entry is moved next and may be erased before the return: a routine
    // that finishes without waiting still gives back its id, which by then matches nothing.
    const RoutineId id = e.routine;
    entries_.push_back(std::move(e));
    Entry& added = entries_.back();
    // Runs at once up to its first wait, as the caller expects side effects before returning.
    if (!Step(added, Time::time, Time::frameCount)) added.removed = true;
    if (added.removed && added.root) DestroyRoutine(added);
    if (!Busy()) std::erase_if(entries_, [](const Entry& x) { return x.removed; });
    return id;
}

void Scheduler::StopRoutine(RoutineId id) {
    for (auto& e : entries_)
        if (!e.removed && e.routine == id) {
            e.removed = true;
            // A coroutine must not be destroyed while it is being resumed, so a routine that stops
            // itself is only flagged; it runs on to its next wait and is freed afterwards.
            if (!Busy()) DestroyRoutine(e);
        }
    if (!Busy()) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void Scheduler::StopAllRoutines(Component& owner) {
    for (auto& e : entries_)
        if (!e.removed && e.routine && e.owner.Get() == &owner) {
            e.removed = true;
            if (!Busy()) DestroyRoutine(e);
        }
    if (!Busy()) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

size_t Scheduler::RoutineCount(const Component& owner) const {
    size_t n = 0;
    for (auto& e : entries_) n += !e.removed && e.routine && e.owner.Get() == &owner ? 1 : 0;
    return n;
}

void Scheduler::DestroyRoutine(Entry& e) {
    // Children are owned through their parent's promise; free from the innermost out.
    Routine::Handle h = e.active;
    while (h) {
        // The parent handle lives in the frame about to be destroyed, so it is read first. If A
        // awaits B and B awaits C, active is C and the frames go in the order C, B, A.
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    // Cleared handles make a second call for the same entry harmless, since the loop above then
    // has nothing to walk.
    e.root = e.active = {};
}

void Scheduler::Forget(Component& c) {
    for (auto& e : entries_)
        if (!e.removed && e.owner.Get() == &c) {
            // The flagged entry stays in the list for the next sweep, which keeps indices into
            // entries_ valid.
            e.removed = true;
            if (e.routine) DestroyRoutine(e);
        }
}

// Resumes the innermost coroutine and keeps going through children and parents until one of them
// really waits. Returns true with the next due time set, or false once the root has ended or an
// error has stopped it, with the frames already freed.
bool Scheduler::Step(Entry& e, float now, int frame) {
    for (;;) {
        Routine::Handle h = e.active;
        // Clears the kind left by the previous wait, so what is read after resume() was set by
        // this run.
        h.promise().wait = Routine::WaitKind::None;
        // A counter and not a flag, because a routine may start another one while it runs. No
        // guard is needed around resume(): the promise stores exceptions instead of letting them
        // out.
        ++stepping_;
        h.resume();
        --stepping_;
        auto& p = h.promise();
        // Tested before done(), which is also true after an exception. An error in a child ends
        // the whole chain; the awaiting parent gets no chance to catch it.
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                Component* owner = e.owner.Get();
                Debug::LogException(std::runtime_error(
                    fmt::format("routine of {}: {}", owner ? owner->TypeName() : "?", ex.what())));
            } catch (...) {
                Debug::LogError("routine: unknown error");
            }
            DestroyRoutine(e);
            return false;
        }
        if (h.done()) {
            Routine::Handle parent = p.parent;
            h.destroy();
            if (!parent) {
                e.root = e.active = {};
                return false;
            }
            parent.promise().child = {};
            e.active = parent;
            continue;  // the parent goes on at once
        }
        switch (p.wait) {
            case Routine::WaitKind::Child:
                e.active = p.child;
                continue;  // the child runs at once up to its first wait
            case Routine::WaitKind::Seconds:
                // Counts from the frame time, not from the previous due time. With frames every
                // 0.03 s, a Wait(0.1f) begun at 0 resumes at 0.12, and a second one is then due at
                // 0.22 and resumes at 0.24.
                e.due = now + p.seconds;
                e.dueFrame = frame;
                return true;
            case Routine::WaitKind::NextFrame:
            case Routine::WaitKind::None:
                // Due at once by time, so dueFrame alone holds it back until the next frame.
                e.due = now;
                e.dueFrame = frame;
                return true;
        }
    }
}

void Scheduler::RunDue(float now, int frame) {
    now_ = now;
    frame_ = frame;
    dueScratch_.clear();
    const uint64_t horizon = nextSeq_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.removed || e.seq >= horizon) continue;
        if (e.dueFrame >= frame) continue;  // never on the frame it was scheduled in
        if (e.due <= now + kDueSlack) dueScratch_.push_back(i);
    }
    if (dueScratch_.empty()) {
        // Cancelled entries are swept even on frames where nothing is due.
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        return;
    }
    // Earlier due times go first and ties follow scheduling order: entries (due 1.0, seq 7), (0.9,
    // 9) and (1.0, 3) run as 9, 3, 7.
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](size_t a, size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    running_ = true;
    for (size_t idx : dueScratch_) {
        Entry& e = entries_[idx];
        // Checked again because a call made earlier in this pass may have cancelled it.
        if (e.removed) continue;
        Component* owner = e.owner.Get();
        if (!owner) {
            e.removed = true;
            continue;
        }
        if (e.routine) {
            // A routine started under an older epoch of its owner is dropped without being
            // resumed. Named calls skip this test.
            if (owner->RoutineEpoch() != e.epoch || !Step(e, now, frame)) e.removed = true;
            continue;
        }
        // Flagged before the call, so the method can Invoke itself again and IsInvoking sees only
        // the new entry.
        e.removed = true;
        const Method* m = e.method;
        try {
            m->call(*owner);
        } catch (const std::exception& ex) {
            Debug::LogException(std::runtime_error(
                fmt::format("{}.{}: {}", owner->TypeName(), m->name, ex.what())));
        }
    }
    running_ = false;
    // Frees routines that were only flagged during the pass. Those that ended inside Step have an
    // empty root and are skipped.
    for (auto& e : entries_)
        if (e.removed && e.routine && e.root) DestroyRoutine(e);
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void Scheduler::Clear() {
    for (auto& e : entries_)
        if (e.routine) DestroyRoutine(e);
    entries_.clear();
}

}  // namespace engine
