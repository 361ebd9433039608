// The authored scene files: the build list keeps every scene at its build index, every scene
// that has a file loads and runs without a diagnostic, the demo scene shows what it promises,
// and the level scenes hold the set-up their rules rely on (the ball, the framing, the lights,
// an out zone the ball cannot skip, targets where the target kick aims).
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "core/LevelCatalogue.h"
#include "level_play/TargetScript.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneFixture.h"

namespace {

// Level scenes checked here in detail, and the scenes that are not levels.
const std::vector<std::string> kAuthoredLevels = {"Practise", "Level 4", "Level 5", "Level 6", "Level 10", "Level 17"};
const std::vector<std::string> kAuthoredOthers = {"PreLoader", "Home", "Demo"};

std::vector<std::string> expectedBuildList() {
  std::vector<std::string> names = {"PreLoader", "Home", "Mode", "LevelMode1", "LevelMode2", "Practise"};
  for (int i = 1; i <= 30; ++i) names.push_back("Level " + std::to_string(i));
  for (const char* n : {"Shop", "Character Selection", "Demo"}) names.push_back(n);
  // The training ground comes after everything saved progress refers to.
  for (const char* n : {"Training", "Training Curve", "Training Targets", "Training Duel", "Training Flick", "Training Throw",
                        "Training Fling"}) {
    names.push_back(n);
  }
  names.push_back("Quick Play");  // the button-list level menu
  names.push_back("Settings");    // the player's settings, after everything before it kept its index
  return names;
}

// World-space extent of a box collider (its size scaled by the object's lossy scale, turned by
// its rotation).
glm::vec3 worldExtent(const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  const glm::vec3 half = box.size * t.lossyScale() * 0.5f;
  glm::vec3 out(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 dir(0.0f);
    dir[axis] = 1.0f;
    glm::vec3 local = glm::inverse(t.rotation()) * dir;
    out[axis] = 2.0f * (std::fabs(local.x) * half.x + std::fabs(local.y) * half.y + std::fabs(local.z) * half.z);
  }
  return out;
}

class AuthoredScenes : public testing_support::GameScenes {
 protected:
  std::vector<engine::GameObject*> tagged(const std::string& tag) {
    std::vector<engine::GameObject*> out;
    for (const auto& o : world->objects()) {
      if (o->alive() && o->compareTag(tag)) out.push_back(o.get());
    }
    return out;
  }
};

}  // namespace

TEST_F(AuthoredScenes, BuildListKeepsEveryGameSceneAtItsBuildIndex) {
  // Saved progress stores build indices: "Level N" must stay at N + 5 whatever gets authored.
  EXPECT_EQ(library->sceneNames(), expectedBuildList());
  EXPECT_EQ(world->scenes().buildIndexOf("Practise"), 5);
  EXPECT_EQ(world->scenes().buildIndexOf("Level 1"), 6);
  EXPECT_EQ(world->scenes().buildIndexOf("Level 30"), 35);
  EXPECT_EQ(world->scenes().buildIndexOf("Demo"), 38);
  EXPECT_EQ(world->scenes().buildIndexOf("Settings"), 47);  // Home's SETTINGS loads it by index
}

TEST_F(AuthoredScenes, EverySceneWithAFileLoadsAndRunsWithoutADiagnostic) {
  std::set<std::string> withFile;
  for (const std::string& name : library->sceneNames()) {
    SCOPED_TRACE(name);
    restart();
    if (!hasFile(name)) {
      // Listed but not written yet: refused with a message naming the file.
      auto err = world->scenes().loadNow(name);
      ASSERT_TRUE(err.has_value());
      EXPECT_NE(err->find(library->fileOf(name).filename().string()), std::string::npos) << *err;
      continue;
    }
    withFile.insert(name);
    load(name);
    simulate(3.0f);  // past the count-down's "3" and "2"; the start scene still shows its logo
    EXPECT_TRUE(log.diagnostics().empty()) << "first diagnostic: " << log.diagnostics().front();
  }
  for (const auto* list : {&kAuthoredLevels, &kAuthoredOthers}) {
    for (const std::string& name : *list) EXPECT_TRUE(withFile.count(name)) << name << " has no file";
  }
}

// Every scene the build list names is written and loads: a name without its file would exit 2
// when a menu or --scene opens it.
TEST_F(AuthoredScenes, EverySceneOfTheBuildListHasAFileThatLoads) {
  ASSERT_FALSE(library->sceneNames().empty());
  for (const std::string& name : library->sceneNames()) {
    SCOPED_TRACE(name);
    restart();
    EXPECT_TRUE(hasFile(name)) << library->fileOf(name) << " is missing";
    auto err = world->scenes().loadNow(name);
    EXPECT_FALSE(err) << *err;
  }
}

