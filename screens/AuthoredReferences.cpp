/*
 * Turns the references a tree of objects lacks into fault lines. CheckTree asks each component
 * that implements AuthoredReferences for its list, reports the entries not set, then descends into
 * the children, so a parent's faults come before theirs. Check starts the walk and is registered
 * as a lint check.
 */
#include "screens/AuthoredReferences.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentLint.h"
#include "platform/scene/GameObject.h"

namespace Zanfor {

namespace {
void CheckTree(platform::GameObject& go, const std::string& file,
               std::vector<std::string>& faults) {
    for (const auto& c : go.components()) {
        // Component and AuthoredReferences are unrelated bases, so this casts across the object
        // and gives null for components that list nothing.
        const auto* refs = dynamic_cast<const AuthoredReferences*>(c.get());
        if (!refs) continue;
        std::vector<RequiredReference> list;
        refs->RequiredReferences(list);
        for (const auto& r : list)
            if (!r.set)
                faults.push_back(platform::ContentError(
                                     file, go.Path(), std::string(c->TypeName()) + "." + r.field,
                                     r.problem.empty()
                                         ? "not set; the screen goes on without this element"
                                         : r.problem)
                                     .what());
    }
    for (platform::Transform* child : go.transform().children())
        CheckTree(child->gameObject(), file, faults);
}
}  // namespace

void AuthoredReferences::Check(platform::GameObject& root, const std::string& file,
                               std::vector<std::string>& faults) {
    CheckTree(root, file, faults);
}

}  // namespace Zanfor

MAKIRUN_LINT_CHECK(&Zanfor::AuthoredReferences::Check)
