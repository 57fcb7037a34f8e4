/*
 * Activates the referenced camera object when a collider whose own object carries a Piece enters.
 */
#include "run/AdCam.h"

#include "engine/physics/Collider.h"
#include "run/Piece.h"

MAKIRUN_COMPONENT(Zanfor::AdCam, "AdCam")

namespace Zanfor {

void AdCam::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<Piece>()) return;
    if (auto* cam = adCam.Get()) cam->SetActive(true);
}

}  // namespace Zanfor
