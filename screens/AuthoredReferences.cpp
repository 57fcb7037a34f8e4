/*
 * Walks an object tree, parents before children, and appends one line of text to faults for each
 * faulty field. Check is the entry point, also registered as a lint check at the end; the
 * recursion and the wording are in CheckTree.
 */
#include "screens/AuthoredReferences.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace Zanfor {

namespace {
void CheckTree(engine::GameObject& go, const std::string& file, std::vector<std::string>& faults) {
    std::vector<engine::FieldFault> list;
    for (const auto& c : go.components()) {
        const engine::Component& component = *c;
        // typeid on a reference to the base class gives the component's actual type, which is what
        // the registry is asked for.
        const engine::TypeInfo* info = engine::TypeRegistry::Find(typeid(component));
        if (!info || info->requirements.empty()) continue;
        // The list is reused between components, so without this one component's faults would be
        // reported again under the next.
        list.clear();
        engine::FieldFaults(*info, &component, list);
        for (const auto& r : list)
            faults.push_back(
                engine::ContentError(file, go.Path(), std::string(c->TypeName()) + "." + r.field,
                                     r.problem.empty()
                                         ? "not set; the screen goes on without this element"
                                         : r.problem)
                    .what());
    }
    for (engine::Transform* child : go.transform().children())
        CheckTree(child->gameObject(), file, faults);
}
}  // namespace

void AuthoredReferences::Check(engine::GameObject& root, const std::string& file,
                               std::vector<std::string>& faults) {
    CheckTree(root, file, faults);
}

}  // namespace Zanfor

MAKIRUN_LINT_CHECK(&Zanfor::AuthoredReferences::Check)
