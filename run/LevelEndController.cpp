#include "run/LevelEndController.h"

#include "core/BaseLevel.h"
#include "platform/content/TagRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/DOTween.h"
#include "run/LevelEndCube.h"
#include "run/PlayerController.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::LevelEndController, "LevelEndController")
MAKIRUN_TAGS("PlayerHand")

namespace Zanfor {

void LevelEndController::Describe(platform::TypeBuilder<LevelEndController>& t) {
    using L = LevelEndController;
    t.Field("_gainedBalance", &L::_gainedBalance).Field("levelEndCubes", &L::levelEndCubes);
    t.Field("levelEndHandPosition", &L::levelEndHandPosition).Field("finishCube", &L::finishCube);
    t.Field("highScoreCube", &L::highScoreCube).Field("plates", &L::plates);
    t.Field("plateIndex", &L::plateIndex).Field("moneyStack", &L::moneyStack);
    t.Field("highScoreObject", &L::highScoreObject)
        .Field("highScoreFocusCam", &L::highScoreFocusCam);
    // The stored best, as the next level end will read it.
    t.DumpOnly("storedHighScore", [](const L&) { return StoredHighScore(); });
}

int32_t LevelEndController::StoredHighScore() {
    return platform::PlayerPrefs::GetInt("HighScore", 0);
}

void LevelEndController::Awake() {
    for (size_t i = 0; i < levelEndCubes.size(); ++i)
        if (LevelEndCube* cube = levelEndCubes[i].Get()) cube->cubeIndex = static_cast<int32_t>(i);
}

platform::Transform* LevelEndController::NextPlate() {
    if (plates.empty()) return nullptr;
    if (plateIndex < 0 || plateIndex >= static_cast<int32_t>(plates.size())) plateIndex = 0;
    platform::Transform* plate = plates[static_cast<size_t>(plateIndex)].Get();
    plateIndex = plateIndex + 1 >= static_cast<int32_t>(plates.size()) ? 0 : plateIndex + 1;
    return plate;
}

LevelEndCube* LevelEndController::FirstCubeReaching(int32_t amount) const {
    LevelEndCube* top = nullptr;
    for (const auto& ref : levelEndCubes) {
        LevelEndCube* cube = ref.Get();
        if (!cube) continue;
        if (cube->score >= amount) return cube;
        top = cube;
    }
    return top;
}

void LevelEndController::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("PlayerHand") || reached_) return;
    reached_ = true;
    CalculateScore();
    BaseLevel* level = RunContext::CurrentLevel();
    PlayerController* runner = level ? level->playerController.Get() : nullptr;
    if (!runner) runner = PlayerController::Instance.Get();
    if (runner) runner->LevelEndHighScore();
}

void LevelEndController::CalculateScore() {
    BaseLevel* level = RunContext::CurrentLevel();
    _gainedBalance = level ? level->GainedBalance : 0;
    finishCube = FirstCubeReaching(_gainedBalance);
}

void LevelEndController::HighScore() {
    BaseLevel* level = RunContext::CurrentLevel();
    const int32_t best = StoredHighScore();
    const int32_t gained = level ? level->GainedBalance : 0;
    platform::GameObject* marker = highScoreObject.Get();
    platform::Ref<LevelEndController> self(this);
    if (gained < best) {
        highScoreCube = FirstCubeReaching(best);
        LevelEndCube* cube = highScoreCube.Get();
        if (marker && cube) {
            platform::DOMoveY(marker->transform(), cube->transform().position().y, 0.0f)
                .OnComplete([self] {
                    if (LevelEndController* c = self.Get())
                        platform::StartRoutine(c, c->FinalizeLevel(true, 1.5f));
                });
        } else {
            platform::StartRoutine(this, FinalizeLevel(true, 1.5f));
        }
        return;
    }
    if (marker) {
        if (LevelEndCube* cube = finishCube.Get())
            platform::DOMoveY(marker->transform(), cube->transform().position().y, 0.0f);
        platform::Ref<platform::Transform> m(marker->transform());
        platform::DOLocalMoveZ(marker->transform(), -30.0f, 0.0f).OnComplete([m] {
            if (auto* t = m.Get())
                platform::DOLocalMoveZ(*t, 0.0f, 0.5f).SetEase(platform::Ease::OutQuint);
        });
    }
    platform::PlayerPrefs::SetInt("HighScore", gained);
    RunContext::Sound(AudioItemType::HighScore);
    platform::StartRoutine(this, FinalizeLevel(false, 0.5f));
}

platform::Routine LevelEndController::FinalizeLevel(bool condition, float timer) {
    if (auto* cam = highScoreFocusCam.Get()) cam->SetActive(condition);
    co_await platform::Wait{timer};
    BaseLevel* level = RunContext::CurrentLevel();
    PlayerController* runner = level ? level->playerController.Get() : nullptr;
    if (!runner) runner = PlayerController::Instance.Get();
    if (runner) runner->Win();
}

}  // namespace Zanfor
