/*
 * Registers the Skin product as a data asset named "Skin".
 */
#include "economy/Skin.h"

MAKIRUN_DATA_ASSET(Zanfor::Shop::Skin, "Skin")
