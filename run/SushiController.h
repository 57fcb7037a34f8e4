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

#include "platform/content/Prefab.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "run/SushiSets.h"

namespace Zanfor {

class SushiController : public platform::Component {
public:
    SushiSets sushiSet = SushiSets::set01;
    platform::Ref<platform::GameObject> longSushies;
    std::shared_ptr<platform::Prefab> sushi;
    platform::Ref<platform::GameObject> knife;
    std::shared_ptr<platform::Prefab> chopParticle;
    platform::Ref<platform::Transform> spawnPosition;
    float sushiPosition = 6.0f;

    static constexpr float kChopDepth = 0.9f;
    static constexpr float kChopDownSeconds = 0.025f;
    static constexpr float kChopUpSeconds = 0.06f;

    void Start() override;
    void SpawnSushi();
    void SetLongSushi();

    static void Describe(platform::TypeBuilder<SushiController>& t) {
        using S = SushiController;
        t.Field("sushiSet", &S::sushiSet).Field("longSushies", &S::longSushies);
        t.Field("sushi", &S::sushi)
            .Field("knife", &S::knife)
            .Field("chopParticle", &S::chopParticle);
        t.Field("spawnPosition", &S::spawnPosition).Field("sushiPosition", &S::sushiPosition);
    }

private:
    // The knife met the board: the piece leaves the station.
    void Land(platform::GameObject* piece);
    float KnifeRestY();
    bool knifeRestKnown_ = false;
    float knifeRestY_ = 0.0f;
};

}  // namespace Zanfor
