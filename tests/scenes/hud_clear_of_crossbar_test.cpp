// The score lights, the rival's lights and their labels stay clear of the goal's crossbar in
// every view the player can pick: the crossbar of each goal in front of a camera is projected
// onto the screen and no light's or label's rectangle may touch it. Depends on the authored
// levels, their cameras and HUD, and the level scene fixture.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelCatalogue.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

struct ScreenBox {
  glm::vec2 lo{1e9f}, hi{-1e9f};
  bool empty() const { return lo.x > hi.x; }
};

bool overlap(const ScreenBox& a, const glm::vec4& r) {
  return a.lo.x < r.x + r.z && r.x < a.hi.x && a.lo.y < r.y + r.w && r.y < a.hi.y;
}

class HudClearOfCrossbar : public testing_support::GameScenes {
 protected:
  // The crossbar's outline as `camera` sees it: the corners of its mesh's box (a cylinder of
  // radius 0.5 and height 2 along its local y), or nothing when any part is behind the camera.
  static ScreenBox projected(const engine::Camera& camera, const engine::GameObject& bar) {
    ScreenBox box;
    const glm::mat4 m = bar.transform().localToWorldMatrix();
    for (float x : {-0.5f, 0.5f})
      for (float y : {-1.0f, 1.0f})
        for (float z : {-0.5f, 0.5f}) {
          const glm::vec3 s = camera.worldToScreenPoint(glm::vec3(m * glm::vec4(x, y, z, 1.0f)));
          if (s.z <= 0.0f) return {};
          box.lo = glm::min(box.lo, glm::vec2(s));
          box.hi = glm::max(box.hi, glm::vec2(s));
        }
    return box;
  }

  // What reads the score over the pitch: the player's lights, the rival's lights and labels,
  // a level's row of saves; only what is shown.
  static bool readsTheScore(const std::string& name) {
    return name.rfind("Light ", 0) == 0 || name.rfind("Opp Light", 0) == 0 || name == "Opp Score Label" || name == "Save Marks" ||
           name == "Lights Back";
  }
};

TEST_F(HudClearOfCrossbar, NoLightOrRivalLabelSitsOnTheCrossbarInAnyView) {
  std::vector<std::string> scenes = {"Practise"};
  for (int i = 1; i <= 30; ++i) scenes.push_back("Level " + std::to_string(i));
  int checked = 0;
  for (const std::string& scene : scenes) {
    restart();
    load(scene);
    simulate(0.2f);
    // The views of the level: the main camera and the camera button's high view; the keeper's
    // view in the levels whose turns hand the kick to the rival.
    std::vector<std::string> views = {"Main Camera", "Camera One"};
    if (game::inSet(game::LevelSet::ShootOutLevels, scene)) views.push_back("Keeper Camera");

    std::vector<engine::UiNode> nodes;
    engine::UiSystem::of(*world).layout(nodes);
    std::vector<const engine::UiNode*> score;
    for (const engine::UiNode& n : nodes)
      if ((n.image || n.text) && n.alpha > 0.0f && readsTheScore(n.object->name())) score.push_back(&n);

    for (const std::string& view : views) {
      SCOPED_TRACE(scene + ", " + view);
      auto* camera = object(view).getComponent<engine::Camera>();
      ASSERT_NE(camera, nullptr);
      for (const auto& bar : world->objects()) {
        if (bar->name() != "Crossbar" || !bar->activeInHierarchy()) continue;
        const ScreenBox b = projected(*camera, *bar);
        if (b.empty() || b.hi.y < 0.0f || b.lo.y > 800.0f) continue;
        ++checked;
        for (const engine::UiNode* n : score) {
          EXPECT_FALSE(overlap(b, n->rect)) << n->object->name() << " (" << n->rect.x << ", " << n->rect.y << ", " << n->rect.z
                                            << " x " << n->rect.w << ") sits on the crossbar, seen from y " << b.lo.y << " to "
                                            << b.hi.y;
        }
      }
    }
  }
  EXPECT_GT(checked, 60) << "too few crossbars were in view to judge";
}

}  // namespace
