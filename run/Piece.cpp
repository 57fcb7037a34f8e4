/*
 * Carries a sushi piece from lying loose, through the chain, to being sold, plated, served or
 * lost, driven mostly by trigger contacts. Joining links it to the chain's last piece, and Update
 * then steers it after that piece. Code that changes a piece's worth ends in CalculateSushiPrice,
 * which stores the price before telling the chain. Looks are reached through ShownSet, which hides
 * whether the set is a child of the piece or one built from a prefab. Tween callbacks look their
 * piece up again, since it may be gone when they run.
 */
#include "run/Piece.h"

#include "core/BaseLevel.h"
#include "core/GameHooks.h"
#include "core/PlayerStats.h"
#include "economy/GameData.h"
#include "engine/app/Debug.h"
#include "engine/app/Int32.h"
#include "engine/app/Random.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TagRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweening.h"
#include "run/CarriageController.h"
#include "run/DoorController.h"
#include "run/LevelEndController.h"
#include "run/MoneyPop.h"
#include "run/RestaurantController.h"
#include "run/RunContext.h"
#include "run/SellZone.h"
#include "run/SushiSets.h"
#include "run/TrackFrame.h"

MAKIRUN_COMPONENT(Zanfor::Piece, "Piece")
MAKIRUN_TAGS("Sauce", "Sesame", "BlackCumin", "Wasabi", "Caviar", "LevelEnd", "Spike", "Fall")
MAKIRUN_STATIC_FIELD("Piece.SushiValue", Zanfor::Piece::SushiValue)

