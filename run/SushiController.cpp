/*
 * Shows the long roll of the selected set and cuts pieces on demand. SpawnSushi creates the piece
 * and sends the knife down, and the end of that stroke calls Land, which throws the piece, lifts
 * the knife and moves the next landing place back. With no knife, Land runs at once. The stroke's
 * callback holds refs and checks them, because the station or the piece may be gone when it fires.
 */
#include "run/SushiController.h"

#include "economy/GameData.h"
#include "platform/app/Random.h"
#include "platform/content/ContentLoader.h"
#include "platform/tween/Tweening.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::SushiController, "SushiController")

namespace Zanfor {

namespace {
int SelectedSushi() {
    GameData* data = GameData::instance.Get();
    return data ? data->selectedSushi : 0;
}
}  // namespace

void SushiController::Start() {
    sushiSet = static_cast<SushiSets>(SelectedSushi());
    platform::GameObject* parent = longSushies.Get();
    if (!parent) return;
    const int i = static_cast<int>(sushiSet);
    // Start only switches the chosen roll on; SetLongSushi also hides the others, so it is the one
    // to call after the selection changes.
    if (i >= 0 && i < parent->transform().childCount())
        parent->transform().GetChild(i)->gameObject().SetActive(true);
}

void SushiController::SetLongSushi() {
    platform::GameObject* parent = longSushies.Get();
    if (!parent) return;
    const int selected = SelectedSushi();
    for (int i = 0; i < parent->transform().childCount(); ++i)
        parent->transform().GetChild(i)->gameObject().SetActive(i == selected);
}

void SushiController::SpawnSushi() {
    platform::Transform* spawn = spawnPosition.Get();
    if (!sushi || !spawn) return;
    platform::GameObject& piece = platform::Instantiate(
        *sushi, spawn->position(), glm::quat(1, 0, 0, 0), RunContext::LevelTransform());
    platform::Ref<platform::GameObject> pieceRef(piece);
    platform::GameObject* k = knife.Get();
    if (!k) {
        Land(&piece);
        return;
    }
    // Read before the knife is first moved: KnifeRestY keeps its first reading, and one taken
    // during a chop would make the lowered height the resting one.
    const float rest = KnifeRestY();
    platform::tween::Kill(k->transform());
    platform::Ref<SushiController> self(this);
    // From a rest of 1.0 the knife goes to 0.1; 0.025 s down and 0.06 s up make a stroke of 0.085
    // s.
    platform::tween::LocalMoveY(k->transform(), rest - kChopDepth, kChopDownSeconds)
        .OnComplete([self, pieceRef] {
            if (SushiController* s = self.Get()) s->Land(pieceRef.Get());
        });
}

float SushiController::KnifeRestY() {
    if (!knifeRestKnown_)
        if (platform::GameObject* k = knife.Get()) {
            knifeRestY_ = k->transform().localPosition().y;
            knifeRestKnown_ = true;
        }
    return knifeRestY_;
}

void SushiController::Land(platform::GameObject* piece) {
    platform::Transform* spawn = spawnPosition.Get();
    if (piece && spawn) {
        const float r = platform::Random::Range(-2.5f, 2.5f);
        const float z = spawn->position().z;
        // With the spawn at z 50 and the default offset of 6, the first piece gets z 44 and the
        // second 42.8.
        platform::tween::LocalJump(piece->transform(), glm::vec3(r, 1.0f, z - sushiPosition), 2.0f,
                                   1, 0.3f);
        platform::tween::Rotate(piece->transform(), glm::vec3(-90.0f, 0.0f, 0.0f), 0.3f);
    }
    if (platform::GameObject* k = knife.Get())
        platform::tween::LocalMoveY(k->transform(), KnifeRestY(), kChopUpSeconds);
    if (chopParticle && spawn)
        platform::Instantiate(*chopParticle, spawn->position(), glm::quat(1, 0, 0, 0),
                              RunContext::LevelTransform());
    // Advances even when the piece is gone, which leaves its place in the row empty.
    sushiPosition += 1.2f;
    RunContext::Haptic(HapticType::ImpactHeavy);
}

}  // namespace Zanfor
