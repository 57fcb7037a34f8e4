/*
 * Collects content faults by loading everything, then building each prefab and each scene of the
 * build list in turn and tearing it down again. Registered checks run on the prefab roots from
 * here; what a build throws becomes a fault line, and the run goes on with the next item.
 */
#include "platform/content/ContentLint.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Engine.h"

namespace platform {

namespace {
std::vector<ContentLint::Check>& Checks() {
    // Created on first use, because checks are added by static initialisers in other files, whose
    // order is not fixed.
    static std::vector<ContentLint::Check> c;
    return c;
}
}  // namespace

void ContentLint::AddCheck(Check check) {
    Checks().push_back(std::move(check));
}

void ContentLint::CheckObject(GameObject& root, const std::string& file,
                              std::vector<std::string>& faults) {
    for (auto& check : Checks()) check(root, file, faults);
}

std::vector<std::string> ContentLint::Run(const std::filesystem::path& contentDir) {
    std::vector<std::string> faults;
    try {
        ContentLoader::LoadAll(contentDir);
    } catch (const ContentError& e) {
        faults.push_back(e.what());
        // Without loaded content there is nothing to build, so this fault is the only one
        // returned.
        return faults;
    }
    Scene& scene = Scene::Current();
    for (const auto& prefab : AssetDatabase::Instance().All<Prefab>()) {
        // Suspended before the build and resumed after the catch blocks, so a throwing prefab
        // cannot leave the lifecycle off for the next.
        scene.SuspendLifecycle();
        try {
            GameObject& root = Instantiate(*prefab);
            CheckObject(root, prefab->file, faults);
            scene.DestroyImmediate(&root);
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        } catch (const std::exception& e) {
            faults.push_back(prefab->file + ": " + e.what());
        }
        scene.ResumeLifecycle();
    }
    auto& scenes = SceneManager::Instance();
    for (int i = 0; i < static_cast<int>(scenes.BuildList().size()); ++i) {
        scene.SuspendLifecycle();
        try {
            scenes.LoadScene(i, LoadSceneMode::Single);
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        } catch (const std::exception& e) {
            faults.push_back("scenes/" + scenes.BuildList()[static_cast<size_t>(i)] +
                             ".json: " + e.what());
        }
        // The roots go while the lifecycle is still suspended, so resuming it finds none of them.
        for (GameObject* root : scene.RootObjects()) scene.DestroyImmediate(root);
        scene.ResumeLifecycle();
    }
    return faults;
}

}  // namespace platform
