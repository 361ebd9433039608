// The aim line as the player sees it: while a drag from the ball is held, its points lie in
// front of the camera, past the ball and short of the goal, in every level; and they show on
// the screen.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_play/Line.h"
#include "match_flow/CamSwitch.h"
#include "platform/graphics/LineRenderer.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Screenshot;

std::vector<std::string> levelScenes() {
  std::vector<std::string> names = {"Practise"};
  for (int i = 1; i <= 30; ++i) names.push_back("Level " + std::to_string(i));
  return names;
}

class AimLineInLevels : public testing_support::GameScenes {
 protected:
  // The far side of the goal the player shoots at: the farthest net from the camera.
  float goalDepth() {
    float depth = 0.0f;
    for (engine::GameObject* net : world->findGameObjectsWithTag("Net"))
      depth = std::max(depth, viewDepth(net->transform().position()));
    return depth;
  }
  float viewDepth(glm::vec3 p) { return world->mainCamera()->worldToScreenPoint(p).z; }

  // Plays the scene to the player's first turn and holds a drag from the ball up towards the
  // goal mouth for `frames` frames, without letting go.
  void holdDragTowardsGoal(const std::string& scene, int frames = 20) {
    play(scene);
    if (auto* cams = game::CamSwitch::instance.get()) {  // a shoot-out that starts with the rival's turn
      ASSERT_TRUE(runUntil([&] { return cams->is_cam1 && !cams->is_cam2; }, 20.0f)) << scene;
      simulate(2.0f);
    }
    const glm::vec2 from = ballOnScreen();
    const glm::vec2 to{from.x + 20.0f, from.y + 300.0f};
    pointer(engine::InputEvent::Kind::PointerDown, from);
    frame();
    for (int i = 1; i <= frames; ++i) {
      moveTo(from + (to - from) * std::min(1.0f, static_cast<float>(i) / 12.0f));
      frame();
    }
  }
};

TEST_F(AimLineInLevels, DuringADragItsPointsLieBetweenTheBallAndTheGoalInEveryLevel) {
  for (const std::string& scene : levelScenes()) {
    SCOPED_TRACE(scene);
    restart();
    holdDragTowardsGoal(scene);
    game::Line& line = *game::Line::instance;
    ASSERT_FALSE(line.pointsList.empty()) << "no line was started";
    const float ball = viewDepth(ballPosition()), goal = goalDepth();
    for (const glm::vec3& p : line.pointsList) {
      const float d = viewDepth(p);
      EXPECT_GT(d, ball + 1.0f) << "a point at depth " << d << " is not past the ball (" << ball << ")";
      EXPECT_LT(d, goal) << "a point at depth " << d << " is behind the goal (" << goal << ")";
    }
  }
}

TEST_F(AimLineInLevels, ShowsOnTheScreenMidDrag) {
  for (const char* scene : {"Practise", "Level 6"}) {
    SCOPED_TRACE(scene);
    restart();
    holdDragTowardsGoal(scene);
    auto* renderer = game::Line::instance->lineRenderer.get();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->enabled());
    const Screenshot with(*world);
    renderer->setEnabled(false);
    const Screenshot without(*world);
    renderer->setEnabled(true);
    EXPECT_GT(with.differingPixels(without), 300) << "the line covers a visible stroke of the screen";
    // The stroke lies where the pointer went: above the ball, around its column.
    const glm::vec2 ball = ballOnScreen();
    EXPECT_GT(with.differingPixels(without, 24, {ball.x - 60.0f, ball.y + 40.0f}, {ball.x + 90.0f, 800.0f}),
              with.differingPixels(without) * 9 / 10);
  }
}

}  // namespace
