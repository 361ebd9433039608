// Coins are never made or lost, played end to end: a fresh store plays "Level 1" from the menus
// to a win with its bot, takes NEXT, goes home, watches videos for coins, buys a bag and claims
// its card, exchanges coins for cash in the shop and buys a ball. The same run is then started
// ten times more and killed with SIGKILL at a random moment on the way (a random length of its
// log); after each kill the store holds exactly one of the states the player could have seen
// on the way (its coins, cash, waiting bag, owned ball and progress together), and opens
// without complaint. Depends on the executable, the authored scenes, the bot of "Level 1" and
// the built-in test ad network.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "support/Bots.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

// What the player sees of the store, in this order.
const std::vector<std::string> kKeys = {
    "coin", "cash", "OpenBag", "BallPurchase_1", "PreferedBall", "Levelcleared", "1Levelclearedcount", "10star1", "Level"};

class CoinsUnderKill : public ::testing::Test {
 protected:
  fs::path tmp = testing_support::testFolder("football-coins-kill");

  void SetUp() override { fs::create_directories(tmp); }
  void TearDown() override { fs::remove_all(tmp); }

  // The player's way: menus to "Level 1", the bot's kicks, NEXT, home through the pause window
  // (its ad takes 8 s), a video, the bag, six videos more, the shop. Returns the script.
  static std::string script() {
    std::ostringstream s;
    s << "5 button Play Button\n6 button Mode 1\n7 button Level Button 1\n7.6 button Play Level 1\n";
    const double start = 7.6 + 3.0 / 60.0;  // the level loads at the end of the tap's release frame
    s << testing_support::shiftedBot("level_01", start);
    double t = start + 118.0;  // the bot has won by then
    s << t << " button Win Next\n" << t + 5 << " button Pause\n" << t + 6 << " button Pause Home\n";
    t += 16;
    // A video for 500 coins: the dearest bag is out of reach, its window offers the video.
    auto video = [&] {
      s << t << " button Bag Tier 3\n" << t + 1 << " button Watch Video\n" << t + 6.3 << " button Ad Close\n";
      t += 8;
    };
    video();
    s << t << " button Bag Tier 1\n"
      << t + 1.5 << " button Bag1 Bag\n"
      << t + 2.3 << " button Bag1 Flip Face\n"
      << t + 4.0 << " button Bag1 Flip Face\n";
    t += 6;
    for (int i = 0; i < 6; ++i) video();
    s << t << " button Shop Button\n"
      << t + 1 << " button Exchange 3000\n"  // 100 cash
      << t + 2 << " button Entry 2\n"        // the gold ball, 100 cash
      << t + 3 << " quit\n";
    return s.str();
  }

  // Starts the game on the data folder `data` (fresh); the child's pid.
  pid_t start(const std::string& data) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(tmp.c_str()) != 0) ::_exit(120);
      const int out = ::open((data + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open((data + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(121);
      ::setenv("FOOTBALL_SCENES_DIR", FOOTBALL_SCENES_DIR, 1);
      const char* argv[] = {FOOTBALL_EXE, "--headless", "--seed",     "1",          "--data-dir", data.c_str(), "--network",
                            "on",         "--input",    "script.txt", "--duration", "400",        nullptr};
      ::execv(FOOTBALL_EXE, const_cast<char* const*>(argv));
      ::_exit(122);
    }
    return child;
  }

  std::vector<int> stateOf(const std::string& data, bool& quiet) {
    engine::LogCapture cap;
    auto store = engine::PrefStore::open(tmp / data / "prefs.db");
    quiet = cap.diagnostics().empty();
    std::vector<int> out;
    for (const auto& key : kKeys) out.push_back(store->getInt(key));
    return out;
  }

  static std::string describe(const std::vector<int>& state) {
    std::string out;
    for (size_t i = 0; i < kKeys.size(); ++i) out += kKeys[i] + "=" + std::to_string(state[i]) + " ";
    return out;
  }
};

TEST_F(CoinsUnderKill, EveryKillLeavesAStateThePlayerSaw) {
  std::ofstream(tmp / "script.txt") << script();

  // The whole way, uninterrupted: it ends where the rules say.
  const pid_t whole = start("whole");
  int status = 0;
  ASSERT_EQ(::waitpid(whole, &status, 0), whole);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testing_support::readFile(tmp / "whole.err");
  bool quiet = false;
  const std::vector<int> end = stateOf("whole", quiet);
  const int stars = end[7];
  ASSERT_GE(stars, 1);
  ASSERT_LE(stars, 3);
  // coin, cash, waiting bag, gold ball owned, equipped ball, highest level won, mode 1's count,
  // Level 1's stars, the released quick-play level.
  std::vector<std::vector<int>> seen = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0},         // a fresh store
      {400, 0, 0, 0, 0, 6, 1, stars, 0},   // the win
      {800, 0, 0, 0, 0, 6, 1, stars, 2},   // NEXT
      {1300, 0, 0, 0, 0, 6, 1, stars, 2},  // a video
      {300, 0, 1, 0, 0, 6, 1, stars, 2},   // a bag paid for, waiting
      {300, 25, 0, 0, 0, 6, 1, stars, 2},  // its card claimed
  };
  for (int coins = 800; coins <= 3300; coins += 500) seen.push_back({coins, 25, 0, 0, 0, 6, 1, stars, 2});  // videos
  seen.push_back({300, 125, 0, 0, 0, 6, 1, stars, 2});  // 3000 coins for 100 cash
  seen.push_back({300, 25, 0, 1, 1, 6, 1, stars, 2});   // the gold ball
  ASSERT_EQ(end, seen.back()) << describe(end);

  // The moments are drawn along the way rather than the clock (a run spends much of its time
  // starting): the game writes its log line by line as it goes, so the run is killed once its
  // log has reached a random length, up to that of the whole way.
  const auto logSize = static_cast<std::uintmax_t>(fs::file_size(tmp / "whole.out"));
  ASSERT_GT(logSize, 0u);
  std::mt19937 rng(20270104);
  std::uniform_int_distribution<std::uintmax_t> moment(1, logSize);
  for (int round = 0; round < 10; ++round) {
    const std::string data = "killed" + std::to_string(round);
    const std::uintmax_t at = moment(rng);
    SCOPED_TRACE(data + ", killed once its log held " + std::to_string(at) + " of " + std::to_string(logSize) + " bytes");
    const pid_t child = start(data);
    const fs::path out = tmp / (data + ".out");
    std::error_code ec;
    while (::waitpid(child, &status, WNOHANG) == 0 && (fs::file_size(out, ec) < at || ec)) {
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    const std::vector<int> left = stateOf(data, quiet);
    EXPECT_TRUE(quiet) << "the store did not open cleanly";
    size_t which = seen.size();
    for (size_t s = 0; s < seen.size(); ++s)
      if (left == seen[s]) which = s;
    EXPECT_LT(which, seen.size()) << "a state no player saw: " << describe(left);
    std::printf("[ killed ] at log byte %ju of %ju: state %zu of %zu\n", at, logSize, which, seen.size() - 1);
  }
}

}  // namespace
