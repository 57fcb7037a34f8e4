#include "run/SushiController.h"

MAKIRUN_COMPONENT(Zanfor::SushiController, "SushiController")
