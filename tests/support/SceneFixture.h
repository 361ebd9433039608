// The scene fixture of the game's tests: a headless World with real physics, the engine's and
// the game's components and the game's content registered, a recording log that captures the game's lines and the
// diagnostics, and frames of 1/60 s driven by pointer input as the runner's scripts play it.
//
// A scene comes either from a folder of scene files with a build list (the authored scenes of
// scenes/, or a small set of tests/data/, where tests/data/levels holds two sets of level scenes
// sharing their prefabs, each with a build list of its own) or from code: loadScene(name, build) brackets `build`
// like a scene file's load, so every component wakes once all objects exist.
//
//   class Kicks : public testing_support::SceneFixture {
//    protected:
//     Kicks() : SceneFixture(testing_support::testScenes("levels"), "build_kick.json") {}
//   };
//   TEST_F(Kicks, TheBallLeavesTheSpot) {
//     play("Level 4");
//     ordinaryKick();
//     EXPECT_GT(speedAfterKick(), 1.0f);
//   }
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "core/GameComponents.h"
#include "level_play/throwManager.h"
#include "match_flow/CountDown.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "support/ScriptedPointer.h"

namespace testing_support {

// The folder of one of the small scene sets of tests/data.
inline std::string testScenes(const std::string& set) { return std::string(FOOTBALL_TEST_DATA) + "/" + set; }

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // An ordinary drag: from the ball up a third of the screen's height in half a second.
  static constexpr float kOrdinaryDragPixels = 800.0f / 3.0f;
  static constexpr float kOrdinaryDragSeconds = 0.5f;

  // `scenes`: a folder with a build list (`buildList`) and its scene files; empty when the tests
  // build their scenes in code with loadScene().
  explicit SceneFixture(std::string scenes = {}, std::string buildList = "build.json")
      : scenesDir_(std::move(scenes)), buildList_(std::move(buildList)) {}

  engine::LogCapture log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SceneLibrary> library;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

  void SetUp() override {
    engine::registerEngineComponents(registry);
    game::registerGameComponents(registry);
    game::registerGameContent();
    if (scenesDir_.empty()) return;
    library = std::make_unique<engine::SceneLibrary>(scenesDir_, registry);
    auto err = library->readBuildList(buildList_);
    ASSERT_FALSE(err) << *err;
    library->install(*world);
  }

  // A new World (empty store, seed 1) on the same scene library; the log starts empty.
  void restart() {
    world.reset();
    world = std::make_unique<engine::World>();
    if (library) library->install(*world);
    log.clear();
  }

  bool hasFile(const std::string& scene) const { return library && std::filesystem::exists(library->fileOf(scene)); }

  // Loads the scene and runs its first frame (its components start).
  void load(const std::string& scene) {
    auto err = world->scenes().loadNow(scene);
    ASSERT_FALSE(err) << *err;
    frame();
  }
  // Loads a level scene and runs it until the count-down has said "Go" and play has started.
  void play(const std::string& scene) {
    load(scene);
    ASSERT_NE(game::CountDown::instance.get(), nullptr);
    for (int i = 0; i < 600 && !game::CountDown::instance->iscountStart; ++i) frame();
    ASSERT_TRUE(game::CountDown::instance->iscountStart);
  }

  // Loads a scene called `name` whose objects `build` creates. "Home" is in the build list too.
  void loadScene(const std::string& name, std::function<void()> build) {
    std::vector<std::string> list{name};
    if (name != "Home") list.push_back("Home");
    world->scenes().setBuildList(list);
    builders_[name] = std::move(build);
    world->scenes().setLoader([this](engine::World& w, const std::string& scene) -> std::optional<std::string> {
      w.beginLoad();
      if (auto it = builders_.find(scene); it != builders_.end() && it->second) it->second();
      w.endLoad();
      return std::nullopt;
    });
    auto err = world->scenes().loadNow(name);
    ASSERT_FALSE(err) << *err;
  }

