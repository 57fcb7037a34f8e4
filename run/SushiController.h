// SushiController: the slicing station. Each cut makes one piece at the spawn point; the knife
// chops down, and when it hits the board the piece jumps onto the track, landing in a row that
// starts `sushiPosition` behind the station and steps 1.2 further back with every cut, scattered
// sideways within 2.5 either way.
//
// The chop is measured from the knife's resting height under its parent, so it follows the
// station wherever the runner stands on the track, and it is back up before the next cut (cuts
// come every 0.1 s): one stroke a piece, never two strokes fighting over the knife.
#pragma once

#include <memory>

#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "run/SushiSets.h"

namespace Zanfor {

class SushiController : public engine::Component {
public:
    SushiSets sushiSet = SushiSets::set01;
    engine::Ref<engine::GameObject> longSushies;
    std::shared_ptr<engine::Prefab> sushi;
    engine::Ref<engine::GameObject> knife;
    std::shared_ptr<engine::Prefab> chopParticle;
    engine::Ref<engine::Transform> spawnPosition;
    float sushiPosition = 6.0f;

    static constexpr float kChopDepth = 0.9f;
    static constexpr float kChopDownSeconds = 0.025f;
    static constexpr float kChopUpSeconds = 0.06f;

    void Start() override;
    void SpawnSushi();
    void SetLongSushi();

    static void Describe(engine::TypeBuilder<SushiController>& t) {
        using S = SushiController;
        t.Field("sushiSet", &S::sushiSet).Field("longSushies", &S::longSushies);
        t.Field("sushi", &S::sushi)
            .Field("knife", &S::knife)
            .Field("chopParticle", &S::chopParticle);
        t.Field("spawnPosition", &S::spawnPosition).Field("sushiPosition", &S::sushiPosition);
    }

private:
    // The knife met the board: the piece leaves the station.
    void Land(engine::GameObject* piece);
    float KnifeRestY();
    bool knifeRestKnown_ = false;
    float knifeRestY_ = 0.0f;
};

}  // namespace Zanfor
