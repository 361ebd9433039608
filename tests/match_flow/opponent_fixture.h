// Scene-level fixture for the opponent: the scene fixture (headless World, real physics, 60
// frames a second, recorded log) over the small scenes of tests/data/opponent. One
// scene file serves "Level 1" (race level), "Level 2" (shoot-out level) and
// "Level 4" (race set without a race): the opponent's launch spot at z = 8 inside the attempt
// sensor, the goal's net, keeper, post and a miss surface, a race target with a net behind it,
// a moving target, and one aim point for each (Aims/ToNet, Aims/ToKeeper, Aims/ToPole, Aims/ToMiss,
// Aims/ToTarget, Aims/ToMove, Aims/ToNowhere). The player's ball is parked and frozen out of the way.
#pragma once

#include <string>
#include <vector>

#include "match_flow/BallLauncher.h"
#include "match_flow/CamSwitch.h"
#include "match_flow/ColliderTarget.h"
#include "match_flow/NetCollision.h"
#include "match_flow/RedCollision.h"
#include "match_flow/othergoalcounter.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace opponent_testing {

class OpponentScene : public testing_support::SceneFixture {
 protected:
  OpponentScene() : SceneFixture(testing_support::testScenes("opponent")) {}
  void SetUp() override {
    SceneFixture::SetUp();
    game::RedCollision::other_redcounter = 0;
    game::RedCollision::isred = false;
  }

  game::BallLauncher& launcher() { return *game::BallLauncher::instance; }
  game::CamSwitch& cams() { return *game::CamSwitch::instance; }
  game::NetCollision& net() { return *game::NetCollision::instance; }
  int attempt() { return game::othergoalcounter::instance->other_goalcounter; }

  // The opponent aims only at the named point of "Aims".
  void aimAt(const std::string& aim) {
    engine::GameObject* o = world->find("Aims/To" + aim);
    ASSERT_NE(o, nullptr) << aim;
    launcher().target = {o->transformRef()};
  }
  // Every opponent ball in the scene (the template is not part of it).
  std::vector<game::ColliderTarget*> balls() { return world->findObjectsOfType<game::ColliderTarget>(true); }

  // A contact of the opponent's newest ball with `object`, as the physics step reports it.
  void touch(game::ColliderTarget& ball, engine::GameObject& object) {
    engine::Collision c;
    c.gameObject = &object;
    c.transform = &object.transform();
    c.collider = object.getComponent<engine::Collider>();
    ball.onCollisionEnter(c);
  }

  glm::vec4 lightColour(int i) { return launcher().other_colorimage[static_cast<size_t>(i)].other_indic_image->color; }
  int lightState(int i) { return launcher().other_colorimage[static_cast<size_t>(i)].other_color_int; }
};

}  // namespace opponent_testing
