// Colliders and rigid bodies in the World: contacts reach components, ignored pairs stay
// silent, forces and launches follow the physics, and the pointer reaches colliders.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "support/WorldFixture.h"

using namespace engine;
using testing_support::Probe;

namespace {

// Each test builds a small scene with the fixture's helpers, hooks callbacks into Probe components
// or queues pointer events, advances the world with frame() or simulate(), and then checks what
// the callbacks recorded or where the bodies ended up. Queued input shows its effect only once a
// frame has run, so events always come before the frame that is to see them. The callbacks hold
// references to locals of the test, which must therefore outlive the last frame that can call
// them.
class PhysicsScene : public testing_support::WorldFixture {
 protected:
  // A floating ball at the screen's centre (240, 400) under a camera 10 m back, whose pointer
  // handlers write "down", "drag" and "up" into `calls`.
  void recordingBall(std::vector<std::string>& calls) {
    // Camera and ball share x = 0 and y = 1, which puts the ball at the centre of the view.
    camera({0.0f, 1.0f, -10.0f});
    auto& b = ball("Ball", {0.0f, 1.0f, 0.0f}, 0.5f);
    // Without gravity the ball stays under the centre for as many frames as a test needs.
    b.getComponent<engine::Rigidbody>()->setUseGravity(false);
    auto& p = b.addComponent<Probe>();
    p.onDown = [&calls](Probe&) { calls.push_back("down"); };
    p.onDrag = [&calls](Probe&) { calls.push_back("drag"); };
    p.onUp = [&calls](Probe&) { calls.push_back("up"); };
  }
};

// Initial velocity of a ballistic flight that rises h above the start and comes down on
// the target (the kick's launch): t = sqrt(-2h/g) + sqrt(2(dy-h)/g), v = (dx/t, sqrt(-2gh), dz/t).
glm::vec3 launchVelocity(glm::vec3 from, glm::vec3 to, float g, float h) {
  // Needs g < 0, h > 0 and a target no higher than h above the start; otherwise a square root gets
  // a negative argument and the velocity is NaN. For the first aim below, d.y = 0.5 - 0.11 = 0.39,
  // h = 2.5 and g = -20: the rise takes sqrt(5/20) = 0.5 s, the fall sqrt(4.22/20) = 0.46 s, and
  // the upward speed is sqrt(100) = 10 m/s.
  glm::vec3 d = to - from;
  float t = std::sqrt(-2.0f * h / g) + std::sqrt(2.0f * (d.y - h) / g);
  return {d.x / t, std::sqrt(-2.0f * g * h), d.z / t};
}

}  // namespace

TEST_F(PhysicsScene, BallisticLaunchPassesThroughTheAimPoint) {
  const float g = -20.0f, h = 2.5f;
  world.physics().setGravity({0.0f, g, 0.0f});
  const glm::vec3 aims[] = {{3.5f, 0.5f, 28.0f}, {-4.0f, 1.5f, 16.0f}, {0.0f, 0.2f, 10.0f}};
  for (const auto& aim : aims) {
    auto& b = ball("Ball", {0.0f, 0.11f, 0.0f});
    auto* rb = b.getComponent<Rigidbody>();
    rb->setVelocity(launchVelocity(b.transform().position(), aim, g, h));
    // Closest approach of the path, step by step (the ball covers ~0.3 m a step).
    float closest = 1e9f;
    glm::vec3 prev = b.transform().position();
    for (int i = 0; i < 240; ++i) {
      frame();
      glm::vec3 now = b.transform().position();
      glm::vec3 seg = now - prev;
      // Projects the aim onto the stretch flown this frame and clamps to its ends, because the
      // ball can pass the aim between two positions. A frame in which the ball did not move has a
      // zero-length stretch, and t = 0 avoids dividing by zero.
      float t = glm::dot(seg, seg) > 0 ? glm::clamp(glm::dot(aim - prev, seg) / glm::dot(seg, seg), 0.0f, 1.0f) : 0.0f;
      closest = std::min(closest, glm::distance(prev + seg * t, aim));
      prev = now;
    }
    EXPECT_LT(closest, 0.05f) << "aim " << aim.x << "," << aim.y << "," << aim.z;
    // The next ball starts at the same spot, so this one is removed and a frame run first.
    world.destroy(b);
    frame();
  }
}

// The zone spans y from 0.75 to 1.25 and there is no ground below, so the ball starts above it,
// crosses it once and keeps falling. A trigger that blocked the ball would leave exits at 0.
TEST_F(PhysicsScene, BallDroppedThroughATriggerEntersAndLeavesOnce) {
  auto& b = ball("Ball", {0.0f, 3.0f, 0.0f});
  b.setTag("Player");
  auto& zone = box("Out Zone", {0.0f, 1.0f, 0.0f}, {2.0f, 0.5f, 2.0f}, /*trigger=*/true);
  int enters = 0, exits = 0, ballEnters = 0;
  auto& p = zone.addComponent<Probe>();
  p.onTrigger = [&](Probe&, Collider& other) {
    ++enters;
    EXPECT_EQ(other.gameObject().tag(), "Player");
  };
  p.onTriggerLeave = [&](Probe&, Collider&) { ++exits; };
  b.addComponent<Probe>().onTrigger = [&](Probe&, Collider& other) {
    ++ballEnters;
    EXPECT_EQ(other.gameObject().name(), "Out Zone");
  };
  simulate(2.0f);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(ballEnters, 1) << "both sides hear of it";
}

