/*
 * Schedules interstitial requests on a timer and passes rewarded requests to a replaceable
 * provider. At start-up the Ads step looks for an AdManager in the scene; its Init reads the two
 * intervals, then one routine waits out the grace period and starts the other, which repeats. The
 * rewarded provider belongs to the program rather than to a manager, so it can be set before a
 * manager exists.
 */
#include "services/AdManager.h"

#include "core/StartupHooks.h"
#include "engine/app/Debug.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/time/Engine.h"

MAKIRUN_COMPONENT(Zanfor::AdManager, "AdManager")

namespace {
// A function-local static is built on first use, so code running during static initialisation can
// reach it in any order.
Zanfor::AdManager::RewardedProvider& RewardedAdProvider() {
    static Zanfor::AdManager::RewardedProvider provider;
    return provider;
}
[[maybe_unused]] const bool g_rewardedProviderReset =
    (engine::Engine::AddResetHook(+[] { RewardedAdProvider() = nullptr; }), true);

// Optional at start-up: only an ad manager that is in the scene is started.
void StartAds() {
    if (auto* ads = engine::FindObjectOfType<Zanfor::AdManager>()) ads->Init();
}
}  // namespace
MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::Ads, StartAds)

namespace Zanfor {

void AdManager::SetRewardedProvider(RewardedProvider provider) {
    RewardedAdProvider() = std::move(provider);
}

bool AdManager::RewardedAvailable() {
    return static_cast<bool>(RewardedAdProvider());
}

void AdManager::PlayRewarded(std::function<void()> finished, std::function<void()> failed) {
    onHoldFinished = std::move(finished);
    onHoldFailed = std::move(failed);
    // The callbacks are already stored at this point, but without a provider neither of them runs.
    if (!RewardedAvailable()) {
        engine::Debug::LogWarning(
            "ads: a rewarded advertisement was asked for, but this build has no ad provider; "
            "nothing is shown and nothing is granted");
        return;
    }
    // The answer may come frames later, from a manager that is gone by then.
    engine::Ref<AdManager> self(this);
    RewardedAdProvider()(
        [self] {
            // Reads the member when the answer arrives, so a later PlayRewarded call will have
            // replaced the callback.
            if (self && self->onHoldFinished) self->onHoldFinished();
        },
        [self] {
            if (self && self->onHoldFailed) self->onHoldFailed();
        });
}

void AdManager::InterstitialSetup() {
    auto& remote = TundrelSDK::RemoteConfig::GetInstance();
    _ignoredInterstitial = remote.GetInt("_IgnoredInterstitial", 80);
    _LoopInterstitial = remote.GetInt("_TrashInterstitial", 80);
    engine::StartRoutine(this, GracePeriod());
}

// With both intervals at 80 seconds, the first request comes 160 seconds after Init, then one
// every 80.
engine::Routine AdManager::GracePeriod() {
    inIgnoredTime = true;
    co_await engine::Wait(static_cast<float>(_ignoredInterstitial));
    inIgnoredTime = false;
    interstitialRoutine = engine::StartRoutine(this, InterstitialTimer());
}

engine::Routine AdManager::InterstitialTimer() {
    for (;;) {
        co_await engine::Wait(static_cast<float>(_LoopInterstitial));
        PlayInterstitial();
    }
}

}  // namespace Zanfor
