// Gates and stations as the player sees them: a name or value above each, and a frame whose glow
// breathes on a material of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Prefab.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "run/GlowPulse.h"
#include "tests/run/RunFixture.h"

namespace {

using namespace Zanfor;

// Prefabs are instantiated into the running level and then read back through their components. The
// first test checks the static setup of each station: its label, the canvas that holds it and the
// frame parts listed in its glow component. The second lets frames run and follows the glow's
// emission over one period, comparing it with the component's own formula and with the shared
// material asset.
class TrackFeedbackTest : public test::RunFixture {
protected:
    // The object becomes a child of the level, unrotated at x 0 and height 0, so heights read from
    // it count from its own origin.
    engine::GameObject& Place(const std::string& prefab, float z) {
        auto p = engine::AssetDatabase::Instance().Find<engine::Prefab>(prefab);
        EXPECT_TRUE(p) << prefab;
        return engine::Instantiate(*p, glm::vec3(0, 0, z), glm::quat(1, 0, 0, 0),
                                   &Level().transform());
    }
};

TEST_F(TrackFeedbackTest, EveryGateAndStationShowsItsLabelAboveItAndAGlowingFrame) {
    struct Case {
        const char* prefab;
        const char* label;
    };
    for (Case c : {Case{"UpgradeGate", "+1"},
                   {"SesameStation", "SESAME"},
                   {"WasabiStation", "WASABI"},
                   {"CaviarStation", "CAVIAR"},
                   {"BlackCuminStation", "BLACK CUMIN"},
                   {"SaucePool", "SAUCE"}}) {
        engine::GameObject& o = Place(c.prefab, -10.0f);
        // A failed ASSERT ends the whole test, leaving later prefabs unchecked, while a failed
        // EXPECT lets the loop go on.
        const engine::Text* text = o.GetComponentInChildren<engine::Text>();
        ASSERT_TRUE(text) << c.prefab;
        EXPECT_EQ(text->text, c.label);
        EXPECT_GT(text->transform().position().y, 1.5f) << c.prefab << ": the label stands above";
        const engine::Canvas* canvas = text->GetComponentInParent<engine::Canvas>();
        ASSERT_TRUE(canvas) << c.prefab;
        EXPECT_EQ(canvas->renderMode, engine::RenderMode::WorldSpace) << c.prefab;
        const GlowPulse* glow = o.GetComponent<GlowPulse>();
        ASSERT_TRUE(glow) << c.prefab;
        // Checked before the loop, which would pass without testing anything on an empty list.
        EXPECT_FALSE(glow->renderers.empty()) << c.prefab;
        for (const auto& r : glow->renderers) EXPECT_TRUE(r) << c.prefab << ": a frame part";
    }
}

TEST_F(TrackFeedbackTest, TheGlowBreathesOnItsOwnMaterialLeavingTheSharedOneAlone) {
    engine::GameObject& a = Place("UpgradeGate", -10.0f);
    // A second gate tells a material per gate apart from one copy used by both.
    engine::GameObject& b = Place("UpgradeGate", -14.0f);
    const auto shared = engine::AssetDatabase::Instance().Find<engine::Material>("GateFrame");
    ASSERT_TRUE(shared);
    // Copied by value before any frame runs, so the last check compares against the untouched
    // colour.
    const engine::Color sharedEmission = shared->emission;
    Frames(2);
    GlowPulse& ga = *a.GetComponent<GlowPulse>();
    GlowPulse& gb = *b.GetComponent<GlowPulse>();
    ASSERT_TRUE(ga.instance());
    EXPECT_NE(ga.instance(), shared);
    EXPECT_NE(ga.instance(), gb.instance()) << "each gate pulses a material of its own";
    for (const auto& r : ga.renderers)
        EXPECT_EQ(r->material(), ga.instance()) << "the whole frame glows as one";

    // Over one period the emission rises to the peak and sinks to the floor, never off.
    float lo = 1e9f, hi = 0.0f;
    // The cast drops a partial frame and the two extra make up for it: at 60 frames a second, a
    // period of 1.51 s gives 90 + 2 frames.
    for (int i = 0; i < static_cast<int>(ga.period * 60.0f) + 2; ++i) {
        Frames(1);
        const float g = ga.instance()->emission.b;
        EXPECT_FLOAT_EQ(g, ga.EmissionAt(engine::Time::time).b);
        lo = std::min(lo, g);
        hi = std::max(hi, g);
    }
    EXPECT_NEAR(hi, ga.glow.b, 0.01f);
    // The floor is a fraction of the peak: a peak of 2 with a floor of 0.25 would sink to 0.5.
    EXPECT_NEAR(lo, ga.glow.b * ga.floor, 0.01f);
    EXPECT_GT(lo, 0.0f);
    EXPECT_EQ(shared->emission.b, sharedEmission.b) << "the shared frame material never pulses";
}

}  // namespace
