/*
 * Finds a transform by its object's name and rewrites colours in place; the depth-first search
 * runs the breadth-first one on each child's subtree in turn.
 */
#include "template_kit/ExtensionMethods.h"

#include <deque>

#include "engine/scene/GameObject.h"

using engine::Transform;

Transform* ExtensionMethods::FindDeepChild(Transform& aParent, std::string_view aName,
                                           GraphSearchType type) {
    if (type == GraphSearchType::BreadFirstSearch) {
        std::deque<Transform*> queue{&aParent};
        while (!queue.empty()) {
            Transform* t = queue.front();
            queue.pop_front();
            if (t->gameObject().name == aName) return t;
            for (Transform* child : t->children()) queue.push_back(child);
        }
        return nullptr;
    }
    for (Transform* child : aParent.children()) {
        if (child->gameObject().name == aName) return child;
        // Asking for breadth-first here keeps the recursion to a single step; passing type on
        // would go child by child at each level below.
        if (Transform* found = FindDeepChild(*child, aName, GraphSearchType::BreadFirstSearch))
            return found;
    }
    return nullptr;
}

void ExtensionMethods::SetAlpha(engine::Color& c, float a) {
    c = engine::Color(c.r, c.g, c.b, a);
}

void ExtensionMethods::SetValue(engine::Color& c, float v) {
    c = engine::Color(c.r * v, c.g * v, c.b * v, 1.0f);
}
