// LevelEndController: the level end. Pieces jump onto its plates in turn and pay as they land;
// when the runner's hand reaches its trigger, the runner climbs the tower of multiplier cubes to
// the first cube whose score reaches the level's gained balance, the high-score marker is
// placed, a new best is stored under "HighScore" (a tie counts as a new best), and the level is
// won. The cubes and the best pay nothing.
//
// The tower is grown, not authored: once content has built the level end, `cubeCount` copies
// of `cubeTemplate` are stacked under `tower`, "Cube000" at `towerBase` and each next one
// `cubeStep` higher, every `markEvery`-th from the bottom in `markMaterial` and the rest in
// `bandMaterials`, one band of that many cubes per entry (cycling). They become
// `levelEndCubes`, in order. With no template or a count of 0 the authored list stands.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "run/LevelEndCube.h"

namespace Zanfor {

class LevelEndController : public engine::Component {
public:
    int32_t _gainedBalance = 0;
    std::vector<engine::Ref<LevelEndCube>> levelEndCubes;
    engine::Ref<engine::Transform> levelEndHandPosition;
    engine::Ref<LevelEndCube> finishCube;
    engine::Ref<LevelEndCube> highScoreCube;
    std::vector<engine::Ref<engine::Transform>> plates;
    int32_t plateIndex = 0;
    engine::Ref<engine::GameObject> moneyStack;
    engine::Ref<engine::GameObject> highScoreObject;
    engine::Ref<engine::GameObject> highScoreFocusCam;

    std::shared_ptr<engine::Prefab> cubeTemplate;
    int32_t cubeCount = 0;
    engine::Ref<engine::Transform> tower;
    glm::vec3 towerBase{0.0f};
    float cubeStep = 1.0f;
    int32_t markEvery = 10;
    std::shared_ptr<engine::Material> markMaterial;
    std::vector<std::shared_ptr<engine::Material>> bandMaterials;

    // Stacks the tower from the fields above (run by the loader, before Awake).
    void BuildTower();

    // The tower is numbered as soon as the level exists, so that every cube's first frame (which
    // scores it) finds its number, whatever order the first frames run in.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void CalculateScore();
    void HighScore();
    engine::Routine FinalizeLevel(bool condition, float timer);

    // The plate the next piece goes to; advances the turn. Null when there are no plates.
    engine::Transform* NextPlate();
    // The first cube from the bottom whose score reaches `amount`, else the top cube.
    LevelEndCube* FirstCubeReaching(int32_t amount) const;
    static int32_t StoredHighScore();

    static void Describe(engine::TypeBuilder<LevelEndController>& t);

private:
    bool reached_ = false;
};

}  // namespace Zanfor
