// A fixture that gives every test a fresh engine and a way to run frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Debug.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"

namespace test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        logToken_ = engine::Debug::logMessageReceived().Add(
            [this](const std::string& m, const std::string&, engine::LogType t) {
                log.push_back(m);
                logTypes.push_back(t);
            });
    }
    void TearDown() override {
        engine::Debug::logMessageReceived().Remove(logToken_);
        engine::Engine::Reset();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Instance().Frame(dt);
    }
    // Runs frames until `seconds` of game time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        Frames(n, dt);
    }
    bool Logged(const std::string& needle) const {
        for (auto& l : log)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> log;
    std::vector<engine::LogType> logTypes;

private:
    uint64_t logToken_ = 0;
};

}  // namespace test
