// desktop_tests is also built when the desktop library is not (-DMAKIRUN_DESKTOP=OFF); the
// SDL2 headers arrive only with that library, so without it this file is empty.
#if __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/host/SdlRumble.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct Rumble {
    Uint16 low, high;
};
std::vector<Rumble> g_rumbles;

}  // namespace

class SdlRumble : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_rumbles.clear();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 2;
        desc.nbuttons = 4;
        desc.name = "Test pad";
        desc.Rumble = [](void*, Uint16 low, Uint16 high) {
            g_rumbles.push_back({low, high});
            return 0;
        };
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device_, 0) << SDL_GetError();
    }
    void TearDown() override {
        Haptics::Reset();
        SDL_JoystickDetachVirtual(device_);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        EngineTest::TearDown();
    }
    int device_ = -1;
};

TEST_F(SdlRumble, PulsesBecomeRumbleRequestsInTime) {
    uint32_t now = 1000;
    auto& pad = Haptics::Use(std::make_unique<SdlRumbleBackend>([&now] { return now; }));
    ASSERT_TRUE(pad.hasPad());

    Haptics::Play("Success");  // 30 ms at 0.5, 70 ms pause, 45 ms at 0.9
    ASSERT_EQ(g_rumbles.size(), 1u);
    EXPECT_EQ(g_rumbles[0].low, static_cast<Uint16>(0.5f * 65535.0f));
    EXPECT_EQ(g_rumbles[0].high, g_rumbles[0].low);
    for (uint32_t t : {10u, 20u}) {  // frames inside the first pulse send nothing new
        now = 1000 + t;
        Frames(1);
    }
    EXPECT_EQ(g_rumbles.size(), 1u);
    now = 1040;
    Frames(1);
    now = 1105;
    Frames(1);
    now = 1200;
    Frames(1);
    Frames(1);
    ASSERT_EQ(g_rumbles.size(), 4u);
    EXPECT_EQ(g_rumbles[1].low, 0);
    EXPECT_EQ(g_rumbles[2].low, static_cast<Uint16>(0.9f * 65535.0f));
    EXPECT_EQ(g_rumbles[3].low, 0);
    EXPECT_EQ(g_rumbles[3].high, 0);

    // A new pattern replaces one that is still running.
    g_rumbles.clear();
    Haptics::Play("ImpactHeavy");
    now += 5;
    Haptics::Play("ImpactLight");
    ASSERT_EQ(g_rumbles.size(), 2u);
    EXPECT_EQ(g_rumbles[0].low, 65535);
    EXPECT_EQ(g_rumbles[1].low, static_cast<Uint16>(0.4f * 65535.0f));
}

#endif
