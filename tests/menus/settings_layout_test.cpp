// The settings screen's layout, at the authored text size and with larger text, with the
// language list closed and open: every element shown lies on the screen and inside its card,
// the card's rows do not overlap, and every text, drawn at the size the renderer gives it (its
// size times the text scale, shrunk to fit), lies inside its own rect. Measured with the game's
// font. The authored scenes of scenes/.
#include <string>
#include <vector>

#include "core/Settings.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/UiPreferences.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

using engine::render::TextBitmap;

bool inside(const glm::vec4& inner, const glm::vec4& outer) {
  constexpr float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.z <= outer.x + outer.z + e &&
         inner.y + inner.w <= outer.y + outer.w + e;
}

bool under(const engine::GameObject* o, const std::string& name) {
  for (const engine::Transform* t = &o->transform(); t; t = t->parent())
    if (t->gameObject().name() == name) return true;
  return false;
}

class SettingsLayout : public testing_support::GameScenes {
 protected:
  void SetUp() override {
    GameScenes::SetUp();
    std::string err;
    ASSERT_TRUE(raster.init(engine::render::kDefaultFont, engine::render::kDefaultBoldFont, &err)) << err;
  }
  // Checks the screen as it is laid out now; `what` names the case.
  void check(const std::string& what) {
    SCOPED_TRACE(what);
    std::vector<engine::UiNode> nodes;
    engine::UiSystem::of(*world).layout(nodes);
    const float scale = engine::uiPreferences(*world).textScale;
    const auto rectOf = [&](const std::string& name) {
      for (const auto& n : nodes)
        if (n.object->name() == name) return n.rect;
      ADD_FAILURE() << name << " is not shown";
      return glm::vec4(0.0f);
    };
    const glm::vec4 screen{0, 0, 480, 800}, card = rectOf("Settings Card");
    int texts = 0;
    for (const auto& n : nodes) {
      if (n.alpha <= 0.0f || n.rect.z <= 0.0f) continue;
      const std::string& name = n.object->name();
      if (under(n.object, "Background")) continue;  // the backdrop's glow reaches past the screen on purpose
      EXPECT_TRUE(inside(n.rect, screen)) << name << " leaves the screen";
      if (name != "Settings Card" && under(n.object, "Settings Card")) {
        EXPECT_TRUE(inside(n.rect, card)) << name << " leaves its card";
      }
      if (name != "Language Card" && under(n.object, "Language Card")) {
        EXPECT_TRUE(inside(n.rect, rectOf("Language Card"))) << name << " leaves the language card";
      }
      if (!n.text || n.text->text.empty()) continue;
      ++texts;
      const int asked = static_cast<int>(std::lround(n.text->fontSize * n.textScale * scale));
      const std::string& s = n.text->text;
      const bool bold = n.text->bold;
      // Fitted as the renderer fits it (render/TextFit.h), measured with the font it draws with.
      const engine::render::FittedText fit =
          engine::render::fitText(s, asked, bold, n.text->wrap, {std::ceil(n.rect.z), std::ceil(n.rect.w)},
                                  [&](const std::string& text, int px, bool b, int wrapWidth) {
                                    const TextBitmap bmp = raster.rasterize(text, px, b, wrapWidth, engine::render::AlignH::Left);
                                    return glm::ivec2(bmp.width, bmp.height);
                                  });
      const TextBitmap drawn = raster.rasterize(s, fit.pixelSize, bold, fit.wrapWidth, engine::render::AlignH::Left);
      EXPECT_LE(drawn.width, std::ceil(n.rect.z)) << "\"" << s << "\" runs out of its rect sideways";
      EXPECT_LE(drawn.height, std::ceil(n.rect.w)) << "\"" << s << "\" runs out of its rect";
    }
    EXPECT_GT(texts, 10);
    // The card's rows, one under the other.
    std::vector<glm::vec4> rows;
    for (const auto& n : nodes)
      if (n.object->name().size() > 4 && n.object->name().ends_with(" Row")) rows.push_back(n.rect);
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i].y + rows[i].w, rows[i - 1].y + 0.01f) << "row " << i;
  }

  engine::render::TextRaster raster;
};

TEST_F(SettingsLayout, EverythingStaysInsideItsBoxAtBothTextSizes) {
  for (bool large : {false, true}) {
    restart();
    game::Settings(prefs()).setLargeText(large);
    game::Settings(prefs()).setLanguage("pt_BR");  // the longest name in the language row
    game::applySettings(*world);
    load("Settings");
    simulate(0.3f);
    check(large ? "larger text" : "text as authored");
    tapButton("Language Button");
    simulate(0.4f);
    check(large ? "larger text, the languages open" : "the languages open");
  }
}

}  // namespace
