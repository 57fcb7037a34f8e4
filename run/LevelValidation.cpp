/*
 * Walks an object tree and collects what a playable run would be missing, going on after a fault
 * so that one pass reports them together. Check binds the file name and the caller's list into a
 * Faults, then hands it to a helper for each component found. Parts are judged wherever they turn
 * up, so a prefab holding just a chain is checked as a chain. The demands on a whole level, its
 * controllers, cameras and chain, apply only when the level says it plays the run.
 */
#include "run/LevelValidation.h"

#include "core/BaseLevel.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/spline/SplineFollower.h"
#include "run/CarriageController.h"
#include "run/LevelEndController.h"
#include "run/Piece.h"
#include "run/PlayerController.h"
#include "run/SushiController.h"
#include "run/SushiSets.h"

namespace Zanfor {

namespace {

// Holds references, not copies, so it must not outlive the file name and list given to Check.
struct Faults {
    const std::string& file;
    std::vector<std::string>& out;
    // The ContentError is built for its text and not thrown, which lets checking carry on after a
    // fault.
    void Add(const engine::GameObject& go, const std::string& field, const std::string& what) {
        out.push_back(engine::ContentError(file, go.Path(), field, what).what());
    }
};

// The pointers are borrowed from the tree and hold only while its objects stay in place.
template <class T>
std::vector<T*> All(engine::GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren<T>(found, true);
    return found;
}

// The key count can be read only once a follower exists, so at most one of these two faults is
// reported. A short list is filed against the follower's own object, which may not be the
// runner's: with one key it ends in "found 1".
void CheckRunner(PlayerController& p, Faults& f) {
    const engine::GameObject& go = p.gameObject();
    const engine::SplineFollower* follower = p.follower.Get();
    if (!follower)
        f.Add(go, "PlayerController.follower", "the runner needs its spline follower");
    else if (follower->offsets.size() < 2)
        f.Add(follower->gameObject(), "SplineFollower.offsets",
              "the runner needs at least two offset keys (0: height, 1: steering), found " +
                  std::to_string(follower->offsets.size()));
    if (!p.rice) f.Add(go, "PlayerController.rice", "the runner needs its roll");
}

// An empty list and an unset first entry both give a null head and the same fault. The empty test
// comes first because front() on an empty vector is undefined.
void CheckChain(CarriageController& c, Faults& f) {
    const Piece* head = c.pieces.empty() ? nullptr : c.pieces.front().Get();
    if (!head)
        f.Add(c.gameObject(), "CarriageController.pieces",
              "the chain needs the head piece as its first entry");
    else if (!head->firstPiece)
        f.Add(c.gameObject(), "CarriageController.pieces",
              "the first entry (" + head->gameObject().Path() +
                  ") is not the head piece (firstPiece unset)");
}

// Unset entries do not count: a list of three empty references still reports no plate.
void CheckLevelEnd(LevelEndController& e, Faults& f) {
    bool plate = false, cube = false;
    for (auto& p : e.plates) plate = plate || p;
    for (auto& c : e.levelEndCubes) cube = cube || c;
    if (!plate)
        f.Add(e.gameObject(), "LevelEndController.plates",
              "the level end needs at least one plate");
    if (!cube)
        f.Add(e.gameObject(), "LevelEndController.levelEndCubes",
              "the level end needs at least one cube");
}

// A piece wears a set beyond its own children from a prefab and a material found by name when
// the set is selected; a missing one would leave the piece wearing another set's look.
void CheckPiece(Piece& p, Faults& f) {
    if (p.firstPiece) return;
    auto& db = engine::AssetDatabase::Instance();
    // Starts at the first set the piece has no child for. With five children and a count of eight
    // it looks up 5, 6 and 7, and the messages call them 6, 7 and 8. A piece with a child for each
    // set skips the loop.
    for (auto set = static_cast<int32_t>(p.sushiSets.size()); set < kSushiSetCount; ++set) {
        if (!db.Find<engine::Prefab>(PieceSetPrefabName(set)))
            f.Add(p.gameObject(), "Piece.sushiSets",
                  "sushi set " + std::to_string(set + 1) + " has no look: no prefab " +
                      PieceSetPrefabName(set));
        if (!db.Find<engine::Material>(SaucedSetMaterialName(set)))
            f.Add(p.gameObject(), "Piece.redSauce",
                  "sushi set " + std::to_string(set + 1) + " has no sauced material " +
                      SaucedSetMaterialName(set));
    }
}

void CheckLevel(BaseLevel& level, engine::GameObject& root, Faults& f) {
    const engine::GameObject& go = level.gameObject();
    // Faults carry the level's own type name, so a derived level is reported under that name.
    const std::string type(level.TypeName());
    if (!level.playerController)
        f.Add(go, type + ".playerController", "the level needs its runner");
    if (!level.sushiController)
        f.Add(go, type + ".sushiController", "the level needs its slicing station");
    if (!level.levelEndController)
        f.Add(go, type + ".levelEndController", "the level needs its level end");
    // Points at the references in the level, pairing each with the field name its fault will show.
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> cams[] = {
        {"snakeCam", &level.snakeCam},       {"stackCam", &level.stackCam},
        {"sliceCam", &level.sliceCam},       {"restaurantCam", &level.restaurantCam},
        {"levelEndCam", &level.levelEndCam}, {"highScoreCam", &level.highScoreCam}};
    for (auto& [name, ref] : cams)
        if (!*ref) f.Add(go, type + "." + name, "the level needs this camera");
    if (All<CarriageController>(root).empty())
        f.Add(go, type, "the level has no chain (a CarriageController)");
}

}  // namespace

void LevelValidation::Check(engine::GameObject& root, const std::string& file,
                            std::vector<std::string>& faults) {
    Faults f{file, faults};
    for (BaseLevel* level : All<BaseLevel>(root))
        if (level->PlaysTheRun()) CheckLevel(*level, root, f);
    for (PlayerController* p : All<PlayerController>(root)) CheckRunner(*p, f);
    for (CarriageController* c : All<CarriageController>(root)) CheckChain(*c, f);
    for (LevelEndController* e : All<LevelEndController>(root)) CheckLevelEnd(*e, f);
    for (Piece* p : All<Piece>(root)) CheckPiece(*p, f);
}

}  // namespace Zanfor

MAKIRUN_LINT_CHECK(&Zanfor::LevelValidation::Check)
