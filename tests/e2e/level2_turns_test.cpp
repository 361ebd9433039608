// "Level 2" played by the football executable, headless, with real physics: the player's kick
// scores, the ball reset hands the turn to the opponent, whose ball is ordered, kicked through
// the attempt sensor and saved by the player's keeper (one tap dives it), and 2.5 s later the
// turn is the player's again. The log has no times, so the test checks the order of the lines,
// and a drag in the opponent's turn (which must kick nothing) shows the turn had not come back
// before the hand-back. Depends on the football executable and the authored scenes.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Runs "Level 2" for `seconds` with `script`; the exit code and stdout's lines.
std::pair<int, std::vector<std::string>> playLevel2(const fs::path& dir, const std::string& script, int seconds) {
  fs::create_directories(dir / "data");
  std::ofstream(dir / "script.txt") << script;
  const std::string cmd = "cd '" + dir.string() +
                          "' && FOOTBALL_SCENES_DIR='" FOOTBALL_SCENES_DIR "' '" FOOTBALL_EXE
                          "' --headless --scene 'Level 2' --input script.txt --seed 1 --data-dir data --duration " +
                          std::to_string(seconds) + " >out.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, lines(dir / "out.txt")};
}

class LevelTwoTurns : public ::testing::Test {
 protected:
  fs::path tmp = fs::temp_directory_path() / ("football-level2-" + std::to_string(::getpid()));
  void TearDown() override { fs::remove_all(tmp); }
};

TEST_F(LevelTwoTurns, TheTurnPassesToTheOpponentAfterTheResetAndComesBackAfterItsKick) {
  // 5 s: the player's drag past the keeper (a goal). About 8 s: the ball reset, the keeper
  // camera. 4.5 s later the opponent's ball is ordered and kicked; the tap at 15.9 s dives the
  // player's keeper into its path (a save). 17.5 s: a drag from the ball's spot while it is the
  // opponent's turn. The save hands the turn back 2.5 s after it (about 19.2 s); 20 s: the
  // player's next drag.
  const std::string script =
      "5 drag @Ball 142.99 426.63 0.4\n"
      "15.9 tap 120 400\n"
      "17.5 drag 240 220 110 500 0.4\n"
      "20 drag @Ball 337.01 426.63 0.4\n";
  const auto [code, out] = playLevel2(tmp, script, 24);
  ASSERT_EQ(code, 0) << "stderr: " << std::ifstream(tmp / "err.txt").rdbuf();

  // Each expected line is found after the previous one.
  const std::vector<std::string> expected = {
      "ExceptTarget False",  // the player's release kicks
      "GOAL",                // its outcome
      "greencounter 1",
      "InstanceBall",        // the opponent's turn: its ball is ordered
      "otherGoal 0",         // its kick leaves the attempt sensor: attempt 0
      "CAm2 -126",           // the tap in the keeper camera dives the player's keeper
      "PLayerSave",          // the opponent's attempt is saved
      "ExceptTarget False",  // the player's turn again: the 20 s release kicks
      "GOAL",
      "greencounter 2",
  };
  auto at = out.begin();
  for (const std::string& line : expected) {
    at = std::find(at, out.end(), line);
    ASSERT_NE(at, out.end()) << "'" << line << "' missing or out of order";
    ++at;
  }
  // Two kicks by the player, not three: the drag in the opponent's turn kicked nothing. And
  // one opponent ball: the turn passed once.
  EXPECT_EQ(std::count(out.begin(), out.end(), "ExceptTarget False"), 2);
  EXPECT_EQ(std::count(out.begin(), out.end(), "InstanceBall"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "otherGoal 0"), 1);
}

}  // namespace
