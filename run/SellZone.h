// SellZone: a counter that buys every piece entering it for its full price, or a grabbing hand
// that sways across the track and steals the first chain piece it touches, once. The head piece
// on the runner's hand (6 units wide, it reaches every hand first) never counts.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Zanfor {

class SellZone : public engine::Component {
public:
    engine::Ref<engine::Transform> sellPosition;
    engine::Ref<engine::BoxCollider> boxCollider;
    bool hand = false;
    float floatPosition = 0.0f;
    float position = 0.0f;
    float firstPosX = 0.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void MoveHand();

    static void Describe(engine::TypeBuilder<SellZone>& t) {
        t.Field("sellPosition", &SellZone::sellPosition)
            .Field("boxCollider", &SellZone::boxCollider);
        t.Field("hand", &SellZone::hand).Field("floatPosition", &SellZone::floatPosition);
        t.Field("position", &SellZone::position).Field("firstPosX", &SellZone::firstPosX);
    }

private:
    // Across the road to `to` (`position` and `firstPosX` are places across it).
    engine::Tween Sway(float to, float duration);
};

}  // namespace Zanfor
