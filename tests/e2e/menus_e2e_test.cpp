// The executable played from a fresh store through the menus with scripted taps and the level
// bots' gestures: logo → Home → PLAY → Mode → a mode → its first level's preview → PLAY → the bot
// wins → HOME (and its ad) → PLAY → the same mode, whose second level is now open (a run error otherwise:
// the script taps it) and whose first level shows its stars.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Bots.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

struct ModeRun {
  int mode;
  const char* bot;      // tests/data/bots/<bot>.txt, timed from the level's start
  double levelSeconds;  // long enough for the bot to win
  int buildIndex;       // of the mode's first level
};

void PrintTo(const ModeRun& r, std::ostream* os) { *os << "mode " << r.mode; }

class MenusEndToEnd : public ::testing::TestWithParam<ModeRun> {
 protected:
  fs::path tmp =
      fs::temp_directory_path() / ("football-menus-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().mode));
  void SetUp() override {
    fs::remove_all(tmp);
    fs::create_directories(tmp);
  }
  void TearDown() override { fs::remove_all(tmp); }

  // The menus' taps, the bot's lines moved to the level's start, and the way back.
  std::string script(const ModeRun& r) const {
    const std::string m = std::to_string(r.mode);
    const std::string first = std::to_string((r.mode - 1) * 15 + 1);
    std::ostringstream s;
    s << "5 button Play Button\n6 button Mode " << m << "\n7 button Level Button 1\n"
      << "7.6 button Play Level " << first << "\n";
    const double start = 7.6 + 3.0 / 60.0;  // the level loads at the end of the tap's release frame
    s << testing_support::shiftedBot(r.bot, start);
    const double back = start + r.levelSeconds;
    // Leaving a level shows a full-screen ad, which takes all input until it ends (8 s).
    s << back << " button Win Home\n"
      << back + 10 << " button Play Button\n"
      << back + 11 << " button Mode " << m << "\n"
      << back + 12 << " button Level Button 2\n"
      << back + 12.8 << " quit\n";
    return s.str();
  }
};

TEST_P(MenusEndToEnd, AWinFromTheListOpensTheNextLevelAndShowsItsStars) {
  const ModeRun& r = GetParam();
  std::ofstream(tmp / "script.txt") << script(r);
  const std::string cmd = "cd " + quoted(tmp.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " +
                          quoted(FOOTBALL_EXE) +
                          " --headless --seed 1 --data-dir data --dump-prefs prefs.txt --network off"
                          " --input script.txt --duration 400 >out.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << readFile(tmp / "err.txt");

  std::map<std::string, std::string> prefs;
  std::ifstream dump(tmp / "prefs.txt");
  for (std::string l; std::getline(dump, l);) {
    const auto eq = l.find('=');
    if (eq != std::string::npos) prefs[l.substr(0, eq)] = l.substr(eq + 1);
  }
  const std::string m = std::to_string(r.mode);
  EXPECT_EQ(prefs[m + "Levelclearedcount"], "1");
  EXPECT_EQ(prefs["Levelcleared"], std::to_string(r.buildIndex));
  const int stars = std::atoi(prefs[m + "0star1"].c_str());
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);

  std::vector<std::string> out;
  std::istringstream log(readFile(tmp / "out.txt"));
  for (std::string l; std::getline(log, l);) out.push_back(l);
  EXPECT_NE(std::find(out.begin(), out.end(), "out " + std::to_string(r.buildIndex)), out.end());
  // The last visit of the list opened two buttons, and the second one's preview.
  const auto lastList = std::find(out.rbegin(), out.rend(), "Interactablefalse");
  ASSERT_NE(lastList, out.rend());
  EXPECT_EQ(std::count(out.rbegin(), lastList, "INtereactable"), 2);
  EXPECT_EQ(std::count(out.rbegin(), lastList, "LevelAnimation 1"), 1);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenusEndToEnd,
                         ::testing::Values(ModeRun{1, "level_01", 118.0, 6}, ModeRun{2, "level_16", 98.0, 21}));

}  // namespace

namespace {

// The home screen's video: with 0 coins a bag opens the not-enough-coins window, whose video
// button shows a rewarded video; closed after it may be closed, it pays exactly 500 coins.
// Without internet reachability the button shows disabled: a tap on it does nothing (the
// window's CLOSE closes it): no ad, no coins.
struct HomeVideoCase {
  const char* network;
  const char* script;
  int coins;
};

void PrintTo(const HomeVideoCase& c, std::ostream* os) { *os << "network " << c.network; }

class HomeVideo : public ::testing::TestWithParam<HomeVideoCase> {};

TEST_P(HomeVideo, PaysFiveHundredCoinsOnceTheVideoHasBeenWatched) {
  const HomeVideoCase& c = GetParam();
  const fs::path tmp = fs::temp_directory_path() / ("football-home-video-" + std::to_string(::getpid()) + "-" + c.network);
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  std::ofstream(tmp / "script.txt") << c.script;
  const std::string cmd = "cd " + quoted(tmp.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " +
                          quoted(FOOTBALL_EXE) + " --headless --scene Home --network " + c.network +
                          " --seed 1 --data-dir data --dump-prefs prefs.txt --input script.txt --duration 11"
                          " >out.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << readFile(tmp / "err.txt");
  const std::string prefs = readFile(tmp / "prefs.txt");
  const std::string log = readFile(tmp / "out.txt");
  if (c.coins == 0) {
    EXPECT_EQ(prefs.find("coin="), std::string::npos) << prefs;
    EXPECT_EQ(log.find("Rewarded ad opening."), std::string::npos);
  } else {
    EXPECT_NE(prefs.find("coin=" + std::to_string(c.coins) + "\n"), std::string::npos) << prefs;
    EXPECT_NE(log.find("Rewarded ad opening."), std::string::npos);
  }
  fs::remove_all(tmp);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, HomeVideo,
    ::testing::Values(HomeVideoCase{"on", "2 button Bag Tier 1\n3 button Watch Video\n8.3 button Ad Close\n10 quit\n", 500},
                      HomeVideoCase{"off", "2 button Bag Tier 1\n3 tap 240 350\n4 button Coins Window Close\n10 quit\n", 0}));

}  // namespace
