#include "template_kit/props/KitDemo.h"

#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

MAKIRUN_COMPONENT(Zanfor::KitDemo, "KitDemo")

namespace Zanfor {

void KitDemo::Start() {
    engine::Invoke(this, "BreakProp", breakAfter);
    if (AnimationController* f = figure.Get()) {
        f->SetVariance();
        f->SetLocomotive(true);
        // The ragdoll waits under the animation: bodies kinematic, colliders off.
        if (Ragdoll* r = f->gameObject().GetComponent<Ragdoll>())
            if (r->Build()) r->Toggle();
    }
}

void KitDemo::Update() {
    clock_ += engine::Time::deltaTime;
    AnimationController* f = figure.Get();
    if (!f) return;
    if (clock_ >= hitAfter && !hit_) {
        hit_ = true;
        if (Ragdoll* r = f->gameObject().GetComponent<Ragdoll>()) {
            r->Activate();
            // From in front and to the track's side, at chest height: it falls back and away.
            r->Hit(f->transform().position() + glm::vec3(-0.6f, 1.3f, 0.8f), hitForce, false);
        }
    }
    if (cheered_) return;
    if (clock_ >= cheerAfter) {
        cheered_ = true;
        f->Play(AnimationController::Animations::idleVictory, false);
        return;
    }
    const bool running = clock_ >= runAfter;
    f->MovementDirection({0.0f, 0.0f, running ? 1.0f : 0.5f});
    f->transform().Translate(
        {0.0f, 0.0f, (running ? runSpeed : walkSpeed) * engine::Time::deltaTime});
}

void KitDemo::BreakProp() {
    if (DestructionAdaptor* p = prop.Get()) p->CreateDestructObject();
}

}  // namespace Zanfor
