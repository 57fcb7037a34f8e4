/*
 * Registers a component that has no fields or behaviour of its own.
 */
#include "run/HalfRoad.h"

MAKIRUN_COMPONENT(Zanfor::HalfRoad, "HalfRoad")
