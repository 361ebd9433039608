// Only a ball that went into the goal mouth (under the bar, between the posts, over the line)
// is a goal: in every keeper level, drags found to drop the ball onto the roof of the net from
// over the bar, or to brush the outside of a side net wide of a post, are an out with a red
// light and no goal; drags into each corner of the mouth are a goal with a green light. The
// keeper is stood aside (its hands switched off) so that the ball's path alone decides.
//
// Each case sweeps a row of aim points on the goal line (one drag of 0.2 s per fresh level,
// from the ball to the aim's screen point) and takes the first drag whose ball does what the
// case describes (touches the roof from above or a side net from outside, as the ball's own
// contacts say; crosses the line in a corner) without touching a post or the bar; a case that
// finds no such drag fails, so every case is played.
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match_flow/CamSwitch.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "support/SceneFixture.h"

namespace {

constexpr float kBall = 0.11f;
constexpr float kPostInner = 3.66f;  // from the goal's centre to a post's inner edge
constexpr float kBarUnder = 2.44f;   // the crossbar's lower edge
constexpr float kSideOuter = 3.87f;  // the outer face of a side net, from the goal's centre
constexpr float kRoofOuter = 2.71f;  // the outer (upper) face of the roof of the net

// The ball's path relative to the goal: x from its centre, y the height, z past the goal line.
using Path = std::vector<glm::vec3>;
// What the ball touched: the object's name, and where the ball was (relative to the goal).
struct Touch {
  std::string name;
  glm::vec3 at;
};
struct Flight {
  Path path;
  std::vector<Touch> touches;
  bool hitFrame = false;  // a post or the bar
};

// Records the ball's collisions.
class TouchRecorder : public engine::Component {
  ENGINE_COMPONENT(TouchRecorder)
 public:
  glm::vec3 goal{0.0f};
  std::vector<Touch> touches;
  void onCollisionEnter(const engine::Collision& c) override {
    touches.push_back({c.gameObject->name(), transform().position() - goal});
  }
};

enum class Outcome { Goal, Out };

struct Case {
  const char* what;
  glm::vec2 firstAim;  // on the goal line: metres from the centre, height
  glm::vec2 step;      // from one aim of the sweep to the next
  int aims;
  std::function<bool(const Flight&)> does;  // the ball did what the case is about
  Outcome outcome;
};

// The ball came down onto the roof of the net from above (touched it with its centre above it).
bool landsOnTheRoof(const Flight& f) {
  for (const Touch& t : f.touches)
    if (t.name.rfind("Net Roof", 0) == 0 && t.at.y > kRoofOuter) return true;
  return false;
}
// The ball came past a post on its outside and touched the side net's outer face.
bool brushesTheSideNet(const Flight& f, float side) {
  const std::string net = side < 0 ? "Net Side Left" : "Net Side Right";
  for (const Touch& t : f.touches)
    if (t.name.rfind(net, 0) == 0 && t.at.x * side > kSideOuter) return true;
  return false;
}
// Where the ball crossed the goal line, if it did.
std::optional<glm::vec2> crossing(const Path& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    const glm::vec3 a = path[i - 1], b = path[i];
    if (a.z < 0.0f && b.z >= 0.0f) {
      const float f = -a.z / (b.z - a.z);
      const glm::vec3 at = a + (b - a) * f;
      return glm::vec2(at.x, at.y);
    }
  }
  return std::nullopt;
}
// The ball crossed the line in the mouth, within a metre of the corner (sx, sy: -1 or 1 for
// left or right, bottom or top).
bool intoTheCorner(const Flight& f, float sx, float sy) {
  const auto c = crossing(f.path);
  if (!c) return false;
  const bool inside = std::abs(c->x) < kPostInner - kBall && c->y < kBarUnder - kBall;
  const bool nearSide = c->x * sx > kPostInner - kBall - 1.0f;
  const bool nearEnd = sy > 0 ? c->y > kBarUnder - kBall - 1.0f : c->y < kBall + 1.0f;
  return inside && nearSide && nearEnd;
}

