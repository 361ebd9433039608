// Fitting a text into its box: shrunk down to a minimum, then wrapped, with a measure whose
// glyphs are all 0.6 of the size wide and whose lines are 1.2 of it tall.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/lang/Language.h"
#include "platform/render/TextFit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiPreferences.h"
#include "support/Screenshot.h"
#include "support/WorldFixture.h"

namespace {

using engine::render::FittedText;
using engine::render::fitText;

// Lines broken at spaces to fit `wrap` pixels (0: only at '\n'), as the rasterizer does.
glm::ivec2 measure(const std::string& text, int px, bool, int wrap) {
  const float glyph = 0.6f * px;
  int lines = 1;
  float line = 0.0f, widest = 0.0f;
  std::string word;
  const auto put = [&] {
    const float w = glyph * static_cast<float>(word.size());
    if (wrap > 0 && line > 0.0f && line + glyph + w > wrap) {
      ++lines;
      line = w;
    } else {
      line += (line > 0.0f ? glyph : 0.0f) + w;
    }
    widest = std::max(widest, line);
    word.clear();
  };
  for (char c : text) {
    if (c == ' ') {
      put();
    } else if (c == '\n') {
      put();
      ++lines;
      line = 0.0f;
    } else {
      word += c;
    }
  }
  put();
  return {static_cast<int>(std::ceil(widest)), static_cast<int>(std::ceil(1.2f * px * lines))};
}

TEST(TextFit, ATextIsShrunkThenWrappedToStayInItsBox) {
  struct Case {
    const char* what;
    std::string text;
    int size;
    bool wrap;
    glm::vec2 box;
    int pixelSize;  // expected
    bool wrapped;
    bool fits;
  };
  for (const Case& c : std::vector<Case>{
           {"fits as it is", "PLAY", 20, false, {100, 30}, 20, false, true},
           {"10 glyphs of 20 px in 100 px: shrunk to 16", "ABCDEFGHIJ", 20, false, {100, 30}, 16, false, true},
           // 17 glyphs are 112 px wide even at 11 px; wrapped they take 3 lines, 58 px tall at 16 px.
           {"too long even at the minimum: wrapped", "ABCDE FGHIJ KLMNO", 20, false, {100, 60}, 16, true, true},
           // At 20 px two words take 108 px (4 lines, 96 px tall); at 18 px they fit on 2 lines.
           {"a wrapping text shrinks until its lines fit the height", "AAAA BBBB CCCC DDDD", 20, true, {100, 60}, 18, true, true},
           {"nothing fits: the smallest wrapped try", "ABCDEFGHIJKLMNOPQRST", 20, false, {50, 10}, 11, true, false},
       }) {
    SCOPED_TRACE(c.what);
    const FittedText f = fitText(c.text, c.size, false, c.wrap, c.box, measure);
    EXPECT_EQ(f.pixelSize, c.pixelSize);
    EXPECT_EQ(f.wrapWidth > 0, c.wrapped);
    EXPECT_EQ(f.fits, c.fits);
    EXPECT_EQ(f.size, measure(c.text, f.pixelSize, false, f.wrapWidth));
    if (c.fits) {
      EXPECT_LE(f.size.x, c.box.x);
      EXPECT_LE(f.size.y, c.box.y);
    }
  }
}

// As the rasterizer measures: a word longer than the line is broken in it, so the lines are
// never wider than the wrap width.
glm::ivec2 measureBreakingWords(const std::string& text, int px, bool bold, int wrap) {
  if (wrap <= 0) return measure(text, px, bold, wrap);
  const int perLine = std::max(1, static_cast<int>(std::floor(wrap / (0.6f * px))));
  std::string cut;
  int run = 0;
  for (char c : text) {
    run = c == ' ' || c == '\n' ? 0 : run + 1;
    if (run > perLine) {
      cut += ' ';
      run = 1;
    }
    cut += c;
  }
  return measure(cut, px, bold, wrap);
}

TEST(TextFit, AWrappingTextShrinksBeforeItBreaksAWord) {
  struct Case {
    const char* what;
    std::string text;
    glm::vec2 box;
    int pixelSize;  // expected
  };
  for (const Case& c : std::vector<Case>{
           // 10 glyphs: 120 px at 20 px, 96 px at 16 px; two lines of 24 px fit the height at 20.
           {"one long word: shrunk to keep it whole", "REINTENTAR", {100, 60}, 16},
           {"short words wrap at their own size", "VER DE NUEVO", {100, 60}, 20},
           // "AAAAAAAAAA" is 120 px at 20, 96 at 16; "BB" goes on the next line.
           {"the longest word sets the size", "BB AAAAAAAAAA", {100, 80}, 16},
       }) {
    SCOPED_TRACE(c.what);
    const FittedText f = fitText(c.text, 20, true, true, c.box, measureBreakingWords);
    EXPECT_TRUE(f.fits);
    EXPECT_EQ(f.pixelSize, c.pixelSize);
  }
  // A word too long even at the smallest size is broken rather than left outside the box.
  const FittedText broken = fitText("ABCDEFGHIJKLMNOPQRST", 20, true, true, {60, 200}, measureBreakingWords);
  EXPECT_TRUE(broken.fits);
  EXPECT_EQ(broken.pixelSize, 20) << "at its own size, broken, as before";
}

TEST(TextFit, ALargerTextScaleStillFitsTheSameBox) {
  // The same label asked at 1, 1.3 and 1.6 times its size: drawn inside the box each time.
  for (float scale : {1.0f, 1.3f, 1.6f}) {
    const FittedText f = fitText("WATCH AGAIN", static_cast<int>(24 * scale), true, false, {200, 40}, measure);
    EXPECT_TRUE(f.fits) << scale;
    EXPECT_LE(f.size.x, 200) << scale;
  }
}

// The player's larger text may give way down to the floor of the size the text was authored
// at, not of the larger size: "ABCDEFGHIJKLMNOP" (16 glyphs) needs 12 px or less in 120 px.
TEST(TextFit, ALargerTextMayShrinkAsFarAsItsAuthoredSizeCould) {
  engine::render::UiText t;
  t.text = "ABCDEFGHIJKLMNOP";
  t.rect = {0, 0, 120, 40};
  t.size = 25.0f;  // authored at 20, made 1.25 times larger
  t.grown = 1.25f;
  EXPECT_EQ(engine::render::smallestFitSize(t, 1.0f), 11);
  const FittedText larger = engine::render::placeText(t, t.text, 1.0f, measure).fit;
  EXPECT_TRUE(larger.fits);
  EXPECT_EQ(larger.wrapWidth, 0) << "one line, as authored";
  EXPECT_LE(larger.size.x, 120);
  t.grown = 1.0f;  // the same 25 px as authored: its floor is 14 px, so the line is broken
  EXPECT_EQ(engine::render::smallestFitSize(t, 1.0f), 14);
  EXPECT_GT(engine::render::placeText(t, t.text, 1.0f, measure).fit.wrapWidth, 0);
}

TEST(TextFit, APlacedTextFollowsItsAlignmentInsideItsRect) {
  engine::render::UiText t;
  t.text = "GO";
  t.size = 10.0f;
  t.rect = {100, 200, 50, 40};
  const auto place = [&](engine::render::AlignH h, engine::render::AlignV v) {
    t.alignH = h;
    t.alignV = v;
    return engine::render::placeText(t, t.text, 2.0f, measure).rect;  // drawn at twice the logical size
  };
  using engine::render::AlignH;
  using engine::render::AlignV;
  // 2 glyphs of 12 px = 24 wide, one line of 24 px tall, in a box of 100 x 80 at (200, 400).
  EXPECT_EQ(place(AlignH::Left, AlignV::Bottom), glm::vec4(200, 400, 24, 24));
  EXPECT_EQ(place(AlignH::Center, AlignV::Middle), glm::vec4(238, 428, 24, 24));
  EXPECT_EQ(place(AlignH::Right, AlignV::Top), glm::vec4(276, 456, 24, 24));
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

namespace {

// A text marked not to be translated (the advertiser's words on an ad) is drawn as written in
// every language; the game's own texts beside it are drawn in the language in use.
class UntranslatedText : public testing_support::WorldFixture {
 protected:
  void TearDown() override { engine::setLanguage(""); }

  engine::Text& label(engine::GameObject& canvas, const char* name, float y) {
    auto& o = world.createObject(name, &canvas.transform());
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchoredPosition = {0.0f, y};
    rt.sizeDelta = {300.0f, 60.0f};
    auto& t = o.addComponent<engine::Text>();
    t.text = "PLAY";
    t.fontSize = 40.0f;
    t.bold = true;
    t.wrap = false;
    return t;
  }
};

TEST_F(UntranslatedText, IsDrawnAsWrittenWhileTheGamesTextsAreTranslated) {
  world.beginLoad();
  auto& canvas = object("Canvas");
  canvas.addComponent<engine::Canvas>();
  label(canvas, "Game Text", 100.0f);                   // y 470..530
  label(canvas, "Ad Text", -100.0f).translate = false;  // y 270..330
  world.endLoad();
  frame();
  ASSERT_TRUE(engine::setLanguage("en"));
  const testing_support::Screenshot english(world);
  ASSERT_TRUE(engine::setLanguage("es"));  // PLAY: JUGAR
  const testing_support::Screenshot spanish(world);
  EXPECT_GT(english.differingPixels(spanish, 24, {90, 470}, {390, 530}), 100) << "the game's text is translated";
  EXPECT_EQ(english.differingPixels(spanish, 24, {90, 270}, {390, 330}), 0) << "the ad's text is not";
}

}  // namespace