namespace Zanfor {

using engine::Ease;

void Piece::Describe(engine::TypeBuilder<Piece>& t) {
    using P = Piece;
    t.Field("sushiSets", &P::sushiSets).Field("redSauce", &P::redSauce);
    t.Field("selectedSushiSet", &P::selectedSushiSet).Field("maxUpgrade", &P::maxUpgrade);
    t.Field("sushiLevel", &P::sushiLevel).Field("recentlyUpgraded", &P::recentlyUpgraded);
    t.Field("sushiPrice", &P::sushiPrice);
    t.Field("sesame", &P::sesame).Field("blackCumin", &P::blackCumin).Field("sauce", &P::sauce);
    t.Field("wasabi", &P::wasabi).Field("caviar", &P::caviar);
    t.Field("suaceParticle", &P::suaceParticle).Field("firstPiece", &P::firstPiece);
    t.Field("collected", &P::collected).Field("canCollectible", &P::canCollectible);
    t.Field("sold", &P::sold).Field("fellDown", &P::fellDown);
    t.Field("carriageController", &P::carriageController);
    t.Field("levelEndController", &P::levelEndController);
    t.Field("_previousPiece", &P::_previousPiece);
    t.Field("_spaceBetweenPieces", &P::_spaceBetweenPieces).Field("tempPos", &P::tempPos);
    t.Field("levelEndJump", &P::levelEndJump).Field("levelEndTable", &P::levelEndTable);
    t.Field("levelEndTableBonusPrice", &P::levelEndTableBonusPrice);
    t.Field("explosionParticle", &P::explosionParticle).Field("_lerpRatio", &P::_lerpRatio);
    t.Field("_upgradePrice", &P::_upgradePrice);
    // These two are started by name through Invoke, so the strings here must match the ones used
    // in Start and FinalizeUpgrade.
    t.Method("ReadyForNextUpgrade", &P::ReadyForNextUpgrade);
    t.Method("ActivateCollider", &P::ActivateCollider);
}

// Taken before any pop has run. If a pop read the current scale instead, one that began halfway
// through another would take the swollen size as its rest size.
void Piece::Awake() {
    restScale_ = transform().localScale();
}

void Piece::Start() {
    // Keeps the handler from being added twice, and tells OnDestroy whether there is one to
    // remove.
    if (!subscribed_) {
        GameData::Instance().SushiChanged.Add(this, &Piece::SushiSets);
        subscribed_ = true;
    }
    const RunTuning tuning = RunContext::Tuning();
    _spaceBetweenPieces = tuning.spaceBetweenPieces;
    carriageController = engine::FindObjectOfType<CarriageController>();
    if (CarriageController* chain = carriageController.Get()) _lerpRatio = chain->lerpRatio;
    _upgradePrice = tuning.upgradePrices;
    if (BaseLevel* level = RunContext::CurrentLevel())
        levelEndController = level->levelEndController;
    // Called by hand because the event reports later changes, not the selection already in force.
    SushiSets();
    // A piece whose canCollectible starts unset cannot join for its first second, even if it
    // already touches another piece.
    engine::Invoke(this, "ActivateCollider", 1.0f);
}

// The event would otherwise keep calling a piece that no longer exists. With the data object
// already gone there is nothing to remove from.
void Piece::OnDestroy() {
    if (!subscribed_) return;
    if (GameData* data = GameData::instance.Get())
        data->SushiChanged.Remove(this, &Piece::SushiSets);
}

// Settles the piece's own look first, because ShownSetIndex answers -1 while one is worn and that
// switches off all the children. With five children and selection 6, a prefab for set 6 hides all
// five; without it, child 6 % 5 = 1 is shown.
void Piece::SushiSets() {
    if (firstPiece) return;
    GameData* data = GameData::instance.Get();
    selectedSushiSet = data ? data->selectedSushi : 0;
    maxUpgrade = static_cast<int32_t>(sushiSets.size());
    const bool own =
        selectedSushiSet >= static_cast<int32_t>(sushiSets.size()) && WearOwnSet(selectedSushiSet);
    if (!own) DropOwnSet();
    const int32_t shown = ShownSetIndex();
    for (size_t i = 0; i < sushiSets.size(); ++i)
        if (auto* set = sushiSets[i].Get()) set->SetActive(static_cast<int32_t>(i) == shown);
}

// A look already built for this set is kept. The prefab is looked up before the old look is
// dropped, so a false return leaves the old one standing, and SushiSets then drops it.
bool Piece::WearOwnSet(int32_t set) {
    if (ownSet_.Get() && ownSetNumber_ == set) return true;
    auto& db = engine::AssetDatabase::Instance();
    auto prefab = db.Find<engine::Prefab>(PieceSetPrefabName(set));
    if (!prefab) return false;
    DropOwnSet();
    engine::GameObject& look = engine::Instantiate(*prefab, &transform());
    look.SetActive(true);
    ownSet_ = engine::Ref<engine::GameObject>(&look);
    ownSetNumber_ = set;
    ownSauce_ = db.Find<engine::Material>(SaucedSetMaterialName(set));
    return true;
}

void Piece::DropOwnSet() {
    if (engine::GameObject* look = ownSet_.Get()) {
        look->SetActive(false);
        engine::Destroy(look);
    }
    // Cleared at once, whatever becomes of the object, so that ShownSetIndex turns back to the
    // children straight away.
    ownSet_ = {};
    ownSetNumber_ = -1;
    ownSauce_ = nullptr;
}

int32_t Piece::ShownSetIndex() const {
    const auto count = static_cast<int32_t>(sushiSets.size());
    // The test for no children also guards the remainder below against division by zero.
    if (selectedSushiSet < 0 || count == 0 || ownSet_.Get()) return -1;
    // A set beyond the piece's children with no look of its own wears one of theirs rather
    // than none.
    return selectedSushiSet % count;
}

// Can be null, with no sets or an unset entry, so callers test it before use.
engine::GameObject* Piece::ShownSet() const {
    if (engine::GameObject* look = ownSet_.Get()) return look;
    const int32_t shown = ShownSetIndex();
    return shown < 0 ? nullptr : sushiSets[static_cast<size_t>(shown)].Get();
}

// Only the base is multiplied by SushiValue and the level; toppings add flat amounts. With an
// upgrade price of 5, a SushiValue of 2 and level 1, the base is 5 * 2 * 2 = 20; sesame adds 5 and
// caviar 10, giving 35. The table bonus goes on last.
int32_t Piece::PriceOf() const {
    const int32_t u = _upgradePrice;
    int32_t price = engine::SatMul(engine::SatMul(u, SushiValue), engine::SatAdd(sushiLevel, 1));
    if (sesame) price = engine::SatAdd(price, u);
    if (blackCumin) price = engine::SatAdd(price, u);
    if (sauce) price = engine::SatAdd(price, u);
    if (wasabi) price = engine::SatAdd(price, u);
    if (caviar) price = engine::SatAdd(price, engine::SatMul(2, u));
    if (levelEndTable) price = engine::SatAdd(price, levelEndTableBonusPrice);
    return price;
}

void Piece::CalculateSushiPrice() {
    sushiPrice = PriceOf();
    if (CarriageController* chain = carriageController.Get()) chain->UpdateSushiPrices();
}

void Piece::Update() {
    // A piece that has jumped to a plate, been sold or fallen is moved by other code, and steering
    // it here would fight that.
    if (!collected || levelEndJump || sold || fellDown) return;
    Piece* prev = _previousPiece.Get();
    if (!prev) return;
    engine::Transform& self = transform();
    // Sideways is across the road where each piece is: the chain keeps to the predecessor's
    // lane, and so bends with a curve as it bends after the runner.
    const engine::SplinePath* track = TrackFrame::LevelTrack();
    const float lane = TrackFrame::Lateral(track, prev->transform().position());
    // The piece right behind the head takes its lane exactly, with no tween; later ones ease
    // towards theirs. At a ratio of 0.1 the second piece trails by about 0.1 s and the third by
    // about 0.2 s. The head is known by its object's name, so renaming it would add lag to the
    // first link.
    if (prev->gameObject().name == "Player") {
        self.SetPosition(TrackFrame::WithLateral(self.position(), lane));
        return;
    }
    followTween_ = TrackFrame::MoveLateral(track, followTween_, self, lane, _lerpRatio);
}

void Piece::OnDisable() {
    engine::tween::Kill(transform());
}

// The cases are tested in turn, not as alternatives, so one contact can set off several. Toppings,
// plates, sales and falls each have a flag that stops a repeat. Sauce has none: each dip plays
// again, yet the price counts it once.
void Piece::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    // 1. join the chain
    if (canCollectible && !firstPiece && o.GetComponent<Piece>() && !collected) {
        CarriageController* chain = carriageController.Get();
        if (chain && !chain->pieces.empty()) {
            // The tail and the length are read before AddPiece changes the list. The head counts
            // in the length: with three pieces and a spacing of 1.2, the new slot is 3.6 along the
            // chain.
            _previousPiece = chain->pieces.back();
            tempPos = _spaceBetweenPieces * static_cast<float>(chain->pieces.size());
            chain->AddPiece(this);
            engine::Transform& t = transform();
            // Parented before the move below, since tempPos is a distance in the chain's own
            // space.
            t.SetParent(&chain->transform(), true);
            engine::tween::LocalMoveZ(t, tempPos, 0.25f);
            engine::Ref<engine::Transform> tr(t);
            const glm::vec3 rest = restScale_;
            engine::tween::Scale(t, 2.0f * rest, 0.2f).SetEase(Ease::InQuad).OnComplete([tr, rest] {
                if (auto* x = tr.Get())
                    engine::tween::Scale(*x, rest, 0.35f).SetEase(Ease::OutQuad);
            });
            // From here Update steers the piece sideways, while the tween above still brings it to
            // its slot.
            collected = true;
            RunContext::Sound(AudioItemType::SushiCollect);
            RunContext::Haptic(HapticType::ImpactLight);
            CalculateSushiPrice();
        } else if (chain) {
            engine::Debug::LogError(fmt::format("run: {}: the chain has lost its head piece",
                                                chain->gameObject().Path()));
        }
    }
    // 2. to 6. sauce and toppings
    if (o.CompareTag("Sauce")) {
        DippingSauce(true);
        RunContext::Sound(AudioItemType::Sauce);
    }
    if (o.CompareTag("Sesame") && !sesame) {
        RunContext::Sound(AudioItemType::Shaker);
        AddSesame();
    }
    if (o.CompareTag("BlackCumin") && !blackCumin) {
        RunContext::Sound(AudioItemType::Shaker);
        AddBlackCumin();
    }
    if (o.CompareTag("Wasabi") && !wasabi) {
        RunContext::Sound(AudioItemType::Wasabi);
        AddWasabi();
    }
    if (o.CompareTag("Caviar") && !caviar) {
        RunContext::Sound(AudioItemType::Caviar);
        AddCaviar();
    }
    // 7. upgrade gate
    if (o.GetComponent<DoorController>()) UpgradeSushi();
    // 8. onto a plate; a piece already on its plate does not jump (and pay) again
    if (o.CompareTag("LevelEnd") && !firstPiece && !levelEndJump) {
        LevelEndController* end = levelEndController.Get();
        if (!end) end = engine::FindObjectOfType<LevelEndController>();
        engine::Transform* plate = end ? end->NextPlate() : nullptr;
        if (plate) {
            // Raised at the start of the jump, so a second contact in those 0.3 s cannot take
            // another plate, and Update stops steering. With no plate to be had it stays down, and
            // a later contact may try again.
            levelEndJump = true;
            transform().SetParent(plate, true);
            RunContext::Sound(AudioItemType::SushiLost);
            engine::Ref<Piece> self(this);
            engine::tween::Jump(transform(), plate->position(), 3.0f, 1, 0.3f).OnComplete([self] {
                Piece* p = self.Get();
                if (!p) return;
                RunContext::Haptic(HapticType::ImpactLight);
                // Paid on landing at the price the piece has by then, so a bonus that arrives
                // during the jump is included.
                RunContext::Gain(p->sushiPrice);
                MoneyPop::Show(p->sushiPrice, p->transform().position());
            });
        }
    }
    // 9. bistro tables reach the piece through OnTable, from the table's side.
    // 10. sell zone; a piece is sold once
    if (SellZone* zone = o.GetComponent<SellZone>(); zone && !firstPiece && !sold) {
        SellSushi(zone->sellPosition.Get(), zone->hand);
        RunContext::Sound(AudioItemType::SushiLost);
    }
    // 11. spike
    if (o.CompareTag("Spike") && !firstPiece) {
        if (explosionParticle)
            engine::Instantiate(*explosionParticle, transform().position(), glm::quat(1, 0, 0, 0),
                                RunContext::LevelTransform());
        // Runs before Destroy, so the chain lets go of the piece while it still exists.
        Obstacle();
        engine::Destroy(gameObject());
        RunContext::Haptic(HapticType::ImpactHeavy);
        RunContext::Sound(AudioItemType::SushiLost);
    }
    // 12. fall zone
    if (o.CompareTag("Fall") && !firstPiece && !fellDown) {
        // Raised before Fall asks the chain to remove the piece, because RemoveThisPiece reads it
        // to leave out the jump back onto the track.
        fellDown = true;
        Fall();
        RunContext::Haptic(HapticType::ImpactHeavy);
        RunContext::Sound(AudioItemType::SushiLost);
    }
}

