// AdManager: the advertising hooks. The interstitial timer waits out a grace period, then
// asks for an interstitial at a fixed interval; no advertisement is shown in this game.
//
// Rewarded advertisements come from an ad network's SDK, which a build that carries one plugs in
// as the rewarded provider (SetRewardedProvider): it shows the advertisement and says whether the
// player watched it to the end. This build has no provider, so no advertisement can be watched:
// an offer that a watched advertisement would pay for asks RewardedAvailable() first and is not
// made without one (a button that promised it would do nothing). PlayRewarded still keeps the
// last request's callbacks; with a provider it hands the request on, and the provider's answer
// runs the callbacks kept then.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/IManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/events/Event.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Scheduler.h"

namespace Zanfor {

class AdManager : public Singleton<AdManager>, public IManager {
public:
    engine::Event<> OnShownAd;
    bool inIgnoredTime = false;
    int32_t _ignoredInterstitial = 80;
    int32_t _LoopInterstitial = 80;
    std::function<void()> onHoldFinished, onHoldFailed;
    engine::Scheduler::RoutineId interstitialRoutine = 0;
    std::array<std::string, 1> _bannerAdUnits{"8f4c2a9e1b7d4e6f9a0c3b5d7e1f2a4c"};
    std::array<std::string, 1> _interstitialAdUnits{"3b9d7e1f5a2c4e6b8d0f1a3c5e7b9d2f"};
    std::array<std::string, 1> _rewardedVideoAdUnits{"c6e8a0b2d4f61a3c5e7092b4d6f8a1c3"};
    int interstitialRequests = 0;  // how many times the timer asked; for the dump

    // Shows one rewarded advertisement; calls `watched` when the player saw it to the end, else
    // `skipped`.
    using RewardedProvider =
        std::function<void(std::function<void()> watched, std::function<void()> skipped)>;
    // The ad network's provider; an empty one takes it away. Kept until the engine resets.
    static void SetRewardedProvider(RewardedProvider provider);
    // Whether a rewarded advertisement can be shown at all.
    static bool RewardedAvailable();

    void Init() override { InterstitialSetup(); }
    void EndInit() override {}
    void InterstitialSetup();
    void PlayInterstitial() { ++interstitialRequests; }
    void PlayRewarded(std::function<void()> finished, std::function<void()> failed);
    void OnVorlenAds(const std::string&) {}

    static void Describe(engine::TypeBuilder<AdManager>& t) {
        t.Field("inIgnoredTime", &AdManager::inIgnoredTime)
            .Field("_ignoredInterstitial", &AdManager::_ignoredInterstitial);
        t.Field("_LoopInterstitial", &AdManager::_LoopInterstitial)
            .Field("_bannerAdUnits", &AdManager::_bannerAdUnits);
        t.Field("_interstitialAdUnits", &AdManager::_interstitialAdUnits);
        t.Field("_rewardedVideoAdUnits", &AdManager::_rewardedVideoAdUnits);
        t.DumpOnly("interstitialRequests",
                   [](const AdManager& a) { return a.interstitialRequests; });
    }

private:
    engine::Routine GracePeriod();
    engine::Routine InterstitialTimer();
};

}  // namespace Zanfor
