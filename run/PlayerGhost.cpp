/*
 * Copies the target's position each frame, leaving rotation alone, and stays put when there is no
 * target.
 */
#include "run/PlayerGhost.h"

#include "engine/scene/GameObject.h"

MAKIRUN_COMPONENT(Zanfor::PlayerGhost, "PlayerGhost")

namespace Zanfor {

void PlayerGhost::Start() {
    gameObject().name = "PLayerGhost";
}

void PlayerGhost::Update() {
    if (engine::Transform* t = Target.Get()) transform().SetPosition(t->position());
}

}  // namespace Zanfor
