// ExampleLevel: the smallest level that decides its own end. Build places a click figure left
// of the level's origin and a do-not-click figure right of it; five taps on the first complete
// the level, one tap on the second fails it. It goes through the whole level flow (build,
// activate, end, unload) with none of the run's parts, and shows its progress on the HUD's bar.
//
// While the level is live, a press is cast from the camera drawn on top into the physics scene,
// so the figure under the finger hears it (PointerClickHandler); a press on a shown control is
// the control's.
#pragma once

#include <memory>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/content/Prefab.h"
#include "template_kit/example/ExampleLevelStats.h"
#include "template_kit/example/ExamplePlayer.h"

namespace Zanfor {

class ExampleLevel : public BaseLevel {
public:
    static constexpr float kFigureOffset = 1.2f;

    std::vector<engine::Ref<ExamplePlayer>> ExamplePlayers;
    std::shared_ptr<engine::Prefab> ExamplePlayerClickTemplate;
    std::shared_ptr<engine::Prefab> ExamplePlayerDontClickTemplate;
    std::shared_ptr<ExampleLevelStats> CurrentExampleLevelStats;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Build() override;
    void Activate() override;
    void UnLoad() override;
    bool PlaysTheRun() const override { return false; }
    void OnDie(ExamplePlayerType playerType);

    static void Describe(engine::TypeBuilder<ExampleLevel>& t);

private:
    ExamplePlayer* Place(const std::shared_ptr<engine::Prefab>& figure, float x,
                         ExamplePlayerType type);
    void StopListening();
    engine::Event<LevelEndStatus>::Token statsToken_ = 0;
    bool listeningToDeaths_ = false;
};

}  // namespace Zanfor
