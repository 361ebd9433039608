// Tests of the physics world over Bullet: ballistic flight, contact and trigger events,
// ignored pairs, force modes, freezes, drag, kinematic bodies, shapes, ray casts, stale ids,
// determinism and continuous collision. Depends on PhysicsWorld.h only (no Bullet header).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

constexpr float kDt = 0.02f;
constexpr float kBallRadius = 0.11f;

// A small world with helpers to build the usual bodies and to run it while recording events.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsWorld world;
  std::vector<ContactEvent> recorded;

  // Static ground whose top face is y = 0.
  BodyId ground() {
    BodyDesc d;
    d.shape.type = ShapeType::Box;
    d.shape.halfExtents = {50, 0.5f, 50};
    d.position = {0, -0.5f, 0};
    return world.create(d);
  }
  BodyId box(glm::vec3 pos, glm::vec3 half, BodyKind kind = BodyKind::Static, bool trigger = false) {
    BodyDesc d;
    d.kind = kind;
    d.isTrigger = trigger;
    d.shape.type = ShapeType::Box;
    d.shape.halfExtents = half;
    d.position = pos;
    return world.create(d);
  }
  BodyId ball(glm::vec3 pos, glm::vec3 velocity = glm::vec3(0)) {
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.shape.radius = kBallRadius;
    d.mass = 0.45f;
    d.position = pos;
    BodyId id = world.create(d);
    world.setVelocity(id, velocity);
    return id;
  }
  void simulate(float seconds) {
    for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) {
      world.step(kDt);
      recorded.insert(recorded.end(), world.events().begin(), world.events().end());
    }
  }
  // Events of the pair (either order) and kind.
  int count(ContactEvent::Kind kind, BodyId x, BodyId y) const {
    int n = 0;
    for (const ContactEvent& e : recorded)
      if (e.kind == kind && ((e.a == x && e.b == y) || (e.a == y && e.b == x))) ++n;
    return n;
  }
};

float segmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

// A kick aimed with the ballistic formulas passes through its aim point.
TEST_F(PhysicsTest, KickAimedWithBallisticFormulasPassesThroughTheAimPoint) {
  struct Case {
    glm::vec3 aim;
    float apex;
  };
  const Case cases[] = {{{3, 0.5f, 20}, 3.0f}, {{-4, 1.5f, 25}, 4.0f}, {{0.5f, 2.3f, 11}, 2.6f}};
  const float g = -20.0f;
  world.setGravity({0, g, 0});
  ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aim.z);
    const glm::vec3 start(0, kBallRadius, 0);
    const glm::vec3 d = c.aim - start;
    const float t = std::sqrt(-2 * c.apex / g) + std::sqrt(2 * (d.y - c.apex) / g);
    const glm::vec3 v(d.x / t, std::sqrt(-2 * g * c.apex), d.z / t);
    BodyId b = ball(start, v);
    float closest = 1e9f;
    glm::vec3 prev = world.position(b);
    for (int i = 0; i < int(t / kDt) + 10; ++i) {
      world.step(kDt);
      const glm::vec3 p = world.position(b);
      closest = std::min(closest, segmentDistance(c.aim, prev, p));
      prev = p;
    }
    EXPECT_LT(closest, 0.05f);
    world.destroy(b);
  }
}

