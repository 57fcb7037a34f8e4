#include "economy/GameSprites.h"

#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "tests/support/EngineTest.h"

namespace {

class GameSpritesTest : public test::EngineTest {};

// Loading the content brings the game's art in next to the toolkit's, under the names the
// prefabs use, and each one draws something.
TEST_F(GameSpritesTest, ContentLoadingRegistersTheGameArt) {
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    for (const char* name :
         {"SweepHand", "Hand01", "Hand18", "Sushi01", "Sushi18", "Board01", "Board18", "Circle"}) {
        auto sprite = engine::AssetDatabase::Instance().Find<engine::Sprite>(name);
        ASSERT_TRUE(sprite) << name;
        auto texture = sprite->ToTexture();
        EXPECT_GT(texture->PixelAt(texture->width / 2, texture->height / 2).a, 0.5f) << name;
    }
    EXPECT_FALSE(Zanfor::MakeGameSprite("Hand19"));
}

}  // namespace
