// DestructObject: the broken version of a prop, a root holding separate rigid fragments.
//
// Destruct() moves it under the current level's `LevelParent` (so it goes with the level), blows
// every fragment in `Parts` away from the prop's position (2000 over a radius of 3, acting at the
// side of each fragment nearest the blast, so fragments tumble), puffs `SmokeParticle` at each
// of `ParticlePositions`, and two seconds later freezes the fragments where they lie
// (SetRigidBodiesKinematic, a delayed call that dies with the object). The space key throws
// them again, a key for trying props out on the desktop.
//
// Outside a level (the kit's demo scene) the prop stays where it was built.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Zanfor {

class DestructObject : public engine::Component {
public:
    static constexpr float kExplosionForce = 2000.0f;
    static constexpr float kExplosionRadius = 3.0f;
    static constexpr float kFreezeDelay = 2.0f;

    std::vector<engine::Ref<engine::GameObject>> Parts;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<engine::GameObject> go;
    std::shared_ptr<engine::Prefab> SmokeParticle;
    std::vector<engine::Ref<engine::Transform>> ParticlePositions;

    void Update() override;
    void Destruct();
    void SetRigidBodiesKinematic();

    static void Describe(engine::TypeBuilder<DestructObject>& t);
};

}  // namespace Zanfor
