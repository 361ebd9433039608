// The floating points over a hit coin: the ball's own contact handler hides the coin, and the
// coin still shows " + 1" where the camera sees it.
#include <gtest/gtest.h>

#include "level_play/TargetScript.h"
#include "platform/graphics/TextMesh.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Screenshot;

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

// Over a busy crowd the yellow points need their dark outline: every text of the floating
// copy reads the points, and the outline is drawn around the label, not over it.
TEST_F(FloatingPoints, ThePointsCarryADarkOutlineThatReadsTheSame) {
  play("Practise");
  engine::GameObject* coin = world->findWithTag("target");
  ASSERT_NE(coin, nullptr);
  dragFromBallTo(screenOf(coin->transform().position()), 0.3f);
  ASSERT_TRUE(runUntil([&] { return kicker().targetcount > 0; }, 5.0f));
  simulate(0.3f);
  engine::GameObject& label = object("Floating Label Text");
  EXPECT_EQ(label.getComponent<engine::TextMesh>()->text, " + 1");
  std::vector<engine::GameObject*> outline;
  for (auto* t : world->findObjectsOfType<engine::TextMesh>()) {
    if (t->gameObject().name().rfind("Floating Label Shadow", 0) != 0) continue;
    EXPECT_EQ(t->text, " + 1") << t->gameObject().name();
    outline.push_back(&t->gameObject());
  }
  ASSERT_EQ(outline.size(), 4u);
  for (auto* c : world->findObjectsOfType<engine::Canvas>()) c->gameObject().setActive(false);
  const glm::vec2 at = screenOf(label.transform().position());
  const glm::vec2 from = at - glm::vec2(50.0f, 30.0f), to = at + glm::vec2(50.0f, 30.0f);
  const Screenshot with(*world);
  for (auto* o : outline) o->setActive(false);
  const Screenshot without(*world);
  EXPECT_GT(with.differingPixels(without, 24, from, to), 40) << "the outline shows around the points";
  // The outline lies behind the label: the label keeps its yellow pixels.
  const auto yellow = [&](const Screenshot& shot) {
    int n = 0;
    for (float y = from.y; y < to.y; y += 1.0f) {
      for (float x = from.x; x < to.x; x += 1.0f) {
        const auto p = shot.at({x, y});
        n += p.r > 200 && p.g > 190 && p.b < 120;
      }
    }
    return n;
  };
  const int bare = yellow(without);
  EXPECT_GT(bare, 100) << "the label shows";
  EXPECT_GE(yellow(with), bare * 9 / 10) << "the outline covers the label";
}

}  // namespace

namespace {

class MissBanner : public testing_support::GameScenes {};

TEST_F(MissBanner, ABallInTheNetOfACoinLevelShowsTheMissOnce) {
  play("Practise");
  for (auto* t : world->findObjectsOfType<game::TargetScript>()) t->gameObject().setActive(false);
  dragFromBall({0.0f, 225.0f}, 0.2f);  // into the middle of the net (docs/kick.md)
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
