/*
 * Throws a prop's loose fragments with an explosion force and stops them after a delay. Destruct
 * first settles the prop's parent, then pushes the fragments, spawns the smoke and schedules
 * SetRigidBodiesKinematic by its registered name. Parts is the list shared by the blast, the
 * freeze, the "frozen" dump value and the content check. At run time, entries that are empty or
 * have no Rigidbody are skipped quietly, and the check is what reports them.
 */
#include "template_kit/props/DestructObject.h"

#include <fmt/format.h>

#include "core/LevelManager.h"
#include "engine/app/Debug.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Scheduler.h"

MAKIRUN_COMPONENT(Zanfor::DestructObject, "DestructObject")

namespace {
void CheckDestructObjects(engine::GameObject& root, const std::string& file,
                          std::vector<std::string>& faults) {
    std::vector<Zanfor::DestructObject*> all;
    root.GetComponentsInChildren<Zanfor::DestructObject>(all, true);
    for (Zanfor::DestructObject* d : all)
        for (size_t i = 0; i < d->Parts.size(); ++i) {
            // The empty reference is tested first because the Rigidbody lookup goes through the
            // pointer. At most one fault is reported per entry, with its index, as in
            // DestructObject.Parts[2].
            const engine::GameObject* part = d->Parts[i].Get();
            const char* problem = !part ? "names no object"
                                  : !part->GetComponent<engine::Rigidbody>()
                                      ? "has no Rigidbody, so the blast cannot throw it"
                                      : nullptr;
            if (problem)
                faults.push_back(engine::ContentError(file, d->gameObject().Path(),
                                                      fmt::format("DestructObject.Parts[{}]", i),
                                                      problem)
                                     .what());
        }
}
}  // namespace

MAKIRUN_LINT_CHECK(&CheckDestructObjects)

namespace Zanfor {

void DestructObject::Describe(engine::TypeBuilder<DestructObject>& t) {
    t.Field("Parts", &DestructObject::Parts)
        .Field("pivot", &DestructObject::pivot)
        .Field("go", &DestructObject::go)
        .Field("SmokeParticle", &DestructObject::SmokeParticle)
        .Field("ParticlePositions", &DestructObject::ParticlePositions);
    // Destruct schedules this method by the string, so the name here and the one passed to Invoke
    // must change together.
    t.Method("SetRigidBodiesKinematic", &DestructObject::SetRigidBodiesKinematic);
    // One fragment whose body is not kinematic makes this false. Entries without an object or a
    // body do not count, so an empty Parts list reads as frozen.
    t.DumpOnly("frozen", [](const DestructObject& d) {
        for (const auto& p : d.Parts)
            if (const engine::GameObject* part = p.Get())
                if (const auto* rb = part->GetComponent<engine::Rigidbody>())
                    if (!rb->isKinematic) return false;
        return true;
    });
}

void DestructObject::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Destruct();
}

void DestructObject::Destruct() {
    // Each link may be missing: without a manager, a current level or a level parent, the prop
    // keeps its present parent and still breaks.
    if (LevelManager* lm = LevelManager::instance.Get())
        if (BaseLevel* level = lm->CurrentLevel.Get())
            if (engine::Transform* levelParent = level->LevelParent.Get())
                transform().SetParent(levelParent, true);

    // Read after the change of parent, so the blast starts from where the prop stands now; every
    // fragment gets the same centre.
    const glm::vec3 centre = transform().position();
    for (const auto& p : Parts)
        if (engine::GameObject* part = p.Get())
            if (auto* rb = part->GetComponent<engine::Rigidbody>())
                rb->AddExplosionForce(kExplosionForce, centre, kExplosionRadius, 0.0f,
                                      engine::ForceMode::Force);

    if (SmokeParticle)
        for (const auto& at : ParticlePositions)
            if (const engine::Transform* t = at.Get()) {
                // A failed smoke template must not stop the break: the error is logged and control
                // still reaches the delayed freeze below.
                try {
                    engine::Instantiate(*SmokeParticle, t->position(), glm::quat(1, 0, 0, 0));
                } catch (const std::exception& e) {
                    engine::Debug::LogError(fmt::format("props: {}", e.what()));
                    // Every position uses the same template, so the loop gives up after one
                    // failure instead of logging an error for each position.
                    break;
                }
            }

    engine::Invoke(this, "SetRigidBodiesKinematic", kFreezeDelay);
}

void DestructObject::SetRigidBodiesKinematic() {
    for (const auto& p : Parts)
        if (engine::GameObject* part = p.Get())
            if (auto* rb = part->GetComponent<engine::Rigidbody>()) {
                // Both speeds are cleared before the body turns kinematic, so it holds no motion
                // from the blast if it is made dynamic again.
                rb->SetVelocity({0, 0, 0});
                rb->SetAngularVelocity({0, 0, 0});
                rb->isKinematic = true;
            }
}

}  // namespace Zanfor
