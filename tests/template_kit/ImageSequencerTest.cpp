/*
 * Checks stepping an image through a list of frames on a timer, with and without looping. The
 * tests start a sequence, advance simulated time, and then read both the picture on the component
 * and the frame indices written to the log.
 */
#include "template_kit/ImageSequencer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/BuiltinSprites.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ImageSequencerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* n : {"Coin", "Gift", "Lock"}) frames.push_back(MakeBuiltinSprite(n));
        image = &CreateGameObject("Frames").AddComponent<Image>();
    }
    // Keeps only log lines that are a single digit, so it works for sequences of up to ten frames
    // and ignores other messages.
    std::vector<std::string> Indices() const {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.size() == 1 && l[0] >= '0' && l[0] <= '9') out.push_back(l);
        return out;
    }
    std::vector<std::shared_ptr<Sprite>> frames;
    Image* image = nullptr;
};

TEST_F(ImageSequencerTest, LoopShowsEachFrameForItsIntervalAndWraps) {
    ImageSequencer::Sequence(*image, frames, 0.5f, true);
    std::vector<std::string> shown{image->sprite->name};  // frame 0 at once
    for (int i = 0; i < 4; ++i) {
        // Both values are exact in binary, so repeated steps add up to the interval without
        // rounding drift.
        RunFor(0.5f, 0.125f);
        shown.push_back(image->sprite->name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Coin", "Gift", "Lock", "Coin", "Gift"}));
    EXPECT_EQ(Indices(), (std::vector<std::string>{"0", "1", "2", "0", "1"}));
    // It ends with the component.
    image->SetEnabled(false);
    // Two more intervals pass, yet the index count stays at five.
    RunFor(1.0f, 0.125f);
    EXPECT_EQ(Indices().size(), 5u);
}

TEST_F(ImageSequencerTest, WithoutLoopTheLastFrameStaysAndAnEmptyListShowsNothing) {
    const std::array<std::shared_ptr<Sprite>, 3> array{frames[0], frames[1], frames[2]};
    ImageSequencer::Sequence(*image, std::span<const std::shared_ptr<Sprite>>(array), 0.25f, false);
    // Three frames of 0.25 need 0.75 seconds, so 2 seconds runs well past the end.
    RunFor(2.0f, 0.125f);
    EXPECT_EQ(image->sprite->name, "Lock");
    EXPECT_EQ(Indices(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(Scheduler::Instance().RoutineCount(*image), 0u);

    RawImage& raw = CreateGameObject("Raw").AddComponent<RawImage>();
    // Looping is requested on purpose: with no frames it must not start a routine that could never
    // finish.
    ImageSequencer::Sequence(raw, std::vector<std::shared_ptr<Texture2D>>{}, 0.25f, true);
    EXPECT_EQ(raw.texture, nullptr);
    EXPECT_EQ(Scheduler::Instance().RoutineCount(raw), 0u);
    EXPECT_EQ(Indices().size(), 3u);
    ImageSequencer::Sequence(raw, {frames[0]->ToTexture(), frames[1]->ToTexture()}, 0.25f, false);
    RunFor(1.0f, 0.125f);
    EXPECT_EQ(raw.texture->name, "Gift");
}

}  // namespace
