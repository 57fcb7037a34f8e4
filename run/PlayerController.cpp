#include "run/PlayerController.h"

MAKIRUN_COMPONENT(Zanfor::PlayerController, "PlayerController")
MAKIRUN_STATIC_FIELD("PlayerController.PlayerStartSize", Zanfor::PlayerController::PlayerStartSize)
