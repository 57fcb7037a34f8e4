#include "run/RestaurantController.h"

MAKIRUN_COMPONENT(Zanfor::RestaurantController, "RestaurantController")