// Eases the set back to its resting depth and then calls DippingSauce(false), which plays the
// particle and haptic again and recalculates the price. Without a set to move, that call comes at
// once.
void Piece::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Sauce") || firstPiece) return;
    engine::GameObject* set = ShownSet();
    if (!set) {
        DippingSauce(false);
        return;
    }
    engine::Ref<Piece> self(this);
    engine::tween::LocalMoveZ(set->transform(), 0.0f, 0.25f).OnComplete([self] {
        if (Piece* p = self.Get()) p->DippingSauce(false);
    });
}

// A second table replaces the first one's bonus: 10 and then 20 leaves 20, not 30.
void Piece::OnTable(int32_t bonusPrice) {
    levelEndTable = true;
    levelEndTableBonusPrice = bonusPrice;
    CalculateSushiPrice();
}

void Piece::DippingSauce(bool dip) {
    if (firstPiece) return;
    // Only a piece in the chain sinks into the sauce; a loose one keeps its set at depth zero.
    if (engine::GameObject* set = ShownSet())
        engine::tween::LocalMoveZ(set->transform(), dip && collected ? -1.0f : 0.0f, 0.25f);
    if (suaceParticle)
        engine::Instantiate(*suaceParticle, transform().position(), glm::quat(1, 0, 0, 0),
                            RunContext::LevelTransform());
    // Set on leaving as well as on entering, so coming out of the sauce leaves it on.
    sauce = true;
    RunContext::Haptic(HapticType::ImpactMedium);
    SauceMaterial();
    CalculateSushiPrice();
}

void Piece::SauceMaterial() {
    engine::GameObject* set = ShownSet();
    if (!set) return;
    std::shared_ptr<engine::Material> mat = ownSauce_;
    if (!ownSet_.Get()) {
        // Cannot be -1 here: ShownSet gave a set and no own look is worn, so it came from a child.
        // The cast to size_t below relies on this.
        const int32_t shown = ShownSetIndex();
        if (shown >= static_cast<int32_t>(redSauce.size())) return;
        mat = redSauce[static_cast<size_t>(shown)];
    }
    if (!mat) return;
    // Each level's variant is coated, hidden ones too, so a later upgrade shows a model that
    // already has its sauce. The first child of a variant is the one recoloured; AddTopping uses
    // the children after it.
    for (engine::Transform* variant : set->transform().children()) {
        if (variant->childCount() == 0) continue;
        if (auto* r = variant->GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>())
            r->SetSharedMaterial(mat);
    }
}

// The child number is the topping's place under each variant, from 1 for sesame to 4 for caviar,
// so the order of children in the models matters. It is switched on in all variants that have it,
// which keeps it visible after an upgrade.
void Piece::AddTopping(bool& flag, int child) {
    if (firstPiece) return;
    flag = true;
    if (engine::GameObject* set = ShownSet())
        for (engine::Transform* variant : set->transform().children())
            if (child < variant->childCount())
                variant->GetChild(child)->gameObject().SetActive(true);
    engine::Ref<engine::Transform> tr(transform());
    const glm::vec3 rest = restScale_;
    engine::tween::Scale(transform(), 1.5f * rest, 0.25f)
        .SetEase(Ease::InQuad)
        .OnComplete([tr, rest] {
            if (auto* x = tr.Get()) engine::tween::Scale(*x, rest, 0.5f).SetEase(Ease::OutQuad);
        });
    // Also raises recentlyUpgraded, so a fresh topping holds off an upgrade gate for half a
    // second.
    FinalizeUpgrade();
}

void Piece::AddSesame() {
    AddTopping(sesame, 1);
}
void Piece::AddBlackCumin() {
    AddTopping(blackCumin, 2);
}
void Piece::AddWasabi() {
    AddTopping(wasabi, 3);
}
void Piece::AddCaviar() {
    AddTopping(caviar, 4);
}

void Piece::UpgradeSushi() {
    // Levels run from 0 to maxUpgrade - 1: with five sets, a piece at level 4 passes a gate
    // unchanged. The recentlyUpgraded test keeps one gate from counting twice.
    if (recentlyUpgraded || firstPiece || sushiLevel >= maxUpgrade - 1) return;
    sushiLevel += 1;
    RunContext::Sound(AudioItemType::Door);
    engine::GameObject* set = ShownSet();
    bool finalized = false;
    if (set) {
        const auto& variants = set->transform().children();
        for (size_t i = 0; i < variants.size(); ++i) {
            engine::GameObject& v = variants[i]->gameObject();
            // The variant whose position equals the level is shown and the rest are hidden, so
            // variants must be ordered by level.
            if (static_cast<int32_t>(i) == sushiLevel) {
                v.SetActive(true);
                engine::Ref<engine::Transform> tr(v.transform());
                // A level's variant is shown, and popped, once: it is at its authored size.
                const glm::vec3 rest = v.transform().localScale();
                engine::tween::Scale(v.transform(), 1.5f * rest, 0.25f)
                    .SetEase(Ease::InQuad)
                    .OnComplete([tr, rest] {
                        if (auto* x = tr.Get())
                            engine::tween::Scale(*x, rest, 0.35f).SetEase(Ease::OutQuad);
                    });
                FinalizeUpgrade();
                finalized = true;
            } else {
                v.SetActive(false);
            }
        }
    }
    // A level without a model of its own still counts, and still blocks the next gate.
    if (!finalized) FinalizeUpgrade();
}

