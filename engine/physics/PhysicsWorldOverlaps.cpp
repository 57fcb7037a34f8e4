// PhysicsWorld: overlap detection, sweeps of fast shapes, and the trigger callbacks.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/app/Debug.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_bullet;

// Rebuilds the sorted list of touching pairs, compares it with the list from the last call and
// turns the differences into exit and enter callbacks. Exits are sent before enters.
void PhysicsWorld::Detect() {
    btDispatcher& d = bt_->overlapDispatcher;
    // Pairs with a moved shape are measured afresh; the others keep their contacts (see
    // OverlapDispatcher).
    bt_->overlap.performDiscreteCollisionDetection();
    current_.clear();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        // A manifold can hold points whose shapes are still apart, so one point with negative
        // distance, meaning real penetration, is required.
        bool touching = false;
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            touching = m->getContactPoint(k).getDistance() < 0.0f;
        if (!touching) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b || a == b || (!a->isTrigger && !b->isTrigger)) continue;
        // Ordering the two by creation gives a pair one key whichever way round Bullet reports it,
        // and makes callback order repeatable.
        if (a->CreationOrder() > b->CreationOrder()) std::swap(a, b);
        current_.push_back({a->CreationOrder(), b->CreationOrder(), a, b, false, a, b});
    }
    auto less = [](const Pair& x, const Pair& y) {
        return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
    };
    std::sort(current_.begin(), current_.end(), less);
    // Two colliders may share more than one manifold. A duplicate left here would upset the merge
    // below, which expects unique keys.
    current_.erase(
        std::unique(current_.begin(), current_.end(),
                    [](const Pair& x, const Pair& y) { return x.ka == y.ka && x.kb == y.kb; }),
        current_.end());
    scratchExits_.clear();
    scratchEnters_.clear();
    size_t i = 0, j = 0;
    // Both lists are sorted by the same key, so one walk finds the differences. With old pairs
    // (1,2), (1,5) and new pairs (1,5), (3,4), it records an exit for (1,2), keeps (1,5) and
    // records an enter for (3,4).
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && less(pairs_[i], current_[j]))) {
            scratchExits_.push_back(pairs_[i++]);
        } else if (i == pairs_.size() || less(current_[j], pairs_[i])) {
            scratchEnters_.push_back(current_[j++]);
        } else {
            // A pair that goes on touching inherits its entered flag, so it gets no second enter.
            current_[j++].entered = pairs_[i++].entered;
        }
    }
    // The new list must be in place before callbacks run, because the enter loop looks up its
    // pairs there and marks them as entered.
    pairs_.swap(current_);
    if (scratchExits_.empty() && scratchEnters_.empty()) return;

    dispatching_ = true;
    for (const Pair& p : scratchExits_) {
        Collider* a = p.ra.Get();
        Collider* b = p.rb.Get();
        // A pair whose enter was never sent gets no exit either, and the refs come back null if a
        // collider is gone.
        if (!p.entered || !a || !b) continue;
        Send(*a, *b, false);
        Send(*b, *a, false);
        FlushExits();
    }
    for (const Pair& e : scratchEnters_) {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), e, less);
        // A callback earlier in this step may have taken one side out of the world.
        if (it == pairs_.end() || it->ka != e.ka || it->kb != e.kb || it->entered) continue;
        Collider* a = e.ra.Get();
        Collider* b = e.rb.Get();
        if (!a || !b) continue;
        // The flag is set before sending, so that a removal from inside the callback finds the
        // pair already entered. The iterator is not used after Send, since a callback may change
        // pairs_.
        it->entered = true;
        stepEntered_.push_back({e.ka, e.kb});
        Send(*a, *b, true);
        Send(*b, *a, true);
        FlushExits();
    }
    dispatching_ = false;
}

// Calls the components on one object about the other collider. It works on a list of refs taken
// beforehand, because a callback may add or destroy components while the loop runs.
void PhysicsWorld::Send(Collider& self, Collider& other, bool enter) {
    targets_.clear();
    for (const auto& c : self.gameObject().components()) targets_.emplace_back(c.get());
    for (size_t i = 0; i < targets_.size(); ++i) {
        Component* c = targets_[i].Get();
        if (!c) continue;
        try {
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        } catch (const std::exception& e) {
            // The error is logged and the loop goes on, so one failing component does not keep the
            // rest from being told.
            Debug::LogException(std::runtime_error(fmt::format(
                "{}.{} on {}: {}", c->TypeName(), enter ? "OnTriggerEnter" : "OnTriggerExit",
                c->gameObject().Path(), e.what())));
        }
    }
}

