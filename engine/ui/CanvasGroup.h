// CanvasGroup: opacity and input switches for a whole subtree.
//
// Groups compose down the tree: a graphic's alpha is its colour's alpha times every enclosing
// group's alpha; it takes input only if every enclosing group is interactable, and it is hit by
// the pointer only if every enclosing group blocks raycasts. A group with ignoreParentGroups
// stops the walk upwards. Disabled groups count as absent.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class GameObject;

class CanvasGroup : public Component {
public:
    using MarkedKind = CanvasGroup;
    CanvasGroup() { MarkKind<CanvasGroup>(); }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Composed values for an object, from its own group up.
    static float AlphaAt(const GameObject& go);
    static bool InteractableAt(const GameObject& go);
    static bool BlocksRaycastsAt(const GameObject& go);

    static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine
