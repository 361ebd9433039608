// The training scenes as a player meets them: the Throw scene's RESET puts the ball back on its
// stand at rest, however it was moving; the curve scene's ball is on show while its hint is.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "controllers/Projectile.h"
#include "controllers/ThrowBallController.h"
#include "support/SceneFixture.h"

namespace {

class TrainingScene : public testing_support::GameScenes {};

TEST_F(TrainingScene, ResetPutsTheBallBackOnItsStandAtRest) {
  load("Training Throw");
  game::Projectile* p = game::Projectile::instance.get();
  ASSERT_NE(p, nullptr);
  engine::GameObject* ball = p->bulletInstance.get();
  ASSERT_NE(ball, nullptr);
  runFor(0.5f);
  const glm::vec3 stand = ball->transform().position();
  auto* body = ball->getComponent<engine::Rigidbody>();
  // Thrown: flying up and away, spinning.
  body->setVelocity({2.0f, 6.0f, 12.0f});
  body->setAngularVelocity({5.0f, 0.0f, 3.0f});
  runFor(0.3f);
  ASSERT_GT(glm::distance(ball->transform().position(), stand), 1.0f);
  tapButton("Reset");
  frame();
  runFor(1.0f);
  EXPECT_LT(glm::distance(ball->transform().position(), stand), 0.05f) << "still on its stand a second later";
  EXPECT_LT(glm::length(body->velocity()), 0.1f);
  EXPECT_LT(glm::length(body->angularVelocity()), 0.1f);
}

TEST_F(TrainingScene, TheCurveBallIsOnShowUnderItsHint) {
  load("Training Curve");
  runFor(0.3f);
  ASSERT_NE(world->findAny("Hint"), nullptr) << "the hint still shows";
  game::ThrowBallController* c = game::ThrowBallController::Instance();
  ASSERT_NE(c, nullptr);
  engine::GameObject* ball = c->currentBall.get();
  ASSERT_NE(ball, nullptr) << "a ball to circle while the hint says so";
  const glm::vec2 at = screenOf(ball->transform().position());
  EXPECT_TRUE(at.x > 0.0f && at.x < 480.0f && at.y > 0.0f && at.y < 800.0f) << "in view";
}

}  // namespace
