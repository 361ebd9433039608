// The game's content as the engine finds it by name once registered: meshes, textures and UI
// sprites (the clips are in game_sounds_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Textures.h"
#include "platform/ui/Sprites.h"

TEST(GameContent, EveryNameTheScenesUseIsKnownAfterRegistration) {
  game::registerGameContent();
  game::registerGameContent();  // a second call changes nothing
  for (const char* mesh : {"football", "lawn"}) {
    EXPECT_TRUE(engine::isMeshName(mesh)) << mesh;
    EXPECT_GT(engine::meshByName(mesh).vertexCount(), 0u) << mesh;
  }
  EXPECT_TRUE(engine::hasDetailLevels("football"));
  EXPECT_GT(engine::meshByName("football", 0).vertexCount(), engine::meshByName("football", 2).vertexCount());
  for (const char* texture : {"grass", "net", "crowd"}) EXPECT_TRUE(engine::isTextureName(texture)) << texture;
  EXPECT_TRUE(engine::textureHasAlpha("net"));
  EXPECT_FALSE(engine::textureHasAlpha("grass"));
}

TEST(GameContent, SpritesAreRoundCoinsAndBallsInTheirOwnColours) {
  game::registerGameContent();
  for (const char* name : {"coin", "ball"}) {
    ASSERT_TRUE(engine::ui::isKnownSprite(name)) << name;
    const glm::ivec2 size = engine::ui::spriteSize(name, {300, 60});
    EXPECT_EQ(size, glm::ivec2(128, 128)) << name << " is square whatever the element";
    const auto px = engine::ui::generateSprite(name, size.x, size.y);
    ASSERT_EQ(px.size(), static_cast<size_t>(size.x * size.y * 4)) << name;
    auto at = [&](int x, int y, int k) { return px[(static_cast<size_t>(y) * size.x + x) * 4 + k]; };
    EXPECT_EQ(at(size.x / 2, size.y / 2, 3), 255) << name;
    EXPECT_EQ(at(0, 0, 3), 0) << name;
    EXPECT_EQ(at(size.x - 1, size.y - 1, 3), 0) << name;
  }
  // The coin is gold at its face (red over blue), the ball's centre patch is dark.
  const auto coin = engine::ui::generateSprite("coin", 128, 128);
  const size_t face = (static_cast<size_t>(40) * 128 + 64) * 4;
  EXPECT_GT(coin[face], coin[face + 2] + 100);
  const auto ball = engine::ui::generateSprite("ball", 128, 128);
  const size_t centre = (static_cast<size_t>(64) * 128 + 64) * 4;
  EXPECT_LT(ball[centre], 60);
  // The shop's coloured balls: the white panels take the colour, the patches stay dark.
  const auto gold = engine::ui::generateSprite("ball_gold", 128, 128);
  const auto blue = engine::ui::generateSprite("ball_blue", 128, 128);
  EXPECT_LT(gold[centre], 60);
  size_t white = 0;
  while (white < ball.size() && !(ball[white] > 240 && ball[white + 3] == 255)) white += 4;
  ASSERT_LT(white, ball.size());
  EXPECT_GT(gold[white], gold[white + 2] + 100);  // red over blue: gold
  EXPECT_GT(blue[white + 2], blue[white] + 60);   // blue over red
}
