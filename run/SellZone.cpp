#include "run/SellZone.h"

#include "engine/tween/Tweening.h"
#include "run/Piece.h"

MAKIRUN_COMPONENT(Zanfor::SellZone, "SellZone")

namespace Zanfor {

void SellZone::Start() {
    if (hand) MoveHand();
}

void SellZone::MoveHand() {
    engine::tween::LocalMoveX(transform(), firstPosX, 2.0f)
        .SetEase(engine::Ease::InOutQuart)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void SellZone::OnTriggerEnter(engine::Collider& other) {
    if (!hand) return;
    Piece* piece = other.gameObject().GetComponent<Piece>();
    // The head piece leads the chain through every zone and is never taken: a hand that spent
    // its one grab on it would let the whole chain pass.
    if (!piece || piece->firstPiece) return;
    if (auto* box = boxCollider.Get()) box->SetEnabled(false);
    engine::tween::Kill(transform());
    engine::Ref<engine::Transform> self(transform());
    const float back = position;
    engine::tween::MoveX(transform(), piece->transform().position().x, 0.15f)
        .OnComplete([self, back] {
            if (auto* t = self.Get()) engine::tween::LocalMoveX(*t, back, 0.3f);
        });
}

}  // namespace Zanfor
