// An open window lies over the whole HUD: in every level nothing but the window itself is
// drawn after its dim layer, also what a level adds to the HUD after the prefab's windows (the
// rival's score and lights) and the shoot-out's own canvas (the players' names, the dive
// hint). The rival's score carries its label. Depends on the authored scenes and HUD, the UI
// system's draw order and the level scene fixture.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

class HudUnderWindows : public testing_support::GameScenes {
 protected:
  static bool under(const engine::GameObject& o, const engine::GameObject& root) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
      if (&t->gameObject() == &root) return true;
    }
    return false;
  }

  // The names of what is drawn (an image or a text) after the dim layer `panel` of `window` and is not part of it.
  std::vector<std::string> drawnOver(const std::string& window, const std::string& panel) {
    std::vector<engine::UiNode> nodes;
    engine::UiSystem::of(*world).layout(nodes);
    std::vector<std::string> over;
    bool after = false;
    for (const engine::UiNode& n : nodes) {
      if (n.object->name() == panel) after = true;
      else if (after && (n.image || n.text) && n.alpha > 0.0f && !under(*n.object, object(window)))
        over.push_back(n.object->name());
    }
    EXPECT_TRUE(after) << panel << " is not drawn";
    return over;
  }
};

TEST_F(HudUnderWindows, NothingOfTheLevelIsDrawnOverAnOpenWindow) {
  struct Window {
    const char* name;
    const char* panel;
    const char* trigger;
  };
  const Window windows[] = {{"Win Window", "Win Window Panel", "iswin"},
                            {"Lost Window", "Lost Window Panel", "islost"},
                            {"Pause Window", "Pause Window Panel", "ispauseanim"}};
  std::vector<std::string> scenes = {"Practise"};
  for (int i = 1; i <= 30; ++i) scenes.push_back("Level " + std::to_string(i));
  for (const std::string& scene : scenes) {
    for (const Window& w : windows) {
      SCOPED_TRACE(scene + ", " + w.name);
      restart();
      load(scene);
      simulate(0.5f);
      object(w.name).getComponent<engine::Animator>()->SetTrigger(w.trigger);
      simulate(0.5f);
      ASSERT_TRUE(object(w.panel).activeInHierarchy());
      const std::vector<std::string> over = drawnOver(w.name, w.panel);
      EXPECT_TRUE(over.empty()) << over.size() << " drawn over the window, the first: " << over.front();
    }
  }
}

TEST_F(HudUnderWindows, TheRivalsScoreIsLabelledInEveryLevelWithARival) {
  for (const char* scene : {"Level 1", "Level 2", "Level 3", "Level 9", "Level 15", "Level 16", "Level 21"}) {
    SCOPED_TRACE(scene);
    restart();
    load(scene);
    engine::GameObject& label = object("Opp Score Label");
    EXPECT_TRUE(label.activeInHierarchy());
    EXPECT_EQ(label.getComponent<engine::Text>()->text, "RIVAL");
    EXPECT_EQ(label.transform().parent(), &object("Opp Score").transform()) << "the label goes with the score";
    // Under the number, inside the top bar.
    auto score = object("Opp Score").getComponent<engine::Text>()->screenRect();
    auto rect = label.getComponent<engine::Text>()->screenRect();
    auto bar = object("Top Bar").getComponent<engine::Image>()->screenRect();
    ASSERT_TRUE(score && rect && bar);
    EXPECT_LE(rect->y + rect->w, score->y + 0.5f * score->w) << "below the number's middle";
    EXPECT_GE(rect->y, bar->y) << "inside the top bar";
  }
}

}  // namespace
