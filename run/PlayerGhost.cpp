/*
 * Copies the target's position each Update, leaving rotation alone; with no live target the object
 * stays put.
 */
#include "run/PlayerGhost.h"

#include "platform/scene/GameObject.h"

MAKIRUN_COMPONENT(Zanfor::PlayerGhost, "PlayerGhost")

namespace Zanfor {

void PlayerGhost::Start() {
    gameObject().name = "PLayerGhost";
}

void PlayerGhost::Update() {
    if (platform::Transform* t = Target.Get()) transform().SetPosition(t->position());
}

}  // namespace Zanfor
