// Scene-level fixture for the match flow: the scene fixture over the
// small level scenes of tests/data/levels/flow, in which one scene file stands for every level name of
// the build list. Each level has the kick controller, the count-down, the sounds, the music,
// the pause and offer component (Pause, its panel "Stage/OfferPanel") and the level
// completion (LoadNextLevel, level index 3); "LevelMode1" holds the mode star totals.
#pragma once

#include <memory>
#include <string>

#include "match_flow/LoadNextLevel.h"
#include "match_flow/Pause.h"
#include "menus/ModeScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace flow_testing {

class FlowScene : public testing_support::SceneFixture {
 protected:
  static constexpr int kLevelIndex = 3;  // authored in the flow scenes

  FlowScene() : SceneFixture(testing_support::testScenes("levels"), "build_flow.json") {}
  void SetUp() override {
    SceneFixture::SetUp();
    game::ModeScript::modecounting = 1;
  }
  void TearDown() override { game::ModeScript::modecounting = 0; }

  game::Pause& pause() { return *game::Pause::instance; }
  float timeScale() { return world->time().timeScale(); }
  // The state of the banners' animator, which also plays the end windows and the pause window.
  const std::string& banner() { return animatorState("Stage/Banners"); }
  const std::string& offerPanel() { return animatorState("Stage/OfferPanel"); }
  const std::string& animatorState(const std::string& path) {
    return world->find(path)->getComponent<engine::Animator>()->currentState();
  }
  std::string text(const std::string& path) { return world->find(path)->getComponent<engine::Text>()->text; }
  int buildIndex(const std::string& scene) { return world->scenes().buildIndexOf(scene); }
};

}  // namespace flow_testing
