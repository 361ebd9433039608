// The engine's frame, lifecycle, time, routines, handles and copies.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "support/WorldFixture.h"

using namespace engine;
using testing_support::Probe;

namespace {

// Drives a real world through small scenes and checks what it did from log lines, counters and
// handles. A test builds objects, hangs lambdas on Probe hooks or starts coroutines on a Probe,
// then advances time with frame() or simulate(), because most effects show only once frames have
// run. The hooks capture test locals by reference, so those locals have to outlive the simulated
// frames. Order is checked through positions in the shared log, engine complaints through its
// separate diagnostics. The last test needs no world and covers the random generator alone.
class EngineWorld : public testing_support::WorldFixture {};

// The text is taken by value so that the coroutine frame owns a copy; a reference to the caller's
// temporary would dangle once the wait suspends.
Routine logAfter(float seconds, std::string text) {
  co_await WaitSeconds{seconds};
  Debug::Log(text);
}

}  // namespace

TEST_F(EngineWorld, ContactUpdateAndRoutineOfOneFrameLogInThatOrder) {
  // A ball resting just above a static box touches it in the first fixed step.
  auto& b = ball("Ball", {0.0f, 0.12f, 0.0f});
  box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  auto& p = b.addComponent<Probe>();
  bool touched = false;
  p.onCollision = [&](Probe&, const Collision& c) {
    if (!touched) Debug::Log("contact " + c.gameObject->name());
    touched = true;
  };
  p.onUpdate = [&](Probe& self) {
    // value serves as a one-shot latch: it goes from 0 to 1 on the first update after the contact,
    // so later frames neither log again nor start another routine.
    if (touched && self.value == 0) {
      self.value = 1;
      Debug::Log("update");
      // The lambda captures nothing on purpose. Its closure dies at the end of this statement,
      // while the coroutine resumes later and would read captures through a dead object.
      self.startRoutine([]() -> Routine {
        co_await NextFrame{};
        Debug::Log("routine");
      }());
    }
  };
  // Same frame: a routine due now runs after the update.
  p.startRoutine(logAfter(0.0f, "due routine"));
  simulate(0.5f);
  ASSERT_TRUE(touched);
  int contact = log.indexOf("contact Ground");
  int update = log.indexOf("update");
  int routine = log.indexOf("routine");
  EXPECT_GE(contact, 0);
  // The indexes must be adjacent, so a stray line between contact and update fails the test as
  // well as a wrong order.
  EXPECT_EQ(update, contact + 1);
  EXPECT_EQ(routine, update + 1);
}

TEST_F(EngineWorld, RoutineAndUpdateOrderWithinAFrame) {
  auto& o = object("A");
  auto& p = o.addComponent<Probe>();
  p.onUpdate = [](Probe& self) {
    if (self.time().frameCount() == 3) Debug::Log("update 3");
  };
  // The Probe goes in as a parameter, which the coroutine frame keeps, and not as a capture, which
  // would vanish with the temporary lambda. The endless loop is harmless because it suspends on
  // every pass.
  p.startRoutine([](Probe& self) -> Routine {
    while (true) {
      co_await NextFrame{};
      if (self.time().frameCount() == 3) Debug::Log("routine 3");
    }
  }(p));
  simulate(0.1f);
  // The + 1 also guards against both lines being absent: two equal not-found results could not
  // satisfy it.
  EXPECT_EQ(log.indexOf("routine 3"), log.indexOf("update 3") + 1);
}

