// Animators in a run that draws nothing (World::framesDrawn false): the state machine, the
// objects shown and hidden and every tween that moves something the game can see run as in a
// drawn run; only the tweens of targets that are only seen (a mesh, a light) are not set.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/UiSystem.h"
#include "support/WorldFixture.h"

using namespace engine;
using anim::StateSpec;
using anim::TransitionSpec;
using anim::TweenSpec;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A World of its own for each run: once a World draws no more frames it never draws again.
struct UndrawnRun {
  World world;
  explicit UndrawnRun(bool drawn) {
    if (!drawn) world.endDrawnFrames();
  }
  GameObject& object(const std::string& name, glm::vec3 pos = glm::vec3(0.0f)) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(pos);
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(kFrame);
  }
  // An animator with these states and transitions on an object of its own.
  Animator& animator(std::vector<StateSpec> states, std::vector<TransitionSpec> transitions = {}) {
    GameObject& host = object("Animator Host");
    world.beginLoad();
    auto& a = host.addComponent<Animator>();
    a.states = std::move(states);
    a.transitions = std::move(transitions);
    world.endLoad();
    return a;
  }
  // A state that tweens the target's position over `seconds`, from where it stands or from `from`.
  static StateSpec moving(const std::string& name, GameObject& target, glm::vec3 to, float seconds,
                          glm::vec3 from = glm::vec3(anim::kUnset)) {
    StateSpec s{.name = name, .duration = seconds};
    TweenSpec tween{.target = target.ref()};
    tween.position.from = from;
    tween.position.to = to;
    s.tweens.push_back(tween);
    return s;
  }
  // An animator that moves `target` to (0, 5, 0) when "Go" is set.
  Animator& mover(GameObject& target) {
    return animator({StateSpec{.name = "Still"}, moving("Moved", target, {0, 5, 0}, 0.0f)},
                    {TransitionSpec{.from = "any", .to = "Moved", .trigger = "Go"}});
  }
};

glm::vec2 placeOf(GameObject& o) {
  if (auto* rt = o.getComponent<RectTransform>()) return rt->anchoredPosition;
  return {o.transform().localPosition().x, o.transform().localPosition().y};
}

// What the tween's target is made of, and whether a run that draws nothing still moves it.
struct TargetCase {
  const char* what;
  bool movedUndrawn;
  void (*build)(World& w, GameObject& target);
};

const TargetCase kTargets[] = {
    {"a mesh", false, [](World&, GameObject& t) { t.addComponent<MeshRenderer>(); }},
    {"a mesh with a light below it", false,
     [](World& w, GameObject& t) {
       t.addComponent<MeshRenderer>();
       w.createObject("Glow", &t.transform()).addComponent<Light>();
     }},
    {"a mesh with a collider", true,
     [](World& w, GameObject& t) {
       t.addComponent<MeshRenderer>();
       t.addComponent<BoxCollider>();
       w.physics().refresh(t);
     }},
    {"a mesh over a child with a collider", true,
     [](World& w, GameObject& t) {
       t.addComponent<MeshRenderer>();
       GameObject& child = w.createObject("Hit Box", &t.transform());
       child.addComponent<BoxCollider>();
       w.physics().refresh(child);
     }},
    {"a mesh with a game component", true,
     [](World&, GameObject& t) {
       t.addComponent<MeshRenderer>();
       t.addComponent<testing_support::Probe>();
     }},
    {"an empty marker", true, [](World&, GameObject&) {}},
    {"a camera", true, [](World&, GameObject& t) { t.addComponent<Camera>(); }},
    {"a UI element", true,
     [](World& w, GameObject& t) {
       GameObject& canvas = w.createObject("Canvas");
       canvas.addComponent<Canvas>();
       t.transform().setParent(&canvas.transform());
       t.addComponent<RectTransform>().sizeDelta = {100, 40};
       t.addComponent<Image>();
     }},
};

TEST(UndrawnAnimators, OnlyTheTweensOfTargetsThatAreOnlySeenAreLeftUndone) {
  for (const TargetCase& c : kTargets) {
    for (bool drawn : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (drawn ? ", drawn" : ", drawing nothing"));
      UndrawnRun run(drawn);
      GameObject& target = run.object("Target");
      c.build(run.world, target);
      Animator& a = run.mover(target);
      run.frames(1);
      a.SetTrigger("Go");
      run.frames(1);
      ASSERT_TRUE(a.isInState("Moved")) << "the state machine runs either way";
      EXPECT_EQ(placeOf(target), drawn || c.movedUndrawn ? glm::vec2(0, 5) : glm::vec2(0, 0));
    }
  }
}