TEST_F(AuthoredScenes, DemoShowsTheBallBeforeTheGoalAndItsButtonShakesTheNet) {
  load("Demo");
  engine::Camera* camera = world->mainCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().tag(), "MainCamera");

  engine::GameObject& ball = object("Ball");
  EXPECT_NE(ball.getComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(ball.getComponent<engine::SphereCollider>(), nullptr);
  auto* look = ball.getComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->mesh, "football");

  EXPECT_EQ(tagged("pole").size(), 3u);  // two posts and the crossbar
  EXPECT_EQ(object("Goal/Net").tag(), "Net");

  // The camera sees the ball low on the screen and the whole goal above it.
  const glm::vec2 b = ballOnScreen();
  EXPECT_LT(b.y, 800.0f / 3.0f);
  EXPECT_NEAR(b.x, 240.0f, 1.0f);
  for (const char* part : {"Goal/Post Left", "Goal/Post Right", "Goal/Crossbar"}) {
    const glm::vec2 s = screenOf(part);
    EXPECT_GT(s.x, 0.0f) << part;
    EXPECT_LT(s.x, 480.0f) << part;
    EXPECT_GT(s.y, b.y) << part;
    EXPECT_LT(s.y, 740.0f) << part << " hides under the top bar";
  }

  // The top bar's button plays the net's animation.
  auto* net = object("Goal/Net").getComponent<engine::Animator>();
  ASSERT_NE(net, nullptr);
  EXPECT_TRUE(net->isInState("Still"));
  tapButton("Shake Net");
  EXPECT_FALSE(net->isInState("Still"));
  EXPECT_TRUE(log.diagnostics().empty());
}

// The set-up every level scene needs for its rules to work, checked on each of them.
TEST_F(AuthoredScenes, EveryLevelHoldsTheSetUpItsRulesUse) {
  for (const std::string& scene : kAuthoredLevels) {
    SCOPED_TRACE(scene);
    restart();
    load(scene);

    // The player's ball: the object the scripts reach as @Ball.
    engine::GameObject* ball = world->find("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->tag(), "Player");
    EXPECT_NE(ball->getComponent<game::throwManager>(), nullptr);
    EXPECT_NE(ball->getComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(ball->getComponent<engine::SphereCollider>(), nullptr);
    EXPECT_NE(ball->getComponent<engine::TrailRenderer>(), nullptr);
    int balls = 0;
    for (const auto& o : world->objects()) balls += o->name() == "Ball";
    EXPECT_EQ(balls, 1);

    // Framing: the ball in the lower third, the goal on screen above it.
    const glm::vec2 b = ballOnScreen();
    EXPECT_LT(b.y, 800.0f / 3.0f);
    for (const char* part : {"Goal/Post Left", "Goal/Post Right", "Goal/Crossbar"}) {
      const glm::vec2 s = screenOf(part);
      EXPECT_TRUE(s.x > 0.0f && s.x < 480.0f && s.y > b.y && s.y < 740.0f) << part;
    }

    // Five score lights, each with its image.
    const auto& lights = kicker().colorimage;
    ASSERT_EQ(lights.size(), 5u);
    for (const auto& light : lights) EXPECT_NE(light.indic_image.get(), nullptr);

    // The out zone: triggers deeper than a fast ball's step (0.6 m at 30 m/s) on every axis.
    const auto zones = tagged("backcol");
    EXPECT_GE(zones.size(), 4u);
    for (engine::GameObject* z : zones) {
      auto* box = z->getComponent<engine::BoxCollider>();
      ASSERT_NE(box, nullptr) << z->name();
      EXPECT_TRUE(box->isTrigger) << z->name();
      const glm::vec3 e = worldExtent(*box);
      EXPECT_GE(std::min({e.x, e.y, e.z}), 1.0f) << z->name();
    }

    // Targets: each carries a TargetScript, has a name of its own (the kick matches targets by
    // name), lies below the target kick's apex, and where the scene aims at local position plus
    // (3.5, 0, 28) that point is the target itself.
    const bool aimsAtLocal = game::applies(game::Rule::AimLocalPlus35_0_28, scene);
    std::set<std::string> names;
    const float apex = ball->transform().position().y + kicker().h;
    for (engine::GameObject* t : tagged("target")) {
      EXPECT_NE(t->getComponent<game::TargetScript>(), nullptr) << t->name();
      EXPECT_TRUE(names.insert(t->name()).second) << t->name() << " is not the only target of its name";
      EXPECT_LT(t->transform().position().y + 0.45f, apex) << t->name();
      if (aimsAtLocal) {
        const glm::vec3 aim = t->transform().localPosition() + glm::vec3(3.5f, 0.0f, 28.0f);
        EXPECT_LT(glm::length(aim - t->transform().position()), 1e-3f) << t->name();
      }
    }
  }
}

// The level-end windows are shared by the end sequences that write their points and those that
// write none: the points' heading shows only over points.
TEST_F(AuthoredScenes, EndWindowsShowThePointsHeadingOnlyOverPoints) {
  struct Case {
    const char* scene;
    bool winWritesPoints;  // the race levels' win sequence writes the points; the others' do not
  };
  for (const Case& c : {Case{"Level 1", true}, Case{"Level 6", false}}) {
    SCOPED_TRACE(c.scene);
    restart();
    play(c.scene);
    if (c.winWritesPoints) kicker().startRoutine(kicker().WinWindow());
    else kicker().startRoutine(kicker().WinWithout_Text());
    simulate(2.0f);  // the window opens 1 s later and animates on unscaled time
    ASSERT_TRUE(object("Win Window Panel").activeInHierarchy());
    // Where the sequence writes none, the window shows the kick controller's points: the
    // heading stands over points in every win window.
    EXPECT_TRUE(object("Win Points Label").activeSelf());
    if (!c.winWritesPoints) {
      EXPECT_EQ(object("Win Points").getComponent<engine::Text>()->text, std::to_string(kicker().targetcount));
    }
    EXPECT_EQ(object("Lost Points Label").activeSelf(), false);  // nothing written there
  }
  // The lost window with its points (Practise's offer declined): heading and points.
  restart();
  play("Practise");
  kicker().LostWindow();
  simulate(1.0f);
  ASSERT_TRUE(object("Lost Window Panel").activeInHierarchy());
  EXPECT_TRUE(object("Lost Points Label").activeSelf());
}