// A ball falling through a trigger, and a kinematic box carried through one, report one
// enter and then one exit, and are not stopped by it.
TEST_F(PhysicsTest, PassingThroughATriggerReportsOneEnterThenOneExit) {
  ground();
  const BodyId trigger = box({0, 1.5f, 0}, {1, 0.3f, 1}, BodyKind::Static, true);
  const BodyId falling = ball({0, 3, 0});
  const BodyId carried = box({5, 1.5f, -3}, {0.2f, 0.2f, 0.2f}, BodyKind::Kinematic);
  const BodyId mover = box({-5, 1.5f, -3}, {0.2f, 0.2f, 0.2f}, BodyKind::Kinematic);
  world.setTransform(mover, {-5, 1.5f, 3}, glm::quat(1, 0, 0, 0));  // a move that stays clear
  BodyId carriedTrigger = box({5, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Static, true);
  int enterStep = -1, exitStep = -1;
  for (int i = 0; i < 100; ++i) {
    world.setTransform(carried, {5, 1.5f, -3 + 0.06f * float(i)}, glm::quat(1, 0, 0, 0));
    world.step(kDt);
    for (const ContactEvent& e : world.events()) {
      recorded.push_back(e);
      if (e.a == trigger || e.b == trigger) (e.kind == ContactEvent::TriggerEnter ? enterStep : exitStep) = i;
    }
  }
  EXPECT_EQ(count(ContactEvent::TriggerEnter, trigger, falling), 1);
  EXPECT_EQ(count(ContactEvent::TriggerExit, trigger, falling), 1);
  EXPECT_LT(enterStep, exitStep);
  EXPECT_NEAR(world.position(falling).y, kBallRadius, 0.01f);  // fell through to the ground
  EXPECT_EQ(count(ContactEvent::TriggerEnter, carriedTrigger, carried), 1);
  EXPECT_EQ(count(ContactEvent::TriggerExit, carriedTrigger, carried), 1);
  for (const ContactEvent& e : recorded) EXPECT_FALSE(e.a == mover || e.b == mover);
}

// Leaving the world while inside a trigger (destroyed or disabled) ends the pair silently;
// coming back inside it is a new enter.
TEST_F(PhysicsTest, LeavingTheWorldInsideATriggerReportsNoExit) {
  world.setGravity({0, 0, 0});
  const BodyId trigger = box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, true);
  const BodyId gone = ball({0.3f, 0, 0});
  const BodyId hidden = ball({-0.3f, 0, 0});
  simulate(0.1f);
  ASSERT_EQ(count(ContactEvent::TriggerEnter, trigger, gone), 1);
  ASSERT_EQ(count(ContactEvent::TriggerEnter, trigger, hidden), 1);
  world.destroy(gone);
  world.setEnabled(hidden, false);
  simulate(0.1f);
  EXPECT_EQ(count(ContactEvent::TriggerExit, trigger, gone), 0);
  EXPECT_EQ(count(ContactEvent::TriggerExit, trigger, hidden), 0);
  world.setEnabled(hidden, true);
  simulate(0.1f);
  EXPECT_EQ(count(ContactEvent::TriggerEnter, trigger, hidden), 2);
}

// A ball dropped on a box reports one enter with a sensible contact, rests on it without
// repeats, and a new fall after leaving it is a new enter.
TEST_F(PhysicsTest, BallLandingOnABoxReportsOneEnterAndRests) {
  const BodyId table = box({0, 0.5f, 0}, {1, 0.5f, 1});
  const BodyId b = ball({0, 2, 0});
  simulate(3.0f);
  ASSERT_EQ(count(ContactEvent::CollisionEnter, table, b), 1);
  EXPECT_EQ(recorded.size(), 1u);
  const ContactEvent& e = recorded[0];
  const float up = e.a == b ? 1.0f : -1.0f;  // the normal points from b towards a
  EXPECT_GT(e.normal.y * up, 0.99f);
  EXPECT_NEAR(e.point.y, 1.0f, 0.03f);
  EXPECT_LT(e.relativeVelocity.y * up, -3.5f);  // the ball fell 0.89 m: about 4.2 m/s
  EXPECT_EQ(e.userDataA, 0u);
  EXPECT_NEAR(world.position(b).y, 1.0f + kBallRadius, 0.01f);
  EXPECT_LT(glm::length(world.velocity(b)), 0.05f);

  world.setTransform(b, {0, 2, 0}, glm::quat(1, 0, 0, 0));
  simulate(2.0f);
  EXPECT_EQ(count(ContactEvent::CollisionEnter, table, b), 2);
}

// An ignored pair neither collides nor reports, also when it was touching already.
TEST_F(PhysicsTest, IgnoredPairPassesThroughSilently) {
  ground();
  const BodyId first = box({0, 1, 0}, {1, 0.05f, 1});
  const BodyId resting = ball({0, 1.05f + kBallRadius, 0});
  const BodyId falling = ball({0.5f, 3, 0});
  world.ignorePair(first, falling);
  simulate(1.0f);
  EXPECT_EQ(count(ContactEvent::CollisionEnter, first, resting), 1);
  EXPECT_EQ(count(ContactEvent::CollisionEnter, first, falling), 0);
  EXPECT_NEAR(world.position(falling).y, kBallRadius, 0.01f);
  EXPECT_NEAR(world.position(resting).y, 1.05f + kBallRadius, 0.01f);

  recorded.clear();
  world.ignorePair(resting, first);
  simulate(1.0f);
  EXPECT_EQ(count(ContactEvent::CollisionEnter, first, resting), 0);
  EXPECT_NEAR(world.position(resting).y, kBallRadius, 0.01f);
}

