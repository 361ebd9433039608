// The ring and coin spawners, the breakables button and the breakable objects.
#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoinSpawner.h"
#include "match_flow/DestAnim.h"
#include "match_flow/Destructor.h"
#include "match_flow/RingSpawn.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "support/SceneFixture.h"
#include "support/WorldFixture.h"

using namespace engine;
using game::CoinSpawner;
using game::DestAnim;
using game::Destructor;
using game::RingSpawn;

namespace {

// Fixture for the spawner tests. A spawner is built inside a load, so its first selection is
// already made when spawner() returns, and tests compare its index list with the children that are
// active.
class Spawners : public testing_support::SceneFixture {
 protected:
  // A spawner object with `children` hidden children; `setup` sets the authored fields before
  // the component wakes, as a scene file would.
  template <class T>
  T& spawner(int children, std::function<void(T&)> setup = {}) {
    world->beginLoad();
    auto& o = newObject("Spawner");
    // The children exist before the component is added, so it finds them when it wakes. Their
    // creation order gives the indices that the spawners' lists hold.
    for (int i = 0; i < children; ++i) world->createObject("c" + std::to_string(i), &o.transform());
    auto& s = o.addComponent<T>();
    if (setup) setup(s);
    world->endLoad();
    return s;
  }
  // Indices of the shown children of the spawner's object.
  static std::vector<int> shown(const Component& c) {
    // Walking the children in order gives ascending indices, so a list kept in draw order must go
    // through sorted() before the two are compared.
    std::vector<int> out;
    const auto& kids = c.gameObject().transform().children();
    for (size_t i = 0; i < kids.size(); ++i) {
      if (kids[i]->gameObject().activeSelf()) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  // Takes a copy, so the spawner's own list keeps its draw order.
  static std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

// How many children a spawner shows when it is enabled, over many seeds.
struct CountCase {
  const char* what;
  bool coins;  // CoinSpawner, else RingSpawn
  int bound;   // maxCoin / maxRing
  int lo, hi;  // the counts expected, all of them seen
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const CountCase& k, std::ostream* os) { *os << k.what; }

class SpawnCounts : public Spawners, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SpawnCounts, ShowDistinctChildrenInTheDrawnNumber) {
  const CountCase& k = GetParam();
  std::set<int> counts;
  // Fixed seeds make the set of counts repeatable. The spawners of earlier seeds stay in the
  // world, but shown() looks at one spawner's own children, so they don't disturb the count.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    world->random().setSeed(seed);
    std::vector<int> list, on;
    if (k.coins) {
      auto& s = spawner<CoinSpawner>(6, [&](CoinSpawner& c) { c.maxCoin = k.bound; });
      list = s.coinlist;
      on = shown(s);
      // For coins the last drawn index just has to be somewhere in the list; for rings, below, it
      // must be the last entry.
      EXPECT_TRUE(std::find(list.begin(), list.end(), s.coinrandom) != list.end());
    } else {
      auto& s = spawner<RingSpawn>(6, [&](RingSpawn& r) { r.maxRing = k.bound; });
      list = s.ringlist;
      on = shown(s);
      EXPECT_EQ(s.ringrandom, list.back());
    }
    // The list holds distinct indices, and exactly their children are shown.
    EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), list.size());
    EXPECT_EQ(sorted(list), on);
    counts.insert(static_cast<int>(on.size()));
  }
  std::set<int> expected;
  for (int n = k.lo; n <= k.hi; ++n) expected.insert(n);
  // Comparing whole sets fails both on a count outside lo to hi and on a count in that range that
  // no seed produced.
  EXPECT_EQ(counts, expected);
}

