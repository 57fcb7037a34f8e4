// A fixture base for tests that draw: an offscreen GL context of a given size, current for the
// whole test, and the screen the game sees set to match. The context goes last in TearDown, after
// whatever the test drew with it; Engine::Reset puts the screen back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gl/OffscreenGL.h"
#include "engine/scene/Screen.h"
#include "tests/support/EngineTest.h"

namespace test {

template <class Base = EngineTest>
class Offscreen : public Base {
protected:
    // Fails the test (fatally) when no context can be made. The API is the one the environment
    // asks for (MAKIRUN_GL=es runs every picture test on OpenGL ES 3.0) unless a test names one.
    void OpenOffscreen(int width, int height, engine::GlApi api = engine::RequestedGlApi()) {
        // Two raster threads, as on the machines the pictures were judged on; a caller's setting
        // wins.
        setenv("LP_NUM_THREADS", "2", 0);
        std::string error;
        gl_ = engine::OffscreenGL::Create(width, height, api, &error);
        ASSERT_TRUE(gl_) << error;
        engine::Screen::width = width;
        engine::Screen::height = height;
    }
    void TearDown() override {
        gl_.reset();
        Base::TearDown();
    }
    std::unique_ptr<engine::OffscreenGL> gl_;
};

}  // namespace test
