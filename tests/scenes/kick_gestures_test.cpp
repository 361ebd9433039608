// Gestures on the ball as hands make them, in the real "Practise" and "Level 6" with real
// physics: quick flicks (also ones whose events crowd into one or two frames), slow drags,
// diagonal drags, and presses beside the ball. Each either kicks or is refused as the rules
// say (only a drag that begins on the ball kicks), and a refused one leaves the next drag free.
// Also: a stale ball reset of a finished shot leaves the next shot alone, and a drag made
// during the count-down counts for nothing.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_play/TargetScript.h"
#include "support/SceneFixture.h"

namespace {

using Kind = engine::InputEvent::Kind;
using Frames = std::vector<std::vector<engine::InputEvent>>;

// A drag from `from` to `to`: the press, then `frames` frames of movement, then the release.
// `crowded`: the press shares its frame with the first move, and the release with the last.
Frames gesture(glm::vec2 from, glm::vec2 to, int frames, bool crowded = false) {
  Frames out;
  out.push_back({{Kind::PointerDown, from}});
  for (int i = 1; i <= frames; ++i) {
    const engine::InputEvent move{Kind::PointerMove, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))};
    if (crowded && i == 1) {
      out.back().push_back(move);
    } else {
      out.push_back({move});
    }
  }
  if (crowded) {
    out.back().push_back({Kind::PointerUp, to});
  } else {
    out.push_back({{Kind::PointerUp, to}});
  }
  return out;
}

class KickGestures : public testing_support::GameScenes {
 protected:
  void playFrames(const Frames& frames) {
    for (const auto& events : frames) {
      for (const auto& e : events) world->input().queue(e);
      frame();
    }
  }
  // The ball's radius on screen, in pixels.
  float ballRadiusOnScreen() {
    const glm::vec3 c = ballPosition();
    const float r = kicker().getComponent<engine::SphereCollider>()->radius;
    return glm::length(screenOf(c + glm::vec3(r, 0.0f, 0.0f)) - screenOf(c));
  }
  // Whether the ball left its spot within `seconds`.
  bool ballLeaves(float seconds = 4.0f) {
    const glm::vec3 spot = kicker().InitialPos;
    return runUntil([&] { return glm::length(ballPosition() - spot) > 0.3f; }, seconds);
  }
  int kicksLogged() { return lines("ExceptTarget False") + lines("delyInvoke True"); }
  static bool playStartedNow() { return game::CountDown::instance->iscountStart; }
};

TEST_F(KickGestures, EachGestureKicksOrIsRefusedAsTheRulesSay) {
  struct Row {
    const char* name;
    glm::vec2 offset;  // where the press lands, from the ball's centre, in ball radii (x) and pixels beyond the edge (y)
    glm::vec2 travel;  // the drag, in pixels
    int frames;        // frames of movement
    bool crowded;
    bool kicks;
  };
  // Presses beside the ball land `offset.y` pixels beyond its edge, below it (the drag goes up).
  const std::vector<Row> rows = {
      {"quick flick up, 0.1 s", {0, -100}, {10, 300}, 6, false, true},
      {"quick flick, press and first move in one frame", {0, -100}, {35, 250}, 4, true, true},
      {"flick seen in two frames only", {0, -100}, {20, 280}, 1, true, true},
      {"ordinary drag, 0.3 s", {0, -100}, {0, 270}, 18, false, true},
      {"slow drag, 1.5 s", {0, -100}, {0, 270}, 90, false, true},
      {"diagonal drag to the left, 0.25 s", {0, -100}, {-150, 260}, 15, false, true},
      {"diagonal drag to the right, 0.25 s", {0, -100}, {150, 260}, 15, false, true},
      {"press just inside the ball's edge", {0, -2}, {0, 280}, 12, false, true},
      {"press 5 px below the ball", {0, 5}, {0, 280}, 12, false, false},
      {"press 10 px below the ball", {0, 10}, {0, 280}, 12, false, false},
      {"press 20 px below the ball", {0, 20}, {0, 280}, 12, false, false},
      {"press 30 px below the ball", {0, 30}, {0, 280}, 12, false, false},
  };
  for (const char* scene : {"Practise", "Level 6"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(scene) + ": " + row.name);
      restart();
      play(scene);
      const glm::vec2 centre = ballOnScreen();
      const float r = ballRadiusOnScreen();
      const glm::vec2 press = row.offset.y <= -100.0f ? centre : centre - glm::vec2(0.0f, r + row.offset.y);
      const int lightBefore = kicker().goalcounter;
      playFrames(gesture(press, press + row.travel, row.frames, row.crowded));
      const bool left = ballLeaves();
      EXPECT_EQ(left, row.kicks) << (row.kicks ? "the kick was lost" : "a press beside the ball kicked");
      EXPECT_EQ(kicksLogged(), row.kicks ? 1 : 0);
      if (!row.kicks) {
        EXPECT_EQ(kicker().goalcounter, lightBefore) << "a refused gesture used no shot";
        EXPECT_FALSE(kicker().isdrag);
        // Refused, not locked: the next drag from the ball kicks.
        dragFromBall({0.0f, 270.0f}, 0.3f);
        EXPECT_TRUE(ballLeaves()) << "the drag after a refused one was lost";
      }
    }
  }
}

