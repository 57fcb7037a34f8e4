/*
 * Replaces a whole prop with its broken version. CreateDestructObject builds the template at the
 * prop's position, starts its blast, may drop gems, plays a haptic and then hides the prop.
 * Nothing about the prop changes until the broken version exists, so each early return leaves it
 * whole.
 */
#include "template_kit/props/DestructionAdaptor.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "economy/WorldSpaceDropManager.h"
#include "platform/app/Debug.h"
#include "platform/app/Random.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLint.h"
#include "platform/content/ContentLoader.h"
#include "platform/haptics/Haptics.h"
#include "platform/scene/Scene.h"
#include "services/FeedBackManager.h"
#include "template_kit/props/DestructObject.h"

MAKIRUN_COMPONENT(Zanfor::DestructionAdaptor, "DestructionAdaptor")

namespace {
bool TemplateHasDestructObject(const platform::Prefab& prefab) {
    // Reads the template's JSON without building it, and only the components listed directly on
    // its root, where CreateDestructObject will look for the DestructObject.
    const platform::Json& root = prefab.root;
    if (!root.is_object() || !root.contains("components")) return false;
    for (const auto& c : root["components"])
        if (c.is_object() && c.value("type", "") == "DestructObject") return true;
    return false;
}

void CheckDestructionAdaptors(platform::GameObject& root, const std::string& file,
                              std::vector<std::string>& faults) {
    std::vector<Zanfor::DestructionAdaptor*> all;
    root.GetComponentsInChildren<Zanfor::DestructionAdaptor>(all, true);
    for (Zanfor::DestructionAdaptor* a : all) {
        // An unset template is caught first, because the second test dereferences it.
        const char* problem = !a->DestructTemplate ? "the prop needs its broken template"
                              : !TemplateHasDestructObject(*a->DestructTemplate)
                                  ? "the template has no DestructObject on its root"
                                  : nullptr;
        if (problem)
            faults.push_back(platform::ContentError(file, a->gameObject().Path(),
                                                    "DestructionAdaptor.DestructTemplate", problem)
                                 .what());
    }
}

// The medium haptic through the game's vibration setting when the game runs; a scene without
// the game (the kit's demo) has no setting, and the pattern plays as it is.
void PlayBreakHaptic() {
    using namespace Zanfor;
    // The static reference may be empty while a GameManager stands in the scene, so the scene is
    // searched as well.
    const bool game = GameManager::instance.Get() || platform::FindObjectOfType<GameManager>();
    if (game)
        FeedBackManager::Instance().FeedHaptic(HapticType::ImpactMedium);
    else
        platform::Haptics::Play(static_cast<int>(HapticType::ImpactMedium));
}
}  // namespace

MAKIRUN_LINT_CHECK(&CheckDestructionAdaptors)

namespace Zanfor {

void DestructionAdaptor::Describe(platform::TypeBuilder<DestructionAdaptor>& t) {
    t.Field("DestructTemplate", &DestructionAdaptor::DestructTemplate)
        .Field("destructibleSize", &DestructionAdaptor::destructibleSize);
    t.Method("CreateDestructObject", &DestructionAdaptor::CreateDestructObject);
    t.DumpOnly("broken", [](const DestructionAdaptor& a) {
        return a.Broken() ? a.Broken()->gameObject().Path() : std::string();
    });
}

DestructObject* DestructionAdaptor::Broken() const {
    return broken_.Get();
}

void DestructionAdaptor::CreateDestructObject() {
    if (!DestructTemplate) {
        platform::Debug::LogError(
            fmt::format("props: {} has no broken template; it stays whole", gameObject().Path()));
        return;
    }
    // The same point serves the broken version and the gems. The quaternion below is the identity,
    // w first, so the prop's own rotation is not carried over.
    const glm::vec3 at = transform().position();
    DestructObject* broken = nullptr;
    try {
        platform::GameObject& made =
            platform::Instantiate(*DestructTemplate, at, glm::quat(1, 0, 0, 0));
        broken = made.GetComponent<DestructObject>();
        if (!broken) {
            // The copy is already in the scene and would stand beside the whole prop, so it is
            // removed at once.
            platform::Scene::Current().DestroyImmediate(&made);
            platform::Debug::LogError(fmt::format(
                "props: the broken template \"{}\" of {} has no DestructObject; it stays whole",
                DestructTemplate->name, gameObject().Path()));
            return;
        }
    } catch (const std::exception& e) {
        platform::Debug::LogError(fmt::format("props: {}", e.what()));
        return;
    }
    broken_ = broken;
    // DestructObject starts no blast of its own when it is built, so it has to be told here.
    broken->Destruct();

    // Gems need a draw above 6, so a 6 gives none, and neither does a scene without a drop
    // manager.
    if (platform::Random::Range(0, 10) > 6)
        if (WorldSpaceDropManager* drops = WorldSpaceDropManager::Instance.Get())
            drops->DropGems(at, kGemCount);
    PlayBreakHaptic();
    // The prop is only switched off, not destroyed, so Broken() can still be asked afterwards.
    gameObject().SetActive(false);
}

}  // namespace Zanfor
