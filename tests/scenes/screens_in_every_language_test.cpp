// Every screen of the game in every language: each text drawn inside its rectangle and off the
// buttons beside it (its siblings), said in the language (the catalogue has it), with glyphs the font has. The
// windows a screen opens later (help, rewards, win and lost) are shown too: every object is
// made active and every group opaque before the layout is read.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/lang/Language.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/UiPreferences.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

std::vector<std::string> builtScenes() {
  std::ifstream in(std::string(FOOTBALL_SCENES_DIR) + "/build.json");
  std::vector<std::string> out;
  const nlohmann::json list = nlohmann::json::parse(in);
  for (const auto& s : list.at("scenes")) out.push_back(s.at("name").get<std::string>());
  return out;
}

// Whether a text has a letter (Latin or Cyrillic): one without (a number, an arrow, a cross) is
// not a message.
bool hasLetter(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isalpha(c)) return true;
    // Two-byte UTF-8 from U+00C0 to U+04FF: accented Latin letters and Cyrillic.
    if (c >= 0xC3 && c <= 0xD3 && i + 1 < text.size()) return true;
  }
  return false;
}

// The simulated ad network's screens show the advertiser's creative, in the advertiser's words.
bool inAnAd(const engine::GameObject* o) {
  for (const engine::Transform* t = &o->transform(); t; t = t->parent()) {
    if (t->gameObject().name() == "Ad View" || t->gameObject().name() == "Ad Banner") return true;
  }
  return false;
}

bool overlap(const glm::vec4& a, const glm::vec4& b) {
  const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
  return w > 1.0f && h > 1.0f;  // a shared edge is not running under it
}

// Where the text of the node n is drawn, showing `shown`, at the player's text size `scale`.
engine::render::PlacedText place(engine::render::TextRaster& raster, const engine::UiNode& n, float scale,
                                 const std::string& shown) {
  const engine::Text* t = n.text;
  engine::render::UiText item;
  item.text = t->text;
  item.rect = n.rect;
  item.size = t->fontSize * n.textScale * scale;
  item.grown = scale;
  item.alignH = t->alignH();
  item.alignV = t->alignV();
  item.bold = t->bold;
  item.wrap = t->wrap;
  const engine::render::TextMeasure measure = [&](const std::string& text, int px, bool bold, int wrap) {
    const engine::render::TextBitmap b = raster.rasterize(text, px, bold, wrap, engine::render::AlignH::Center);
    return glm::ivec2(b.width, b.height);
  };
  return engine::render::placeText(item, shown, 1.0f, measure);
}

class ScreensInEveryLanguage : public testing_support::GameScenes, public ::testing::WithParamInterface<std::string> {
 protected:
  void TearDown() override { engine::setLanguage(""); }
};

TEST_P(ScreensInEveryLanguage, EveryTextFitsItsBoxStaysOffTheButtonsBesideItAndIsSaid) {
  engine::render::TextRaster raster;
  std::string err;
  ASSERT_TRUE(raster.init(engine::render::kDefaultFont, engine::render::kDefaultBoldFont, &err)) << err;
  load(GetParam());
  simulate(0.3f);
  for (const auto& o : world->objects()) {
    if (!o->alive()) continue;
    o->setActive(true);
    if (auto* g = o->getComponent<engine::CanvasGroup>()) g->alpha = 1.0f;
  }
  int texts = 0;
  // At the size the texts are authored at, and at the settings' larger text.
  for (const float scale : {1.0f, game::kLargeTextScale}) {
    SCOPED_TRACE(scale == 1.0f ? "authored text size" : "larger text");
    engine::uiPreferences(*world).textScale = scale;
    std::vector<engine::UiNode> nodes;
    engine::UiSystem::of(*world).layout(nodes);
    for (const engine::LanguageInfo& language : engine::languages()) {
      ASSERT_TRUE(engine::setLanguage(language.code));
      for (const engine::UiNode& n : nodes) {
        const engine::Text* t = n.text;
        if (!t || t->text.empty() || n.rect.z <= 0.0f || n.rect.w <= 0.0f || t->fontSize <= 0.0f || inAnAd(n.object)) continue;
        ++texts;
        const std::string shown = engine::tr(t->text);
        const std::string what = std::string(language.code) + ": '" + shown + "' (" + n.object->name() + ")";
        if (hasLetter(t->text)) {
          EXPECT_TRUE(engine::translates(t->text)) << what << " is not in the catalogue";
        }
        EXPECT_TRUE(raster.missingGlyphs(shown, t->bold).empty()) << what << " has characters the font lacks";
        const engine::render::PlacedText placed = place(raster, n, scale, shown);
        EXPECT_TRUE(placed.fit.fits) << what << " is " << placed.fit.size.x << " x " << placed.fit.size.y
                                     << " px at its smallest, its box " << n.rect.z << " x " << n.rect.w;
        const engine::Transform* parent = n.object->transform().parent();
        for (const engine::UiNode& b : nodes) {
          // A button beside it: one of its siblings (what a window holds over it is not beside it).
          if (!b.button || !parent || b.object->transform().parent() != parent) continue;
          EXPECT_FALSE(overlap(placed.rect, b.rect))
              << what << " runs under the button " << b.object->name() << ": the text at " << placed.rect.x << ", "
              << placed.rect.y << " (" << placed.rect.z << " x " << placed.rect.w << "), the button at " << b.rect.x << ", "
              << b.rect.y << " (" << b.rect.z << " x " << b.rect.w << ")";
        }
      }
    }
  }
  EXPECT_GT(texts, 0) << "no text laid out";
}

