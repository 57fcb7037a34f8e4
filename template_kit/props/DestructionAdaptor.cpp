/*
 * Swaps an intact prop for a broken copy built from a template. CreateDestructObject builds the
 * copy, confirms it has a DestructObject, starts its blast, and only then rolls for gems, plays
 * the haptic and hides the original. A failure to build the copy logs an error and returns before
 * those steps, so the player still sees a whole prop. The content check looks for the same
 * template faults ahead of play, by reading the template's data.
 */
#include "template_kit/props/DestructionAdaptor.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "economy/WorldSpaceDropManager.h"
#include "engine/app/Debug.h"
#include "engine/app/Random.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/Scene.h"
#include "services/FeedBackManager.h"
#include "template_kit/props/DestructObject.h"

MAKIRUN_COMPONENT(Zanfor::DestructionAdaptor, "DestructionAdaptor")

namespace {
// Reads the template's JSON, so nothing has to be instantiated for the check. Only the root's own
// components count, matching the break, which asks the created root object for the component; one
// on a child would not be found.
bool TemplateHasDestructObject(const engine::Prefab& prefab) {
    const engine::Json& root = prefab.root;
    if (!root.is_object() || !root.contains("components")) return false;
    for (const auto& c : root["components"])
        if (c.is_object() && c.value("type", "") == "DestructObject") return true;
    return false;
}

void CheckDestructionAdaptors(engine::GameObject& root, const std::string& file,
                              std::vector<std::string>& faults) {
    std::vector<Zanfor::DestructionAdaptor*> all;
    root.GetComponentsInChildren<Zanfor::DestructionAdaptor>(all, true);
    for (Zanfor::DestructionAdaptor* a : all) {
        // The order matters: the second test dereferences the template, so a missing one has to be
        // caught first.
        const char* problem = !a->DestructTemplate ? "the prop needs its broken template"
                              : !TemplateHasDestructObject(*a->DestructTemplate)
                                  ? "the template has no DestructObject on its root"
                                  : nullptr;
        if (problem)
            faults.push_back(engine::ContentError(file, a->gameObject().Path(),
                                                  "DestructionAdaptor.DestructTemplate", problem)
                                 .what());
    }
}

// The medium haptic through the game's vibration setting when the game runs; a scene without
// the game (the kit's demo) has no setting, and the pattern plays as it is.
void PlayBreakHaptic() {
    using namespace Zanfor;
    // The scene search covers a GameManager that exists while its instance reference is still
    // empty; either one means the game's own vibration setting applies.
    const bool game = GameManager::instance.Get() || engine::FindObjectOfType<GameManager>();
    if (game)
        FeedBackManager::Instance().FeedHaptic(HapticType::ImpactMedium);
    else
        engine::Haptics::Play(static_cast<int>(HapticType::ImpactMedium));
}
}  // namespace

MAKIRUN_LINT_CHECK(&CheckDestructionAdaptors)

namespace Zanfor {

void DestructionAdaptor::Describe(engine::TypeBuilder<DestructionAdaptor>& t) {
    t.Field("DestructTemplate", &DestructionAdaptor::DestructTemplate)
        .Field("destructibleSize", &DestructionAdaptor::destructibleSize);
    t.Method("CreateDestructObject", &DestructionAdaptor::CreateDestructObject);
    t.DumpOnly("broken", [](const DestructionAdaptor& a) {
        // An empty string in the dump means there is no broken copy to point at.
        return a.Broken() ? a.Broken()->gameObject().Path() : std::string();
    });
}

DestructObject* DestructionAdaptor::Broken() const {
    return broken_.Get();
}

void DestructionAdaptor::CreateDestructObject() {
    if (!DestructTemplate) {
        engine::Debug::LogError(
            fmt::format("props: {} has no broken template; it stays whole", gameObject().Path()));
        return;
    }
    // Taken once, so the broken copy and the gems share the place where the prop stood.
    const glm::vec3 at = transform().position();
    DestructObject* broken = nullptr;
    try {
        // The quaternion is given w first, so this is the identity: the copy is created without a
        // rotation.
        engine::GameObject& made =
            engine::Instantiate(*DestructTemplate, at, glm::quat(1, 0, 0, 0));
        broken = made.GetComponent<DestructObject>();
        if (!broken) {
            // The copy is already in the scene at this point; without removing it, a useless
            // object would stand inside the prop that stays whole.
            engine::Scene::Current().DestroyImmediate(&made);
            engine::Debug::LogError(fmt::format(
                "props: the broken template \"{}\" of {} has no DestructObject; it stays whole",
                DestructTemplate->name, gameObject().Path()));
            return;
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("props: {}", e.what()));
        return;
    }
    // Recorded before the blast, so Broken() already returns the copy while Destruct runs.
    broken_ = broken;
    broken->Destruct();

    // The whole-number range leaves out its upper end, so the roll is 0 to 9 and only 7, 8 and 9
    // pass. Without a drop manager in the scene, a winning roll drops nothing.
    if (engine::Random::Range(0, 10) > 6)
        if (WorldSpaceDropManager* drops = WorldSpaceDropManager::Instance.Get())
            drops->DropGems(at, kGemCount);
    PlayBreakHaptic();
    // Hiding comes last, once the copy stands in the prop's place; the early returns above never
    // reach it.
    gameObject().SetActive(false);
}

}  // namespace Zanfor
