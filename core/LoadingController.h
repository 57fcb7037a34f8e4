// LoadingController: the loading scene's logic. Fixes the frame rate, fills the upgrade cost
// tables from remote settings, animates the caption and bar, then loads the game scene on top
// of itself and unloads itself once that load has finished.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zanfor {

class LoadingController : public engine::Component {
public:
    enum class LoadingMode : int32_t { PlaceHolder = 0, Realtime = 1 };

    engine::Ref<engine::Image> loadingBarFill;
    LoadingMode loadingMode = LoadingMode::PlaceHolder;
    std::shared_ptr<engine::AsyncOperation> loadingOperation;
    engine::Ref<engine::Text> loadingText;
    float _loadingTimer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LoadNextScene();
    void LoadScene(int sceneIndex);
    void OnTargetSceneLoaded(engine::AsyncOperation& operation);

    static void Describe(engine::TypeBuilder<LoadingController>& t);
};

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::LoadingController::LoadingMode, PlaceHolder, Realtime)
