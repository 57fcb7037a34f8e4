// A small demo scene built on the engine: an object rides a curved spline through three trigger
// gates. It shows the follower, the road mesh and trigger enters/exits working together and is
// the fixture of the test that checks them end to end.
//
//   /SplineDemo           root
//     Track               SplinePath, SplineMesh (road with a static collider)
//     Runner              SplineFollower, kinematic Rigidbody, BoxCollider (trigger),
//     TriggerCounter Gate1..Gate3        BoxCollider (trigger, thin, across the track, clear of the
//     road),
//                         TriggerCounter
#pragma once

#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineFollower.h"

namespace engine {

// Counts the trigger enters and exits its object sees (and logs them).
class TriggerCounter : public Component {
public:
    int enters = 0;
    int exits = 0;
    std::string lastOther;

    static void Describe(TypeBuilder<TriggerCounter>& t) {
        t.Field("enters", &TriggerCounter::enters)
            .Field("exits", &TriggerCounter::exits)
            .Field("lastOther", &TriggerCounter::lastOther);
    }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

struct SplineTriggerDemo {
    Ref<GameObject> root;
    Ref<SplinePath> track;
    Ref<SplineFollower> runner;
    std::vector<Ref<GameObject>> gates;
};

SplineTriggerDemo BuildSplineTriggerDemo();

}  // namespace engine
