// PhysicsClick: a tap or click on a collider.
//
// Whoever turns a screen position into a world ray (the camera) calls ClickAt(ray); the nearest
// collider the ray hits, triggers included, gets OnPointerClick() called on every component of
// its object that implements PointerClickHandler, in component order. Nothing is called when the
// ray hits nothing. Shapes are synced to their transforms first, so a click sees this frame's
// positions.
//
//     class Figure : public engine::Component, public engine::PointerClickHandler {
//         void OnPointerClick() override { ... }
//     };
//     engine::PhysicsClick::ClickAt(camera.ScreenPointToRay(Input::mousePosition()));
#pragma once

#include "engine/physics/Ray.h"

namespace engine {

class Collider;

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

struct PhysicsClick {
    // The collider clicked (or nullptr); `maxDistance` limits the ray.
    static Collider* ClickAt(const Ray& ray, float maxDistance = 1000.0f);
};

}  // namespace engine
