// The Throw scene's RESET: the ball goes back on its stand and stays there, however it was moving.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "controllers/Projectile.h"
#include "support/SceneFixture.h"

namespace {

class ThrowReset : public testing_support::GameScenes {};

TEST_F(ThrowReset, ResetPutsTheBallBackOnItsStandAtRest) {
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

}  // namespace
