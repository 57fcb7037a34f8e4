/*
 * Turns one object steadily, and spawns a prefab once after a delay while a routine counts ticks
 * beside it.
 */
#include "demos/DemoComponents.h"

#include "engine/content/ContentLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

MAKIRUN_COMPONENT(engine::demo::Spinner, "Spinner")
MAKIRUN_COMPONENT(engine::demo::Spawner, "Spawner")

namespace engine::demo {

void Spinner::Update() {
    const glm::quat turn =
        glm::angleAxis(glm::radians(degreesPerSecond * Time::deltaTime), glm::normalize(axis));
    // Multiplying on the right turns about the object's own axis, not its parent's.
    transform().SetLocalRotation(transform().localRotation() * turn);
}

void Spawner::Start() {
    // The string must match the method name registered in Describe.
    Invoke(this, "Spawn", spawnDelay);
    StartRoutine(this, Tick());
}

void Spawner::Spawn() {
    if (!prefab) return;
    // Copies line up along z: the first sits 2 units away, the second 4.
    GameObject& go = Instantiate(
        *prefab, transform().position() + glm::vec3(0, 0, 2.0f * static_cast<float>(spawned + 1)),
        glm::quat(1, 0, 0, 0), &transform());
    lastSpawned = &go;
    ++spawned;
}

Routine Spawner::Tick() {
    for (;;) {
        ++ticks;
        co_await Wait(tickInterval);
    }
}

}  // namespace engine::demo
