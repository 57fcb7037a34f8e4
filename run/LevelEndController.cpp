#include "run/LevelEndController.h"

MAKIRUN_COMPONENT(Zanfor::LevelEndController, "LevelEndController")
