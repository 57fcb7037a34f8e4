// Piece: one sushi piece. Pieces are cut off the roll, lie loose on the track, and ride in the
// chain behind the runner once they touch any other piece. Everything that happens to a piece
// is decided here, on trigger contact: joining, sauce, toppings, gates, plates, sell zones,
// spikes and falls. A piece keeps its own price and asks the chain to re-total the level's
// gained balance after every change.
//
// The head piece (`firstPiece`, on the runner's hand, named "Player") is the chain's first entry.
// It never joins, follows, sells, falls or changes its looks; other pieces join by touching it.
//
// Following: each frame a chain piece re-aims one tween of its world x at its predecessor's
// current x, so the chain bends after the runner with a lag of about `_lerpRatio` per link. The
// previous frame's aim is dropped when the new one starts; only the newest would show anyway.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
}

namespace Zanfor {

class CarriageController;
class LevelEndController;

class Piece : public engine::Component {
public:
    // Income multiplier of every piece, from the progress record and the income upgrade.
    static inline int32_t SushiValue = 1;
    std::vector<engine::Ref<engine::GameObject>> sushiSets;
    std::vector<std::shared_ptr<engine::Material>> redSauce;
    int32_t selectedSushiSet = 0;
    int32_t maxUpgrade = 0;
    int32_t sushiLevel = 0;
    bool recentlyUpgraded = false;
    int32_t sushiPrice = 0;
    bool sesame = false, blackCumin = false, sauce = false, wasabi = false, caviar = false;
    std::shared_ptr<engine::Prefab> suaceParticle;
    bool firstPiece = false;
    bool collected = false;
    bool canCollectible = false;
    bool sold = false;
    bool fellDown = false;
    engine::Ref<CarriageController> carriageController;
    engine::Ref<LevelEndController> levelEndController;
    engine::Ref<Piece> _previousPiece;
    float _spaceBetweenPieces = 1.2f;
    float tempPos = 0.0f;
    bool levelEndJump = false;
    bool levelEndTable = false;
    int32_t levelEndTableBonusPrice = 0;
    std::shared_ptr<engine::Prefab> explosionParticle;
    float _lerpRatio = 0.1f;
    int32_t _upgradePrice = 5;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SushiSets();
    void CalculateSushiPrice();
    void UpgradeSushi();
    void DippingSauce(bool dip);
    void AddSesame();
    void AddBlackCumin();
    void AddWasabi();
    void AddCaviar();
    void SauceJump();
    void SellSushi(engine::Transform* sellPosition, bool hand);
    void Obstacle();
    void Fall();
    void RemoveThisPiece();
    void ServeThisPiece(engine::Transform& pos);
    // A bistro table's bonus reaches the piece (the table's own trigger finds the piece).
    void OnTable(int32_t bonusPrice);
    void FinalizeUpgrade();
    void ReadyForNextUpgrade();
    void ActivateCollider();

    // The price the fields give, without telling the chain.
    int32_t PriceOf() const;

    static void Describe(engine::TypeBuilder<Piece>& t);

private:
    // The set whose look the piece wears among its own children: the selected one, or for a
    // selection beyond them with no look of its own, one of them; -1 with none or while the
    // selected set's own look is worn.
    int32_t ShownSetIndex() const;
    engine::GameObject* ShownSet() const;
    // Builds the look of a set beyond the piece's children (its prefab, once per selection), or
    // drops the one built for an earlier selection; false when the set has no look of its own.
    bool WearOwnSet(int32_t set);
    void DropOwnSet();
    void SauceMaterial();
    void AddTopping(bool& flag, int child);
    void ResetDip();
    engine::Tween followTween_;
    // The look of a set beyond the piece's children, built for the current selection.
    engine::Ref<engine::GameObject> ownSet_;
    int32_t ownSetNumber_ = -1;
    std::shared_ptr<engine::Material> ownSauce_;
    bool subscribed_ = false;
    // The piece's size as authored: its pops swell from it and come back to it.
    glm::vec3 restScale_{1.0f};
};

}  // namespace Zanfor
