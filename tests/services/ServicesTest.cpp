/*
 * Tests the audio, haptic, analytics and ad services inside the booted game. Recording backends,
 * the analytics log file and a plugged-in ad provider show what each service sent out. Whatever
 * Boot has to find in place, such as a backend or a remote config file, is set up before it is
 * called. Modes and flags are then changed directly on the running managers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/GameManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/time/Engine.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/FeedBackManager.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;

namespace {

class ServicesTest : public test::GameTest {};

TEST_F(ServicesTest, SoundsClimbTheChordAndStaySilentWhileSoundIsOff) {
    // Use takes ownership of the backend and returns a reference, through which the test reads the
    // recorded plays.
    auto& backend = engine::AudioBackend::Use(std::make_unique<engine::RecordingAudioBackend>());
    Boot();
    AudioManager& audio = *AudioManager::Instance;
    GameManager::Instance().AudioMode = 0;
    audio.PlayAudio(AudioItemType::SushiCollect);
    // A muted call must not advance the counter either, or the first audible sound would not start
    // at 1.26.
    EXPECT_EQ(audio.counter, 0);
    EXPECT_TRUE(backend.Plays().empty());
    GameManager::Instance().AudioMode = 1;
    std::vector<float> pitches;
    // The pitch follows the number of plays, not the sound: the steps are 1.26, 1.5, 1.335 and
    // 1.0, and the fifth play wraps round to 1.26.
    for (auto t : {AudioItemType::SushiCollect, AudioItemType::ButtonEnter, AudioItemType::Door,
                   AudioItemType::Cash, AudioItemType::KnifeCut}) {
        audio.PlayAudio(t);
        pitches.push_back(audio._currentSource->pitch);
    }
    EXPECT_EQ(pitches, (std::vector<float>{1.26f, 1.5f, 1.335f, 1.0f, 1.26f}));
    const auto plays = backend.Plays();
    ASSERT_EQ(plays.size(), 5u);
    EXPECT_EQ(plays[0].clip, "SushiCollect");
    EXPECT_EQ(plays[2].clip, "Door");
}

TEST_F(ServicesTest, HapticsOnlyWhileVibrationIsExactlyOne) {
    auto& backend = engine::Haptics::Use(std::make_unique<engine::RecordingHapticBackend>());
    Boot();
    GameManager& gm = GameManager::Instance();
    // 2 is tried beside 0 to show that a non-zero mode is not enough.
    for (int mode : {0, 2}) {
        gm.VibrationMode = mode;
        FeedBackManager::Instance().FeedHaptic(HapticType::Success);
    }
    EXPECT_TRUE(backend.Names().empty());
    gm.VibrationMode = 1;
    FeedBackManager::Instance().FeedHaptic(HapticType::ImpactHeavy);
    // None is not filtered out; it reaches the backend like the other types.
    FeedBackManager::Instance().FeedHaptic(HapticType::None);
    EXPECT_EQ(backend.Names(), (std::vector<std::string>{"ImpactHeavy", "None"}));
}

TEST_F(ServicesTest, LevelEventsGoToThePublisherOnlyWithItsFlag) {
    Boot();
    AnalyticsManager& analytics = *AnalyticsManager::Instance;
    // Rereads the whole log file and counts the matching lines; a missing file counts as 0. The
    // log keeps growing, so the loop below compares the count before and after each send.
    auto count = [] {
        std::ifstream in(engine::AnalyticsLog::File());
        int tundrel = 0;
        for (std::string line; std::getline(in, line);)
            tundrel += line.find("\"sdk\":\"Tundrel\"") != std::string::npos;
        return tundrel;
    };
    // The publisher's bit is 2: values 2, 3, 6 and 7 contain it and add one line each, while 0, 1
    // and 4 add none.
    for (int flags : {0, 1, 2, 3, 4, 6, 7}) {
        const int before = count();
        analytics.analyticSettings->sdkType = static_cast<AnalyticSdkType>(flags);
        analytics.SendLevelCompleteEvent(12);
        EXPECT_EQ(count() - before, (flags & 2) ? 1 : 0) << flags;
    }
    EXPECT_TRUE(Logged("fb_mobile_level_achieved_fb_level_Level 12"));
}

TEST_F(ServicesTest, InterstitialTimerWaitsOutTheGracePeriod) {
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Boot.
        std::ofstream(dataDir / "remote-config.json")
            << R"({"_IgnoredInterstitial": 0, "_TrashInterstitial": 3})";
    }
    Boot();
    AdManager& ads = AdManager::Instance();
    EXPECT_EQ(ads._ignoredInterstitial, 0);
    EXPECT_EQ(ads._LoopInterstitial, 3);
    // With no grace period and a loop of 3 seconds, requests fall due near 3 and 6 seconds. The
    // checks come at about 2.9, 3.1 and 6.1 seconds, on either side of the first and just past the
    // second.
    RunFor(2.9f);
    EXPECT_EQ(ads.interstitialRequests, 0);
    RunFor(0.2f);
    EXPECT_EQ(ads.interstitialRequests, 1);
    RunFor(3.0f);
    EXPECT_EQ(ads.interstitialRequests, 2);
    int calls = 0;
    // Either callback of this first pair would add 1, so a total of 10 shows that only the second
    // request's first callback ran.
    ads.PlayRewarded([&] { ++calls; }, [&] { ++calls; });
    ads.PlayRewarded([&] { calls += 10; }, nullptr);
    ads.onHoldFinished();
    EXPECT_EQ(calls, 10) << "only the second pair is kept, and neither was called";
}

// This build has no ad network. A provider plugged in gets each rewarded request, and its answer
// runs the callbacks kept with it; the provider goes with the engine's reset.
TEST_F(ServicesTest, RewardedRequestsGoToTheAdProviderWhereThereIsOne) {
    Boot();
    AdManager& ads = AdManager::Instance();
    EXPECT_FALSE(AdManager::RewardedAvailable()) << "this build has no ad network";
    std::function<void()> watched, skipped;
    // The provider only stores the callbacks, which lets the test choose when the answer comes. It
    // captures locals by reference, so it must not be called once the test has ended.
    AdManager::SetRewardedProvider([&](std::function<void()> w, std::function<void()> s) {
        watched = std::move(w);
        skipped = std::move(s);
    });
    ASSERT_TRUE(AdManager::RewardedAvailable());
    int finished = 0, failed = 0;
    ads.PlayRewarded([&] { ++finished; }, [&] { ++failed; });
    EXPECT_EQ(finished + failed, 0) << "nothing before the player has watched";
    watched();
    skipped();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 1);

    engine::Engine::Reset();
    EXPECT_FALSE(AdManager::RewardedAvailable());
}

}  // namespace
