// The floating points over a hit coin: the ball's own contact handler hides the coin, and the
// coin still shows " + 1" where the camera sees it.
#include <gtest/gtest.h>

#include "level_play/TargetScript.h"
#include "platform/graphics/TextMesh.h"
#include "support/SceneFixture.h"

namespace {

class FloatingPoints : public testing_support::GameScenes {};

TEST_F(FloatingPoints, AHitCoinShowsItsPointsOverIt) {
  play("Practise");
  engine::GameObject* coin = world->findWithTag("target");
  ASSERT_NE(coin, nullptr);
  const glm::vec2 at = screenOf(coin->transform().position());
  dragFromBallTo(at, 0.3f);
  ASSERT_TRUE(runUntil([&] { return kicker().targetcount > 0; }, 5.0f));
  frame();
  engine::TextMesh* shown = nullptr;
  for (auto* t : world->findObjectsOfType<engine::TextMesh>()) {
    if (t->text == " + 1") shown = t;
  }
  ASSERT_NE(shown, nullptr) << "no \" + 1\" over the coin";
  const glm::vec3 s = world->mainCamera()->worldToScreenPoint(shown->transform().position());
  EXPECT_GT(s.z, 0.0f) << "in front of the camera";
  EXPECT_NEAR(s.x, at.x, 40.0f);
  EXPECT_GT(s.y, at.y - 10.0f) << "over the coin";
  EXPECT_LT(s.y, 800.0f);
}

}  // namespace

namespace {

class MissBanner : public testing_support::GameScenes {};

TEST_F(MissBanner, ABallInTheNetOfACoinLevelShowsTheMissOnce) {
  play("Practise");
  for (auto* t : world->findObjectsOfType<game::TargetScript>()) t->gameObject().setActive(false);
  dragFromBall({0.0f, 270.0f}, 0.2f);
  ASSERT_TRUE(runUntil([&] { return lines("Level6") > 0; }, 6.0f)) << "the ball did not reach the net";
  frame();
  engine::GameObject& panel = object("Miss Banner Panel");
  EXPECT_TRUE(panel.activeInHierarchy()) << "the miss is shown";
  simulate(2.5f);
  EXPECT_FALSE(panel.activeInHierarchy()) << "and closes";
}

}  // namespace

namespace {

class KickerRunUp : public testing_support::GameScenes {};

// The kicker sets off as soon as the drag is let go: the 1.4 s before the ball leaves are his
// approach, not a still picture.
TEST_F(KickerRunUp, StartsAtTheRelease) {
  play("Practise");
  engine::GameObject& body = object("Kicker Body");
  const glm::vec3 still = body.transform().position();
  dragFromBall({0.0f, 270.0f}, 0.2f);
  simulate(0.3f);
  EXPECT_GT(glm::length(body.transform().position() - still), 0.1f) << "he stands still after the release";
}

}  // namespace
