/*
 * Folds the enabled groups on an object and its ancestors into one value: a product for opacity, a
 * logical AND for the two switches. The three queries share one upward walk and hand it a lambda
 * that accumulates, starting from 1 or true when no group is found.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
template <class F>
void ForGroups(const GameObject& go, F&& f) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        std::vector<CanvasGroup*> groups;
        t->gameObject().GetComponents(groups);
        bool stop = false;
        for (CanvasGroup* g : groups) {
            // Tested before ignoreParentGroups is read, so a disabled group cannot end the walk.
            if (!g->enabled()) continue;
            f(*g);
            // Acted on after the loop, so groups beside this one still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject& go) {
    float a = 1.0f;
    // Clamped per group: alphas 2 and 0.5 give 0.5, not 1.
    ForGroups(go, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& go) {
    bool on = true;
    ForGroups(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& go) {
    bool on = true;
    ForGroups(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::CanvasGroup, "CanvasGroup")
