/*
 * Plays haptic patterns by index and by name into a recording backend, and checks the built-in
 * patterns for order, pulse ranges and length. It also covers unknown patterns and the return to
 * another backend after a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class HapticsTest : public test::EngineTest {};

TEST_F(HapticsTest, PatternsByIndexAndNameReachTheBackend) {
    // Haptics takes ownership of the recorder; rec only refers to it and must not be used after
    // the reset at the end.
    auto& rec = Haptics::Use(std::make_unique<RecordingHapticBackend>());
    const std::vector<std::string> names = {"SelectionChange", "ImpactLight", "ImpactMedium",
                                            "ImpactHeavy",     "Success",     "Warning",
                                            "Failure",         "None"};
    for (int i = 0; i < 8; ++i) Haptics::Play(i);
    EXPECT_EQ(rec.Names(), names);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(names[static_cast<size_t>(i)]);
        ASSERT_EQ(HapticPattern::Find(names[static_cast<size_t>(i)]), HapticPattern::At(i));
        for (const HapticPulse& p : HapticPattern::At(i)->pulses) {
            EXPECT_GT(p.durationMs, 0);
            EXPECT_GE(p.strength, 0.0f);
            EXPECT_LE(p.strength, 1.0f);
        }
    }
    // Feedback stays a tap: nothing longer than a third of a second; None is empty.
    for (const auto& p : HapticPattern::BuiltIn()) EXPECT_LE(p.durationMs(), 300) << p.name;
    EXPECT_TRUE(HapticPattern::Find("None")->pulses.empty());
    EXPECT_LT(HapticPattern::Find("ImpactLight")->pulses[0].strength,
              HapticPattern::Find("ImpactHeavy")->pulses[0].strength);

    // Drops the eight plays above, so the list below holds this part's only.
    rec.played.clear();
    Haptics::Play("Success");
    // 8 and -1 lie just outside the range 0 to 7 on either side; neither they nor the unknown name
    // may reach the backend.
    Haptics::Play(8);
    Haptics::Play(-1);
    Haptics::Play("Buzz");
    EXPECT_EQ(rec.Names(), std::vector<std::string>{"Success"});
    EXPECT_TRUE(Logged("haptics: no pattern 8 (patterns are 0..7)"));
    EXPECT_TRUE(Logged("haptics: no pattern \"Buzz\""));

    Engine::Reset();
    // The cast gives null when the backend now in use is not a recorder.
    EXPECT_EQ(dynamic_cast<RecordingHapticBackend*>(&Haptics::Backend()), nullptr);
}