TEST_F(EngineWorld, WaitCountsGameTimeAndFreezesAtTimeScaleZero) {
  auto& p = object("Waiter").addComponent<Probe>();
  // A negative time means the wait has not ended, since game time starts at zero and only grows.
  double endedAt = -1.0;
  p.startRoutine([](Probe& self, double& out) -> Routine {
    co_await WaitSeconds{1.2f};
    out = self.time().timePrecise();
  }(p, endedAt));
  simulate(0.5f);
  world.time().setTimeScale(0.0f);
  simulate(3.0f);  // paused: neither game time nor the wait runs
  EXPECT_LT(endedAt, 0.0);
  EXPECT_NEAR(world.time().time(), 0.5f, 1e-4f);
  world.time().setTimeScale(1.0f);
  simulate(1.0f);
  ASSERT_GE(endedAt, 0.0);
  // The wait gets 0.5 s before the pause and needs 0.7 s of the 1.0 s after it. It can end only on
  // a frame, hence a tolerance of one 60 Hz frame around 1.2.
  EXPECT_NEAR(endedAt, 1.2, 1.0 / 60.0 + 1e-6);
  // Unscaled time counts the pause too: 0.5 + 3.0 + 1.0 = 4.5, while game time has reached only
  // 1.5.
  EXPECT_NEAR(world.time().unscaledTime(), 4.5f, 1e-3f);
}

TEST_F(EngineWorld, NoFixedStepRunsWhileTimeScaleIsZero) {
  auto& p = object("F").addComponent<Probe>();
  int steps = 0;
  p.onFixed = [&](Probe&) { ++steps; };
  world.time().setTimeScale(0.0f);
  simulate(1.0f);
  EXPECT_EQ(steps, 0);
  world.time().setTimeScale(1.0f);
  simulate(1.0f);
  // Fifty steps in one second is a 0.02 s step, with one step of slack for rounding. Had the
  // paused second been saved up and caught up later, the count would be near 100.
  EXPECT_NEAR(steps, 50, 1);
}

// Suspended (as a phone pauses an app under a full-screen ad): the game's clock, updates,
// fixed steps, routines and bodies stand still, its time scale is untouched, and everything goes
// on from where it stood once the last holder resumes.
TEST_F(EngineWorld, ASuspendedWorldStandsStillAndGoesOnWhereItStood) {
  auto& b = ball("Ball", {0.0f, 10.0f, 0.0f});
  auto& p = b.addComponent<Probe>();
  int updates = 0, steps = 0;
  p.onUpdate = [&](Probe&) { ++updates; };
  p.onFixed = [&](Probe&) { ++steps; };
  double endedAt = -1.0;
  p.startRoutine([](Probe& self, double& out) -> Routine {
    co_await WaitSeconds{1.0f};
    out = self.time().timePrecise();
  }(p, endedAt));
  world.time().setTimeScale(0.5f);  // the game's own scale
  simulate(1.0f);                   // 0.5 s of game time
  const float gameTime = world.time().time();
  const float height = b.transform().position().y;
  const int updatesBefore = updates, stepsBefore = steps;
  EXPECT_LT(height, 10.0f) << "the ball falls while the game runs";

  int ad = 0, other = 0;  // two holders: the game goes on only when both have let go
  world.suspend(&ad);
  world.suspend(&other);
  world.suspend(&ad);  // a holder counts once
  EXPECT_TRUE(world.suspended());
  simulate(3.0f);
  world.resume(&ad);
  simulate(1.0f);
  EXPECT_TRUE(world.suspended());
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(steps, stepsBefore);
  EXPECT_LT(endedAt, 0.0) << "no routine runs and game time stands";
  EXPECT_FLOAT_EQ(world.time().time(), gameTime);
  EXPECT_FLOAT_EQ(b.transform().position().y, height);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.5f) << "the time scale is the game's, untouched";
  EXPECT_NEAR(world.time().unscaledTime(), 5.0f, 1e-3f) << "real time goes on";

  world.resume(&other);
  EXPECT_FALSE(world.suspended());
  simulate(0.5f);
  EXPECT_GT(updates, updatesBefore);
  EXPECT_GT(steps, stepsBefore);
  EXPECT_LT(b.transform().position().y, height);
  EXPECT_LT(endedAt, 0.0) << "the wait goes on from its 0.5 s, not from before the hold";
  simulate(0.6f);
  ASSERT_GE(endedAt, 0.0);
  EXPECT_NEAR(endedAt, 1.0, 1.0 / 60.0 + 1e-6);
}

