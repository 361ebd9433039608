// The menu screens keep the balance bar in view above everything they offer: no button is
// under the 72 px strip at the top, and no two buttons that can be seen overlap.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

class MenuLayout : public testing_support::GameScenes {};

bool overlap(const glm::vec4& a, const glm::vec4& b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

TEST_F(MenuLayout, TheBalancesStayInViewAndNoButtonsOverlap) {
  for (const char* scene : {"Home", "Mode", "LevelMode1", "LevelMode2", "Shop", "Character Selection", "Settings"}) {
    SCOPED_TRACE(scene);
    restart();
    load(scene);
    simulate(0.5f);
    auto* bar = world->findAny("Balance Bar");
    ASSERT_NE(bar, nullptr);
    const auto barRect = bar->getComponent<engine::RectTransform>()->screenRect();
    ASSERT_TRUE(barRect.has_value());
    EXPECT_EQ(barRect->y, 728.0f);
    EXPECT_NE(world->findAny("Coin Amount"), nullptr);
    EXPECT_NE(world->findAny("Cash Amount"), nullptr);

    std::vector<engine::UiNode> nodes;
    engine::UiSystem::of(*world).layout(nodes);
    std::vector<const engine::UiNode*> buttons;
    for (const auto& n : nodes)
      if (n.button && n.alpha > 0.0f && n.groupsBlockRaycasts) buttons.push_back(&n);
    ASSERT_FALSE(buttons.empty());
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& a = *buttons[i];
      EXPECT_LE(a.rect.y + a.rect.w, barRect->y) << a.object->name() << " reaches under the balance bar";
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const auto& b = *buttons[j];
        EXPECT_FALSE(overlap(a.rect, b.rect)) << a.object->name() << " overlaps " << b.object->name();
      }
    }
  }
}

}  // namespace
