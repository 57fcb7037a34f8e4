// Waiters: a waiter walking across the track from `origin` to world z `targetPos` and back.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class Waiters : public engine::Component {
public:
    glm::vec3 origin{0.0f};
    float targetPos = 0.0f;
    float originPos = 0.0f;
    float moveTimer = 1.0f;
    int32_t i = 0;
    float waitTimerOnSpot = 0.0f;

    void OnEnable() override;
    void Move();

    static void Describe(engine::TypeBuilder<Waiters>& t) {
        t.Field("origin", &Waiters::origin).Field("targetPos", &Waiters::targetPos);
        t.Field("originPos", &Waiters::originPos).Field("moveTimer", &Waiters::moveTimer);
        t.Field("i", &Waiters::i).Field("waitTimerOnSpot", &Waiters::waitTimerOnSpot);
        t.Method("Move", &Waiters::Move);
    }
};

}  // namespace Zanfor
