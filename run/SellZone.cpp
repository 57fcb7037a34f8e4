#include "run/SellZone.h"

#include "platform/tween/Tweening.h"
#include "run/Piece.h"

MAKIRUN_COMPONENT(Zanfor::SellZone, "SellZone")

namespace Zanfor {

void SellZone::Start() {
    if (hand) MoveHand();
}

void SellZone::MoveHand() {
    platform::tween::LocalMoveX(transform(), firstPosX, 2.0f)
        .SetEase(platform::Ease::InOutQuart)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

void SellZone::OnTriggerEnter(platform::Collider& other) {
    if (!hand) return;
    Piece* piece = other.gameObject().GetComponent<Piece>();
    // The head piece leads the chain through every zone and is never taken: a hand that spent
    // its one grab on it would let the whole chain pass.
    if (!piece || piece->firstPiece) return;
    if (auto* box = boxCollider.Get()) box->SetEnabled(false);
    platform::tween::Kill(transform());
    platform::Ref<platform::Transform> self(transform());
    const float back = position;
    platform::tween::MoveX(transform(), piece->transform().position().x, 0.15f)
        .OnComplete([self, back] {
            if (auto* t = self.Get()) platform::tween::LocalMoveX(*t, back, 0.3f);
        });
}

}  // namespace Zanfor