// Starts wait while the game is suspended: a scene loaded under it is made and awoken, and
// starts once the game resumes.
TEST_F(EngineWorld, ComponentsMadeWhileSuspendedStartOnResume) {
  int token = 0;
  world.suspend(&token);
  auto& p = object("Late").addComponent<Probe>();
  int starts = 0;
  p.onStart = [&](Probe&) { ++starts; };
  simulate(0.5f);
  EXPECT_EQ(starts, 0);
  world.resume(&token);
  frame();
  EXPECT_EQ(starts, 1);
}

TEST_F(EngineWorld, LifecycleOrderAndInactiveObjects) {
  std::vector<std::string> calls;
  auto& o = object("L");
  // Switched off before the component is added, so that awake cannot run until all the hooks below
  // are in place.
  o.setActive(false);
  auto& p = o.addComponent<Probe>();
  p.onAwake = [&](Probe&) { calls.push_back("awake"); };
  p.onEnableFn = [&](Probe&) { calls.push_back("enable"); };
  p.onStart = [&](Probe&) { calls.push_back("start"); };
  p.onUpdate = [&](Probe&) { calls.push_back("update"); };
  p.onDisableFn = [&](Probe&) { calls.push_back("disable"); };
  p.onDestroyFn = [&](Probe&) { calls.push_back("destroy"); };
  frame();
  EXPECT_TRUE(calls.empty()) << "nothing runs on an inactive object";
  o.setActive(true);
  frame();
  frame();
  o.setActive(false);
  world.destroy(o);
  EXPECT_TRUE(o.alive()) << "destruction waits for the end of the frame";
  frame();
  // The two active frames give one start and two updates. The object is already off when it is
  // destroyed, so disable appears once and is not repeated before destroy.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "enable", "start", "update", "update", "disable", "destroy"}));
}

TEST_F(EngineWorld, DestructionHappensAtTheEndOfTheFrame) {
  auto& victim = object("Victim");
  Ref<GameObject> handle = victim.ref();
  auto& killer = object("Killer").addComponent<Probe>();
  bool seenAliveAfterDestroy = false;
  killer.onUpdate = [&](Probe&) {
    // The handle is tested first, so a destroyed object is never dereferenced; destroyPending
    // keeps a second request from being made for the same object.
    if (handle && !handle->destroyPending()) {
      world.destroy(*handle);
      seenAliveAfterDestroy = static_cast<bool>(handle);
    }
  };
  frame();
  EXPECT_TRUE(seenAliveAfterDestroy);
  EXPECT_FALSE(handle);
  EXPECT_EQ(world.find("Victim"), nullptr);
}

TEST_F(EngineWorld, DestroyAfterADelayCountsGameTime) {
  auto& o = object("Shards");
  auto h = o.ref();
  world.destroy(o, 2.0f);
  // The checks bracket the 2.0 s delay at 1.9 s and 2.1 s, leaving several frames of margin so
  // that rounding of the frame time cannot decide the result.
  simulate(1.9f);
  EXPECT_TRUE(h);
  simulate(0.2f);
  EXPECT_FALSE(h);
}

