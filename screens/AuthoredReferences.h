// AuthoredReferences: what a screen or widget needs the content to give it.
//
// Screens are laid out in content, and a layout can lose a reference (a renamed child, a field
// left out). Each screen and widget lists the references it reads; the content linter refuses a
// file that leaves one empty, naming file, object and field, and the screen manager reports the
// same at start-up and lets the screen go on without that element. Code that reads a reference
// therefore always tests it first.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace Zanfor {

struct RequiredReference {
    std::string field;  // as content spells it ("uiParent", "itemPanels[2]")
    bool set;
    // What is wrong when it is not set right; empty for a reference left empty.
    std::string problem = {};
};

class AuthoredReferences {
public:
    virtual ~AuthoredReferences() = default;
    virtual void RequiredReferences(std::vector<RequiredReference>& out) const = 0;

    // Fault lines ("file: /path: Type.field: what is wrong") for every empty reference of every
    // screen and widget in the tree, inactive ones included.
    static void Check(engine::GameObject& root, const std::string& file,
                      std::vector<std::string>& faults);

    // A list that must hold at least one entry, every entry set: an empty list is reported by
    // its name, an empty entry by its index.
    template <class T>
    static void List(std::vector<RequiredReference>& out, const char* field,
                     const std::vector<engine::Ref<T>>& list) {
        if (list.empty()) out.push_back({field, false});
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i]) out.push_back({fmt::format("{}[{}]", field, i), false});
    }
};

}  // namespace Zanfor