// The states, their times, the objects they show and hide are the same frame by frame in a
// drawn run and in one that draws nothing, also when every tween of the animator is on a mesh.
TEST(UndrawnAnimators, StatesShowAndHideAsInADrawnRun) {
  std::vector<std::string> seen[2];
  for (bool drawn : {true, false}) {
    UndrawnRun run(drawn);
    GameObject& banner = run.object("Banner");
    banner.addComponent<MeshRenderer>();
    GameObject& sign = run.object("Sign");
    sign.addComponent<BoxCollider>();
    StateSpec rising = UndrawnRun::moving("Rising", banner, {0, 2, 0}, 0.1f, {0, 0, 0});
    rising.show = {banner.ref()};
    rising.hide = {sign.ref()};
    rising.next = "Up";
    Animator& a =
        run.animator({StateSpec{.name = "Down", .show = {sign.ref()}, .hide = {banner.ref()}}, rising, StateSpec{.name = "Up"}},
                     {TransitionSpec{.from = "Down", .to = "Rising", .trigger = "Raise"},
                      TransitionSpec{.from = "Up", .to = "Down", .boolName = "Lowered", .value = true}});
    for (int i = 0; i < 30; ++i) {
      if (i == 3) a.SetTrigger("Raise");
      if (i == 20) a.SetBool("Lowered", true);
      if (i == 22) a.SetBool("Lowered", false);
      run.frames(1);
      char t[16];
      std::snprintf(t, sizeof t, "%.4f", a.stateTime());
      seen[drawn].push_back(a.currentState() + " " + t + (banner.activeSelf() ? " banner" : "") +
                            (sign.activeSelf() ? " sign" : ""));
    }
    EXPECT_EQ(banner.transform().localPosition().y, drawn ? 2.0f : 0.0f);
  }
  EXPECT_EQ(seen[0], seen[1]);
  auto has = [&](const std::string& text) {
    return std::any_of(seen[0].begin(), seen[0].end(), [&](const std::string& s) { return s.find(text) == 0; });
  };
  EXPECT_TRUE(has("Down 0.0167 sign") && has("Rising") && has("Up") && seen[0].back().find("Down") == 0) << seen[0].back();
}

// A tween that carries a trigger onto a ball still does so in a run that draws nothing: the
// ball hears of it in the same frame as in a drawn run.
TEST(UndrawnAnimators, ATweenThatMovesATriggerStillFiresItsEvents) {
  int enteredAt[2] = {-1, -1};
  for (bool drawn : {true, false}) {
    UndrawnRun run(drawn);
    GameObject& ball = run.object("Ball", {0, 5, 0});
    ball.addComponent<SphereCollider>().radius = 0.2f;
    ball.addComponent<Rigidbody>().useGravity = false;
    run.world.physics().refresh(ball);
    GameObject& gate = run.object("Gate", {3, 0, 0});
    gate.addComponent<MeshRenderer>();
    gate.addComponent<BoxCollider>().setTrigger(true);
    run.world.physics().refresh(gate);
    int frame = 0;
    auto& probe = ball.addComponent<testing_support::Probe>();
    probe.onTrigger = [&](testing_support::Probe&, Collider& other) {
      if (&other.gameObject() == &gate && enteredAt[drawn] < 0) enteredAt[drawn] = frame;
    };
    Animator& a = run.animator({StateSpec{.name = "Open"}, UndrawnRun::moving("Closing", gate, {0, 5, 0}, 0.5f)},
                               {TransitionSpec{.from = "Open", .to = "Closing", .trigger = "Close"}});
    a.SetTrigger("Close");
    for (; frame < 60; ++frame) run.frames(1);
  }
  EXPECT_GT(enteredAt[1], 0) << "the gate reached the ball";
  EXPECT_EQ(enteredAt[0], enteredAt[1]);
}

// Whether a target is only seen is asked again when the scene changes: a mesh that is given a
// collider is moved by its tween from then on.
TEST(UndrawnAnimators, AMeshGivenAColliderLaterIsMovedFromThenOn) {
  UndrawnRun run(false);
  GameObject& target = run.object("Plate");
  target.addComponent<MeshRenderer>();
  Animator& a = run.animator({UndrawnRun::moving("Rising", target, {0, 1, 0}, 1.0f, {0, 0, 0})});
  run.frames(15);
  EXPECT_EQ(target.transform().localPosition().y, 0.0f);
  target.addComponent<BoxCollider>();
  run.world.physics().refresh(target);
  run.frames(1);
  EXPECT_NEAR(target.transform().localPosition().y, a.stateTime(), 1e-4f);
  EXPECT_GT(a.stateTime(), 0.25f);
}

// A mesh and a light, alone or nested, are only seen; an object without components, or a tree
// with anything else in it, is not.
TEST(OnlySeen, ObjectsOfRenderersAndLightsAlone) {
  World w;
  GameObject& mesh = w.createObject("Mesh");
  mesh.addComponent<MeshRenderer>();
  EXPECT_TRUE(anim::onlySeen(mesh));
  GameObject& lamp = w.createObject("Lamp", &mesh.transform());
  lamp.addComponent<Light>();
  EXPECT_TRUE(anim::onlySeen(mesh));
  GameObject& empty = w.createObject("Empty", &lamp.transform());
  EXPECT_FALSE(anim::onlySeen(empty));
  EXPECT_FALSE(anim::onlySeen(mesh)) << "an empty object below it may be a marker";
  empty.addComponent<BoxCollider>();
  EXPECT_FALSE(anim::onlySeen(lamp));
}

}  // namespace
