// Small components for the engine's demo scene: a spinner, and a spawner that shows delayed
// calls, timed routines and run-time instantiation of a prefab working together.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine::demo {

class Spinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    void Update() override;
    static void Describe(TypeBuilder<Spinner>& t) {
        t.Field("degreesPerSecond", &Spinner::degreesPerSecond).Field("axis", &Spinner::axis);
    }
};

class Spawner : public Component {
public:
    std::shared_ptr<Prefab> prefab;
    float spawnDelay = 1.0f;
    float tickInterval = 0.25f;
    int ticks = 0;
    int spawned = 0;
    Ref<GameObject> lastSpawned;

    void Start() override;
    void Spawn();
    static void Describe(TypeBuilder<Spawner>& t) {
        t.Field("prefab", &Spawner::prefab).Field("spawnDelay", &Spawner::spawnDelay);
        t.Field("tickInterval", &Spawner::tickInterval).Field("ticks", &Spawner::ticks);
        t.Field("spawned", &Spawner::spawned).Field("lastSpawned", &Spawner::lastSpawned);
        t.Method("Spawn", &Spawner::Spawn);
    }

private:
    Routine Tick();
};

}  // namespace engine::demo
