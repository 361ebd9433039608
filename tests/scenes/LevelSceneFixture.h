// Scene-level fixture for the authored scenes of scenes/: loads a scene of the real build list
// (through a SceneLibrary with the engine's and the game's components registered) into a
// headless World with real physics, and drives it at 60 frames a second with pointer input as
// the runner's scripts do. A recording log captures the game's lines and the diagnostics.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"

namespace scene_testing {

// The level scenes authored so far, and the rest of what is authored.
inline const std::vector<std::string> kAuthoredLevels = {"Practise", "Level 4", "Level 5",
                                                         "Level 6",  "Level 10", "Level 17"};
inline const std::vector<std::string> kAuthoredOthers = {"PreLoader", "Home", "Demo"};

class LevelSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::LogCapture log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SceneLibrary> library;
  std::unique_ptr<engine::World> world;

  void SetUp() override {
    engine::registerEngineComponents(registry);
    game::registerGameComponents(registry);
    library = std::make_unique<engine::SceneLibrary>(FOOTBALL_SCENES_DIR, registry);
    auto err = library->readBuildList();
    ASSERT_FALSE(err) << *err;
    fresh();
  }

  // A new World (empty store, seed 1) on the same library.
  void fresh() {
    world.reset();
    world = std::make_unique<engine::World>();
    library->install(*world);
    log.clear();
  }

  bool hasFile(const std::string& scene) const { return std::filesystem::exists(library->fileOf(scene)); }

  // Loads the scene and runs its first frame (its components start).
  void load(const std::string& scene) {
    auto err = world->scenes().loadNow(scene);
    ASSERT_FALSE(err) << *err;
    frame();
  }
  // Loads a level scene and runs it until the count-down has ended and play has started.
  void play(const std::string& scene) {
    load(scene);
    ASSERT_NE(game::CountDown::instance.get(), nullptr);
    for (int i = 0; i < 600 && !game::CountDown::instance->iscountStart; ++i) frame();
    ASSERT_TRUE(game::CountDown::instance->iscountStart);
  }

  void frame() { world->tick(kFrame); }
  void simulate(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) frame();
  }
  // Runs frames until `done` holds (at most `seconds`); whether it came true.
  template <class F>
  bool runUntil(F done, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  engine::GameObject& object(const std::string& nameOrPath) {
    engine::GameObject* o = world->findAny(nameOrPath);
    if (!o) throw std::runtime_error("no object '" + nameOrPath + "' in the scene");
    return *o;
  }
  game::throwManager& kicker() { return *game::throwManager::instance; }

  glm::vec2 screenOf(const glm::vec3& worldPoint) const {
    const glm::vec3 s = world->mainCamera()->worldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }
  glm::vec2 screenOf(const std::string& objectPath) { return screenOf(object(objectPath).transform().position()); }
  glm::vec2 ballOnScreen() { return screenOf("Ball"); }

  void pointer(engine::InputEvent::Kind kind, glm::vec2 at) { world->input().queue({kind, at}); }
  // A drag as the runner plays it (see support/ScriptedPointer.h).
  void drag(glm::vec2 from, glm::vec2 to, float seconds) {
    testing_support::scriptedDrag(*world, [this] { frame(); }, from, to, seconds, kFrame);
  }
  void dragFromBallTo(glm::vec2 to, float seconds) { drag(ballOnScreen(), to, seconds); }

  // A tap at the centre of the named object's screen element (a UI button).
  void tapButton(const std::string& name) {
    engine::GameObject& o = object(name);
    auto* button = o.getComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    auto rect = button->screenRect();
    ASSERT_TRUE(rect.has_value()) << name << " is not on screen";
    const glm::vec2 centre{(*rect).x + (*rect).z * 0.5f, (*rect).y + (*rect).w * 0.5f};
    pointer(engine::InputEvent::Kind::PointerDown, centre);
    frame();
    pointer(engine::InputEvent::Kind::PointerUp, centre);
    frame();
  }

  // The first line of the game's log that starts with `prefix`, or "".
  std::string firstLineStarting(const std::string& prefix) const {
    for (const auto& l : log.lines()) {
      if (l.rfind(prefix, 0) == 0) return l;
    }
    return "";
  }
  int linesStarting(const std::string& prefix) const {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
};

}  // namespace scene_testing
