/*
 * Registers a component that has no fields or behaviour of its own.
 */
#include "run/DoorController.h"

MAKIRUN_COMPONENT(Zanfor::DoorController, "DoorController")
