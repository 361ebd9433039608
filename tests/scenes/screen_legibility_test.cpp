// What the player reads and sees over the pitch: banners that hide what is behind them, a
// pitch arc drawn as a curve, and the start scene's two titles kept apart while they fade.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Rgb;
using testing_support::Screenshot;

class ScreenLegibility : public testing_support::GameScenes {
 protected:
  glm::vec4 rectOf(const std::string& path) {
    auto* rt = object(path).getComponent<engine::RectTransform>();
    auto r = rt ? rt->screenRect() : std::nullopt;
    EXPECT_TRUE(r.has_value()) << path << " is not on screen";
    return r.value_or(glm::vec4(0.0f));
  }
};

TEST_F(ScreenLegibility, ABannerHidesThePitchAndTheCoinsBehindIt) {
  struct Banner {
    const char* animator;
    const char* trigger;
    const char* panel;
  };
  for (const Banner& b : {Banner{"Out Banner", "isout", "Out Banner Panel"}, Banner{"Save Banner", "isSave", "Save Banner Panel"},
                          Banner{"Goal Banner", "isgoal", "Goal Banner Panel"}}) {
    SCOPED_TRACE(b.animator);
    restart();
    play("Practise");
    object(b.animator).getComponent<engine::Animator>()->SetTrigger(b.trigger);
    simulate(0.5f);
    const glm::vec4 r = rectOf(b.panel);
    const glm::vec4 c = object(b.panel).getComponent<engine::Image>()->color * 255.0f;
    const Screenshot shot(*world);
    // Two rows along the panel, clear of its label and its rounded corners.
    int off = 0, seen = 0;
    for (float y : {r.y + 8.0f, r.y + r.w - 9.0f}) {
      for (float x = r.x + 30.0f; x < r.x + r.z - 30.0f; x += 2.0f) {
        const Rgb p = shot.at({x, y});
        ++seen;
        if (std::abs(p.r - c.r) > 6 || std::abs(p.g - c.g) > 6 || std::abs(p.b - c.b) > 6) ++off;
      }
    }
    EXPECT_EQ(off, 0) << off << " of " << seen << " panel pixels let the scene behind show through";
  }
}

// The arc at the edge of the penalty area runs across the bottom of the screen in the levels
// whose camera sees it; drawn with too few pieces it shows as a V.
TEST_F(ScreenLegibility, ThePitchArcIsACurveNotAV) {
  for (const char* scene : {"Level 13", "Level 19", "Level 30"}) {
    SCOPED_TRACE(scene);
    restart();
    play(scene);
    const Screenshot shot(*world);
    const float top = ballOnScreen().y - 50.0f;  // below the ball
    // The arc's upper edge in each column: the highest white pixel under `top`.
    std::vector<float> edge;
    for (int x = 20; x <= 460; x += 20) {
      float y = -1.0f;
      for (int yy = 0; yy < static_cast<int>(top); ++yy) {
        const Rgb p = shot.at({x, yy});
        if (p.r > 215 && p.g > 215 && p.b > 215) y = static_cast<float>(yy);
      }
      edge.push_back(y);
    }
    float worstBend = 0.0f;
    for (size_t i = 1; i + 1 < edge.size(); ++i) {
      ASSERT_GE(edge[i], 0.0f) << "no arc under the ball at x = " << 20 + 20 * i;
      worstBend = std::max(worstBend, std::abs(edge[i - 1] - 2.0f * edge[i] + edge[i + 1]));
    }
    EXPECT_LT(worstBend, 4.0f) << "the arc bends sharply somewhere (a corner between straight pieces)";
  }
}

TEST_F(ScreenLegibility, TheStartScenesTitlesDoNotOverlapWhileTheLogoFades) {
  load("PreLoader");
  simulate(0.5f);  // half way through the logo's fade
  const glm::vec4 a = rectOf("Splash Title"), b = rectOf("Logo Text");
  const bool overlap = a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
  EXPECT_FALSE(overlap) << "the game's title (" << a.y << ".." << a.y + a.w << ") and the maker's (" << b.y << ".." << b.y + b.w
                        << ")";
}

// Level 6 loses at the third save: its save marks stand in a captioned row of their own, each
// mark over its empty slot, clear of the score lights and the camera button.
TEST_F(ScreenLegibility, LevelSixsSaveMarksStandApartFromTheLightsAndTheCameraButton) {
  play("Level 6");
  for (const char* m : {"Save Mark 1", "Save Mark 2", "Save Mark 3"}) object(m).setActive(true);
  frame();
  const auto overlap = [](const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
  };
  std::vector<glm::vec4> others;
  for (const char* o : {"Light 1", "Light 2", "Light 3", "Light 4", "Light 5", "Camera Button", "View Badge"}) {
    others.push_back(rectOf(o));
  }
  for (int n = 1; n <= 3; ++n) {
    const glm::vec4 mark = rectOf("Save Mark " + std::to_string(n));
    for (const glm::vec4& o : others) {
      EXPECT_FALSE(overlap(mark, o)) << "save mark " << n << " meets what lies at (" << o.x << ", " << o.y << ")";
    }
  }
  EXPECT_EQ(object("Saves Label").getComponent<engine::Text>()->text, "SAVES");
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const glm::vec4 mark = rectOf("Save Mark " + std::to_string(n));
    EXPECT_TRUE(overlap(mark, rectOf("Save Slot " + std::to_string(n)))) << "the mark fills its slot";
    EXPECT_FALSE(overlap(mark, rectOf("Saves Label")));
  }
}

}  // namespace
