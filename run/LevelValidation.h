// LevelValidation: what a level (or a prefab of one of the run's parts) must carry for the run
// to be played through: the runner with a spline follower of at least two offset keys and its
// roll, the chain with its head piece, the level end with plates and cubes, the six cameras.
// The linter runs it on every prefab and level; the level manager runs the same checks when it
// builds a level, and refuses a level that fails rather than meet the hole mid-run.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Zanfor {

class LevelValidation {
public:
    // Appends one "file: /object/path: Component.field: what is wrong" line per fault.
    static void Check(engine::GameObject& root, const std::string& file,
                      std::vector<std::string>& faults);
};

}  // namespace Zanfor