// Pictures and labels beside a text that are not buttons, so the check above does not see them:
// the arrow a mode card (one button) draws on its right, the star count in the corner of a level
// list, the magic meter's label beside the score. Each text must end before them.
struct TextBesidePicture {
  const char* scene;
  const char* text;
  const char* picture;           // an image or a text; its box
  const char* sample = nullptr;  // what the text shows in play, when the game sets it (a score)
};

class TextsBesidePictures : public testing_support::GameScenes, public ::testing::WithParamInterface<TextBesidePicture> {
 protected:
  void TearDown() override { engine::setLanguage(""); }
};

TEST_P(TextsBesidePictures, EndBeforeThePictureInEveryLanguage) {
  const TextBesidePicture& c = GetParam();
  engine::render::TextRaster raster;
  std::string err;
  ASSERT_TRUE(raster.init(engine::render::kDefaultFont, engine::render::kDefaultBoldFont, &err)) << err;
  load(c.scene);
  simulate(0.3f);
  // Both shown, as in play (a score may stand hidden until the count-down ends).
  for (const auto& o : world->objects()) {
    if (!o->alive() || (o->name() != c.text && o->name() != c.picture)) continue;
    for (engine::Transform* t = &o->transform(); t; t = t->parent()) t->gameObject().setActive(true);
  }
  for (const float scale : {1.0f, game::kLargeTextScale}) {
    SCOPED_TRACE(scale == 1.0f ? "authored text size" : "larger text");
    engine::uiPreferences(*world).textScale = scale;
    std::vector<engine::UiNode> nodes;
    engine::UiSystem::of(*world).layout(nodes);
    const engine::UiNode *text = nullptr, *picture = nullptr;
    for (const engine::UiNode& n : nodes) {
      if (n.object->name() == c.text && n.text) text = &n;
      if (n.object->name() == c.picture && (n.image || n.text)) picture = &n;
    }
    ASSERT_NE(text, nullptr) << c.text << " is not laid out";
    ASSERT_NE(picture, nullptr) << c.picture << " is not laid out";
    for (const engine::LanguageInfo& language : engine::languages()) {
      ASSERT_TRUE(engine::setLanguage(language.code));
      const std::string shown = c.sample ? std::string(c.sample) : engine::tr(text->text->text);
      const engine::render::PlacedText placed = place(raster, *text, scale, shown);
      EXPECT_FALSE(overlap(placed.rect, picture->rect))
          << language.code << ": '" << shown << "' runs under " << c.picture << ": the text from x " << placed.rect.x << " to "
          << placed.rect.x + placed.rect.z << ", the picture from " << picture->rect.x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextsBesidePictures,
                         ::testing::Values(TextBesidePicture{"Mode", "Mode 1 Title", "Mode 1 Go"},
                                           TextBesidePicture{"Mode", "Mode 1 Levels", "Mode 1 Go"},
                                           TextBesidePicture{"Mode", "Mode 2 Title", "Mode 2 Go"},
                                           TextBesidePicture{"Mode", "Mode 2 Levels", "Mode 2 Go"},
                                           TextBesidePicture{"LevelMode1", "Screen Title", "Stars Total"},
                                           TextBesidePicture{"LevelMode2", "Screen Title", "Stars Total"},
                                           TextBesidePicture{"Level 1", "Points", "Meter Label", "88"},
                                           TextBesidePicture{"Level 1", "Opponent Points", "Meter Back", "88"}),
                         [](const ::testing::TestParamInfo<TextBesidePicture>& p) {
                           std::string name = std::string(p.param.scene) + "_" + p.param.text;
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(Scenes, ScreensInEveryLanguage, ::testing::ValuesIn(builtScenes()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           std::string name;
                           for (char c : p.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
