// A row of score lights: painting by state (a colour and a mark), the reset, and the checks on
// indexes and images.
#include <string>

#include <gtest/gtest.h>

#include "content/GameSprites.h"
#include "level_play/Indicator.h"
#include "level_play/ScoreLights.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiComponents.h"
#include "support/WorldFixture.h"

namespace {

using game::Indicator;
using game::kLightGreen;
using game::kLightRed;
using game::kLightUnlit;
using testing_support::Probe;

const glm::vec4 kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

class ScoreLightsTest : public testing_support::WorldFixture {
 protected:
  // Four lights on the holder "Lights"; light 3 has no image.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      images[i] = &object("Light " + std::to_string(i)).addComponent<engine::Image>();
      lights.items().push_back({kLightUnlit, images[i]->ref<engine::Image>()});
    }
    lights.items().push_back({kLightUnlit, {}});
  }
  // Declared before lights because members are initialised in declaration order and lights takes
  // the holder in its initialiser. The holder's type and name come back in the expected warnings
  // as "Probe on 'Lights'".
  Probe& holder = object("Lights").addComponent<Probe>();
  game::ScoreLights<Indicator> lights{holder, "score light index", "lights[].indic_image"};
  engine::Image* images[3] = {};
};

TEST_F(ScoreLightsTest, RepaintShowsEachAcceptedStateUpToTheLastIndex) {
  lights[0].color_int = kLightRed;
  lights[1].color_int = kLightGreen;
  lights[2].color_int = kLightRed;
  // The last index is inclusive: 1 paints lights 0 and 1, while light 2 stays white although its
  // state is red.
  lights.repaint(1, [](int state) { return state == kLightRed || state == kLightGreen; });
  EXPECT_EQ(images[0]->color, kRed);
  EXPECT_EQ(images[1]->color, kGreen);
  EXPECT_EQ(images[2]->color, kWhite) << "past the last index";

  // Whitened by hand so that the second repaint's own work shows. The states are still red, green,
  // red, so a filter that takes green alone leaves lights 0 and 2 white.
  images[0]->color = kWhite;
  images[1]->color = kWhite;
  lights.repaint(2, [](int state) { return state == kLightGreen; });
  EXPECT_EQ(images[0]->color, kWhite) << "a state the filter refuses is not painted";
  EXPECT_EQ(images[1]->color, kGreen);
  EXPECT_EQ(images[2]->color, kWhite);
}

// Each state shows its colour and its own mark, so a light reads without telling red from green.
TEST_F(ScoreLightsTest, EachStateShowsItsColourAndItsMark) {
  struct Case {
    int state;
    glm::vec4 colour;
    const char* sprite;
  };
  for (const Case& c :
       {Case{kLightGreen, kGreen, "light_goal"}, Case{kLightRed, kRed, "light_miss"}, Case{kLightUnlit, kWhite, "circle"}}) {
    SCOPED_TRACE(c.sprite);
    lights[0].color_int = c.state;
    lights.paint(lights[0], c.state);
    EXPECT_EQ(images[0]->color, c.colour);
    EXPECT_EQ(images[0]->sprite, c.sprite);
  }
  lights[1].color_int = kLightRed;
  lights.paint(lights[1], kLightRed);
  lights.reset();
  EXPECT_EQ(images[1]->sprite, "circle") << "a reset takes the mark away with the colour";
}

// The marks as drawn: a cross through the centre along both diagonals; a tick whose short arm
// runs down to the right below the centre and whose long arm rises to the upper right, leaving
// the upper left of the disc clear. Both stand on a white disc.
TEST(LightSprites, TheTickAndTheCrossAreDarkMarksOnAWhiteDisc) {
  game::registerGameSprites();
  constexpr int N = 128;
  struct Probe {
    const char* sprite;
    glm::vec2 at;  // from the centre, in radii, y up
    bool dark;
  };
  const Probe probes[] = {
      {"light_miss", {0.0f, 0.0f}, true},   {"light_miss", {0.25f, 0.25f}, true},  {"light_miss", {-0.25f, 0.25f}, true},
      {"light_miss", {0.0f, 0.6f}, false},  {"light_miss", {0.6f, 0.0f}, false},   {"light_goal", {-0.13f, -0.32f}, true},
      {"light_goal", {0.3f, 0.16f}, true},  {"light_goal", {-0.3f, -0.14f}, true}, {"light_goal", {-0.4f, 0.4f}, false},
      {"light_goal", {0.0f, -0.7f}, false}, {"light_goal", {0.0f, 0.6f}, false},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::string(p.sprite) + " at " + std::to_string(p.at.x) + ", " + std::to_string(p.at.y));
    const auto px = engine::ui::generateSprite(p.sprite, N, N);
    ASSERT_EQ(px.size(), static_cast<size_t>(N * N * 4));
    const float R = engine::ui::spriteRadius(N, N);
    const int x = static_cast<int>(N / 2.0f + p.at.x * R), y = static_cast<int>(N / 2.0f - p.at.y * R);
    const size_t i = (static_cast<size_t>(y) * N + static_cast<size_t>(x)) * 4;
    EXPECT_EQ(px[i + 3], 255) << "inside the disc";
    if (p.dark) EXPECT_LT(px[i], 40) << "on the mark";
    else EXPECT_GT(px[i], 240) << "off the mark";
  }
}

TEST_F(ScoreLightsTest, ResetUnlightsEveryLightAndALightWithoutImageIsReportedOnce) {
  for (auto& light : lights) light.color_int = kLightGreen;
  // Index 3 brings in the light without an image, and the reset then meets it a second time. The
  // log must hold four reset lines, one for each light, but a single report of the missing image.
  lights.repaint(3, [](int) { return true; });
  lights.reset("light reset");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(images[i]->color, kWhite) << i;
  for (const auto& light : lights) EXPECT_EQ(light.color_int, kLightUnlit);
  EXPECT_EQ(log.count("light reset"), 4);
  ASSERT_EQ(log.diagnostics().size(), 1u);
  EXPECT_TRUE(log.diagnosticContains("Probe on 'Lights': lights[].indic_image is not set"));
}

TEST_F(ScoreLightsTest, AnIndexOutsideTheRowIsSkippedWithAWarningNamingTheStep) {
  for (int index : {-1, 4, 100}) {
    // Cleared on each pass, or the warning from the previous index would break the check that
    // find() is quiet.
    log.clear();
    EXPECT_EQ(lights.find(index), nullptr) << index;
    EXPECT_TRUE(log.diagnostics().empty()) << "find() is quiet";
    EXPECT_EQ(lights.checked(index, "a save"), nullptr) << index;
    EXPECT_TRUE(log.diagnosticContains("Probe on 'Lights': a save: the score light index " + std::to_string(index) +
                                       " is outside its 4 lights; the light step is skipped"));
  }
  EXPECT_EQ(lights.checked(0, "a save"), &lights[0]);
  // Light 3 has no image but lies inside the row, so the index check still returns it.
  EXPECT_EQ(lights.checked(3, "a save"), &lights[3]);
}

}  // namespace
