// The level-end windows as the player sees them: navy boxes like the menus' panels, the coin
// icon clear of the "+400" / "-400" beside it (pixels), and a line that says why the stars were
// earned, in the words of the rating's rule.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_play/throwManager.h"
#include "match_flow/LoadNextLevel.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Rgb;
using testing_support::Screenshot;

constexpr Rgb kNavy{0x17, 0x3A, 0x5E};

bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class EndWindowLook : public testing_support::GameScenes {
 protected:
  glm::vec4 rectOf(const std::string& path) {
    auto* rt = object(path).getComponent<engine::RectTransform>();
    auto r = rt ? rt->screenRect() : std::nullopt;
    EXPECT_TRUE(r.has_value()) << path;
    return r.value_or(glm::vec4(0.0f));
  }
  // The coins line of `window` ("Win" or "Lost"): the icon and its number apart, with only the
  // box's navy between them, and the number drawn.
  void coinsLineClear(const std::string& window) {
    SCOPED_TRACE(window);
    const glm::vec4 icon = rectOf(window + " Coins Icon"), text = rectOf(window + " Coins");
    const float iconRight = icon.x + icon.z;
    EXPECT_GE(text.x - iconRight, 6.0f) << "the number starts where the icon ends";
    const Screenshot shot(*world);
    int off = 0, seen = 0, glyphs = 0;
    for (float y = icon.y + 4.0f; y < icon.y + icon.w - 4.0f; y += 1.0f) {
      for (float x = iconRight + 1.0f; x < text.x; x += 1.0f) {
        ++seen;
        if (!near(shot.at({x, y}), kNavy, 10)) ++off;
      }
      for (float x = text.x; x < text.x + 30.0f; x += 1.0f)
        if (!near(shot.at({x, y}), kNavy, 40)) ++glyphs;
    }
    EXPECT_GT(seen, 0);
    EXPECT_EQ(off, 0) << off << " of " << seen << " pixels between the icon and its number are not the box";
    EXPECT_GT(glyphs, 20) << "the number's first sign is drawn";
  }
};

TEST_F(EndWindowLook, TheWinWindowIsNavySaysWhyItsStarsAndKeepsThePlusClearOfTheCoin) {
  play("Level 1");
  kicker().targetcount = 19;  // the race won, the rival at 0: by 19
  ASSERT_TRUE(runUntil([&] { return object("Win Window Panel").activeInHierarchy(); }, 3.0f));
  simulate(2.0f);  // opened, the stars in
  EXPECT_EQ(object("Win Star Reason").getComponent<engine::Text>()->text, "3 stars: won by 4 or more");
  const glm::vec4 box = rectOf("Win Window Box");
  const Screenshot shot(*world);
  // A spot of the box clear of its contents: just inside its lower edge.
  EXPECT_TRUE(near(shot.at({box.x + box.z * 0.5f, box.y + 14.0f}), kNavy, 8)) << "the box is the menus' navy";
  coinsLineClear("Win");
}

TEST_F(EndWindowLook, TheLostWindowIsNavyAndKeepsTheMinusClearOfTheCoin) {
  prefs().setInt("coin", 1000);
  play("Level 1");
  kicker().LostWindow();
  simulate(1.0f);
  ASSERT_TRUE(object("Lost Window Panel").activeInHierarchy());
  const glm::vec4 box = rectOf("Lost Window Box");
  const Screenshot shot(*world);
  EXPECT_TRUE(near(shot.at({box.x + box.z * 0.5f, box.y + 14.0f}), kNavy, 8));
  coinsLineClear("Lost");
}

// Every button a window can show, all shown at once (the win window's WATCH AGAIN and SHARE
// appear only after a recorded goal), lies apart from the others: none is drawn over another.
TEST_F(EndWindowLook, NoButtonOfAWindowLiesOverAnother) {
  play("Level 6");
  for (const char* box : {"Win Window Box", "Lost Window Box", "Pause Window Box", "Video Offer Box"}) {
    SCOPED_TRACE(box);
    engine::GameObject& root = object(box);
    for (engine::Transform* t = &root.transform(); t; t = t->parent()) t->gameObject().setActive(true);
    for (const auto& o : world->objects()) {
      for (const engine::Transform* t = &o->transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) {
          o->setActive(true);
          break;
        }
      }
    }
    std::vector<engine::UiNode> nodes;
    engine::UiSystem::of(*world).layout(nodes);
    std::vector<const engine::UiNode*> buttons;
    for (const engine::UiNode& n : nodes) {
      if (n.button && n.object->transform().parent() == &root.transform()) buttons.push_back(&n);
    }
    EXPECT_GE(buttons.size(), 2u);
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const glm::vec4 a = buttons[i]->rect, b = buttons[j]->rect;
        const bool apart = a.x + a.z <= b.x || b.x + b.z <= a.x || a.y + a.w <= b.y || b.y + b.w <= a.y;
        EXPECT_TRUE(apart) << buttons[i]->object->name() << " and " << buttons[j]->object->name() << " overlap";
      }
  }
}