  void frame() { world->tick(kFrame); }
  void simulate(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) frame();
  }
  // Runs frames until `seconds` of game time have passed since the call.
  void runFor(float seconds) {
    const double until = world->time().timePrecise() + seconds - 1e-6;
    while (world->time().timePrecise() < until) frame();
  }
  // Runs frames until `done` holds (at most `seconds`); whether it came true.
  template <class F>
  bool runUntil(F done, float seconds = 5.0f) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  float now() { return world->time().time(); }

  // --- objects

  // The first object with that name or path; throws when there is none.
  engine::GameObject& object(const std::string& nameOrPath) {
    engine::GameObject* o = world->findAny(nameOrPath);
    if (!o) throw std::runtime_error("no object '" + nameOrPath + "' in the scene");
    return *o;
  }
  engine::GameObject& newObject(const std::string& name, glm::vec3 pos = glm::vec3(0.0f)) {
    auto& o = world->createObject(name);
    o.transform().setPosition(pos);
    return o;
  }
  engine::GameObject& ball(const std::string& name, glm::vec3 pos, float radius = 0.11f, float mass = 0.45f) {
    auto& o = newObject(name, pos);
    o.addComponent<engine::Rigidbody>().setMass(mass);
    o.addComponent<engine::SphereCollider>().radius = radius;
    world->physics().refresh(o);
    return o;
  }
  engine::GameObject& box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
    auto& o = newObject(name, pos);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.setTrigger(trigger);
    world->physics().refresh(o);
    return o;
  }
  engine::Camera& camera(glm::vec3 pos, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    auto& o = newObject("Main Camera", pos);
    o.setTag("MainCamera");
    o.transform().setEulerAngles(eulerDegrees);
    return o.addComponent<engine::Camera>();
  }

  // A canvas with one image of `size` pixels centred at `centre`, which takes the pointer.
  engine::GameObject& uiPanel(glm::vec2 centre, glm::vec2 size, engine::GameObject* canvas = nullptr) {
    if (!canvas) {
      canvas = &newObject("Canvas");
      canvas->addComponent<engine::Canvas>();
    }
    auto& o = world->createObject("Panel", &canvas->transform());
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    rt.anchoredPosition = centre - size * 0.5f;
    rt.sizeDelta = size;
    o.addComponent<engine::Image>();
    return o;
  }

  // An animator that never advances (it is disabled), so the triggers fired on it stay set
  // and can be read with triggerSet().
  engine::Animator& triggerRecorder(const std::string& name, std::initializer_list<const char*> triggers) {
    auto& a = newObject(name).addComponent<engine::Animator>();
    for (const char* t : triggers) {
      engine::anim::TransitionSpec transition;
      transition.from = "any";
      transition.to = "fired";
      transition.trigger = t;
      a.transitions.push_back(transition);
    }
    a.setEnabled(false);
    return a;
  }

  // --- the kick

  // The scene's kick controller; throws when the scene has none.
  game::throwManager& kicker() {
    if (!game::throwManager::instance.get()) throw std::runtime_error("the scene has no kick controller");
    return *game::throwManager::instance;
  }
  engine::Rigidbody& ballBody() { return *kicker().getComponent<engine::Rigidbody>(); }
  // Where the kicked ball is: the kick controller's object, or the object "Ball" in a scene
  // without one.
  glm::vec3 ballPosition() {
    if (game::throwManager::instance.get()) return kicker().transform().position();
    return object("Ball").transform().position();
  }
  engine::PrefStore& prefs() { return world->prefs(); }

  // The kick controller as the other components see it: published, but on a hidden holder so
  // that none of its own rules run. Tests set its fields.
  game::throwManager& kickController() {
    auto& holder = newObject("KickHolder");
    holder.setActive(false);
    auto& tm = holder.addComponent<game::throwManager>();
    game::throwManager::instance = tm.ref<game::throwManager>();
    return tm;
  }
  // A count-down that has already finished (play has started).
  game::CountDown& playStarted() {
    auto& holder = newObject("CountDownHolder");
    holder.setActive(false);
    auto& cd = holder.addComponent<game::CountDown>();
    cd.iscountStart = true;
    game::CountDown::instance = cd.ref<game::CountDown>();
    return cd;
  }

  // --- the screen and the pointer

  glm::vec2 screenOf(const glm::vec3& worldPoint) const {
    const glm::vec3 s = world->mainCamera()->worldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }
  glm::vec2 screenOf(const std::string& objectPath) { return screenOf(object(objectPath).transform().position()); }
  glm::vec2 ballOnScreen() { return screenOf(ballPosition()); }

  void pointer(engine::InputEvent::Kind kind, glm::vec2 at) { world->input().queue({kind, at}); }
  // The pointer moves to `p` (applied in the next frame).
  void moveTo(glm::vec2 p) { pointer(engine::InputEvent::Kind::PointerMove, p); }
  // A drag as the runner plays it (see support/ScriptedPointer.h).
  void drag(glm::vec2 from, glm::vec2 to, float seconds) {
    scriptedDrag(
        *world, [this] { frame(); }, from, to, seconds, kFrame);
  }
  void dragFromBallTo(glm::vec2 to, float seconds) { drag(ballOnScreen(), to, seconds); }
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

  // The centre of the named object's screen element (a UI button); a test failure, and the
  // screen's origin, when it has none on screen.
  glm::vec2 buttonCentre(const std::string& name) {
    auto* button = object(name).getComponent<engine::Button>();
    auto rect = button ? button->screenRect() : std::nullopt;
    if (!rect) {
      ADD_FAILURE() << name << " is no button on screen";
      return glm::vec2(0.0f);
    }
    return {(*rect).x + (*rect).z * 0.5f, (*rect).y + (*rect).w * 0.5f};
  }
  // A tap at the centre of the named object's screen element (a UI button).
  void tapButton(const std::string& name) {
    const glm::vec2 centre = buttonCentre(name);
    pointer(engine::InputEvent::Kind::PointerDown, centre);
    frame();
    pointer(engine::InputEvent::Kind::PointerUp, centre);
    frame();
  }

  // --- the log

  int lines(const std::string& line) const { return log.count(line); }
  // The first line of the game's log that starts with `prefix`, or "".
  std::string firstLineStarting(const std::string& prefix) const {
    for (const auto& l : log.lines()) {
      if (l.rfind(prefix, 0) == 0) return l;
    }
    return "";
  }
  int linesStarting(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

 private:
  std::string scenesDir_;
  std::string buildList_;
  std::map<std::string, std::function<void()>> builders_;
};

// The small level scenes of tests/data/levels/kick, one per rule of the kick.
class KickScene : public SceneFixture {
 protected:
  KickScene() : SceneFixture(testScenes("levels"), "build_kick.json") {}
};

// The authored scenes of scenes/ with the real build list.
class GameScenes : public SceneFixture {
 protected:
  GameScenes() : SceneFixture(FOOTBALL_SCENES_DIR) {}
};

}  // namespace testing_support