const std::vector<Case> kCases = {
    {"over the bar, down onto the roof", {0.0f, 2.3f}, {0.0f, 0.05f}, 50, landsOnTheRoof, Outcome::Out},
    {"wide of the left post, along the side net",
     {-3.2f, 1.0f},
     {-0.02f, 0.0f},
     50,
     [](const Flight& f) { return brushesTheSideNet(f, -1.0f); },
     Outcome::Out},
    {"wide of the right post, along the side net",
     {3.2f, 1.0f},
     {0.02f, 0.0f},
     50,
     [](const Flight& f) { return brushesTheSideNet(f, 1.0f); },
     Outcome::Out},
    {"top left corner",
     {-2.6f, 2.6f},
     {0.0f, -0.05f},
     30,
     [](const Flight& f) { return intoTheCorner(f, -1, 1); },
     Outcome::Goal},
    {"top right corner", {2.6f, 2.6f}, {0.0f, -0.05f}, 30, [](const Flight& f) { return intoTheCorner(f, 1, 1); }, Outcome::Goal},
    {"bottom left corner",
     {-2.9f, 0.3f},
     {0.05f, 0.0f},
     20,
     [](const Flight& f) { return intoTheCorner(f, -1, -1); },
     Outcome::Goal},
    {"bottom right corner",
     {2.9f, 0.3f},
     {-0.05f, 0.0f},
     20,
     [](const Flight& f) { return intoTheCorner(f, 1, -1); },
     Outcome::Goal},
};

const char* const kKeeperLevels[] = {"Level 2",  "Level 6",  "Level 8",  "Level 9", "Level 10",
                                     "Level 11", "Level 12", "Level 15", "Level 16"};

class GoalMouth : public testing_support::GameScenes {
 protected:
  // The goal the player kicks at: "Goal", or in the shoot-outs "Opp Goal".
  glm::vec3 goal() {
    engine::GameObject* g = world->findAny("Goal");
    if (!g) g = world->findAny("Opp Goal");
    if (!g) throw std::runtime_error("no goal in the scene");
    return g->transform().position();
  }

  // A fresh level at the player's first kick, the keeper's hands switched off.
  void toTheKick(const std::string& scene) {
    restart();
    play(scene);
    if (auto* cams = game::CamSwitch::instance.get()) {
      ASSERT_TRUE(runUntil([&] { return cams->is_cam1 && !cams->is_cam2; }, 20.0f)) << "the player's turn never came";
    }
    for (engine::GameObject* hands = world->findWithTag("catch"); hands; hands = world->findWithTag("catch"))
      hands->setActive(false);
  }

  // One drag at the aim; the ball's flight for 4 s after the release.
  Flight kick(glm::vec2 aim) {
    const glm::vec3 g = goal();
    auto& recorder = kicker().gameObject().addComponent<TouchRecorder>();
    recorder.goal = g;
    dragFromBallTo(screenOf(glm::vec3(g.x + aim.x, aim.y, g.z)), 0.2f);
    Flight f;
    for (int i = 0; i < 4 * 60; ++i) {
      frame();
      f.path.push_back(ballPosition() - g);
      f.hitFrame = f.hitFrame || kicker().ispole;
    }
    f.touches = recorder.touches;
    return f;
  }
};

TEST_F(GoalMouth, OnlyABallThroughTheMouthIsAGoal) {
  for (const char* scene : kKeeperLevels) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(scene) + ": " + c.what);
      bool found = false;
      for (int i = 0; i < c.aims && !found; ++i) {
        const glm::vec2 aim = c.firstAim + c.step * static_cast<float>(i);
        toTheKick(scene);
        if (HasFatalFailure()) return;
        const Flight flight = kick(aim);
        if (flight.hitFrame || !c.does(flight)) continue;  // the case is about the net, not the frame
        found = true;
        SCOPED_TRACE("aimed at (" + std::to_string(aim.x) + ", " + std::to_string(aim.y) + ")");
        const game::throwManager& k = kicker();
        if (c.outcome == Outcome::Goal) {
          EXPECT_EQ(lines("GOAL"), 1);
          EXPECT_EQ(linesStarting("backcol"), 0);
          EXPECT_EQ(k.greencounter, 1);
          EXPECT_EQ(k.redcounter, 0);
          EXPECT_EQ(k.targetcount, 1);
        } else {
          EXPECT_EQ(lines("GOAL"), 0) << "a ball outside the mouth scored";
          EXPECT_EQ(lines("backcol"), 1);
          EXPECT_EQ(k.greencounter, 0);
          EXPECT_EQ(k.redcounter, 1);
          EXPECT_EQ(k.targetcount, 0);
        }
      }
      EXPECT_TRUE(found) << "no drag of the sweep did it";
    }
  }
}

}  // namespace
