#include "run/SellZone.h"

#include "engine/tween/Tweening.h"
#include "run/Piece.h"
#include "run/TrackFrame.h"

MAKIRUN_COMPONENT(Zanfor::SellZone, "SellZone")

namespace Zanfor {

void SellZone::Start() {
    if (hand) MoveHand();
}

void SellZone::MoveHand() {
    Sway(firstPosX, 2.0f).SetEase(engine::Ease::InOutQuart).SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Tween SellZone::Sway(float to, float duration) {
    // On a straight track the hand's local x is its place across the road; on a bend that is
    // its offset from the centre line.
    if (TrackFrame::Beside(transform().position()).aligned)
        return engine::tween::LocalMoveX(transform(), to, duration);
    return TrackFrame::MoveLateral({}, transform(), to, duration);
}

void SellZone::OnTriggerEnter(engine::Collider& other) {
    if (!hand) return;
    Piece* piece = other.gameObject().GetComponent<Piece>();
    // The head piece leads the chain through every zone and is never taken: a hand that spent
    // its one grab on it would let the whole chain pass.
    if (!piece || piece->firstPiece) return;
    if (auto* box = boxCollider.Get()) box->SetEnabled(false);
    engine::tween::Kill(transform());
    engine::Ref<SellZone> self(this);
    const float back = position;
    TrackFrame::MoveLateral({}, transform(), TrackFrame::Lateral(piece->transform().position()),
                            0.15f)
        .OnComplete([self, back] {
            if (SellZone* z = self.Get()) z->Sway(back, 0.3f);
        });
}

}  // namespace Zanfor
