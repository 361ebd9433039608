// Coins are never made or lost by a closed game: each change a player sees as one (an exchange,
// a purchase, a bag's price and its prize, a win and its NEXT) is played in a real process
// killed with SIGKILL at every moment its store file changes (every write, sync, truncation and
// deletion SQLite makes, found by support/KillPoints.h), and the file it leaves holds exactly
// one of the states the player could have seen, never a mix. Depends on the authored scenes,
// the scene fixture and the kill-point layer.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "match_flow/BallLauncher.h"
#include "menus/ModeScript.h"
#include "menus/SampleButtonScript.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefStore.h"
#include "support/Files.h"
#include "support/KillPoints.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {

class KillAtEveryWrite : public testing_support::GameScenes {
 protected:
  struct Change {
    const char* what;
    const char* scene;
    bool level;  // a level scene: played until the count-down has ended
    std::vector<std::pair<std::string, int>> seed;
    std::function<void()> act;
    std::vector<std::string> keys;
    std::vector<std::vector<int>> states;  // of `keys`, in the order the player sees them
  };

  fs::path dir = testing_support::testFolder("kill-points");
  fs::path file() const { return dir / "prefs.db"; }

  void SetUp() override {
    GameScenes::SetUp();
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  void seed(const Change& c) {
    fs::remove_all(dir);
    auto store = engine::PrefStore::open(file());
    for (const auto& [key, value] : c.seed) store->setInt(key, value);
  }

  std::vector<int> stateOnDisk(const Change& c) {
    auto store = engine::PrefStore::open(file());
    std::vector<int> out;
    for (const auto& key : c.keys) out.push_back(store->getInt(key));
    return out;
  }

  // Plays the change in a child process that dies at write point `killAt` (0: never). Returns
  // the child's wait status; `points` gets the write points it passed when it was not killed.
  int playInChild(const Change& c, long killAt, long& points) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      if (!testing_support::kill_points::install(killAt)) ::_exit(20);
      auto store = engine::PrefStore::open(file());
      if (store->path().empty()) ::_exit(21);
      world.reset();
      world = std::make_unique<engine::World>(engine::WorldOptions{1, store.get()});
      library->install(*world);
      game::ModeScript::modecounting = 1;  // as after PLAY, then MODE 1
      if (c.level) play(c.scene);
      else load(c.scene);
      c.act();
      const long n = testing_support::kill_points::seen();
      if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(22);
      ::_exit(::testing::Test::HasFailure() ? 23 : 0);
    }
    ::close(fds[1]);
    points = 0;
    if (::read(fds[0], &points, sizeof points) != sizeof points) points = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }

  void check(const Change& c) {
    SCOPED_TRACE(c.what);
    seed(c);
    ASSERT_EQ(stateOnDisk(c), c.states.front()) << "the seed";
    long points = 0;
    const int status = playInChild(c, 0, points);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the change did not play through: status " << status;
    ASSERT_EQ(stateOnDisk(c), c.states.back()) << "the change played through";
    ASSERT_GT(points, 0);

    std::vector<int> found(c.states.size(), 0);
    for (long n = 1; n <= points; ++n) {
      seed(c);
      long ignored = 0;
      const int killed = playInChild(c, n, ignored);
      ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "write point " << n << ": status " << killed;
      const std::vector<int> left = stateOnDisk(c);
      bool seen = false;
      for (size_t s = 0; s < c.states.size(); ++s) {
        if (left != c.states[s]) continue;
        ++found[s];
        seen = true;
      }
      EXPECT_TRUE(seen) << "killed at write point " << n << " of " << points << ": " << describe(c, left);
    }
    // Killed at the first write point the store still holds the state before the change.
    EXPECT_GT(found.front(), 0);
    std::string counts;
    for (size_t s = 0; s < found.size(); ++s) counts += " " + std::to_string(found[s]);
    std::printf("[ kill points ] %s: %ld points, by state:%s\n", c.what, points, counts.c_str());
  }

  static std::string describe(const Change& c, const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < c.keys.size(); ++i) out += c.keys[i] + "=" + std::to_string(values[i]) + " ";
    return out;
  }

  // A tap at the centre of a button found by reference (the ball list's rows are built in play).
  void tap(engine::Button& button) {
    const auto rect = button.screenRect();
    ASSERT_TRUE(rect.has_value());
    const glm::vec2 centre{rect->x + rect->z * 0.5f, rect->y + rect->w * 0.5f};
    pointer(engine::InputEvent::Kind::PointerDown, centre);
    frame();
    pointer(engine::InputEvent::Kind::PointerUp, centre);
    frame();
  }
  // Wins the level by its points rule and lets the window open.
  void winBy(int points) {
    kicker().targetcount = points;
    ASSERT_TRUE(runUntil([&] { return object("Win Window Panel").activeInHierarchy(); }, 3.0f));
    simulate(0.5f);
  }
};

