// Scene-level fixture for the kick controller: loads one of the small level scenes of
// tests/data/kick by name (through a SceneLibrary, with the engine's and the game's components
// registered) into a headless World with real physics, and drives it with pointer input at
// 60 frames a second. A recording log captures the game's lines and the diagnostics.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/ScriptedPointer.h"
#include "core/GameComponents.h"
#include "level_play/throwManager.h"
#include "match_flow/CountDown.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace kick_testing {

class KickScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // An ordinary drag: from the ball up a third of the screen's height in half a second.
  static constexpr float kOrdinaryDragPixels = 800.0f / 3.0f;
  static constexpr float kOrdinaryDragSeconds = 0.5f;

  engine::LogCapture log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SceneLibrary> library;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

  void SetUp() override {
    engine::registerEngineComponents(registry);
    game::registerGameComponents(registry);
    library = std::make_unique<engine::SceneLibrary>(std::string(FOOTBALL_TEST_DATA) + "/kick", registry);
    auto err = library->readBuildList();
    ASSERT_FALSE(err) << *err;
    library->install(*world);
  }

  // A fresh World (empty store) with the same scene library.
  void restart() {
    world = std::make_unique<engine::World>();
    library->install(*world);
    log.clear();
  }
  // Loads the scene and runs its first frame (the components start).
  void load(const std::string& scene) {
    auto err = world->scenes().loadNow(scene);
    ASSERT_FALSE(err) << *err;
    frame();
    ASSERT_NE(game::throwManager::instance.get(), nullptr);
  }
  // Loads the scene and runs it until the count-down has said "Go" and play has started.
  void loadAndPlay(const std::string& scene) {
    load(scene);
    for (int i = 0; i < 600 && !game::CountDown::instance->iscountStart; ++i) frame();
    ASSERT_TRUE(game::CountDown::instance->iscountStart);
  }

  void frame() { world->tick(kFrame); }
  void simulate(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) frame();
  }

  game::throwManager& kicker() { return *game::throwManager::instance; }
  engine::Rigidbody& ballBody() { return *kicker().getComponent<engine::Rigidbody>(); }
  glm::vec3 ballPosition() { return kicker().transform().position(); }
  engine::PrefStore& prefs() { return world->prefs(); }

  glm::vec2 screenOf(const glm::vec3& worldPoint) {
    const glm::vec3 s = world->mainCamera()->worldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }
  glm::vec2 screenOf(const std::string& objectPath) {
    engine::GameObject* o = world->find(objectPath);
    EXPECT_NE(o, nullptr) << objectPath;
    return o ? screenOf(o->transform().position()) : glm::vec2(0.0f);
  }
  glm::vec2 ballOnScreen() { return screenOf(ballPosition()); }

  void pointer(engine::InputEvent::Kind kind, glm::vec2 at) { world->input().queue({kind, at}); }
  // A drag as the runner plays it (see support/ScriptedPointer.h).
  void drag(glm::vec2 from, glm::vec2 to, float seconds) {
    testing_support::scriptedDrag(*world, [this] { frame(); }, from, to, seconds, kFrame);
  }
  // A drag from the ball, by `offset` pixels.
  void dragFromBall(glm::vec2 offset, float seconds = kOrdinaryDragSeconds) {
    const glm::vec2 from = ballOnScreen();
    drag(from, from + offset, seconds);
  }
  // The ordinary drag, moved sideways by `sideways` pixels at its end.
  void ordinaryKick(float sideways = 0.0f) { dragFromBall({sideways, kOrdinaryDragPixels}); }

  // Runs frames until the drag kick's force has been applied (at most `seconds`), then one
  // physics step more, and returns the ball's speed.
  float speedAfterKick(float seconds = 3.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !kicker().istouchdown; ++i) frame();
    EXPECT_TRUE(kicker().istouchdown);
    frame();
    frame();
    return glm::length(ballBody().velocity());
  }

  int lines(const std::string& line) const { return log.count(line); }
};

}  // namespace kick_testing
