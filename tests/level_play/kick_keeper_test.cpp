// The keeper's dive after a drag kick: its side follows where the drag ended (world x of the
// pointer at the ball's depth), and "Level 5" runs the catch routine without a dive.
#include <ostream>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::KickScene;

struct DiveCase {
  const char* name;
  const char* scene;
  float endX;           // world x of the drag's end
  const char* trigger;  // the dive fired on the first character's animator; "" for none
};

void PrintTo(const DiveCase& c, std::ostream* os) { *os << c.scene << ", end x " << c.endX; }

class KeeperDive : public KickScene, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(KeeperDive, FollowsTheDragsEnd) {
  const DiveCase& c = GetParam();
  play(c.scene);
  // The screen point whose world point at the ball's depth has x = endX.
  const engine::Camera& cam = *world->mainCamera();
  const float depth = ballPosition().z - cam.transform().position().z;
  const glm::vec3 end = cam.screenToWorldPoint({240.0f, ballOnScreen().y + kOrdinaryDragPixels, depth});
  drag(ballOnScreen(), screenOf(glm::vec3(c.endX, end.y, end.z)), kOrdinaryDragSeconds);
  speedAfterKick();
  EXPECT_NEAR(kicker().endPos.x, c.endX, 1e-3f);
  simulate(1.2f);  // a side dive fires 0.9 s after the force, a back dive 0.7 s

  const std::string expected = c.trigger;
  EXPECT_EQ(kicker().leftcatchbool, expected == "iscatch_L");
  EXPECT_EQ(kicker().rightcatchbool, expected == "iscatch_R");
  EXPECT_EQ(lines("StaAnim"), expected == "iscatch_B" ? 1 : 0);
  if (engine::GameObject* keeper = world->find("Keeper")) {
    EXPECT_EQ(keeper->getComponent<engine::Animator>()->currentState(), expected.empty() ? "idle" : expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Keeper, KeeperDive,
                         ::testing::Values(DiveCase{"Left", "Level 6", -1.0f, "iscatch_L"},
                                           DiveCase{"Back", "Level 6", -0.6f, "iscatch_B"},
                                           DiveCase{"Right", "Level 6", 0.0f, "iscatch_R"},
                                           DiveCase{"Level5Left", "Level 5", -1.0f, ""},
                                           DiveCase{"Level5Back", "Level 5", -0.6f, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// In the keeper levels the ball passes through the selected character's own body: only its
// "catch" collider saves.
TEST_F(KickScene, TheBallIgnoresTheSelectedCharactersBody) {
  play("Level 6");
  auto* ball = kicker().getComponent<engine::Collider>();
  auto* body = world->find("Keeper")->getComponent<engine::Collider>();
  auto* other = world->find("SecondKeeper")->getComponent<engine::Collider>();
  EXPECT_TRUE(world->physics().isIgnored(*ball, *body));
  EXPECT_FALSE(world->physics().isIgnored(*ball, *other));
}

}  // namespace