TEST_F(EngineWorld, CopyOfATemplateKeepsItsInternalReferences) {
  auto& tmpl = world.createAsset("Launcher");
  auto& child = world.createObject("Spot", &tmpl.transform());
  auto& outside = object("Outside");
  auto& p = tmpl.addComponent<Probe>();
  p.value = 7;
  p.target = child.ref();  // inside the tree
  auto& childProbe = child.addComponent<Probe>();
  p.peer = childProbe.ref<Probe>();
  childProbe.target = outside.ref();  // outside the tree
  EXPECT_EQ(world.find("Spot"), nullptr) << "templates are not part of the scene";

  auto& copy = world.instantiate(tmpl, {1.0f, 2.0f, 3.0f}, glm::quat(1, 0, 0, 0));
  auto* cp = copy.getComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(copy.name(), "Launcher(Clone)");
  EXPECT_EQ(cp->value, 7);
  ASSERT_TRUE(cp->target);
  EXPECT_EQ(cp->target.get(), &copy.transform().child(0).gameObject());
  EXPECT_NE(cp->target.get(), &child);
  ASSERT_TRUE(cp->peer);
  EXPECT_EQ(&cp->peer->gameObject(), cp->target.get());
  EXPECT_EQ(cp->peer->target.get(), &outside) << "references leaving the tree are kept";
  EXPECT_NEAR(glm::distance(copy.transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(EngineWorld, CopiesAreAwokenAtOnce) {
  auto& tmpl = world.createAsset("T");
  tmpl.addComponent<Probe>();
  int awakes = 0;
  auto& spawner = object("Spawner").addComponent<Probe>();
  spawner.onUpdate = [&](Probe&) {
    // Limits the spawner to a single copy; without it, each simulated frame would add one more and
    // raise the count.
    if (world.time().frameCount() == 1) {
      auto& c = world.instantiate(tmpl);
      // The hook is attached only after instantiate has returned, so the count reaches one only if
      // start runs later than that, and just once over the remaining frames.
      c.getComponent<Probe>()->onStart = [&](Probe&) { ++awakes; };
    }
  };
  simulate(0.1f);
  EXPECT_EQ(awakes, 1);
}

TEST_F(EngineWorld, EmptyReferenceUsedInUpdateIsLoggedAndTheFrameGoesOn) {
  auto& a = object("A").addComponent<Probe>();
  auto& b = object("B").addComponent<Probe>();
  int bUpdates = 0, aUpdates = 0;
  a.onUpdate = [&](Probe& self) {
    // Counted before the failing line, so a count of two shows that the component is still updated
    // in the frame after its first failure.
    ++aUpdates;
    self.target->setActive(false);  // never assigned
    Debug::Log("not reached");
  };
  b.onUpdate = [&](Probe&) { ++bUpdates; };
  simulate(2 * kFrame);
  EXPECT_EQ(aUpdates, 2);
  EXPECT_EQ(bUpdates, 2);
  EXPECT_FALSE(log.contains("not reached"));
  EXPECT_TRUE(log.diagnosticContains("update of Probe on 'A' ended"));
}

TEST_F(EngineWorld, AnEmptyNeededReferenceIsWarnedOncePerComponentAndField) {
  auto& a = object("A").addComponent<Probe>();
  auto& b = object("B").addComponent<Probe>();
  auto& set = object("Set");
  a.peer = b.ref<Probe>();
  a.target = set.ref();
  EXPECT_EQ(a.need(a.target, "target"), &set);
  EXPECT_EQ(a.need(a.peer, "peer"), &b);
  EXPECT_TRUE(log.diagnostics().empty()) << "a set reference is no warning";

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(b.need(b.target, "target"), nullptr);
    EXPECT_EQ(b.need(b.peer, "peer"), nullptr);
  }
  world.destroy(set);
  frame();
  EXPECT_EQ(a.need(a.target, "target"), nullptr) << "a destroyed object reads as empty";
  a.need(a.target, "target");

  // Eight calls met an empty reference: six on B over two fields and two on A's target. They
  // collapse to B target, B peer and A target.
  ASSERT_EQ(log.diagnostics().size(), 3u) << "once per component and field";
  EXPECT_TRUE(log.diagnosticContains("Probe on 'B': target is not set; the steps that use it are skipped"));
  EXPECT_TRUE(log.diagnosticContains("Probe on 'B': peer is not set"));
  EXPECT_TRUE(log.diagnosticContains("Probe on 'A': target is not set"));
}

TEST_F(EngineWorld, RoutinesEndWithTheirObject) {
  auto& o = object("R");
  auto& p = o.addComponent<Probe>();
  p.startRoutine(logAfter(0.5f, "late"));
  frame();
  o.setActive(false);
  simulate(1.0f);
  EXPECT_FALSE(log.contains("late"));
  o.setActive(true);
  // No frame passes between reactivation and this start, so the object must accept routines at
  // once. A default handle stands for a refused start.
  EXPECT_FALSE(p.startRoutine(logAfter(0.1f, "x")) == RoutineHandle{}) << "active again: routines start";
  world.destroy(o);
  simulate(0.5f);
  EXPECT_FALSE(log.contains("x"));
  // The scheduler must have dropped both routines, not merely kept them from logging.
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(EngineWorld, StartingARoutineOnAnInactiveObjectIsRefused) {
  auto& o = object("Off");
  auto& p = o.addComponent<Probe>();
  o.setActive(false);
  EXPECT_FALSE(p.startRoutine(logAfter(0.1f, "never")));
  EXPECT_TRUE(log.diagnosticContains("inactive"));
}

TEST_F(EngineWorld, NestedRoutinesAndStoppingFromInside) {
  auto& p = object("N").addComponent<Probe>();
  struct Steps {
    static Routine inner() {
      co_await WaitSeconds{0.2f};
      Debug::Log("inner done");
    }
    static Routine outer(Probe& self) {
      Debug::Log("outer begins");
      // Awaiting another routine suspends this one until the inner one has finished, including its
      // 0.2 s wait.
      co_await inner();
      Debug::Log("outer continues");
      // Called while this very routine is executing, so its frame has to stay valid until the next
      // suspension point; the stop takes effect there.
      self.stopAllRoutines();  // stops itself: the rest never runs
      co_await NextFrame{};
      Debug::Log("never");
    }
  };
  p.startRoutine(Steps::outer(p));
  simulate(0.5f);
  // The whole log is compared, so repeated or extra lines fail too.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"outer begins", "inner done", "outer continues"}));
}

TEST_F(EngineWorld, ExceptionInARoutineEndsOnlyThatRoutine) {
  auto& p = object("E").addComponent<Probe>();
  p.startRoutine([](Probe& self) -> Routine {
    co_await WaitSeconds{0.1f};
    self.target->setActive(true);
    Debug::Log("never");
  }(p));
  // Due at 0.2 s, after the other routine has failed at 0.1 s, so its line proves that the
  // scheduler carried on.
  p.startRoutine(logAfter(0.2f, "other routine"));
  simulate(0.5f);
  EXPECT_TRUE(log.contains("other routine"));
  EXPECT_FALSE(log.contains("never"));
  EXPECT_TRUE(log.diagnosticContains("routine of Probe on 'E' ended"));
}

TEST_F(EngineWorld, DelayedCallsAndMessagesByName) {
  auto& o = object("M");
  auto& p = o.addComponent<Probe>();
  p.invoke("Bump", 0.5f);
  simulate(0.45f);
  EXPECT_EQ(p.value, 0);
  simulate(0.1f);
  EXPECT_EQ(p.value, 1);
  EXPECT_TRUE(o.sendMessage("Add", 5));
  // Messages are delivered during the call: with no frame in between, the 1 left by Bump plus 5
  // gives 6.
  EXPECT_EQ(p.value, 6);
  EXPECT_FALSE(o.sendMessage("Nope"));
  EXPECT_TRUE(log.diagnosticContains("SendMessage Nope has no receiver"));
  p.invoke("Missing", 0.0f);
  frame();
  EXPECT_TRUE(log.diagnosticContains("Missing couldn't be called"));
  p.invoke("Bump", 0.2f);
  // Cancelling goes by method name and must come before the 0.2 s are up; the value then stays at
  // 6.
  p.cancelInvoke("Bump");
  simulate(0.5f);
  EXPECT_EQ(p.value, 6);
}

TEST_F(EngineWorld, FindByTagTypeAndName) {
  auto& a = object("Target A");
  a.setTag("target");
  auto& b = object("Target B");
  b.setTag("target");
  b.setActive(false);
  a.addComponent<Probe>();
  b.addComponent<Probe>();
  EXPECT_EQ(world.findWithTag("target"), &a);
  // B carries the same tag but is inactive, and tag searches pass over inactive objects. The type
  // search does so too unless given true.
  EXPECT_EQ(world.findGameObjectsWithTag("target").size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<Probe>(true).size(), 2u);
  auto& child = world.createObject("Text", &a.transform());
  EXPECT_EQ(world.find("Target A/Text"), &child);
  EXPECT_THROW(a.transform().child(3), IndexOutOfRange);
}

TEST_F(EngineWorld, ObjectsKeptAcrossLoadsSurviveUnload) {
  auto& music = object("Music");
  world.dontDestroyOnLoad(music);
  auto& other = object("Other");
  auto keep = music.ref();
  auto gone = other.ref();
  // No frame is run before the checks, so unloading must clear handles itself, unlike destroy,
  // which waits for the end of a frame.
  world.unloadScene();
  EXPECT_TRUE(keep);
  EXPECT_FALSE(gone);
}

TEST_F(EngineWorld, TransformHierarchyAndAxes) {
  auto& parent = object("P", {1.0f, 0.0f, 0.0f});
  parent.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  auto& child = world.createObject("C", &parent.transform());
  child.transform().setLocalPosition({0.0f, 0.0f, 2.0f});
  // Turned 90 degrees about y, the parent's forward is world +x.
  EXPECT_NEAR(glm::distance(parent.transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  // The child's local +z offset of 2 is turned onto world +x and added to the parent's x of 1,
  // giving 3.
  EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(3, 0, 0)), 0.0f, 1e-5f);
  // Detaching keeps the world position, so the local position has to be recomputed from (0, 0, 2)
  // to (3, 0, 0).
  child.transform().setParent(nullptr);
  EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(3, 0, 0)), 0.0f, 1e-5f);
  glm::vec3 e = quatToEuler(eulerToQuat({30.0f, 200.0f, 10.0f}));
  EXPECT_NEAR(e.x, 30.0f, 1e-3f);
  // Angles come back in the 0 to 360 form: 200 must not return as the equivalent -160.
  EXPECT_NEAR(e.y, 200.0f, 1e-3f);
  EXPECT_NEAR(e.z, 10.0f, 1e-3f);
}

TEST(EngineRandom, RangesAndSeeds) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
  Random r(7);
  bool sawLow = false, sawHigh = false;
  // Integer ranges exclude the upper bound, so range(2, 5) gives 2, 3 or 4, while float ranges may
  // include it. With 2000 draws, missing either end by chance is practically impossible.
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    sawLow |= v == 2;
    sawHigh |= v == 4;
    float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.range(3, 3), 3);
  // An empty or reversed range returns its first argument instead of failing.
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}