// Exits of colliders that left the world. Raised at once, or, inside a callback, as soon as the
// callback returns (the outer loop calls this again).
void PhysicsWorld::FlushExits() {
    // Only the outermost call clears dispatching_. When Detect or RaiseSweptPairs calls this, the
    // flag is already set and must stay so until their own loops finish.
    const bool outer = !dispatching_;
    dispatching_ = true;
    // The index and the copied entry matter: a callback may append to pendingExits_ and reallocate
    // it. Entries added that way are handled by this same loop.
    for (size_t i = 0; i < pendingExits_.size(); ++i) {
        const PendingExit e = pendingExits_[i];
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        Send(*a, *b, false);
        Send(*b, *a, false);
    }
    pendingExits_.clear();
    if (outer) dispatching_ = false;
}

namespace {
// Collects what a moving shape meets, skipping the shape's own probe and pairs in which neither
// side is a trigger.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const btCollisionObject* s, bool t) : self(s), selfTrigger(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = ColliderOf(o);
        return o != self && c && (selfTrigger || c->isTrigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (Collider* c = ColliderOf(r.m_hitCollisionObject)) hits.push_back(c);
        return m_closestHitFraction;  // keep going: every hit along the path counts
    }
    const btCollisionObject* self;
    bool selfTrigger;
    std::vector<Collider*> hits;
};
}  // namespace

// What a fast shape passed through between its last pose and this one.
void PhysicsWorld::Sweep(Collider& c) {
    // The static cast below relies on ReadPoses having queued only convex shapes. Hits may repeat
    // a collider; RaiseSweptPairs drops the duplicates.
    SweepCallback cb(c.probe_.get(), c.isTrigger);
    bt_->overlap.convexSweepTest(static_cast<const btConvexShape*>(c.shape_.get()),
                                 Pose(c.prevPos_, c.prevRot_), Pose(c.endPos_, c.endRot_), cb);
    for (Collider* o : cb.hits) {
        Collider* a = &c;
        Collider* b = o;
        if (a->CreationOrder() > b->CreationOrder()) std::swap(a, b);
        swept_.push_back({a->CreationOrder(), b->CreationOrder(), a, b, false, a, b});
    }
}

// Pairs touched only in passing during this step: enter and exit at once, in pair order.
void PhysicsWorld::RaiseSweptPairs() {
    // Runs after the last substep, when pairs_ holds the final contacts. Sorting puts duplicates
    // side by side, so comparing with the previous key is enough to skip them.
    if (swept_.empty()) return;
    auto less = [](const Pair& x, const Pair& y) {
        return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
    };
    std::sort(swept_.begin(), swept_.end(), less);
    auto has = [](const std::vector<std::pair<uint64_t, uint64_t>>& v, const Pair& p) {
        return std::find(v.begin(), v.end(), std::make_pair(p.ka, p.kb)) != v.end();
    };
    dispatching_ = true;
    uint64_t lastA = 0, lastB = 0;
    for (const Pair& p : swept_) {
        if (p.ka == lastA && p.kb == lastB) continue;
        lastA = p.ka;
        lastB = p.kb;
        Collider* a = p.ra.Get();
        Collider* b = p.rb.Get();
        // Callbacks for an earlier pair may have destroyed a collider or taken it out of this
        // world.
        if (!a || !b || a->world_ != this || b->world_ != this) continue;
        // Pairs that touched at the start of the step, or entered during it, already get their
        // events from Detect. Raising them here too would double the enter.
        if (has(startKeys_, p) || has(stepEntered_, p)) continue;
        if (std::binary_search(pairs_.begin(), pairs_.end(), p, less)) continue;
        Send(*a, *b, true);
        Send(*b, *a, true);
        Send(*a, *b, false);
        Send(*b, *a, false);
        FlushExits();
    }
    dispatching_ = false;
}

}  // namespace engine