// Each force mode changes the velocity by its rule, once, at the next step.
TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRule) {
  world.setGravity({0, 0, 0});
  const float mass = 2.0f;
  const glm::vec3 f(4, 0, -2);
  struct Case {
    ForceMode mode;
    glm::vec3 dv;
  };
  const Case cases[] = {{Force, f / mass * kDt}, {Impulse, f / mass}, {Acceleration, f * kDt}, {VelocityChange, f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.mass = mass;
    BodyId b = world.create(d);
    world.setVelocity(b, {0, 1, 0});
    world.addForce(b, f * 0.5f, c.mode);
    world.addForce(b, f * 0.5f, c.mode);               // forces add up
    EXPECT_EQ(world.velocity(b), glm::vec3(0, 1, 0));  // nothing before the step
    world.step(kDt);
    const glm::vec3 expected = glm::vec3(0, 1, 0) + c.dv;
    EXPECT_NEAR(glm::length(world.velocity(b) - expected), 0.0f, 1e-5f);
    world.step(kDt);
    EXPECT_NEAR(glm::length(world.velocity(b) - expected), 0.0f, 1e-5f);
    world.destroy(b);
  }
  // Angular: a velocity change sets the spin; a torque impulse goes through the inertia.
  BodyDesc d;
  d.kind = BodyKind::Dynamic;
  d.mass = mass;
  d.angularDrag = 0;
  BodyId b = world.create(d);
  world.addTorque(b, {0, 3, 0}, VelocityChange);
  world.step(kDt);
  EXPECT_NEAR(glm::length(world.angularVelocity(b) - glm::vec3(0, 3, 0)), 0.0f, 1e-5f);
  world.addTorque(b, {0, 0.2f, 0}, Impulse);  // sphere r=0.5, m=2: I = 0.4 m r^2 = 0.2
  world.step(kDt);
  EXPECT_NEAR(world.angularVelocity(b).y, 4.0f, 1e-4f);
}

// Frozen axes take no motion; a fully frozen body stays put under gravity and pushes.
TEST_F(PhysicsTest, ConstraintsFreezeTheirAxes) {
  ground();
  BodyDesc d;
  d.kind = BodyKind::Dynamic;
  d.shape.type = ShapeType::Box;
  d.shape.halfExtents = glm::vec3(0.3f);
  d.angularDrag = 0;
  d.position = {0, 2, 0};
  d.constraints = FreezeAll;
  const BodyId still = world.create(d);
  d.position = {3, 2, 0};
  d.constraints = FreezePosY | FreezeRotation;
  const BodyId slider = world.create(d);
  world.addForce(still, {10, 10, 10}, VelocityChange);
  world.addTorque(still, {5, 5, 5}, VelocityChange);
  world.addForce(slider, {1, 1, 0}, VelocityChange);
  world.addTorque(slider, {0, 5, 0}, VelocityChange);
  simulate(1.0f);
  EXPECT_EQ(world.position(still), glm::vec3(0, 2, 0));
  EXPECT_EQ(world.rotation(still), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(world.position(slider).y, 2.0f);
  EXPECT_NEAR(world.position(slider).x, 4.0f, 1e-3f);
  EXPECT_EQ(world.rotation(slider), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(world.constraints(slider), uint32_t(FreezePosY | FreezeRotation));

  world.setConstraints(still, 0);
  simulate(1.0f);
  EXPECT_NEAR(world.position(still).y, 0.3f, 0.01f);  // free again: it fell to the ground
}

TEST_F(PhysicsTest, DragSlowsByItsRule) {
  world.setGravity({0, 0, 0});
  BodyDesc d;
  d.kind = BodyKind::Dynamic;
  d.drag = 2.0f;
  d.angularDrag = 1.0f;
  const BodyId b = world.create(d);
  world.setVelocity(b, {10, 0, 0});
  world.setAngularVelocity(b, {0, 4, 0});
  simulate(0.2f);
  EXPECT_NEAR(world.velocity(b).x, 10 * std::pow(1 - 2.0f * kDt, 10.0f), 1e-4f);
  EXPECT_NEAR(world.angularVelocity(b).y, 4 * std::pow(1 - 1.0f * kDt, 10.0f), 1e-4f);
  world.setDrag(b, 100.0f, 0);  // more than 1/dt: stops at once, never reverses
  world.step(kDt);
  EXPECT_EQ(world.velocity(b), glm::vec3(0));
}

// Kinematic bodies do not fall; a move gives them the velocity of that move and they push
// dynamic bodies out of their way.
TEST_F(PhysicsTest, KinematicBodiesMoveOnlyWhenMoved) {
  const BodyId k = box({0, 1, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
  world.addForce(k, {0, -100, 0}, VelocityChange);
  simulate(1.0f);
  EXPECT_EQ(world.position(k), glm::vec3(0, 1, 0));
  EXPECT_EQ(world.velocity(k), glm::vec3(0));

  world.setGravity({0, 0, 0});
  const BodyId b = ball({0.8f, 1, 0});
  for (int i = 1; i <= 10; ++i) {
    world.setTransform(k, {0.1f * float(i), 1, 0}, glm::quat(1, 0, 0, 0));
    world.step(kDt);
  }
  EXPECT_NEAR(world.velocity(k).x, 5.0f, 1e-3f);
  EXPECT_GT(world.position(b).x, 1.0f + 0.5f + kBallRadius - 0.02f);  // pushed ahead of the box
  EXPECT_GT(world.velocity(b).x, 1.0f);
}

// Every shape rests on the ground at the height its size and offset give.
TEST_F(PhysicsTest, ShapesRestAtTheirSize) {
  ground();
  struct Case {
    ShapeDesc shape;
    float restY;
  };
  ShapeDesc sphere;  // radius 0.5
  ShapeDesc offset = sphere;
  offset.center = {0, 0.25f, 0};
  ShapeDesc cube;
  cube.type = ShapeType::Box;
  cube.halfExtents = {0.4f, 0.2f, 0.3f};
  ShapeDesc upright;
  upright.type = ShapeType::Capsule;
  upright.radius = 0.3f;
  upright.height = 1.8f;
  ShapeDesc lying = upright;
  lying.axis = 2;
  const Case cases[] = {{sphere, 0.5f}, {offset, 0.25f}, {cube, 0.2f}, {upright, 0.9f}, {lying, 0.3f}};
  std::vector<BodyId> ids;
  for (size_t i = 0; i < std::size(cases); ++i) {
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.shape = cases[i].shape;
    d.constraints = FreezeRotation;  // keep the upright capsule standing
    d.position = {3.0f * float(i), 2, 0};
    ids.push_back(world.create(d));
  }
  simulate(2.0f);
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_NEAR(world.position(ids[i]).y, cases[i].restY, 0.01f) << i;

  // A rescaled shape takes effect at once: the sphere grows and rises to rest on its new size.
  ShapeDesc bigger = sphere;
  bigger.radius = 1.0f;
  world.setShape(ids[0], bigger);
  recorded.clear();
  simulate(2.0f);
  EXPECT_NEAR(world.position(ids[0]).y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, RaycastFindsTheClosestHitWithinItsRules) {
  const BodyId near = box({0, 0, 5}, {1, 1, 0.5f});
  const BodyId far = box({0, 0, 10}, {1, 1, 0.5f});
  const BodyId trigger = box({0, 0, 2}, {1, 1, 0.5f}, BodyKind::Static, true);
  const BodyId hidden = box({0, 0, 3.5f}, {1, 1, 0.25f});
  world.setEnabled(hidden, false);
  world.setGravity({0, 0, 0});
  struct Case {
    glm::vec3 dir;
    float maxDistance;
    bool triggers;
    BodyId expect;
    float distance;
  };
  const Case cases[] = {
      {{0, 0, 1}, 100, true, trigger, 1.5f}, {{0, 0, 3}, 100, false, near, 4.5f},  // dir need not be unit
      {{0, 0, 1}, 4.4f, false, BodyId{}, 0}, {{0, 0, 1}, 4.6f, false, near, 4.5f}, {{0, 0, -1}, 100, true, BodyId{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxDistance);
    const auto hit = world.raycast({0, 0, 0}, c.dir, c.maxDistance, c.triggers);
    ASSERT_EQ(hit.has_value(), c.expect.valid());
    if (!hit) continue;
    EXPECT_EQ(hit->body, c.expect);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
  world.setEnabled(hidden, true);
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 100, false)->body, hidden);
  (void)far;
}

// Static bodies that stand still are left alone by each step; one that is moved or reshaped
// after it has stood still for a while is met where it now stands, and no longer where it was:
// by a falling ball (a contact, or a trigger's enter) and by a ray cast.
TEST_F(PhysicsTest, AStaticBodyMovedOrReshapedAfterStandingStillIsMetWhereItNowIs) {
  struct Case {
    const char* what;
    bool trigger;
    bool reshape;  // grown from far too small to cover x = 0, instead of moved there
  };
  const Case cases[] = {{"a box moved", false, false},
                        {"a trigger moved", true, false},
                        {"a box grown", false, true},
                        {"a trigger grown", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsWorld w;
    // The box stands 1.5 m to the side (moved) or at x = 1.5 m, too thin to reach x = 0 (grown).
    BodyDesc d;
    d.isTrigger = c.trigger;
    d.shape.type = ShapeType::Box;
    d.shape.halfExtents = c.reshape ? glm::vec3(0.1f, 0.5f, 0.5f) : glm::vec3(0.5f);
    d.position = {1.5f, 0.5f, 0};
    const BodyId box = w.create(d);
    for (int i = 0; i < 50; ++i) w.step(kDt);  // a second of standing still
    if (c.reshape) {
      ShapeDesc grown = d.shape;
      grown.halfExtents = {2.0f, 0.5f, 0.5f};
      w.setShape(box, grown);
    } else {
      w.setTransform(box, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    }
    BodyDesc b;
    b.kind = BodyKind::Dynamic;
    b.shape.radius = kBallRadius;
    b.position = {0, 2, 0};
    const BodyId ball = w.create(b);
    bool met = false;
    for (int i = 0; i < 50 && !met; ++i) {
      w.step(kDt);
      for (const ContactEvent& e : w.events()) {
        const bool pair = (e.a == box && e.b == ball) || (e.a == ball && e.b == box);
        met = met || (pair && e.kind == (c.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter));
      }
    }
    EXPECT_TRUE(met) << "the falling ball meets the box where it now is";
    if (!c.trigger) {
      for (int i = 0; i < 25; ++i) w.step(kDt);
      EXPECT_NEAR(w.position(ball).y, 1.0f + kBallRadius, 0.02f) << "and rests on its top";
    }
    const auto down = w.raycast({-0.3f, 3, 0}, {0, -1, 0}, 10, true);  // beside the ball
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->body, box);
    EXPECT_NEAR(down->point.y, 1.0f, 1e-3f);
    if (!c.reshape) {
      EXPECT_FALSE(w.raycast({1.9f, 3, 0}, {0, -1, 0}, 10, true).has_value()) << "nothing is left where it was";
    }
  }
}

TEST_F(PhysicsTest, StaleIdsAreDetectedAndIgnored) {
  EXPECT_FALSE(world.alive(BodyId{}));
  const BodyId old = ball({1, 2, 3}, {1, 0, 0});
  const BodyId other = ball({5, 2, 3});
  world.destroy(old);
  EXPECT_FALSE(world.alive(old));
  EXPECT_EQ(world.bodyCount(), 1u);
  const BodyId reused = ball({7, 7, 7});
  EXPECT_EQ(reused.index, old.index);
  EXPECT_NE(reused, old);
  // Calls on the stale id touch nothing and read zero.
  world.setTransform(old, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  world.setVelocity(old, {9, 9, 9});
  world.addForce(old, {9, 9, 9}, VelocityChange);
  world.setKind(old, BodyKind::Static);
  world.ignorePair(old, other);
  world.destroy(old);
  EXPECT_EQ(world.position(old), glm::vec3(0));
  EXPECT_EQ(world.velocity(old), glm::vec3(0));
  EXPECT_EQ(world.rotation(old), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(world.constraints(old), 0u);
  EXPECT_TRUE(world.alive(reused));
  EXPECT_EQ(world.position(reused), glm::vec3(7, 7, 7));
  EXPECT_EQ(world.velocity(reused), glm::vec3(0));
  EXPECT_EQ(world.kind(reused), BodyKind::Dynamic);
  EXPECT_EQ(world.bodyCount(), 2u);
}

// Two worlds fed the same calls end bit-identical, events included.
TEST(PhysicsDeterminism, SameCallsGiveBitIdenticalWorlds) {
  auto run = [](PhysicsWorld& w, std::vector<glm::vec3>& out, std::vector<ContactEvent>& events) {
    BodyDesc g;
    g.shape.type = ShapeType::Box;
    g.shape.halfExtents = {10, 0.5f, 10};
    g.position = {0, -0.5f, 0};
    w.create(g);
    std::vector<BodyId> ids;
    for (int i = 0; i < 12; ++i) {
      BodyDesc d;
      d.kind = BodyKind::Dynamic;
      d.shape.type = i % 3 == 0 ? ShapeType::Box : (i % 3 == 1 ? ShapeType::Sphere : ShapeType::Capsule);
      d.shape.radius = 0.2f;
      d.shape.height = 0.8f;
      d.shape.halfExtents = glm::vec3(0.25f);
      d.restitution = 0.5f;
      d.position = {0.3f * float(i % 4), 1.0f + 0.6f * float(i), 0.2f * float(i % 3)};
      d.rotation = glm::angleAxis(0.3f * float(i), glm::normalize(glm::vec3(1, 2, 3)));
      ids.push_back(w.create(d));
    }
    for (int s = 0; s < 200; ++s) {
      if (s == 50) w.destroy(ids[4]);
      if (s == 60) ids[4] = w.create(BodyDesc{BodyKind::Dynamic});
      if (s % 40 == 10) w.addForce(ids[s % 12], {3, 8, -2}, Impulse);
      w.step(kDt);
      events.insert(events.end(), w.events().begin(), w.events().end());
    }
    for (BodyId id : ids) out.push_back(w.position(id));
  };
  PhysicsWorld w1, w2;
  std::vector<glm::vec3> p1, p2;
  std::vector<ContactEvent> e1, e2;
  run(w1, p1, e1);
  run(w2, p2, e2);
  ASSERT_EQ(p1.size(), p2.size());
  EXPECT_EQ(std::memcmp(p1.data(), p2.data(), p1.size() * sizeof(glm::vec3)), 0);
  ASSERT_EQ(e1.size(), e2.size());
  EXPECT_GT(e1.size(), 12u);  // every body landed at least once
  for (size_t i = 0; i < e1.size(); ++i) {
    EXPECT_EQ(e1[i].kind, e2[i].kind);
    EXPECT_EQ(e1[i].a, e2[i].a);
    EXPECT_EQ(e1[i].b, e2[i].b);
    EXPECT_EQ(std::memcmp(&e1[i].point, &e2[i].point, sizeof(glm::vec3)), 0);
  }
}

// A fast ball against a thin panel or post is stopped, whatever the phase of its steps.
TEST_F(PhysicsTest, FastBallDoesNotTunnelThroughThinBoxes) {
  world.setGravity({0, 0, 0});
  const BodyId panel = box({0, 0, 5}, {2, 2, 0.025f});
  const BodyId post = box({10, 0, 5}, {0.025f, 2, 0.025f});
  struct Case {
    float x;
    float startZ;
    float speed;
    BodyId target;
  };
  const Case cases[] = {{0, 0, 30, panel}, {0, 0.13f, 30, panel},     {0, 0.37f, 40, panel},
                        {10, 0, 30, post}, {10.05f, 0.21f, 30, post}, {0.5f, 0.29f, 60, panel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startZ);
    recorded.clear();
    const BodyId b = ball({c.x, 0, c.startZ}, {0, 0, c.speed});
    float maxZ = -1e9f;
    for (int i = 0; i < 25; ++i) {
      world.step(kDt);
      recorded.insert(recorded.end(), world.events().begin(), world.events().end());
      maxZ = std::max(maxZ, world.position(b).z);
    }
    EXPECT_LT(maxZ, 5.0f);
    EXPECT_EQ(count(ContactEvent::CollisionEnter, c.target, b), 1);
    world.destroy(b);
  }
}

}  // namespace
}  // namespace engine::physics
