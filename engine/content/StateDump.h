// StateDump: the whole live state as JSON, for headless runs and scenario tests.
//
//   { "time", "frame", "state", "statics": {...},
//     "objects": [ {"path", "name", "tag", "active", "activeInHierarchy", "position",
//                   "components": [ {"type", "enabled", <declared fields>...} ]} ] }
//
// Objects come in creation order and every field through its declared codec, so the same run
// gives the same bytes.
#pragma once

#include <functional>
#include <string>

#include "engine/content/FieldCodec.h"

namespace engine {

class StateDump {
public:
    static Json Capture();
    // The game's state machine, once it exists (name of the current state).
    static void SetGameStateProvider(std::function<std::string()> provider);
    static std::string GameState();  // empty until a provider exists
};

}  // namespace engine
