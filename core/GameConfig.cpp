/*
 * Registers the GameConfig data asset type under the name "GameConfig".
 */
#include "core/GameConfig.h"

MAKIRUN_DATA_ASSET(Zanfor::GameConfig, "GameConfig")
