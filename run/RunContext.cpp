/*
 * Static lookups for the level, the tuning and the services. Each call reads the managers afresh
 * and keeps nothing, so a missing manager gives a fallback, null or no action.
 */
#include "run/RunContext.h"

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "economy/CurrencyManager.h"
#include "engine/scene/Scene.h"
#include "services/AudioManager.h"
#include "services/FeedBackManager.h"

namespace Zanfor {

BaseLevel* RunContext::CurrentLevel() {
    if (LevelManager* lm = LevelManager::instance.Get())
        if (BaseLevel* level = lm->CurrentLevel.Get()) return level;
    return engine::FindObjectOfType<BaseLevel>();
}

engine::Transform* RunContext::LevelTransform() {
    BaseLevel* level = CurrentLevel();
    return level ? &level->transform() : nullptr;
}

// Returns a snapshot: later changes to the game manager do not reach it, and without a manager the
// defaults of RunTuning stand.
RunTuning RunContext::Tuning() {
    RunTuning t;
    if (GameManager* gm = GameManager::instance.Get()) {
        t.playerSpeed = gm->playerSpeed;
        t.playerSpeedAtLevelEnd = gm->playerSpeedAtLevelEnd;
        t.sliceSpeed = gm->sliceSpeed;
        t.spaceBetweenPieces = gm->spaceBetweenPieces;
        t.upgradePrices = gm->upgradePrices;
        t.levelEndScoreIncremental = gm->levelEndScoreIncremental;
    }
    return t;
}

void RunContext::Haptic(HapticType type) {
    // Returns before Instance() is reached when no game manager is live.
    if (!GameManager::instance.Get()) return;
    FeedBackManager::Instance().FeedHaptic(type);
}

void RunContext::Sound(AudioItemType type) {
    if (!GameManager::instance.Get()) return;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayAudio(type);
}

// A live currency manager is paid even without a game manager; with neither, the amount is
// dropped.
void RunContext::Gain(int32_t amount) {
    if (CurrencyManager* currency = CurrencyManager::instance.Get()) {
        currency->Gain(amount);
        return;
    }
    if (GameManager::instance.Get()) CurrencyManager::Instance().Gain(amount);
}

}  // namespace Zanfor
