// Transforms reaching their bodies at each fixed step: a body whose transform or parents
// changed is moved to the new pose, one whose chain did not change is left where the physics
// world has it; kinematic bodies moved by scripts, bodies switched off and on, and bodies made
// during a step follow their transforms.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "support/WorldFixture.h"

using namespace engine;
using testing_support::Probe;

namespace {

class BodyPush : public testing_support::WorldFixture {
 protected:
  physics::PhysicsWorld& backend() { return world.physics().backend(); }
  glm::vec3 bodyAt(const GameObject& o) { return backend().position(world.physics().bodyOf(o)); }
  // Moves the body behind the engine's back: a push puts it back where its transform is.
  void displace(const GameObject& o) {
    const physics::BodyId id = world.physics().bodyOf(o);
    backend().setTransform(id, backend().position(id) + glm::vec3(0.0f, 0.0f, 3.0f), backend().rotation(id));
  }
  bool atTransform(const GameObject& o) { return glm::distance(bodyAt(o), o.transform().position()) < 1e-4f; }
  // A frame that runs exactly one fixed step.
  void step() { world.tick(world.time().fixedDeltaTime()); }
};

}  // namespace

TEST_F(BodyPush, AnUntouchedBodyStaysAndAMovedOneFollowsItsTransform) {
  auto& still = box("Still", {-4.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  auto& moved = box("Moved", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  auto& rewritten = box("Rewritten", {4.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  step();
  for (GameObject* o : {&still, &moved, &rewritten}) displace(*o);
  moved.transform().setPosition({0.0f, 2.0f, 0.0f});
  rewritten.transform().setPosition(rewritten.transform().position());  // the same pose again: no move
  step();
  EXPECT_FALSE(atTransform(still));
  EXPECT_TRUE(atTransform(moved));
  EXPECT_FALSE(atTransform(rewritten));
  // Ray casts see transforms as they are at the cast.
  moved.transform().setPosition({0.0f, 0.0f, 10.0f});
  auto hit = world.physics().raycast({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &moved);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(BodyPush, AChildBodyFollowsWhatHappensToItsParents) {
  struct Case {
    const char* what;
    std::function<void(Transform& grandparent, Transform& parent, Transform& child, Transform& other)> change;
  };
  const std::vector<Case> cases = {
      {"parent moved",
       [](Transform&, Transform& p, Transform&, Transform&) {
         p.setLocalPosition({1.0f, 2.0f, 0.0f});
       }},
      {"parent turned",
       [](Transform&, Transform& p, Transform&, Transform&) {
         p.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
       }},
      {"grandparent moved",
       [](Transform& g, Transform&, Transform&, Transform&) {
         g.translate({0.0f, 0.0f, 5.0f});
       }},
      {"re-parented, local pose kept", [](Transform&, Transform&, Transform& c, Transform& o) { c.setParent(&o, false); }},
      {"detached, local pose kept", [](Transform&, Transform&, Transform& c, Transform&) { c.setParent(nullptr, false); }},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 20.0f;  // each case far from the others
    auto& grandparent = object("Grandparent", {x, 0.0f, 0.0f});
    auto& parent = world.createObject("Parent", &grandparent.transform());
    parent.transform().setLocalPosition({0.0f, 0.0f, 1.0f});
    auto& other = object("Other", {x, 5.0f, 5.0f});
    auto& child = box("Child", glm::vec3(0.0f), glm::vec3(1.0f));
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
    step();
    EXPECT_TRUE(atTransform(child));
    displace(child);
    c.change(grandparent.transform(), parent.transform(), child.transform(), other.transform());
    step();
    EXPECT_TRUE(atTransform(child));
    const physics::BodyId id = world.physics().bodyOf(child);
    EXPECT_NEAR(std::fabs(glm::dot(backend().rotation(id), child.transform().rotation())), 1.0f, 1e-5f);
  }
}

TEST_F(BodyPush, AParentsScaleReachesTheChildsShape) {
  auto& parent = object("Parent", {0.0f, 0.0f, 10.0f});
  auto& child = box("Child", glm::vec3(0.0f), glm::vec3(1.0f));
  child.transform().setParent(&parent.transform(), false);
  step();
  const Ray ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  auto hit = world.physics().raycast(ray, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  parent.transform().setLocalScale({1.0f, 1.0f, 4.0f});
  step();
  hit = world.physics().raycast(ray, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
}

TEST_F(BodyPush, AKinematicBodyMovedByAScriptIsPushedEveryStep) {
  auto& mover = ball("Mover", {0.0f, 1.0f, 0.0f}, 0.5f);
  mover.getComponent<Rigidbody>()->setKinematic(true);
  mover.addComponent<Probe>().onFixed = [](Probe& p) { p.transform().translate({0.0f, 0.0f, 0.1f}, true); };
  auto& target = ball("Target", {0.0f, 1.0f, 3.0f}, 0.5f);
  target.getComponent<Rigidbody>()->setUseGravity(false);
  for (int i = 0; i < 10; ++i) {
    step();
    EXPECT_TRUE(atTransform(mover)) << "step " << i;
  }
  // It has swept towards the target and pushes it away (its moves give it a velocity).
  simulate(1.0f);
  EXPECT_GT(target.transform().position().z, 3.5f);
}

TEST_F(BodyPush, BodiesSwitchedBackOnOrMadeDuringAStepStartAtTheirTransform) {
  auto& box1 = box("Switched", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  step();
  box1.getComponent<BoxCollider>()->setEnabled(false);
  box1.transform().setPosition({0.0f, 3.0f, 0.0f});
  box1.getComponent<BoxCollider>()->setEnabled(true);
  step();
  EXPECT_TRUE(atTransform(box1));

  // A ball falling through a trigger makes a box from the trigger's handler, inside the step.
  auto& gate = box("Gate", {10.0f, 0.0f, 0.0f}, {2.0f, 0.2f, 2.0f}, true);
  GameObject* made = nullptr;
  gate.addComponent<Probe>().onTrigger = [&](Probe&, Collider&) {
    if (made) return;
    made = &box("Made", {10.0f, -5.0f, 5.0f}, glm::vec3(1.0f));
  };
  ball("Falling", {10.0f, 1.0f, 0.0f});
  simulate(1.0f);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(atTransform(*made));
  displace(*made);
  step();
  EXPECT_FALSE(atTransform(*made));  // not moved since it was made
  made->transform().setPosition({10.0f, -5.0f, 8.0f});
  step();
  EXPECT_TRUE(atTransform(*made));
}
