// The script player in a live World: taps and drags as the frames see them, points named by
// object or tag through the main camera or a screen element, buttons, quit, and run errors.
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ScreenElement.h"
#include "platform/runner/InputScript.h"
#include "support/ScriptedPointer.h"
#include "support/WorldFixture.h"

using engine::InputEvent;
using engine::ScriptPlayer;

namespace {

// A screen rectangle that may be a button.
class Panel : public engine::Component, public engine::ScreenElement {
  ENGINE_COMPONENT(Panel)
 public:
  std::optional<glm::vec4> rect;
  bool clickable = false;
  std::optional<glm::vec4> screenRect() const override { return rect; }
  bool isClickableButton() const override { return clickable; }
};

struct FrameInput {
  bool down, held, up;
  glm::vec2 position;
};

class ScriptPlayerTest : public testing_support::WorldFixture {
 protected:
  std::optional<ScriptPlayer> player;
  std::optional<std::string> runError;

  void play(const std::string& text) {
    auto r = engine::parseInputScript(text, "s.txt");
    ASSERT_TRUE(r.script) << r.error;
    player.emplace(std::move(*r.script));
  }
  // One frame as the runner drives it; the pointer state that frame saw.
  FrameInput step() {
    runError = player->beforeFrame(world, world.time().unscaledTimePrecise() + kFrame);
    frame();
    auto& in = world.input();
    return {in.getMouseButtonDown(), in.getMouseButton(), in.getMouseButtonUp(), in.mousePosition()};
  }
  // Frames until one with a press (or a release); fails after a second of frames.
  FrameInput next(bool wantUp) {
    for (int i = 0; i < 60; ++i) {
      FrameInput f = step();
      if (wantUp ? f.up : f.down) return f;
    }
    ADD_FAILURE() << "no " << (wantUp ? "release" : "press") << " within a second";
    return {};
  }
  engine::GameObject& panel(const std::string& name, glm::vec4 rect, bool clickable) {
    auto& o = object(name);
    auto& p = o.addComponent<Panel>();
    p.rect = rect;
    p.clickable = clickable;
    return o;
  }
};

void expectNear(glm::vec2 actual, glm::vec2 expected, float tol = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

}  // namespace

TEST_F(ScriptPlayerTest, ATapIsADownFrameThenAnUpFrameAtItsTime) {
  play("0.05 tap 100 200\n");
  for (int i = 0; i < 2; ++i) {
    FrameInput f = step();
    EXPECT_FALSE(f.down || f.held || f.up) << "frame " << i + 1 << " is before the tap";
  }
  FrameInput f3 = step();  // unscaled time 0.05
  EXPECT_TRUE(f3.down);
  EXPECT_TRUE(f3.held);
  expectNear(f3.position, {100, 200});
  FrameInput f4 = step();
  EXPECT_FALSE(f4.down);
  EXPECT_TRUE(f4.up);
  FrameInput f5 = step();
  EXPECT_FALSE(f5.down || f5.held || f5.up);
  EXPECT_TRUE(player->finished());
  EXPECT_FALSE(runError);
}

TEST_F(ScriptPlayerTest, KeysArePressedInTheFrameOfTheirTimeAndBackIsTheBackKey) {
  play("0.05 key p\n0.05 key space\n0.1 key back\n");
  step();
  step();
  EXPECT_TRUE(world.input().keysPressed().empty());
  step();  // 0.05
  EXPECT_EQ(world.input().keysPressed(), (std::vector<std::string>{"p", "space"}));
  EXPECT_FALSE(world.input().backPressed());
  for (int i = 0; i < 3 && !world.input().backPressed(); ++i) step();
  EXPECT_TRUE(world.input().backPressed());
  EXPECT_TRUE(world.input().keysPressed().empty());
  EXPECT_FALSE(runError);
}

TEST_F(ScriptPlayerTest, ADragMovesEveryFrameAlongTheLineAndReleasesAtTheEnd) {
  play("0 drag 0 0 120 240 0.5\n");
  FrameInput first = step();
  EXPECT_TRUE(first.down);
  expectNear(first.position, {0, 0});
  // 0.5 s after the down frame is 30 frames later; the frames between move linearly.
  for (int k = 1; k < 30; ++k) {
    FrameInput f = step();
    ASSERT_TRUE(f.held) << "frame " << k;
    ASSERT_FALSE(f.up) << "frame " << k;
    float t = static_cast<float>(k) / 30.0f;
    expectNear(f.position, glm::vec2(120, 240) * t, 0.05f);
  }
  FrameInput last = step();
  EXPECT_TRUE(last.up);
  expectNear(last.position, {120, 240});
  EXPECT_FALSE(step().held);
  EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayerTest, NamesAndTagsResolveThroughTheMainCameraOrTheirScreenRect) {
  camera({0, 0, -10});  // looks along +Z, 60 degrees of vertical field
  object("Target", {1, 2, 0}).setTag("goal");
  panel("Panel", {100, 200, 50, 20}, false);
  // 10 m away, the half height of 400 px spans 10 * tan(30 deg) m: 69.28 px a metre.
  const float pxPerM = 400.0f / (10.0f * std::tan(glm::radians(30.0f)));
  const glm::vec2 target{240.0f + pxPerM, 400.0f + 2.0f * pxPerM};

  play("0 tap @Target\n0.1 tap #goal\n0.2 tap @Panel\n");
  FrameInput f = step();
  EXPECT_TRUE(f.down);
  expectNear(f.position, target);
  expectNear(next(false).position, target);
  expectNear(next(false).position, {125, 210});
  EXPECT_FALSE(runError);
}

TEST_F(ScriptPlayerTest, BothEndsOfADragResolveWhenItStarts) {
  panel("From", {0, 0, 20, 20}, false);
  auto& to = panel("To", {200, 400, 20, 20}, false);
  play("0 drag @From @To 0.1\n");
  step();
  to.getComponent<Panel>()->rect = glm::vec4(400, 700, 20, 20);  // moves after the start
  expectNear(next(true).position, {210, 410});
}

TEST_F(ScriptPlayerTest, AButtonIsTappedAtTheCentreOfItsClickableElement) {
  panel("Play", {40, 60, 100, 40}, false);  // same name, not clickable: skipped
  panel("Play", {200, 300, 80, 20}, true);
  play("0 button Play\n");
  FrameInput f = step();
  EXPECT_TRUE(f.down);
  expectNear(f.position, {240, 310});
  EXPECT_TRUE(step().up);
  EXPECT_FALSE(runError);
}

TEST_F(ScriptPlayerTest, QuitEndsTheScriptInItsFrame) {
  play("0.05 quit\n0.05 tap 1 1\n1 tap 2 2\n");
  step();
  step();
  EXPECT_FALSE(player->quitReached());
  FrameInput f = step();
  EXPECT_TRUE(player->quitReached());
  EXPECT_FALSE(f.down) << "events after the quit are not played";
}

TEST_F(ScriptPlayerTest, PointsThatCannotBeResolvedAreRunErrors) {
  struct Case {
    std::string script;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"0 tap @Nobody", "s.txt:1: no active object named 'Nobody'"},
      {"0 tap #nothing", "s.txt:1: no active object tagged 'nothing'"},
      {"0 tap @Hidden", "no active object named 'Hidden'"},
      {"0 drag 0 0 @Nobody 1", "no active object named 'Nobody'"},
      {"0 tap @Lonely", "no main camera"},
      {"0 tap @Offscreen", "'Offscreen' (@Offscreen) is not on screen"},
      {"0 button Nobody", "no active button named 'Nobody'"},
      {"0 button Label", "'Label' is not a clickable button"},
  };
  for (const auto& c : cases) {
    engine::World w;
    auto& hidden = w.createObject("Hidden");
    hidden.setActive(false);
    w.createObject("Lonely");
    w.createObject("Offscreen").addComponent<Panel>();  // no rectangle: not on screen
    w.createObject("Label").addComponent<Panel>().rect = glm::vec4(0, 0, 10, 10);
    auto r = engine::parseInputScript(c.script, "s.txt");
    ASSERT_TRUE(r.script) << r.error;
    ScriptPlayer p(std::move(*r.script));
    auto err = p.beforeFrame(w, kFrame);
    ASSERT_TRUE(err) << c.script;
    EXPECT_NE(err->find(c.fragment), std::string::npos) << c.script << " -> " << *err;
  }
}

