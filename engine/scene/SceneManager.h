// SceneManager: the build list of scenes and their loading and unloading.
//
// A scene here is a named unit of content (a file in the build list) whose objects all carry
// its handle. Loading is additive or single; asynchronous requests complete on a later frame,
// when the frame loop calls ProcessPending at its first step. What a scene contains is the
// content loader's business: the manager only calls the loader with the build index and the
// handle new objects must join.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

struct SceneInfo {
    int handle = 0;
    int buildIndex = -1;
    std::string name;
    bool isLoaded = false;
};

class SceneManager {
public:
    static SceneManager& Instance();
    static void Reset();

    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    // Builds the content of build index `index` into the scene with `handle`.
    void SetLoader(std::function<void(int index, int handle)> loader) {
        loader_ = std::move(loader);
    }

    // Immediate load (used for the first scene of the game).
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    // Completes requests made before this frame.
    void ProcessPending();

    const std::vector<SceneInfo>& LoadedScenes() const { return scenes_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const SceneInfo* GetSceneByBuildIndex(int buildIndex) const;
    const SceneInfo* GetActiveScene() const;

private:
    struct Pending {
        bool load;
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        int frameRequested;
    };
    void DoLoad(int buildIndex, LoadSceneMode mode);
    void DoUnload(int buildIndex);

    std::vector<std::string> buildList_;
    std::function<void(int, int)> loader_;
    std::vector<SceneInfo> scenes_;
    std::vector<Pending> pending_;
    int nextHandle_ = 1;
    int activeHandle_ = 0;
    int frame_ = 0;
};

}  // namespace engine
