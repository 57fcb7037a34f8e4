// The slicing station as the shipped runner carries it into the main menu, for every board the
// player may choose: the knife stands upright with its edge resting on the roll's top, over the
// roll (not hovering above it), its edge the lowest part of it and its handle off the blade's
// heel, and one stroke of the chop takes the edge down to the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "economy/GameData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "run/PlayerController.h"
#include "run/Slicer.h"
#include "run/SushiController.h"
#include "tests/support/GameTest.h"

class StationLookTest : public test::GameTest {};

namespace {

// The world box of the active meshes under `root`.
engine::Bounds BoxOf(const engine::Transform& root) {
    engine::Bounds box{glm::vec3(std::numeric_limits<float>::max()),
                       glm::vec3(-std::numeric_limits<float>::max())};
    for (engine::MeshRenderer* mr : engine::MeshRenderer::All()) {
        if (!mr->isActiveAndEnabled() || !mr->mesh()) continue;
        bool under = false;
        for (const engine::Transform* t = &mr->transform(); t; t = t->parent())
            if (t == &root) under = true;
        if (!under) continue;
        const engine::Bounds b = mr->bounds();
        box.min = glm::min(box.min, b.min);
        box.max = glm::max(box.max, b.max);
    }
    return box;
}

TEST_F(StationLookTest, EveryKnifeRestsUprightWithItsEdgeOnTheRollAndChopsToTheBoard) {
    Boot();
    Frames(3);
    ASSERT_EQ(Zanfor::GameManager::Instance().CurrentGameState(), Zanfor::GameState::MAIN_MENU);
    Zanfor::BaseLevel* level = Zanfor::LevelManager::Instance().CurrentLevel.Get();
    ASSERT_TRUE(level);
    Zanfor::PlayerController& runner = *level->playerController.Get();
    auto* slicer = runner.slicer->GetComponent<Zanfor::Slicer>();
    ASSERT_TRUE(slicer);
    const engine::Bounds roll = BoxOf(*runner.rice.Get());
    for (size_t i = 0; i < slicer->knives.size(); ++i) {
        Zanfor::GameData::Instance().selectedBoard = static_cast<int32_t>(i);
        slicer->SetBoardAndKnife();
        const engine::Transform& knife = slicer->knives[i]->transform();
        const std::string what = slicer->knives[i]->name;
        const engine::Bounds k = BoxOf(knife);
        const engine::Bounds board = BoxOf(slicer->choppingBoards[i]->transform());
        EXPECT_NEAR(k.min.y, roll.max.y, 0.05f) << what << ": the edge on the roll's top";
        EXPECT_GT(k.max.y - k.min.y, 0.35f) << what << ": an upright blade, not a slab";
        EXPECT_LT(k.max.z, roll.max.z) << what;
        EXPECT_GT(k.min.z, roll.min.z - 0.3f) << what << ": over the roll's front";
        const engine::Transform* edge = knife.Find("Edge");
        const engine::Transform* handle = knife.Find("Handle");
        const engine::Transform* blade = knife.Find("Blade");
        ASSERT_TRUE(edge && handle && blade) << what;
        EXPECT_NEAR(BoxOf(*edge).min.y, k.min.y, 1e-4f) << what << ": the edge is the lowest part";
        const engine::Bounds h = BoxOf(*handle), b = BoxOf(*blade);
        EXPECT_TRUE(h.min.x >= b.max.x - 0.2f || h.max.x <= b.min.x + 0.2f)
            << what << ": the handle sticks out of the blade's heel";
        // One stroke of the chop lowers the knives' parent by the chop depth: the edge ends on
        // the board, not in it and not above the roll's bottom.
        const float struck = k.min.y - Zanfor::SushiController::kChopDepth;
        EXPECT_GE(struck, board.max.y - 0.02f) << what;
        EXPECT_LE(struck, roll.min.y + 0.15f) << what;
    }
}

}  // namespace