TEST_F(ScriptPlayerTest, AnObjectBehindTheCameraIsARunError) {
  camera({0, 0, -10});
  object("Back", {0, 0, -20});
  play("0 tap @Back\n");
  step();
  ASSERT_TRUE(runError);
  EXPECT_NE(runError->find("behind the main camera"), std::string::npos) << *runError;
}

// The scene tests' drag (support/ScriptedPointer.h) and a `drag` line of a script give the same
// frames: the press, every move, and the release in the same frame at the same point, so a
// drag measured by a scene test (the kick tables of docs/kick.md) is what `football --input`
// plays.
TEST_F(ScriptPlayerTest, TheSceneTestsDragPlaysTheSameFramesAsAScriptDrag) {
  auto record = [](engine::World& w, const std::function<void()>& beforeFrame, const std::function<bool()>& done) {
    std::vector<FrameInput> frames;
    for (int i = 0; i < 3; ++i) w.tick(kFrame);  // the drag starts a little into the run
    do {
      beforeFrame();
      w.tick(kFrame);
      auto& in = w.input();
      frames.push_back({in.getMouseButtonDown(), in.getMouseButton(), in.getMouseButtonUp(), in.mousePosition()});
    } while (!done() && frames.size() < 200);
    return frames;
  };
  for (double seconds : {0.12, 0.15, 0.2, 0.3, 0.5}) {
    SCOPED_TRACE(seconds);
    const glm::vec2 from{240.0f, 130.0f}, to{262.0f, 436.0f};

    engine::World scripted;
    char line[96];
    std::snprintf(line, sizeof line, "0.05 drag 240 130 262 436 %g\n", seconds);
    auto r = engine::parseInputScript(line, "drag.txt");
    ASSERT_TRUE(r.script) << r.error;
    ScriptPlayer runner(std::move(*r.script));
    const std::vector<FrameInput> byScript = record(
        scripted, [&] { EXPECT_FALSE(runner.beforeFrame(scripted, scripted.time().unscaledTimePrecise() + kFrame)); },
        [&] { return runner.finished(); });

    engine::World fixture;
    std::vector<FrameInput> byFixture;
    for (int i = 0; i < 3; ++i) fixture.tick(kFrame);
    testing_support::scriptedDrag(
        fixture,
        [&] {
          fixture.tick(kFrame);
          auto& in = fixture.input();
          byFixture.push_back({in.getMouseButtonDown(), in.getMouseButton(), in.getMouseButtonUp(), in.mousePosition()});
        },
        from, to, static_cast<float>(seconds), kFrame);

    // The script's frames from its press on.
    std::vector<FrameInput> pressed;
    for (const FrameInput& f : byScript)
      if (f.down || !pressed.empty()) pressed.push_back(f);
    ASSERT_EQ(byFixture.size(), pressed.size()) << "frames from the press to the release";
    // The release comes in the first frame at or after the drag's time since the press.
    ASSERT_EQ(static_cast<double>(pressed.size()), std::ceil(seconds * 60.0 - 1e-6) + 1.0);
    for (size_t i = 0; i < pressed.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(byFixture[i].down, pressed[i].down);
      EXPECT_EQ(byFixture[i].held, pressed[i].held);
      EXPECT_EQ(byFixture[i].up, pressed[i].up);
      EXPECT_EQ(byFixture[i].position, pressed[i].position);
    }
  }
}
