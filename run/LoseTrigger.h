// LoseTrigger: a trigger volume that ends the run as lost when the runner enters it: the runner
// stops where it is, stands upright, and the level fails half a second later. It acts once; a
// runner already stopped for good (lost, or past its last stop) is left alone.
//
// None of the shipped levels places one: the runner's levels are all won, with more or less
// money. It is there for levels that can be failed (and for trying the failed screen).
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace Zanfor {

class LoseTrigger : public engine::Component {
public:
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<LoseTrigger>& t) {
        t.Field("triggered", &LoseTrigger::triggered);
    }
};

}  // namespace Zanfor