INSTANTIATE_TEST_SUITE_P(Bounds, SpawnCounts,
                         ::testing::Values(CountCase{"rings_default_1", false, 1, 1, 1}, CountCase{"rings_4", false, 4, 1, 3},
                                           CountCase{"coins_default_5", true, 5, 3, 4}, CountCase{"coins_3", true, 3, 3, 3}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(Spawners, HiddenOnCreationWhenDisabledInTheScene) {
  world->beginLoad();
  auto& o = newObject("Spawner");
  for (int i = 0; i < 4; ++i) world->createObject("c" + std::to_string(i), &o.transform());
  auto& s = o.addComponent<CoinSpawner>();
  // Disabled before the load ends, so no selection is drawn; waking still registers the instance,
  // collects the four children and hides them.
  s.setEnabled(false);
  world->endLoad();
  EXPECT_TRUE(shown(s).empty());
  EXPECT_EQ(CoinSpawner::instance.get(), &s);
  EXPECT_EQ(s.coins.size(), 4u);
}

TEST_F(Spawners, ForceSpawnAllShowsEveryRingButTheResetDrawsASelection) {
  auto& s = spawner<RingSpawn>(4, [](RingSpawn& r) { r.ForceSpawnAll = true; });
  EXPECT_EQ(shown(s), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(s.ringlist.empty());

  s.startRoutine(s.RingPosReset());
  // The reset acts between 1.15 s and 1.25 s after its start; until then all four rings stay shown
  // and nothing is logged.
  runFor(1.15f);
  EXPECT_EQ(shown(s).size(), 4u);
  EXPECT_FALSE(log.contains("ring"));
  runFor(0.1f);
  ASSERT_EQ(shown(s).size(), 1u);  // maxRing 1: one ring, whatever ForceSpawnAll says
  EXPECT_EQ(s.ringlist, shown(s));
  EXPECT_EQ(log.count("ring"), 1);
}

TEST_F(Spawners, CoinResetRunsOnTheCallerAndMayShowTheSameCoinsAgain) {
  auto& s = spawner<CoinSpawner>(3, [](CoinSpawner& c) { c.maxCoin = 3; });
  EXPECT_EQ(shown(s).size(), 3u);
  auto& caller = newObject("Ball").addComponent<testing_support::Probe>();
  // The routine belongs to the probe on another object, yet it changes the spawner's children and
  // list.
  caller.startRoutine(s.PosReset());  // as the kick controller starts it
  runFor(1.25f);
  EXPECT_EQ(shown(s), (std::vector<int>{0, 1, 2}));  // list cleared first: all three again
  EXPECT_EQ(s.coinlist.size(), 3u);
}

TEST_F(Spawners, ReEnablingAddsANewSelectionBesideTheShownOnes) {
  // With maxCoin 3 exactly three coins are drawn each time, so two selections without repeats fill
  // all six children: 3 + 3 = 6.
  auto& s = spawner<CoinSpawner>(6, [](CoinSpawner& c) { c.maxCoin = 3; });
  const std::vector<int> first = sorted(s.coinlist);
  s.setEnabled(false);
  s.setEnabled(true);
  EXPECT_EQ(s.coinlist.size(), 6u);
  EXPECT_EQ(shown(s), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Enabling does not clear the list, unlike the reset: new indices go behind the old ones, so the
  // first three entries are still the first selection.
  std::vector<int> head(s.coinlist.begin(), s.coinlist.begin() + 3);
  EXPECT_EQ(sorted(head), first);
}

TEST_F(Spawners, TooFewChildrenShowWhatThereIsAndGoOn) {
  auto& s = spawner<CoinSpawner>(2, [](CoinSpawner& c) { c.maxCoin = 3; });  // three wanted
  EXPECT_EQ(shown(s), (std::vector<int>{0, 1}));
  EXPECT_TRUE(log.diagnosticContains("only 2 of its 2 children"));
  // All shown already: enabling again adds nothing and does not hang either.
  s.setEnabled(false);
  s.setEnabled(true);
  EXPECT_EQ(s.coinlist.size(), 2u);
  EXPECT_TRUE(log.diagnosticContains("only 0 of its 2 children"));
  frame();
}

TEST_F(Spawners, DestructorPressesAlternateBetweenAFewBreakablesAndNone) {
  world->random().setSeed(7);
  auto& d = spawner<Destructor>(6);
  EXPECT_EQ(Destructor::instance.get(), &d);
  EXPECT_TRUE(shown(d).empty());
  std::set<size_t> sizes;
  for (int round = 0; round < 12; ++round) {
    // Cleared each round, so the line counts below belong to one pair of presses.
    log.clear();
    d.Button_des();  // show
    const std::vector<int> on = shown(d);
    ASSERT_GE(on.size(), 1u);
    ASSERT_LE(on.size(), 4u);
    for (size_t i = 0; i < on.size(); ++i) EXPECT_EQ(on[i], static_cast<int>(i));  // the first ones
    EXPECT_TRUE(d.isEnabeldest);
    EXPECT_EQ(log.lines().front(), "Button False");
    EXPECT_EQ(log.count("Counter 1"), 1);
    // One such line is written for each child shown.
    EXPECT_EQ(log.count("111111 1"), static_cast<int>(on.size()));
    sizes.insert(on.size());

    d.Button_des();  // hide
    EXPECT_TRUE(shown(d).empty());
    EXPECT_FALSE(d.isEnabeldest);
    EXPECT_TRUE(log.contains("Counter22222 0"));
  }
  EXPECT_GT(sizes.size(), 1u);  // the number is drawn anew
}

TEST_F(Spawners, DestructorWithFewerChildrenThanDrawnShowsThoseThereAre) {
  // The huge bound makes a draw above the single child practically certain, which the warning
  // checked below depends on.
  auto& d = spawner<Destructor>(1, [](Destructor& x) { x.maxdest = 1000; });
  d.Button_des();
  EXPECT_EQ(shown(d), (std::vector<int>{0}));
  EXPECT_EQ(log.count("111111 1"), 1);
  EXPECT_TRUE(log.diagnosticContains("it has only 1 children"));
}

// --- breakables ---

class Breakables : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    // The ball reset that a contact starts works on this controller, so it must exist before any
    // touch.
    kick = &kickController();
    anim = &triggerRecorder("BreakAnim", {"isdest"});
    auto& o = newObject("Crate");
    dest = &o.addComponent<DestAnim>();
    dest->dest_anim = anim->ref<Animator>();
    player = &newObject("Ball");
    player->setTag("Player");
    opponent = &newObject("OppBall");
    opponent->setTag("ball");
  }
  // A contact of `who` with the breakable; returns how many routines it started.
  int touch(GameObject& who) {
    // No frame runs between the two counts, so no routine can end in between and the difference is
    // exactly what the contact started.
    const size_t before = world->routines().count();
    Collision c;
    c.gameObject = &who;
    c.transform = &who.transform();
    dest->onCollisionEnter(c);
    return static_cast<int>(world->routines().count() - before);
  }
  game::throwManager* kick = nullptr;
  Animator* anim = nullptr;
  DestAnim* dest = nullptr;
  GameObject* player = nullptr;
  GameObject* opponent = nullptr;
};

TEST_F(Breakables, OpponentBallBreaksAtMostOncePerTenthOfASecondThePlayersAlways) {
  EXPECT_EQ(touch(*opponent), 2);  // the ball reset and the 0.1 s lock
  EXPECT_TRUE(anim->triggerSet("isdest"));
  // Despite its name, true means that the lock is on.
  EXPECT_TRUE(dest->destfalse);
  runFor(0.05f);
  EXPECT_EQ(touch(*opponent), 0);  // locked
  EXPECT_EQ(touch(*player), 2);    // the player's ball is never locked out
  // One from the opponent's first contact and one from the player's; the locked contact wrote
  // nothing.
  EXPECT_EQ(log.count("Red"), 2);
  // Now 0.15 s after the first contact, past its 0.1 s lock.
  runFor(0.1f);
  EXPECT_FALSE(dest->destfalse);
  EXPECT_TRUE(log.contains("dest False"));
  EXPECT_EQ(touch(*opponent), 2);
  auto& other = newObject("Rock");
  EXPECT_EQ(touch(other), 0);  // untagged objects do nothing
  EXPECT_EQ(log.count("Red"), 3);
}

TEST_F(Breakables, TheBallResetItStartsPutsTheBallBack) {
  kick->InitialPos = {0.0f, 0.11f, 0.0f};
  // The controller's own transform is what the reset moves, so it starts away from InitialPos.
  kick->transform().setPosition({1.0f, 2.0f, 9.0f});
  kick->iskick = kick->isdrag = true;
  touch(*player);
  // The reset falls between 1.45 s and 1.55 s after the contact: the flags hold at the first time
  // and are cleared by the second.
  runFor(1.45f);
  EXPECT_TRUE(kick->iskick);
  runFor(0.1f);
  EXPECT_FALSE(kick->iskick);
  EXPECT_FALSE(kick->isdrag);
  EXPECT_NEAR(glm::distance(kick->transform().position(), kick->InitialPos), 0.0f, 1e-6f);
}

TEST_F(Breakables, RealContactOfThePlayersBallFiresTheBreak) {
  auto& crate = box("RealCrate", {0.0f, 0.0f, 3.0f}, glm::vec3(1.0f));
  auto& real = crate.addComponent<DestAnim>();
  real.dest_anim = anim->ref<Animator>();
  auto& b = ball("Ball2", {0.0f, 0.0f, 0.0f});
  b.setTag("Player");
  // Without gravity the ball flies straight at the crate. At 10 units per second the 3 units to
  // its centre take 0.3 s, within the 0.5 s run.
  b.getComponent<Rigidbody>()->setUseGravity(false);
  b.getComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 10.0f});
  runFor(0.5f);
  EXPECT_TRUE(anim->triggerSet("isdest"));
  // At least one, not exactly one: the lock does not hold back the player's ball, so a repeated
  // contact may log again.
  EXPECT_GE(log.count("Red"), 1);
}

}  // namespace
