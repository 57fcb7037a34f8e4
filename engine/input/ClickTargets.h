// ClickTargets: where a scripted "click" on an object path should press, in screen pixels.
// The UI toolkit registers the resolver; without one, no path can be clicked.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {

struct ClickTargets {
    // Returns the pixel to press, or nullopt with `error` saying why that path cannot be clicked.
    static inline std::function<std::optional<glm::vec2>(const std::string& path,
                                                         std::string& error)>
        resolve;
};

}  // namespace engine
