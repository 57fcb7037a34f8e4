#include "run/Spike.h"

MAKIRUN_COMPONENT(Zanfor::Spike, "Spike")
