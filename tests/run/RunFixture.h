// The run's small test level booted in the real game scene, with helpers that touch objects
// with triggers the way the physics step would.
#pragma once

#include <string>

#include "core/BaseLevel.h"
#include "engine/physics/BoxCollider.h"
#include "run/CarriageController.h"
#include "run/LevelEndController.h"
#include "run/Piece.h"
#include "run/PlayerController.h"
#include "tests/support/GameTest.h"

namespace test {

class RunFixture : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Zanfor::BaseLevel& Level();
    Zanfor::PlayerController& Runner();
    Zanfor::CarriageController& Chain();
    Zanfor::LevelEndController& End();
    Zanfor::Piece& Head();
    engine::GameObject& Find(const std::string& pathInLevel);
    // A fresh piece of the level's template, loose on the track and already collectible.
    Zanfor::Piece& NewPiece(glm::vec3 at = {0, 1, 3});
    // A trigger volume with a tag (or a component added by the caller).
    engine::BoxCollider& Volume(const std::string& tag);
    // Raises the enter reaction of `self` with `other`, as the physics step would.
    static void Touch(engine::Component& self, engine::Collider& other);
    static void Touch(engine::Component& self, engine::Component& other);
    // Joins the piece to the chain by contact with the head.
    void Join(Zanfor::Piece& p);
    int Balance();
};

}  // namespace test
