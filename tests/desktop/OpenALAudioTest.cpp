// desktop_tests is also built when the desktop library is not (-DMAKIRUN_DESKTOP=OFF); the
// SDL2 headers arrive only with that library, so without it this file is empty.
#if __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/host/OpenALAudio.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kTone = 441.0f;  // 100 samples a cycle

// Each clip starts at phase zero, so two made with the same arguments and started together stay in
// phase.
std::shared_ptr<AudioClip> Sine(float seconds, float amplitude = 0.5f) {
    auto c = std::make_shared<AudioClip>();
    c->name = "Sine";
    c->samples.resize(static_cast<size_t>(seconds * 44100.0f));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = amplitude * std::sin(6.2831853f * kTone * static_cast<float>(i) / 44100.0f);
    return c;
}

// Measures from the first to the last upward zero crossing, so the part cycles at either end don't
// skew the result: 88 crossings 100 samples apart span 8700 samples, and 87 * 44100 / 8700 = 441.
float Frequency(const std::vector<float>& s) {
    int crossings = 0, first = -1, last = -1;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++crossings;
        }
    // One crossing bounds no whole cycle and would divide by zero; silence ends up here too and
    // gives 0.
    return crossings < 2
               ? 0.0f
               : 44100.0f * static_cast<float>(crossings - 1) / static_cast<float>(last - first);
}

// A full sine's RMS is its amplitude over the square root of 2, about 0.35 for 0.5.
float Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s) sum += double(x) * x;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / double(s.size())));
}

}  // namespace

class OpenALAudio : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto loopback = OpenALAudioBackend::OpenLoopback();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use al and source
        // without null checks.
        ASSERT_TRUE(loopback) << "no loopback device";
        // The backend is moved into Use; al only points at it and owns nothing.
        al = &AudioBackend::Use(std::move(loopback));
        source = &CreateGameObject("Speaker").AddComponent<AudioSource>();
        source->clip = Sine(1.0f);
    }
    // Plays the clip from the start and listens to 0.2 s of it.
    std::vector<float> Listen(float pitch) {
        source->pitch = pitch;
        source->Play();
        // Even at pitch 1.5 this uses up 0.3 s of the one-second clip, so the sound can't run out
        // while measured.
        return al->Render(8820);
    }
    OpenALAudioBackend* al = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(OpenALAudio, PitchScalesTheHeardFrequency) {
    const float base = Frequency(Listen(1.0f));
    EXPECT_NEAR(base, kTone, 2.0f);
    for (float pitch : {1.26f, 1.5f, 1.335f, 0.5f}) {
        SCOPED_TRACE(pitch);
        // Dividing by the measured base rather than kTone leaves only the effect of pitch.
        EXPECT_NEAR(Frequency(Listen(pitch)) / base, pitch, 0.01f);
    }
}

TEST_F(OpenALAudio, MasterVolumeScalesTheOutputAndZeroIsSilence) {
    const float full = Rms(Listen(1.0f));
    EXPECT_GT(full, 0.1f);
    AudioListener::volume = 0.5f;
    EXPECT_NEAR(Rms(Listen(1.0f)) / full, 0.5f, 0.02f);
    AudioListener::volume = 0.0f;
    EXPECT_LT(Rms(Listen(1.0f)), 1e-6f);
    // Back to full, so that the source's own volume alone accounts for the 0.25 below.
    AudioListener::volume = 1.0f;
    source->volume = 0.25f;
    EXPECT_NEAR(Rms(Listen(1.0f)) / full, 0.25f, 0.02f);
}

TEST_F(OpenALAudio, PlayingEndsWithTheClipAndOneShotsMixIn) {
    source->clip = Sine(0.1f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    al->Render(2205);  // 0.05 s
    EXPECT_TRUE(source->isPlaying());
    // Now 0.15 s have been rendered, past the end of the 0.1 s clip.
    al->Render(4410);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Rms(al->Render(4410)), 1e-6f);

    // Two one-shots in phase sound twice as loud as one.
    source->PlayOneShot(Sine(0.5f, 0.2f));
    const float one = Rms(al->Render(4410));
    // The first one-shot still has 0.4 s to go and would otherwise add to the next two.
    source->Stop();
    source->PlayOneShot(Sine(0.5f, 0.2f));
    source->PlayOneShot(Sine(0.5f, 0.2f));
    EXPECT_NEAR(Rms(al->Render(4410)) / one, 2.0f, 0.05f);
    source->Stop();
    // The one-shots had time left, so it is Stop that silences them, not their end.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Rms(al->Render(4410)), 1e-6f);
}

TEST_F(OpenALAudio, AMissingDeviceFallsBackToSilenceWithOneLine) {
    auto backend = OpenALAudioBackend::Open("no such device");
    // The cast also gives null for a null pointer, so this checks that Open returned a backend at
    // all.
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    int lines = 0;
    for (auto& l : log) lines += l == "audio: no output device \"no such device\"; sound is off";
    EXPECT_EQ(lines, 1);
}

#endif