void Piece::SauceJump() {
    if (firstPiece) return;
    if (!recentlyUpgraded) {
        engine::Ref<engine::Transform> tr(transform());
        engine::tween::LocalMoveY(transform(), 1.15f, 0.2f).SetEase(Ease::OutCirc).OnComplete([tr] {
            if (auto* x = tr.Get()) engine::tween::MoveY(*x, -0.3f, 0.2f).SetEase(Ease::OutCirc);
        });
    }
    FinalizeUpgrade();
}

// Callers change their flag or level before this, because the price is worked out here.
void Piece::FinalizeUpgrade() {
    recentlyUpgraded = true;
    RunContext::Haptic(HapticType::ImpactLight);
    engine::Invoke(this, "ReadyForNextUpgrade", 0.5f);
    CalculateSushiPrice();
}

void Piece::ReadyForNextUpgrade() {
    recentlyUpgraded = false;
}

void Piece::ActivateCollider() {
    canCollectible = true;
}

// For a hand zone the piece is only drawn to the hand, with no payment or Destroy here. Otherwise
// it is paid for at once, slides across to the seller in 0.35 s and is destroyed after one second,
// which leaves time to see the slide.
void Piece::SellSushi(engine::Transform* sellPosition, bool hand) {
    if (firstPiece) return;
    // Must be set before RemovePieces, since RemoveThisPiece would throw an unsold piece back onto
    // the track.
    sold = true;
    engine::Transform& t = transform();
    if (hand) {
        if (sellPosition) {
            t.SetParent(sellPosition, true);
            engine::tween::LocalMove(t, glm::vec3(0.0f), 0.25f);
        }
    } else {
        // Taken out of the chain's object, so the chain no longer carries it along.
        t.SetParent(RunContext::LevelTransform(), true);
        if (sellPosition)
            TrackFrame::MoveLateral({}, t, TrackFrame::Lateral(sellPosition->position()), 0.35f);
        RunContext::Gain(sushiPrice);
        MoneyPop::Show(sushiPrice, t.position());
        engine::Destroy(gameObject(), 1.0f);
    }
    RunContext::Haptic(HapticType::ImpactHeavy);
    if (CarriageController* chain = carriageController.Get()) chain->RemovePieces(this);
    CalculateSushiPrice();
}

// Sets the depth directly, without a tween, and leaves the set's other two coordinates alone.
void Piece::ResetDip() {
    if (engine::GameObject* set = ShownSet()) {
        glm::vec3 p = set->transform().localPosition();
        p.z = 0.0f;
        set->transform().SetLocalPosition(p);
    }
}

void Piece::Obstacle() {
    RunContext::Haptic(HapticType::ImpactHeavy);
    if (engine::GameObject* set = ShownSet())
        engine::tween::LocalMoveZ(set->transform(), 0.0f, 0.0f);
    if (CarriageController* chain = carriageController.Get()) chain->RemovePieces(this);
    CalculateSushiPrice();
}

