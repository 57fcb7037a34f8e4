/*
 * Loads and unloads scenes by build index, either at once or through a queue that ProcessPending
 * drains. Both ways end in DoLoad or DoUnload, which update the list of loaded scenes, the active
 * handle and the Scene's creatingSceneHandle together. Handles start at 1, so 0 stands for no
 * scene. The handle is what ties a scene's entry here to the objects built for it.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/app/Debug.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
std::unique_ptr<SceneManager> g_manager;
}

SceneManager& SceneManager::Instance() {
    if (!g_manager) g_manager = std::make_unique<SceneManager>();
    return *g_manager;
}

void SceneManager::Reset() {
    g_manager.reset();
}

// An index outside the build list throws to the caller here, whereas the queued path logs it.
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    DoLoad(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({true, buildIndex, mode, op, frame_});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({false, buildIndex, LoadSceneMode::Additive, op, frame_});
    return op;
}

void SceneManager::ProcessPending() {
    ++frame_;
    if (pending_.empty()) return;
    // Due requests move to a list of their own first, because a loader or a completed handler may
    // queue more and so change pending_. Those carry the current frame_: one queued while it is 6
    // runs when the next call makes it 7.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frameRequested < frame_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        try {
            if (p.load)
                DoLoad(p.buildIndex, p.mode);
            else
                DoUnload(p.buildIndex);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
        // Reached after a logged failure too, so isDone tells that the request is over, not that
        // the scene loaded.
        p.op->progress = 1.0f;
        p.op->isDone = true;
        p.op->completed.Invoke(*p.op);
    }
}

void SceneManager::DoLoad(int buildIndex, LoadSceneMode mode) {
    // Checked before a Single load clears anything, so a bad index leaves the loaded scenes as
    // they were.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()))
        throw std::out_of_range(
            fmt::format("scene: build index {} is not in the build list ({} scenes)", buildIndex,
                        buildList_.size()));
    Scene& scene = Scene::Current();
    if (mode == LoadSceneMode::Single) {
        for (auto& s : scenes_) scene.DestroySceneObjects(s.handle);
        scenes_.clear();
    }
    SceneInfo info{nextHandle_++, buildIndex, buildList_[static_cast<size_t>(buildIndex)], true};
    scenes_.push_back(info);
    if (mode == LoadSceneMode::Single || activeHandle_ == 0) activeHandle_ = info.handle;
    const int previous = scene.creatingSceneHandle;
    scene.creatingSceneHandle = info.handle;
    try {
        if (loader_) loader_(buildIndex, info.handle);
    } catch (...) {
        scene.creatingSceneHandle = previous;
        throw;
    }
    // Objects made at run time from now on belong with the newest content, so that a loading
    // scene unloaded after handing over takes nothing of the game with it.
    scene.creatingSceneHandle = info.handle;
}

void SceneManager::DoUnload(int buildIndex) {
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
        if (it->buildIndex != buildIndex) continue;
        const int handle = it->handle;
        scenes_.erase(it);
        Scene& scene = Scene::Current();
        scene.DestroySceneObjects(handle);
        // With handles 1, 2 and 3 loaded and 1 active, unloading 1 makes 2 active. Unloading 3
        // instead sends new objects to 2, if they were joining 3.
        if (activeHandle_ == handle) activeHandle_ = scenes_.empty() ? 0 : scenes_.front().handle;
        if (scene.creatingSceneHandle == handle)
            scene.creatingSceneHandle = scenes_.empty() ? 0 : scenes_.back().handle;
        return;
    }
    Debug::LogWarning(
        fmt::format("scene: unload of build index {}, which is not loaded", buildIndex));
}

const SceneInfo* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

// The pointer leads into scenes_, so a later load or unload can invalidate it.
const SceneInfo* SceneManager::GetActiveScene() const {
    for (auto& s : scenes_)
        if (s.handle == activeHandle_) return &s;
    return nullptr;
}

}  // namespace engine
