#include "run/Spike.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "run/Piece.h"
#include "run/TrackFrame.h"

MAKIRUN_COMPONENT(Zanfor::Spike, "Spike")

namespace Zanfor {

namespace {
// Half the board's width and a margin: a blade this far from the hitter's line is clear of it.
constexpr float kClear = 1.7f;
constexpr float kOut = 0.15f;
constexpr float kDown = 0.45f;
constexpr float kRest = 0.9f;
constexpr float kBack = 0.35f;
}  // namespace

void Spike::Awake() {
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().name == "Base") continue;
        blades_.push_back({engine::Ref<engine::Transform>(*child), child->localPosition(),
                           child->localRotation()});
    }
}

void Spike::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    const Piece* piece = o.GetComponent<Piece>();
    // The head piece's wide trigger is the hand's reach, not a body on the spike.
    if (!o.CompareTag("Player") && !(piece && !piece->firstPiece)) return;
    Knock(o.transform().position());
}

void Spike::Knock(const glm::vec3& hit) {
    // Sideways is across the road, measured from its centre line at each point.
    const float hitX = TrackFrame::Lateral(hit);
    const float centreX = TrackFrame::Lateral(transform().position());
    for (const Blade& b : blades_) {
        engine::Transform* t = b.t.Get();
        if (!t) continue;
        engine::tween::Kill(*t);
        // Placed where they stood, so a second hit while they are still out starts cleanly.
        t->SetLocalPosition(b.home);
        t->SetLocalRotation(b.rest);
        const glm::vec3 at = t->position();
        const TrackFrame frame = TrackFrame::Beside(at);
        const glm::vec3 atLocal = frame.ToLocal(at);
        float side = atLocal.x - hitX;
        if (std::fabs(side) < 1e-3f) side = centreX - hitX;
        if (std::fabs(side) < 1e-3f) side = b.home.x;
        const float s = side < 0.0f ? -1.0f : 1.0f;
        const glm::vec3 to = frame.ToWorld(
            {hitX + s * (kClear + std::fabs(atLocal.x - centreX)), atLocal.y - kDown, atLocal.z});
        engine::Ref<engine::Transform> ref(*t);
        const glm::vec3 home = b.home;
        const glm::quat rest = b.rest;
        engine::tween::Move(*t, to, kOut).SetEase(engine::Ease::OutQuad).OnComplete([ref, home] {
            if (auto* x = ref.Get())
                engine::tween::LocalMove(*x, home, kBack)
                    .SetDelay(kRest)
                    .SetEase(engine::Ease::OutBack);
        });
        engine::tween::LocalRotate(*t, glm::vec3(0.0f, 0.0f, -s * 80.0f), kOut)
            .OnComplete([ref, rest] {
                if (auto* x = ref.Get())
                    engine::tween::LocalRotateQuaternion(*x, rest, kBack).SetDelay(kRest);
            });
    }
}

}  // namespace Zanfor