TEST(StarReason, EachRatingSaysWhatEarnedItInTheRulesWords) {
  using game::LoadNextLevel;
  struct Case {
    const char* scene;
    int margin;
    float fill;
    int greens;
    const char* reason;
  };
  const Case cases[] = {
      {"Level 1", 5, 0, 0, "3 stars: won by 4 or more"},
      {"Level 1", 4, 0, 0, "3 stars: won by 4 or more"},
      {"Level 16", 3, 0, 0, "2 stars: won by 3 (by 4 or more for 3)"},
      {"Level 2", 2, 0, 0, "1 star: won by 1 or 2 (by 3 for 2)"},
      {"Level 2", 1, 0, 0, "1 star: won by 1 or 2 (by 3 for 2)"},
      {"Level 3", 0, 0, 0, "No star: not ahead of the rival"},
      {"Level 4", 0, 0.8f, 0, "3 stars: magic meter 80 % full or more"},
      {"Level 30", 0, 0.79f, 0, "2 stars: magic meter 40 % full (80 % for 3)"},
      {"Level 30", 0, 0.4f, 0, "2 stars: magic meter 40 % full (80 % for 3)"},
      {"Level 5", 0, 0.39f, 0, "1 star: magic meter under 40 % (40 % for 2)"},
      {"Level 6", 0, 0, 5, "3 stars: 5 goals in the winning series"},
      {"Level 8", 0, 0, 4, "2 stars: 4 goals in the winning series (5 for 3)"},
      {"Level 12", 0, 0, 2, "1 star: 3 goals or fewer in the series (4 for 2)"},
      {"Practise", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const int stars = LoadNextLevel::earnedStars(c.scene, c.margin, c.fill, c.greens);
    EXPECT_EQ(LoadNextLevel::starReason(c.scene, stars), c.reason)
        << c.scene << " margin " << c.margin << " fill " << c.fill << " greens " << c.greens;
  }
}

}  // namespace

namespace {

// The continue offer opens over an "OUT!" banner still on show (a red panel): the offer's box is
// solid from the first frame of its opening, so nothing of the banner shows through it.
TEST_F(EndWindowLook, TheOutBannerDoesNotShowThroughTheOpeningOffer) {
  play("Practise");
  object("Out Banner").getComponent<engine::Animator>()->SetTrigger("isout");
  simulate(0.4f);  // the banner up
  object("Video Offer").getComponent<engine::Animator>()->SetTrigger("isvideo");
  simulate(0.1f);  // a third of the way into the opening
  ASSERT_TRUE(object("Video Offer Panel").activeInHierarchy());
  ASSERT_TRUE(object("Out Banner Text").activeInHierarchy()) << "the banner is still on show under the offer";
  glm::vec4 box = rectOf("Video Offer Box");
  const glm::vec4 banner = rectOf("Out Banner Text");
  const glm::vec4 title = rectOf("Video Offer Title"), words = rectOf("Video Offer Text");
  // The box as drawn, grown from 0.8 of its size about its middle so far.
  const float grown = object("Video Offer Box").transform().localScale().x;
  box = {box.x + box.z * (1.0f - grown) * 0.5f, box.y + box.w * (1.0f - grown) * 0.5f, box.z * grown, box.w * grown};
  const Screenshot shot(*world);
  int off = 0, seen = 0;
  for (float y = std::max(banner.y, box.y + 8.0f); y < std::min(banner.y + banner.w, box.y + box.w - 8.0f); y += 2.0f) {
    for (float x = std::max(banner.x, box.x + 8.0f); x < std::min(banner.x + banner.z, box.x + box.z - 8.0f); x += 2.0f) {
      auto inside = [&](const glm::vec4& r) { return x >= r.x && x < r.x + r.z && y >= r.y && y < r.y + r.w; };
      if (inside(title) || inside(words)) continue;  // the offer's own writing
      if (!near(shot.at({x, y}), kNavy, 12)) ++off;  // anything but the box: the banner showing through
      ++seen;
    }
  }
  EXPECT_GT(seen, 100) << "the banner lies under the box";
  EXPECT_EQ(off, 0) << off << " pixels of the banner show through the offer's box";
}

}  // namespace
