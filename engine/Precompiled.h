// The heavy headers nearly every file of the game includes, compiled once per target.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
