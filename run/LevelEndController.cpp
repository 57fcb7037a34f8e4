/*
 * Runs the end of a level from the tower to the win. Loading stacks the cubes and Awake numbers
 * them; the hand's trigger then picks the finish cube from the gained balance and hands over to
 * the runner. HighScore compares that balance with the stored best, places the marker and starts
 * FinalizeLevel, which waits and tells the runner it has won. HighScore reads the finish cube, so
 * CalculateScore has to come before it.
 */
#include "run/LevelEndController.h"

#include <fmt/format.h>

#include <cstdlib>

#include "core/BaseLevel.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TagRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweening.h"
#include "run/LevelEndCube.h"
#include "run/PlayerController.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::LevelEndController, "LevelEndController")
MAKIRUN_TAGS("PlayerHand")

namespace Zanfor {

void LevelEndController::Describe(engine::TypeBuilder<LevelEndController>& t) {
    using L = LevelEndController;
    t.Field("_gainedBalance", &L::_gainedBalance).Field("levelEndCubes", &L::levelEndCubes);
    t.Field("levelEndHandPosition", &L::levelEndHandPosition).Field("finishCube", &L::finishCube);
    t.Field("highScoreCube", &L::highScoreCube).Field("plates", &L::plates);
    t.Field("plateIndex", &L::plateIndex).Field("moneyStack", &L::moneyStack);
    t.Field("highScoreObject", &L::highScoreObject)
        .Field("highScoreFocusCam", &L::highScoreFocusCam);
    t.Field("cubeTemplate", &L::cubeTemplate).Field("cubeCount", &L::cubeCount);
    t.Field("tower", &L::tower).Field("towerBase", &L::towerBase).Field("cubeStep", &L::cubeStep);
    t.Field("markEvery", &L::markEvery).Field("markMaterial", &L::markMaterial);
    t.Field("bandMaterials", &L::bandMaterials);
    // Building waits until the fields are loaded, since the tower is made from them.
    t.AfterLoad(&L::BuildTower);
    // The stored best, as the next level end will read it.
    t.DumpOnly("storedHighScore", [](const L&) { return StoredHighScore(); });
}

// With nothing stored the best is 0, so a first finish with no gain still ties it.
int32_t LevelEndController::StoredHighScore() {
    return engine::PlayerPrefs::GetInt("HighScore", 0);
}

void LevelEndController::BuildTower() {
    if (!cubeTemplate || cubeCount <= 0) return;
    // Throws with the object's path and the field at fault, so the code after a failed check never
    // runs.
    auto fail = [this](const char* field, const std::string& what) {
        throw engine::ContentError("", gameObject().Path(),
                                   std::string("LevelEndController.") + field, what);
    };
    engine::Transform* parent = tower.Get();
    if (!parent) fail("tower", "a tower of cubes needs the object to stack them under");
    // Each cube is a whole prefab: a count mistyped in a level must not build millions.
    constexpr int32_t kMaxCubes = 1000;
    if (cubeCount > kMaxCubes)
        fail("cubeCount",
             fmt::format("{} cubes is more than a tower takes ({})", cubeCount, kMaxCubes));
    // Grown cubes replace any authored list rather than adding to it.
    levelEndCubes.clear();
    levelEndCubes.reserve(static_cast<size_t>(cubeCount));
    for (int32_t i = 0; i < cubeCount; ++i) {
        engine::GameObject& go = engine::Instantiate(*cubeTemplate, parent);
        go.name = fmt::format("Cube{:03}", i);
        // From the shortest decimals of base and step, in double: each height is then the float
        // a hand would have written for it (0.48 + 0.96 is 1.44, not 1.4399999).
        const double y =
            std::strtod(fmt::format("{}", towerBase.y).c_str(), nullptr) +
            static_cast<double>(i) * std::strtod(fmt::format("{}", cubeStep).c_str(), nullptr);
        go.transform().SetLocalPosition({towerBase.x, static_cast<float>(y), towerBase.z});
        LevelEndCube* cube = go.GetComponent<LevelEndCube>();
        if (!cube)
            fail("cubeTemplate", fmt::format("\"{}\" has no LevelEndCube", cubeTemplate->name));
        // With markEvery 10, cubes 0, 10 and 20 are marked, 1 to 9 take band 0 and 11 to 19 band
        // 1; given three bands, 31 to 39 are back at band 0. A markEvery of 0 or less marks none
        // and changes band at every cube, the max keeping the division valid. With no bands, every
        // cube takes the mark material.
        const bool mark = markEvery > 0 && i % markEvery == 0;
        std::shared_ptr<engine::Material> material =
            mark || bandMaterials.empty()
                ? markMaterial
                : bandMaterials[static_cast<size_t>(i / std::max(markEvery, 1)) %
                                bandMaterials.size()];
        // Without a material the cube keeps the one from its template.
        if (material)
            if (auto* r = go.GetComponentInChildren<engine::MeshRenderer>(true))
                r->SetSharedMaterial(material);
        levelEndCubes.emplace_back(cube);
    }
}

// A cube's number is its slot in the list, so an empty slot still uses one up.
void LevelEndController::Awake() {
    for (size_t i = 0; i < levelEndCubes.size(); ++i)
        if (LevelEndCube* cube = levelEndCubes[i].Get()) cube->cubeIndex = static_cast<int32_t>(i);
}

engine::Transform* LevelEndController::NextPlate() {
    if (plates.empty()) return nullptr;
    // The index is a loaded field and may not fit the list; out of range, it starts again at the
    // first plate.
    if (plateIndex < 0 || plateIndex >= static_cast<int32_t>(plates.size())) plateIndex = 0;
    engine::Transform* plate = plates[static_cast<size_t>(plateIndex)].Get();
    // Three plates are dealt 0, 1, 2, 0. The turn moves on even when the slot's reference is
    // empty.
    plateIndex = plateIndex + 1 >= static_cast<int32_t>(plates.size()) ? 0 : plateIndex + 1;
    return plate;
}

// Relies on scores rising along the list and on the cubes having scored themselves in Start. With
// a score step of 1, cube 30 scores 30 and cube 31 scores 32, so an amount of 31 gives cube 31.
// Null only when no cube is left in the list.
LevelEndCube* LevelEndController::FirstCubeReaching(int32_t amount) const {
    LevelEndCube* top = nullptr;
    for (const auto& ref : levelEndCubes) {
        LevelEndCube* cube = ref.Get();
        if (!cube) continue;
        if (cube->score >= amount) return cube;
        top = cube;
    }
    return top;
}

void LevelEndController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("PlayerHand") || reached_) return;
    // Set once and not cleared, so a second contact can't restart the ending.
    reached_ = true;
    // The finish cube must be known before the runner is told to climb.
    CalculateScore();
    BaseLevel* level = RunContext::CurrentLevel();
    PlayerController* runner = level ? level->playerController.Get() : nullptr;
    if (!runner) runner = PlayerController::Instance.Get();
    if (runner) runner->LevelEndHighScore();
}

