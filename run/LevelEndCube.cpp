#include "run/LevelEndCube.h"

#include <string>

#include "engine/app/Int32.h"
#include "engine/content/TagRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Text.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::LevelEndCube, "LevelEndCube")
MAKIRUN_TAGS("PlayerScore")

namespace Zanfor {

namespace {
constexpr float kPunch = 0.15f;
}  // namespace

int32_t LevelEndCube::ScoreFor(int32_t i, int32_t s) {
    int32_t k;
    if (i <= 30)
        k = i;
    else if (i <= 40)
        k = 2 * i - 30;
    else if (i <= 50)
        k = 3 * i - 70;
    else if (i <= 60)
        k = 4 * i - 120;
    else if (i <= 70)
        k = 5 * i - 180;
    else if (i <= 80)
        k = 6 * i - 250;
    else if (i <= 90)
        k = 7 * i - 330;
    else
        k = 8 * i - 420;
    return engine::SatMul(s, k);
}

void LevelEndCube::CalculateScore() {
    score = ScoreFor(cubeIndex, RunContext::Tuning().levelEndScoreIncremental);
}

void LevelEndCube::Start() {
    restScale_ = transform().localScale();
    CalculateScore();
    if (textCube) return;
    if (auto* text = scoreText.Get()) text->text = std::to_string(score);
}

void LevelEndCube::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("PlayerScore")) return;
    // Sideways only: a cube that grew in height would overlap its neighbours (and, at the foot
    // of the tower, the road), and their faces would fight where they meet.
    engine::tween::PunchScale(transform(), glm::vec3(kPunch, 0.0f, kPunch) * restScale_, 0.5f, 3,
                              1.0f);
    RunContext::Haptic(HapticType::ImpactMedium);
    RunContext::Sound(AudioItemType::VerticalBoxes);
}

}  // namespace Zanfor
