// LevelEndCube: one numbered cube of the level-end tower. Its score grows with its place in the
// tower, the step between neighbours widening every ten cubes above the thirtieth; the climbing
// runner's score collider makes it punch as it passes.
#pragma once

#include <cstdint>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Zanfor {

class LevelEndCube : public engine::Component {
public:
    int32_t cubeIndex = 0;
    bool textCube = false;
    int32_t score = 0;
    engine::Ref<engine::Text> scoreText;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void CalculateScore();

    // The score of cube `i` with the game's step `s`.
    static int32_t ScoreFor(int32_t i, int32_t s);

    static void Describe(engine::TypeBuilder<LevelEndCube>& t) {
        t.Field("cubeIndex", &LevelEndCube::cubeIndex).Field("textCube", &LevelEndCube::textCube);
        t.Field("score", &LevelEndCube::score).Field("scoreText", &LevelEndCube::scoreText);
    }

private:
    // The cube's size as built: the punch is a share of it.
    glm::vec3 restScale_{1.0f};
};

}  // namespace Zanfor
