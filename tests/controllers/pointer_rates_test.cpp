// The training controls at the rates real pointers report: each gesture is a path of the
// pointer in time, played with a move 25, 60 and 120 times a second while the frames come 60
// times a second, and each must do what the gesture means at every rate: circles then a flick
// make a curve throw, a quick drag up a throw; a Targets swipe leaves as the rule's force for it says;
// a flick goes the way it was drawn.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "controllers/Drag.h"
#include "controllers/ThrowBallController.h"
#include "controllers/flickBall.h"
#include "support/SceneFixture.h"

namespace {

using Kind = engine::InputEvent::Kind;
using Path = std::function<glm::vec2(float)>;  // the pointer at a time since the press, in s

constexpr float kRates[] = {25.0f, 60.0f, 120.0f};

class PointerRates : public testing_support::GameScenes {
 protected:
  // Presses at path(0), reports the pointer `rate` times a second along the path for `seconds`
  // (as many moves in a frame as fall due in it, none in a frame where none does; the end of the
  // path as a report of its own when none falls on it), and releases at path(seconds) in the
  // frame after that.
  void play(const Path& path, float seconds, float rate) {
    pointer(Kind::PointerDown, path(0.0f));
    frame();
    float elapsed = 0.0f;
    int reported = 0;
    while (elapsed < seconds - 1e-4f) {
      elapsed += kFrame;
      while (static_cast<float>(reported + 1) / rate <= elapsed + 1e-4f) {
        ++reported;
        moveTo(path(std::min(static_cast<float>(reported) / rate, seconds)));
      }
      frame();
    }
    if (static_cast<float>(reported) / rate < seconds - 1e-4f) {  // the gesture's end, reported late
      moveTo(path(seconds));
      frame();
    }
    pointer(Kind::PointerUp, path(seconds));
    frame();
  }
};

TEST_F(PointerRates, CirclesThenAFlickCurveAndAQuickDragUpThrowsAtEveryRate) {
  struct Gesture {
    const char* what;
    float seconds;
    bool curves;
  };
  // Three and a half circles of 40 px in 1.1 s, then 200 px up in 0.15 s; or the flick alone.
  const float circling = 1.1f, flick = 0.15f;
  for (float rate : kRates) {
    for (const Gesture& g : {Gesture{"circles then a flick", circling + flick, true}, Gesture{"a quick drag up", flick, false}}) {
      restart();
      load("Training Curve");
      game::ThrowBallController* c = game::ThrowBallController::Instance();
      ASSERT_TRUE(runUntil([&] { return c->currentBall.get() != nullptr; }, 4.0f));
      frame();
      const glm::vec2 start = screenOf(c->currentBall->transform().position());
      const float circleFor = g.curves ? circling : 0.0f;
      const Path path = [&](float t) {
        if (t < circleFor) {
          const float a = t / circling * 3.5f * 2.0f * std::numbers::pi_v<float>;
          return start + 40.0f * glm::vec2(std::sin(a), 1.0f - std::cos(a));
        }
        const glm::vec2 from = circleFor > 0.0f ? start + 40.0f * glm::vec2(0.0f, 2.0f) : start;  // half a turn: the top
        return from + glm::vec2(0.0f, 200.0f * (t - circleFor) / flick);
      };
      play(path, g.seconds, rate);
      const std::string at = std::string(g.what) + " at " + std::to_string(static_cast<int>(rate)) + " moves/s";
      EXPECT_EQ(c->throws, 1) << at << ": thrown";
      EXPECT_EQ(c->curveThrows, g.curves ? 1 : 0) << at;
      EXPECT_EQ(lines("This is a Curve Throw"), g.curves ? 1 : 0) << at;
    }
  }
}

// The Targets drag reads the pointer where it went down and where it came up, and the swipe's
// time: at every rate a pointer reports, the ball leaves as the rule's force for the swipe drawn
// says (sideways dx / 2t within -200..400, forward the swipe's length / 2t within 320..400), to
// the side the swipe went.
TEST_F(PointerRates, ATargetsSwipeLeavesAsTheRulesForceSaysAtEveryRate) {
  struct Swipe {
    glm::vec2 offset;
    float seconds;
  };
  for (float rate : kRates) {
    for (const Swipe& s : {Swipe{{30, 300}, 0.1f}, Swipe{{30, 300}, 0.25f}, Swipe{{-60, 300}, 0.15f}, Swipe{{0, 300}, 0.15f}}) {
      restart();
      load("Training Targets");
      game::Drag* d = game::Drag::instance.get();
      ASSERT_NE(d, nullptr);
      const glm::vec2 from = screenOf("Ball");
      play([&](float t) { return from + s.offset * (t / s.seconds); }, s.seconds, rate);
      runFor(0.05f);  // a physics step or two
      const glm::vec3 v = d->getComponent<engine::Rigidbody>()->velocity();
      ASSERT_GT(v.z, 1.0f) << "kicked";
      const float T = 2.0f * (d->endtime - d->starttime);
      const float fx = std::clamp(s.offset.x / T, -200.0f, 400.0f);
      const float fz = std::clamp(glm::length(s.offset) / T, 320.0f, 400.0f);
      const std::string at = "swipe " + std::to_string(s.offset.x) + "," + std::to_string(s.offset.y) + " in " +
                             std::to_string(s.seconds) + " s at " + std::to_string(rate) + " moves/s";
      EXPECT_NEAR(T, 2.0f * s.seconds, 2.0f / 60.0f + 2.0f / rate) << at << ": the swipe's time";
      EXPECT_NEAR(v.x / v.z, fx / fz, 0.02f) << at;
      if (s.offset.x != 0.0f) {
        EXPECT_EQ(v.x > 0.0f, s.offset.x > 0.0f) << at << ": the side drawn";
      }
    }
  }
}

TEST_F(PointerRates, AFlickGoesTheWayItWasDrawnWhereverOnTheScreenAtEveryRate) {
  struct Flick {
    const char* what;
    glm::vec2 from, to;
    int side;  // -1 left, 0 straight, 1 right
  };
  for (float rate : kRates) {
    for (const Flick& f : {Flick{"up and left on the right", {400, 150}, {320, 450}, -1},
                           Flick{"up and right on the left", {80, 150}, {160, 450}, 1},
                           Flick{"straight up on the right", {420, 150}, {420, 450}, 0}}) {
      restart();
      load("Training Flick");
      runFor(3.2f);  // the count-down
      play([&](float t) { return glm::mix(f.from, f.to, t / 0.2f); }, 0.2f, rate);
      runFor(0.3f);
      glm::vec3 v{0.0f};
      int balls = 0;
      for (auto* b : world->findObjectsOfType<engine::Rigidbody>()) {
        if (b->gameObject().name() != "Flick Ball(Clone)") continue;
        v = b->velocity();
        ++balls;
      }
      const std::string at = std::string(f.what) + " at " + std::to_string(static_cast<int>(rate)) + " moves/s";
      ASSERT_EQ(balls, 1) << at;
      ASSERT_GT(v.z, 3.0f) << at << ": towards the goal";
      const float sideways = v.x / v.z;
      if (f.side == 0) EXPECT_LT(std::fabs(sideways), 0.02f) << at;
      else EXPECT_GT(sideways * static_cast<float>(f.side), 0.05f) << at;
    }
  }
}

}  // namespace
