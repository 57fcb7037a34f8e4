/*
 * Cuts pieces at the station and lays them out along the track. SpawnSushi creates the piece and
 * starts the knife's down stroke; the end of that stroke calls Land, which throws the piece,
 * raises the knife and moves the row on. The callback holds refs, since the station or the piece
 * may be gone by then.
 */
#include "run/SushiController.h"

#include "economy/GameData.h"
#include "engine/app/Random.h"
#include "engine/content/ContentLoader.h"
#include "engine/tween/Tweening.h"
#include "run/RunContext.h"
#include "run/TrackFrame.h"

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
    engine::GameObject* parent = longSushies.Get();
    if (!parent) return;
    const int i = static_cast<int>(sushiSet);
    // An index outside the children shows nothing new; unlike SetLongSushi, this leaves the other
    // children as they were.
    if (i >= 0 && i < parent->transform().childCount())
        parent->transform().GetChild(i)->gameObject().SetActive(true);
}

void SushiController::SetLongSushi() {
    engine::GameObject* parent = longSushies.Get();
    if (!parent) return;
    const int selected = SelectedSushi();
    for (int i = 0; i < parent->transform().childCount(); ++i)
        parent->transform().GetChild(i)->gameObject().SetActive(i == selected);
}

void SushiController::SpawnSushi() {
    engine::Transform* spawn = spawnPosition.Get();
    if (!sushi || !spawn) return;
    engine::GameObject& piece = engine::Instantiate(
        *sushi, spawn->position(), glm::quat(1, 0, 0, 0), RunContext::LevelTransform());
    engine::Ref<engine::GameObject> pieceRef(piece);
    engine::GameObject* k = knife.Get();
    // With no stroke to wait for, the piece lands at once.
    if (!k) {
        Land(&piece);
        return;
    }
    const float rest = KnifeRestY();
    // Stops a stroke still running, so two tweens never drive the knife's height; a full stroke
    // takes 0.025 + 0.06 = 0.085 seconds.
    engine::tween::Kill(k->transform());
    engine::Ref<SushiController> self(this);
    engine::tween::LocalMoveY(k->transform(), rest - kChopDepth, kChopDownSeconds)
        .OnComplete([self, pieceRef] {
            if (SushiController* s = self.Get()) s->Land(pieceRef.Get());
        });
}

float SushiController::KnifeRestY() {
    // Read once, before the first stroke moves the knife. Read again at the bottom of a chop from
    // 1.0, it would give 0.1, and the knife would sink further with each cut.
    if (!knifeRestKnown_)
        if (engine::GameObject* k = knife.Get()) {
            knifeRestY_ = k->transform().localPosition().y;
            knifeRestKnown_ = true;
        }
    return knifeRestY_;
}

void SushiController::Land(engine::GameObject* piece) {
    engine::Transform* spawn = spawnPosition.Get();
    if (piece && spawn) {
        const float r = engine::Random::Range(-2.5f, 2.5f);
        // The row runs down the track from the station, however the track bends: each piece
        // lands beside the centre line, 1 above the road, turned as the road is there.
        const glm::vec3 land = TrackFrame::Ahead(spawn->position(), sushiPosition, r, 1.0f);
        // LocalJump works in the parent's space and SpawnSushi parents the piece to the level, so
        // the world landing point is converted first.
        engine::Transform* level = RunContext::LevelTransform();
        engine::tween::LocalJump(piece->transform(),
                                 level ? level->InverseTransformPoint(land) : land, 2.0f, 1, 0.3f);
        const glm::quat lying = TrackFrame::Beside(land).Turn(
            engine::Transform::FromEuler(glm::vec3(-90.0f, 0.0f, 0.0f)));
        engine::tween::RotateQuaternion(piece->transform(), lying, 0.3f);
    }
    if (engine::GameObject* k = knife.Get())
        engine::tween::LocalMoveY(k->transform(), KnifeRestY(), kChopUpSeconds);
    if (chopParticle && spawn)
        engine::Instantiate(*chopParticle, spawn->position(), glm::quat(1, 0, 0, 0),
                            RunContext::LevelTransform());
    // Advances even when the piece is gone; from the default 6, the cuts land at 6, 7.2 and 8.4.
    sushiPosition += 1.2f;
    RunContext::Haptic(HapticType::ImpactHeavy);
}

}  // namespace Zanfor