void Piece::Fall() {
    if (firstPiece) return;
    // Without this, touching another piece on the way down could join it to the chain again.
    canCollectible = false;
    // From here on gravity moves the piece; a follow or slot tween must not hold it up.
    engine::tween::Kill(transform());
    transform().SetParent(RunContext::LevelTransform(), true);
    // A body already on the piece is reused instead of adding a second.
    if (!GetComponent<engine::Rigidbody>()) gameObject().AddComponent<engine::Rigidbody>();
    if (CarriageController* chain = carriageController.Get()) chain->RemovePieces(this);
    CalculateSushiPrice();
}

// Turns a chain piece back into a loose one. Tweens are killed before the scale is restored, or a
// half-finished pop would go on changing it.
void Piece::RemoveThisPiece() {
    if (firstPiece) return;
    canCollectible = false;
    engine::Transform& t = transform();
    engine::tween::Kill(t);
    t.SetLocalScale(restScale_);
    collected = false;
    _previousPiece = nullptr;
    t.SetParent(RunContext::LevelTransform(), true);
    if (!sold && !fellDown) {
        const glm::vec3 at = t.position();
        const float r = engine::Random::Range(-3.0f, 3.0f);
        const TrackFrame here = TrackFrame::Beside(at);
        // The piece's present height in the road's frame is passed on for the landing point, which
        // is asked for 7 ahead and up to 3 to either side.
        const float height = here.ToLocal(at).y;
        engine::Ref<Piece> self(this);
        engine::tween::Jump(t, TrackFrame::Ahead(at, 7.0f, r, height), 1.0f, 1, 0.35f)
            .OnComplete([self] {
                // Joining is allowed again only on landing, so the piece cannot be picked up in
                // the middle of its jump. A sold or fallen piece makes no jump and stays barred.
                if (Piece* p = self.Get()) p->canCollectible = true;
            });
    }
    ResetDip();
    CalculateSushiPrice();
    RunContext::Haptic(HapticType::ImpactHeavy);
}

void Piece::ServeThisPiece(engine::Transform& pos) {
    if (firstPiece) return;
    sold = true;
    // The piece behind follows the one ahead of this from now on: following this one would pull
    // it off the road after it, onto the bistro's deck.
    if (CarriageController* chain = carriageController.Get())
        for (auto& ref : chain->pieces)
            if (Piece* p = ref.Get(); p && p->_previousPiece == this)
                p->_previousPiece = _previousPiece;
    // Cleared after the loop, which still needs it: in a chain A, B, C, serving B makes C follow
    // A.
    _previousPiece = nullptr;
    // The level is the fallback parent when there is no bistro.
    engine::Transform* parent = RunContext::LevelTransform();
    if (BaseLevel* level = RunContext::CurrentLevel())
        if (auto* bistro = level->restaurantController.Get()) parent = &bistro->transform();
    transform().SetParent(parent, true);
    engine::Ref<Piece> self(this);
    // As with plates, the money is paid on landing and at the price held then.
    engine::tween::Jump(transform(), pos.position(), 3.0f, 1, 0.4f).OnComplete([self] {
        if (Piece* p = self.Get()) {
            RunContext::Gain(p->sushiPrice);
            MoneyPop::Show(p->sushiPrice, p->transform().position());
        }
    });
}

}  // namespace Zanfor

// SushiValue is static and outlasts any one piece, so a reset has to put it back to 1 explicitly.
[[maybe_unused]] static const bool g_pieceReset =
    (engine::Engine::AddResetHook(+[] { Zanfor::Piece::SushiValue = 1; }), true);

// Every piece is worth the value the player has bought.
MAKIRUN_GAME_HOOK(StatsApplied, [](const Zanfor::PlayerStats& stats) {
    // Prices already stored in pieces do not change here; each takes up the new value at its next
    // CalculateSushiPrice.
    Zanfor::Piece::SushiValue = stats.SushiValue;
})