namespace {

// Component types for the look-ups by type: a base of its own, a type derived from another
// component type, and one with a second base, whose T part does not start where its component
// part does.
class LookupBase : public engine::Component {
  ENGINE_COMPONENT(LookupBase)
};
class LookupDerived : public LookupBase {
  ENGINE_COMPONENT(LookupDerived)
};
struct LookupMark {
  virtual ~LookupMark() = default;
  int mark = 7;
};
class LookupMarked : public engine::Component, public LookupMark {
  ENGINE_COMPONENT(LookupMarked)
};

TEST_F(EngineWorld, ComponentsAreFoundByTheirTypeAndEveryBaseEveryTimeAsked) {
  auto& a = object("A");
  auto& derived = a.addComponent<LookupDerived>();
  auto& marked = a.addComponent<LookupMarked>();
  auto& b = object("B");
  auto& base = b.addComponent<LookupBase>();
  // Asked twice: the second answer comes from what the first worked out for each type.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(a.getComponent<LookupBase>(), &derived) << "the first component that is one";
    EXPECT_EQ(a.getComponent<LookupDerived>(), &derived);
    EXPECT_EQ(b.getComponent<LookupDerived>(), nullptr) << "a base is not its derived type";
    EXPECT_EQ(b.getComponent<LookupBase>(), &base);
    LookupMark* mark = a.getComponent<LookupMark>();
    ASSERT_EQ(mark, static_cast<LookupMark*>(&marked));
    EXPECT_EQ(mark->mark, 7);
    EXPECT_EQ(b.getComponent<LookupMark>(), nullptr);
    EXPECT_EQ(a.getComponents<engine::Component>().size(), 2u);
  }
}

}  // namespace