void LevelEndController::CalculateScore() {
    BaseLevel* level = RunContext::CurrentLevel();
    _gainedBalance = level ? level->GainedBalance : 0;
    finishCube = FirstCubeReaching(_gainedBalance);
}

void LevelEndController::HighScore() {
    BaseLevel* level = RunContext::CurrentLevel();
    const int32_t best = StoredHighScore();
    const int32_t gained = level ? level->GainedBalance : 0;
    engine::GameObject* marker = highScoreObject.Get();
    // The tween's callback may run after this component is gone; the reference then gives null,
    // where a captured this would dangle.
    engine::Ref<LevelEndController> self(this);
    if (gained < best) {
        highScoreCube = FirstCubeReaching(best);
        LevelEndCube* cube = highScoreCube.Get();
        if (marker && cube) {
            // The zero-length move puts the marker at the old best's height, and finalizing starts
            // on its completion, so the camera comes on with the marker in place.
            engine::tween::MoveY(marker->transform(), cube->transform().position().y, 0.0f)
                .OnComplete([self] {
                    if (LevelEndController* c = self.Get())
                        engine::StartRoutine(c, c->FinalizeLevel(true, 1.5f));
                });
        } else {
            // With no marker or cube to show, the level must still be finalized, or it would not
            // be won from here.
            engine::StartRoutine(this, FinalizeLevel(true, 1.5f));
        }
        return;
    }
    if (marker) {
        if (LevelEndCube* cube = finishCube.Get())
            engine::tween::MoveY(marker->transform(), cube->transform().position().y, 0.0f);
        engine::Ref<engine::Transform> m(marker->transform());
        // The marker jumps back 30 units and then slides in over half a second. The slide is
        // started from the jump's completion so that the two don't compete for the same axis.
        engine::tween::LocalMoveZ(marker->transform(), -30.0f, 0.0f).OnComplete([m] {
            if (auto* t = m.Get())
                engine::tween::LocalMoveZ(*t, 0.0f, 0.5f).SetEase(engine::Ease::OutQuint);
        });
    }
    // Reached only when the gain is at least the stored best, so the stored value never drops.
    engine::PlayerPrefs::SetInt("HighScore", gained);
    RunContext::Sound(AudioItemType::HighScore);
    engine::StartRoutine(this, FinalizeLevel(false, 0.5f));
}

// The condition says whether the focus camera is on: true when an older best is being shown, false
// for a new one.
engine::Routine LevelEndController::FinalizeLevel(bool condition, float timer) {
    if (auto* cam = highScoreFocusCam.Get()) cam->SetActive(condition);
    co_await engine::Wait{timer};
    // The level and runner are looked up after the wait, not before, as either may have changed
    // meanwhile.
    BaseLevel* level = RunContext::CurrentLevel();
    PlayerController* runner = level ? level->playerController.Get() : nullptr;
    if (!runner) runner = PlayerController::Instance.Get();
    if (runner) runner->Win();
}

}  // namespace Zanfor
