/*
 * Plays an AudioSource into a RecordingAudioBackend and reads back the calls it received, so no
 * sound device is needed. The fixture installs the backend first, then makes the source, then
 * empties the list of calls. Tests about duration or per-frame updates move engine time on with
 * RunFor or Frames; the others look at the calls straight away.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    // The length follows from the number of samples: 0.5 s is 22050 of them. Their value does not
    // matter here.
    c->samples.assign(static_cast<size_t>(seconds * 44100.0f), 0.25f);
    return c;
}

}  // namespace

class AudioSourceTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The backend is handed over to the engine and rec only points at it, so rec is of use
        // only until another backend is installed or the engine is reset.
        rec = &AudioBackend::Use(std::make_unique<RecordingAudioBackend>());
        source = &CreateGameObject("Speaker").AddComponent<AudioSource>();
        // Drops whatever the set-up itself sent, so the tests see only their own calls.
        rec->Clear();
    }
    RecordingAudioBackend* rec = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaySendsClipPitchAndVolumeAndTheLastRequestWins) {
    source->clip = Clip("Chime", 0.5f);
    source->pitch = 1.26f;
    source->volume = 0.5f;
    source->Play();
    // Changing the fields now must not alter the call already recorded for Chime.
    source->clip = Clip("Chop", 0.2f);
    source->pitch = 1.5f;
    source->volume = 3.0f;  // clamped
    source->Play();

    auto plays = rec->Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Chime");
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.26f);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_EQ(plays[1].clip, "Chop");
    EXPECT_FLOAT_EQ(plays[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);
    // One voice per source: the second Play replaces the first on the backend.
    EXPECT_EQ(plays[0].voice, plays[1].voice);
    EXPECT_EQ(plays[0].kind, AudioCall::Kind::Play);

    // An empty clip plays nothing and silences what was playing.
    source->clip = nullptr;
    source->Play();
    EXPECT_EQ(rec->calls.back().kind, AudioCall::Kind::Stop);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingLastsTheClipLengthOverPitchAndStopsWithTheSource) {
    source->clip = Clip("Half", 0.5f);
    // 0.5 s at double pitch lasts 0.25 s: still playing after 0.2 s, over after 0.3 s.
    source->pitch = 2.0f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.2f);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.1f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Eight times the 0.25 s that one round takes.
    RunFor(2.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(rec->calls.back().loop);

    // A one-shot joins the voice; Stop ends both, and so does disabling the source.
    source->PlayOneShot(Clip("Ring", 1.0f), 0.5f);
    EXPECT_EQ(rec->calls.back().kind, AudioCall::Kind::PlayOneShot);
    EXPECT_FLOAT_EQ(rec->calls.back().volume, 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // loop is still set, so the clip cannot run out by itself; disabling the source is what ends
    // it.
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec->calls.back().kind, AudioCall::Kind::Stop);

    rec->Clear();
    // A disabled source sends nothing to the backend and logs the object's path instead.
    source->Play();
    EXPECT_TRUE(rec->calls.empty());
    EXPECT_TRUE(Logged("audio: Play on a disabled or inactive AudioSource (/Speaker)"));
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingReachesTheBackendAtTheEndOfTheFrame) {
    source->clip = Clip("Long", 2.0f);
    source->Play();
    source->pitch = 0.5f;
    Frames(1);
    // The change arrives as SetVoice, not as a second Play.
    ASSERT_EQ(rec->calls.back().kind, AudioCall::Kind::SetVoice);
    EXPECT_FLOAT_EQ(rec->calls.back().pitch, 0.5f);
    const size_t n = rec->calls.size();
    Frames(3);
    EXPECT_EQ(rec->calls.size(), n);  // nothing more while nothing changes
}

TEST_F(AudioSourceTest, MasterVolumeIsClampedAndFollowsTheBackend) {
    // Written like a plain variable, yet the assignment clamps the value and passes it on at once,
    // with no frame in between.
    AudioListener::volume = 0.25f;
    EXPECT_FLOAT_EQ(rec->masterVolume(), 0.25f);
    EXPECT_EQ(rec->calls.back().kind, AudioCall::Kind::SetMasterVolume);
    AudioListener::volume = 7.0f;
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    AudioListener::volume = -1.0f;
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
    EXPECT_FLOAT_EQ(rec->masterVolume(), 0.0f);

    // A backend installed later starts at the listener's volume.
    auto& next = AudioBackend::Use(std::make_unique<RecordingAudioBackend>());
    // 0 is what the clamped -1 above left behind, not a backend's default.
    EXPECT_FLOAT_EQ(next.masterVolume(), 0.0f);

    // A reset brings back the null backend at full volume.
    Engine::Reset();
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    EXPECT_EQ(dynamic_cast<RecordingAudioBackend*>(&AudioBackend::Current()), nullptr);
}
