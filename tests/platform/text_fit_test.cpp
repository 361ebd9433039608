// Shrinking a text to fit its box: the largest size that fits, the size asked for when it fits,
// never below half of it; and with the game's real font, a label that would run out of its
// button drawn smaller until it is inside, by the renderer too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/TextFit.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiPreferences.h"
#include "support/Screenshot.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine::render;

// A made-up font: each of `chars` characters is 0.6 of the size wide, a line 1.2 of it high.
glm::ivec2 madeUp(int chars, int size) { return {static_cast<int>(chars * size * 0.6f), static_cast<int>(size * 1.2f)}; }

TEST(TextFit, TheLargestSizeThatFitsAtMostTheOneAskedFor) {
  struct Case {
    const char* what;
    int chars, size, boxW, boxH, expected;
  };
  const std::vector<Case> cases = {
      {"fits as asked", 5, 20, 100, 40, 20},
      {"fits exactly", 5, 20, 60, 24, 20},
      {"too wide by one pixel", 5, 20, 59, 24, 19},
      {"too wide: shrinks", 10, 30, 120, 60, 20},
      {"too high: shrinks", 2, 40, 400, 30, 25},
      {"no size fits: half is the floor", 40, 30, 50, 50, 15},
      {"a box without area: as asked", 10, 30, 0, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int measured = 0;
    const int got = fitPixelSize(c.size, c.boxW, c.boxH, [&](int px) {
      ++measured;
      EXPECT_LE(px, c.size) << "never measured above the size asked for";
      return madeUp(c.chars, px);
    });
    EXPECT_EQ(got, c.expected);
    EXPECT_LE(measured, 8) << "a search, not a walk through every size";
  }
}

TEST(TextFit, WithTheGamesFontALongLabelIsDrawnInsideItsButton) {
  TextRaster raster;
  std::string err;
  ASSERT_TRUE(raster.init(kDefaultFont, kDefaultBoldFont, &err)) << err;
  const auto measure = [&](const std::string& text, int wrap) {
    return [&raster, text, wrap](int px) {
      const TextBitmap b = raster.rasterize(text, px, true, wrap, AlignH::Center);
      return glm::ivec2(b.width, b.height);
    };
  };
  // "TRAINING" at 24 px bold fills Home's 140 px button; at 30 px (the larger text) it would not.
  const int asked = 30;
  const int fitted = fitPixelSize(asked, 140, 72, measure("TRAINING", 0));
  EXPECT_LT(fitted, asked);
  const TextBitmap drawn = raster.rasterize("TRAINING", fitted, true, 0, AlignH::Center);
  EXPECT_LE(drawn.width, 140);
  EXPECT_GT(raster.rasterize("TRAINING", fitted + 1, true, 0, AlignH::Center).width, 140) << "as large as fits";
  EXPECT_EQ(fitPixelSize(20, 140, 72, measure("SHOP", 0)), 20) << "a label that fits keeps its size";
  // A wrapped text keeps its width and is fitted to the height: more words a line.
  const std::string help = "Drag on the ball and let go to kick it. Hit the targets, beat the keeper and win the duels.";
  const int wrappedSize = fitPixelSize(28, 300, 120, measure(help, 300));
  EXPECT_LE(raster.rasterize(help, wrappedSize, true, 300, AlignH::Center).height, 120);
}

}  // namespace

namespace {

// Drawn by the renderer: a label in a box it would overflow at the larger text size is drawn
// smaller, inside the box (no white outside it), and still drawn (white inside it).
class DrawnText : public testing_support::WorldFixture {};

TEST_F(DrawnText, ALabelTooLongForItsBoxAtTheLargerSizeIsDrawnInsideIt) {
  world.beginLoad();
  auto& canvas = object("Canvas");
  canvas.addComponent<engine::Canvas>();
  auto& box = world.createObject("Box", &canvas.transform());
  auto& rt = box.addComponent<engine::RectTransform>();
  rt.sizeDelta = {160.0f, 60.0f};  // centred: x 160..320, y 370..430
  box.addComponent<engine::Image>().color = {0.1f, 0.2f, 0.4f, 1.0f};
  auto& label = world.createObject("Label", &box.transform());
  auto& lrt = label.addComponent<engine::RectTransform>();
  lrt.anchorMin = {0.0f, 0.0f};
  lrt.anchorMax = {1.0f, 1.0f};
  lrt.sizeDelta = {0.0f, 0.0f};
  auto& text = label.addComponent<engine::Text>();
  text.text = "TRAINING";
  text.fontSize = 28.0f;  // about 150 px wide: it fits as authored
  text.bold = true;
  text.wrap = false;
  world.endLoad();
  engine::uiPreferences(world).textScale = 1.25f;  // about 190 px: it would not
  frame();

  const testing_support::Screenshot shot(world);
  const auto white = [](const testing_support::Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  EXPECT_GT(shot.count(white, {160, 370}, {320, 430}), 200) << "the label is drawn";
  EXPECT_EQ(shot.count(white, {100, 370}, {160, 430}) + shot.count(white, {320, 370}, {380, 430}), 0)
      << "nothing of it outside its box";
}

}  // namespace
