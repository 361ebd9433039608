// The buttons of the level's windows (win, lost, pause), laid out as the player sees them in an
// authored level: each lies inside its window's box, and no two overlap, so a tap on any part
// of a button reaches that button.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

class EndWindowLayout : public testing_support::GameScenes {};

// Whether two screen rectangles (x, y, w, h) share any area.
bool overlap(const glm::vec4& a, const glm::vec4& b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

bool inside(const glm::vec4& r, const glm::vec4& box) {
  return r.x >= box.x && r.y >= box.y && r.x + r.z <= box.x + box.z && r.y + r.w <= box.y + box.w;
}

TEST_F(EndWindowLayout, EveryButtonOfAWindowHasItsOwnPlaceInsideTheBox) {
  for (const char* window : {"Win Window", "Lost Window", "Pause Window"}) {
    SCOPED_TRACE(window);
    restart();
    load("Level 6");
    engine::GameObject& root = object(window);
    // The whole window shown, every button of it too (some show only in some levels or runs).
    std::vector<engine::Transform*> open{&root.transform()};
    while (!open.empty()) {
      engine::Transform* t = open.back();
      open.pop_back();
      t->gameObject().setActive(true);
      for (engine::Transform* c : t->children()) open.push_back(c);
    }
    std::vector<engine::UiNode> nodes;
    engine::UiSystem::of(*world).layout(nodes);
    const engine::Transform& box = object(std::string(window) + " Box").transform();
    glm::vec4 boxRect{0.0f};
    std::vector<engine::UiNode> buttons;
    for (const engine::UiNode& n : nodes) {
      if (&n.object->transform() == &box) boxRect = n.rect;
      if (n.button && n.object->transform().isChildOf(box)) buttons.push_back(n);
    }
    ASSERT_GE(buttons.size(), 2u);
    for (size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_TRUE(inside(buttons[i].rect, boxRect)) << buttons[i].object->name();
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        EXPECT_FALSE(overlap(buttons[i].rect, buttons[j].rect))
            << buttons[i].object->name() << " and " << buttons[j].object->name();
      }
    }
  }
}

}  // namespace
