// LoadingController: the loading scene's logic. Fixes the frame rate, fills the upgrade cost
// tables from remote settings, animates the caption and bar, then loads the game scene on top
// of itself and unloads itself once that load has finished.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zanfor {

class LoadingController : public platform::Component {
public:
    enum class LoadingMode : int32_t { PlaceHolder = 0, Realtime = 1 };

    platform::Ref<platform::Image> loadingBarFill;
    LoadingMode loadingMode = LoadingMode::PlaceHolder;
    std::shared_ptr<platform::AsyncOperation> loadingOperation;
    platform::Ref<platform::Text> loadingText;
    float _loadingTimer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LoadNextScene();
    void LoadScene(int sceneIndex);
    void OnTargetSceneLoaded(platform::AsyncOperation& operation);

    static void Describe(platform::TypeBuilder<LoadingController>& t);
};

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::LoadingController::LoadingMode, PlaceHolder, Realtime)
