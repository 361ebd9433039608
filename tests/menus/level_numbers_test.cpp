// The level lists number their levels as the rest of the game calls them (mode 2's are 16 to
// 30, on the tiles and in the preview's title), and a tile's lock stays clear of its number.
#include <string>

#include <gtest/gtest.h>

#include "menus/LevelButtonManager.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Rgb;
using testing_support::Screenshot;

class LevelNumbers : public testing_support::GameScenes {
 protected:
  std::string text(const std::string& path) { return object(path).getComponent<engine::Text>()->text; }
};

TEST_F(LevelNumbers, EachListNumbersItsOwnLevelsOnTheTilesAndInThePreview) {
  struct Case {
    const char* scene;
    int first;
  };
  for (const Case& c : {Case{"LevelMode1", 1}, Case{"LevelMode2", 16}}) {
    SCOPED_TRACE(c.scene);
    restart();
    load(c.scene);
    frame();
    int tiles = 0;
    for (game::LevelButtonManager* b : world->findObjectsOfType<game::LevelButtonManager>()) {
      ASSERT_NE(b->levelText.get(), nullptr);
      EXPECT_EQ(b->levelText->text, std::to_string(c.first + b->levelNo)) << "tile of index " << b->levelNo;
      ++tiles;
    }
    EXPECT_EQ(tiles, 15);
    tapButton("Level Button 1");
    runFor(0.5f);
    EXPECT_EQ(text("Preview Title"), "LEVEL " + std::to_string(c.first));
  }
}

TEST_F(LevelNumbers, ALockStaysClearOfATwoDigitNumber) {
  load("LevelMode2");
  frame();
  const Screenshot shot(*world);
  int checked = 0;
  for (game::LevelButtonManager* b : world->findObjectsOfType<game::LevelButtonManager>()) {
    const std::string tile = "the tile of index " + std::to_string(b->levelNo);
    engine::GameObject* lock = b->lockImage.get();
    if (!lock || !lock->activeInHierarchy()) continue;  // the open tiles of a new player
    const auto r = lock->getComponent<engine::RectTransform>()->screenRect();
    ASSERT_TRUE(r.has_value());
    // Around the lock, 4 px out, no pixel of the number's white.
    int white = 0;
    for (float y = r->y - 4.0f; y <= r->y + r->w + 4.0f; y += 1.0f)
      for (float x = r->x - 4.0f; x <= r->x + r->z + 4.0f; x += 1.0f) {
        const Rgb p = shot.at({x, y});
        if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
      }
    EXPECT_EQ(white, 0) << tile << ": the number runs into its lock";
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

}  // namespace
