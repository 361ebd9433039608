// ValueLabel: a label shown exactly while its value's text is not empty.
#include <gtest/gtest.h>

#include "match_flow/ValueLabel.h"
#include "platform/ui/UiComponents.h"
#include "support/WorldFixture.h"

namespace game {
namespace {

class ValueLabelTest : public testing_support::WorldFixture {};

TEST_F(ValueLabelTest, FollowsTheValueBothWaysAndToleratesMissingReferences) {
  auto& value = object("Points");
  auto& text = value.addComponent<engine::Text>();
  auto& label = object("Points Label");
  auto& box = object("Box");
  auto& v = box.addComponent<ValueLabel>();
  v.value = text.ref<engine::Text>();
  v.label = label.ref();
  frame();
  EXPECT_FALSE(label.activeSelf());
  text.text = "19";
  frame();
  EXPECT_TRUE(label.activeSelf());
  text.text.clear();
  frame();
  EXPECT_FALSE(label.activeSelf());

  // The value gone: the label stays as it is and nothing fails.
  text.text = "7";
  frame();
  world.destroy(value);
  frame();
  frame();
  EXPECT_TRUE(label.activeSelf());
  EXPECT_TRUE(log.diagnostics().empty());
}

}  // namespace
}  // namespace game