// A ball resting against the net touches it again and again, and each contact starts a ball
// reset. The first reset brings the ball back; a drag made then must kick, and so must every
// later one, though the other resets of the finished shot fall due after the new release.
TEST_F(KickGestures, AStaleResetOfAFinishedShotLeavesTheNextShotAlone) {
  play("Practise");
  for (game::TargetScript* t : world->findObjectsOfType<game::TargetScript>()) t->gameObject().setActive(false);
  dragFromBall({0.0f, 290.0f}, 0.6f);  // a soft shot that rolls into the net and rests there
  ASSERT_TRUE(runUntil([&] { return lines("Level6") > 0; }, 6.0f)) << "the ball did not reach the net";
  const glm::vec3 spot = kicker().InitialPos;
  float lastContact = now();
  int seen = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        if (lines("Level6") != seen) {
          seen = lines("Level6");
          lastContact = now();
        }
        return glm::length(ballPosition() - spot) < 0.01f;
      },
      4.0f));
  ASSERT_GE(lines("Level6"), 2) << "one contact starts one reset: nothing stale to test";
  // The next drag at once; its kick comes 1.4 s after its release, after the stale resets.
  dragFromBall({0.0f, 270.0f}, 0.3f);
  ASSERT_GT(lastContact + 1.5f, now() - 0.3f) << "a stale reset falls due after the new drag began";
  EXPECT_TRUE(ballLeaves()) << "the stale reset froze the new shot";
  for (int shot = 0; shot < 2; ++shot) {
    ASSERT_TRUE(runUntil([&] { return glm::length(ballPosition() - spot) < 0.01f && !kicker().istouchdown; }, 8.0f))
        << "the ball did not come back";
    simulate(0.2f);
    dragFromBall({0.0f, 270.0f}, 0.3f);
    EXPECT_TRUE(ballLeaves()) << "drag kick " << shot + 3 << " was ignored";
  }
}

TEST_F(KickGestures, ADragDuringTheCountDownCountsForNothing) {
  load("Practise");
  simulate(1.0f);
  // Let go before "Go": then a tap anywhere after "Go".
  dragFromBall({0.0f, 270.0f}, 0.3f);
  ASSERT_TRUE(runUntil([&] { return playStartedNow(); }, 6.0f));
  simulate(0.5f);
  pointer(Kind::PointerDown, {60.0f, 500.0f});
  frame();
  pointer(Kind::PointerUp, {60.0f, 500.0f});
  frame();
  EXPECT_FALSE(ballLeaves()) << "a tap after \"Go\" kicked the drag made before it";
  EXPECT_EQ(kicksLogged(), 0);

  // Pressed before "Go", let go after it.
  restart();
  load("Practise");
  simulate(3.5f);
  const glm::vec2 from = ballOnScreen();
  pointer(Kind::PointerDown, from);
  frame();
  for (int i = 1; i <= 12; ++i) {
    moveTo(from + glm::vec2(0.0f, 20.0f * static_cast<float>(i)));
    frame();
  }
  ASSERT_TRUE(runUntil([&] { return playStartedNow(); }, 3.0f));
  simulate(0.2f);
  pointer(Kind::PointerUp, from + glm::vec2(0.0f, 240.0f));
  frame();
  EXPECT_FALSE(ballLeaves()) << "a drag begun before \"Go\" kicked";
  // The first drag after "Go" kicks.
  dragFromBall({0.0f, 270.0f}, 0.3f);
  EXPECT_TRUE(ballLeaves());
}

}  // namespace
