// AuthoredReferences: what a screen or widget needs the content to give it.
//
// Screens are laid out in content, and a layout can lose a reference (a renamed child, a field
// left out). Each screen and widget marks the references it reads as required where it declares
// them (`t.Field(...).Required()`), and declares beside them the checks of a reference that is
// set but wrong (`t.Check(...)`, with its own problem text; see engine/content/TypeRegistry.h).
// The content linter refuses a file that leaves one empty, naming file, object and field, and
// the screen manager reports the same at start-up and lets the screen go on without that
// element. Code that reads a reference therefore always tests it first.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Zanfor {

class AuthoredReferences {
public:
    // Fault lines ("file: /path: Type.field: what is wrong") for every empty or wrong required
    // field of every component in the tree, inactive ones included.
    static void Check(engine::GameObject& root, const std::string& file,
                      std::vector<std::string>& faults);
};

}  // namespace Zanfor
