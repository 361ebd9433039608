// A row of score lights: painting by state, the reset, and the checks on indexes and images.
#include <gtest/gtest.h>

#include "level_play/Indicator.h"
#include "level_play/ScoreLights.h"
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