TEST_F(KillAtEveryWrite, TheShopsExchangesAndPurchases) {
  const Change changes[] = {
      {"coins for cash",
       "Shop",
       false,
       {{"coin", 1000}},
       [this] { tapButton("Exchange 1000"); },
       {"coin", "cash"},
       {{1000, 0}, {0, 25}}},
      {"a ball for cash",
       "Shop",
       false,
       {{"cash", 100}},
       [this] { tapButton("Entry 2"); },
       {"cash", "BallPurchase_1", "equipped", "PreferedBall"},
       {{100, 0, 0, 0}, {0, 1, 1, 1}}},
      {"coins for gold",
       "Shop",
       false,
       {{"coin", 1000}},
       [this] {
         tapButton("More Balls Button");
         frame();
         tapButton("Gold Exchange");
       },
       {"coin", "TotalGold"},
       {{1000, 0}, {0, 100}}},
      {"a ball of the list for gold",
       "Shop",
       false,
       {{"TotalGold", 150}},
       [this] {
         tapButton("More Balls Button");
         frame();
         auto& rows = object("More Balls Rows").transform();
         tap(*rows.child(2).gameObject().getComponent<game::SampleButtonScript>()->scorebutton);  // GOLD, 150
       },
       {"TotalGold", "Owned1"},
       {{150, 0}, {0, 1}}},
  };
  for (const Change& c : changes) check(c);
}

TEST_F(KillAtEveryWrite, ABagsPriceAndItsPrize) {
  const Change changes[] = {
      {"a bag's price",
       "Home",
       false,
       {{"coin", 1000}},
       [this] {
         tapButton("Bag Tier 1");
         runFor(1.5f);
       },
       {"coin", "OpenBag"},
       {{1000, 0}, {0, 1}}},
      {"a waiting bag's prize",
       "Home",
       false,
       {{"OpenBag", 1}},
       [this] {
         runFor(0.5f);  // the panel of the waiting bag opens
         tapButton("Bag1 Bag");
         runFor(0.7f);
         tapButton("Bag1 Flip Face");
         runFor(1.3f);
         tapButton("Bag1 Flip Face");
         runFor(0.5f);
       },
       {"cash", "OpenBag"},
       {{0, 1}, {25, 0}}},
  };
  for (const Change& c : changes) check(c);
}

TEST_F(KillAtEveryWrite, AWinAndItsNext) {
  const Change changes[] = {
      {"a race won, then NEXT",
       "Level 1",
       true,
       {},
       [this] {
         winBy(19);
         tapButton("Win Next");
         frame();
       },
       {"coin", "Levelcleared", "1Levelclearedcount", "targetcount", "10star1", "Level"},
       {{0, 0, 0, 0, 0, 0}, {400, 6, 1, 19, 3, 0}, {800, 6, 1, 19, 3, 2}}},
      {"19 points in a meter level",
       "Level 4",
       true,
       {{"coin", 100}},
       [this] { winBy(19); },
       {"coin", "Levelcleared", "1Levelclearedcount", "targetcount"},
       {{100, 0, 0, 0}, {500, 9, 1, 19}}},
      {"a shoot-out won",
       "Level 2",
       true,
       {},
       [this] {
         auto& launcher = *game::BallLauncher::instance;
         launcher.startRoutine(launcher.WinWindow());
         simulate(1.0f);  // the window stops game time: frames
       },
       {"coin", "Levelcleared", "1Levelclearedcount"},
       {{0, 0, 0}, {400, 7, 1}}},
  };
  for (const Change& c : changes) check(c);
}

}  // namespace