// The ball stays in contact with the pitch after landing, so the single entry in hits also shows
// that a lasting contact is not reported again. The pitch is 1 m thick around y = -0.5, so its top
// is y = 0 and the resting centre is one radius up, 0.11.
TEST_F(PhysicsScene, CollisionEnterOncePerNewContactWithTheOtherObject) {
  auto& b = ball("Ball", {0.0f, 1.0f, 0.0f});
  auto& ground = box("Pitch", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  ground.setTag("ground");
  std::vector<std::string> hits;
  b.addComponent<Probe>().onCollision = [&](Probe&, const Collision& c) {
    hits.push_back(c.gameObject->tag() + "/" + c.transform->gameObject().name());
  };
  simulate(2.0f);
  EXPECT_EQ(hits, std::vector<std::string>{"ground/Pitch"});
  EXPECT_NEAR(b.transform().position().y, 0.11f, 0.02f) << "comes to rest on the pitch";
}

TEST_F(PhysicsScene, IgnoredPairsReportNothingAndPassThrough) {
  auto& b = ball("Ball", {0.0f, 2.0f, 0.0f});
  auto& keeper = box("Keeper", {0.0f, 1.0f, 0.0f}, {2.0f, 0.3f, 2.0f});
  int contacts = 0;
  b.addComponent<Probe>().onCollision = [&](Probe&, const Collision&) { ++contacts; };
  // Set before the first step, so the pair never gets the chance to touch.
  world.physics().ignoreCollision(*b.getComponent<Collider>(), *keeper.getComponent<Collider>());
  simulate(1.0f);
  EXPECT_EQ(contacts, 0);
  // The box's top is at 1.15, so a ball stopped by it would rest near y = 1.26.
  EXPECT_LT(b.transform().position().y, 0.5f) << "fell through the ignored box";
}

TEST_F(PhysicsScene, ForceActsOverOneFixedStepAndConstraintsFreeze) {
  auto& b = ball("Ball", {0.0f, 0.0f, 0.0f}, 0.11f, 0.5f);
  auto* rb = b.getComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->addForce({0.0f, 0.0f, 100.0f});  // 100 N on 0.5 kg for 0.02 s: 4 m/s
  // 0.05 s has room for two fixed steps of 0.02 s; a force that stayed on for both would give 8
  // m/s instead of 4.
  simulate(0.05f);
  EXPECT_NEAR(rb->velocity().z, 4.0f, 1e-3f);
  rb->setConstraints(physics::FreezeAll);
  // Taken while the ball still had its 4 m/s: unfrozen, it would drift about 2 m in the next half
  // second.
  glm::vec3 at = b.transform().position();
  simulate(0.5f);
  EXPECT_NEAR(glm::distance(b.transform().position(), at), 0.0f, 1e-4f);
}

TEST_F(PhysicsScene, MovingAnObjectTeleportsItsBody) {
  auto& b = ball("Ball", {0.0f, 5.0f, 0.0f});
  b.getComponent<Rigidbody>()->setUseGravity(false);
  // Only the transform is written; the ray cast below shows that the physics body went along.
  b.transform().setPosition({2.0f, 0.5f, 7.0f});
  simulate(0.1f);
  EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(2.0f, 0.5f, 7.0f)), 0.0f, 1e-4f);
  // The ray starts at z = 0 and the ball's centre is at z = 7, so it meets the surface at 7 - 0.11
  // = 6.89. The same ray limited to 5 falls short.
  auto hit = world.physics().raycast({{2.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &b);
  EXPECT_NEAR(hit->distance, 7.0f - 0.11f, 1e-3f);
  EXPECT_FALSE(world.physics().raycast({{2.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 5.0f));
}

TEST_F(PhysicsScene, SameSeedAndInputGiveTheSameRun) {
  // Every run has a World of its own and takes its random positions from that world's generator,
  // so the seed is the only thing that differs between runs.
  auto run = [](uint64_t seed) {
    World w(WorldOptions{seed});
    auto& ground = w.createObject("Pitch");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {30, 1, 30};
    w.physics().refresh(ground);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 10; ++i) {
      auto& o = w.createObject("Ball");
      // Braced initialisers are evaluated left to right, so x is drawn before z on every compiler;
      // in ordinary call arguments that order would be open.
      o.transform().setPosition({w.random().range(-3.0f, 3.0f), 1.0f + i * 0.5f, w.random().range(-3.0f, 3.0f)});
      o.addComponent<Rigidbody>();
      o.addComponent<SphereCollider>().radius = 0.2f;
      w.physics().refresh(o);
      balls.push_back(&o);
    }
    for (int f = 0; f < 120; ++f) w.tick(1.0f / 60.0f);
    std::vector<float> out;
    for (auto* b : balls) {
      glm::vec3 p = b->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  // Compares the floats exactly, without a tolerance: the slightest divergence in 120 ticks fails.
  EXPECT_EQ(run(5), run(5));
  EXPECT_NE(run(5), run(6));
}

TEST_F(PhysicsScene, PointerPressDragAndReleaseReachTheColliderPressed) {
  std::vector<std::string> calls;
  recordingBall(calls);
  glm::vec2 centre{240.0f, 400.0f};
  pointer(InputEvent::Kind::PointerDown, centre);
  frame();
  pointer(InputEvent::Kind::PointerMove, {240.0f, 500.0f});  // off the ball: drags go on
  frame();
  // No event is queued for this frame, yet it yields the second "drag": a held press that has
  // moved reports one every frame.
  frame();
  pointer(InputEvent::Kind::PointerUp, {240.0f, 600.0f});
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  calls.clear();
  pointer(InputEvent::Kind::PointerDown, {20.0f, 20.0f});  // misses the ball
  frame();
  // Released over the ball, but the press began elsewhere, so the ball hears nothing.
  pointer(InputEvent::Kind::PointerUp, {240.0f, 400.0f});
  frame();
  EXPECT_TRUE(calls.empty());
}

// Gestures whose events crowd into few frames, as a quick flick does on a slow frame: each
// row is the events of consecutive frames; the ball sits at the screen's centre (240, 400).
TEST_F(PhysicsScene, APressIsHitTestedWhereItHappenedAndAFlickInTwoFramesStillDrags) {
  std::vector<std::string> calls;
  recordingBall(calls);
  using K = InputEvent::Kind;
  struct Case {
    const char* name;
    std::vector<std::vector<InputEvent>> frames;
    std::vector<std::string> expected;
  };
  const glm::vec2 on{240.0f, 400.0f}, off{240.0f, 560.0f}, far{260.0f, 700.0f};
  const std::vector<Case> cases = {
      {"down and a move away in one frame",
       {{{K::PointerDown, on}, {K::PointerMove, off}}, {{K::PointerUp, off}}},
       {"down", "drag", "up"}},
      {"down, then moves and up in one frame",
       {{{K::PointerDown, on}}, {{K::PointerMove, off}, {K::PointerMove, far}, {K::PointerUp, far}}},
       {"down", "drag", "up"}},
      {"the whole flick in one frame",
       {{{K::PointerDown, on}, {K::PointerMove, off}, {K::PointerUp, far}}},
       {"down", "drag", "up"}},
      {"a tap on the ball does not drag", {{{K::PointerDown, on}}, {{K::PointerUp, on}}}, {"down", "up"}},
      {"a press beside the ball that moves over it", {{{K::PointerDown, off}, {K::PointerMove, on}}, {{K::PointerUp, on}}}, {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    for (const auto& events : c.frames) {
      for (const InputEvent& e : events) world.input().queue(e);
      frame();
    }
    simulate(0.05f);  // any held-back event
    EXPECT_EQ(calls, c.expected) << c.name;
  }
  world.input().queue({K::PointerDown, off});
  world.input().queue({K::PointerMove, on});
  frame();
  EXPECT_EQ(world.input().pressPosition(), off);
  EXPECT_EQ(world.input().mousePosition(), on);
  world.input().queue({K::PointerUp, far});
  world.input().queue({K::PointerMove, on});
  frame();
  EXPECT_EQ(world.input().releasePosition(), far);
}

// Both events are queued before any frame runs. The watcher polls on every update over several
// frames, so one "down" and one "up" also show that each flag lasts a single frame.
TEST_F(PhysicsScene, ATapShowsADownFrameAndAnUpFrame) {
  auto& p = object("Watcher").addComponent<Probe>();
  std::vector<std::string> seen;
  p.onUpdate = [&](Probe& self) {
    if (self.input().getMouseButtonDown()) seen.push_back("down");
    if (self.input().getMouseButtonUp()) seen.push_back("up");
  };
  pointer(InputEvent::Kind::PointerDown, {10.0f, 10.0f});
  pointer(InputEvent::Kind::PointerUp, {10.0f, 10.0f});
  simulate(0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

// Claims the part of the screen with y above 700, so of the two pointer positions in the test 750
// is blocked and 300 is not.
class Blocker : public PointerBlocker {
 public:
  bool blocksPointerAt(const glm::vec2& p) const override { return p.y > 700.0f; }
};

TEST_F(PhysicsScene, PointerOverUiAsksTheBlockers) {
  Blocker bar;
  world.addPointerBlocker(&bar);
  pointer(InputEvent::Kind::PointerMove, {100.0f, 750.0f});
  frame();
  EXPECT_TRUE(world.isPointerOverUi());
  pointer(InputEvent::Kind::PointerMove, {100.0f, 300.0f});
  frame();
  EXPECT_FALSE(world.isPointerOverUi());
  // The world was given a pointer to a local and outlives this test body, so the blocker is taken
  // out before it goes out of scope.
  world.removePointerBlocker(&bar);
}
