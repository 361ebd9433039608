// Headless runs repeat: the same scene, seed and input script give the same log, byte for byte,
// run after run. The levels are played by their bots, with real physics, the opponent or the
// keeper, and the ads service whose notifications arrive on the ad network's worker threads.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

struct Replay {
  const char* scene;
  const char* bot;  // tests/data/bots/<bot>.txt
  int seconds;
};

std::ostream& operator<<(std::ostream& os, const Replay& r) { return os << r.scene; }

class Determinism : public ::testing::TestWithParam<Replay> {
 protected:
  fs::path tmp = fs::temp_directory_path() / ("football-determinism-" + std::to_string(::getpid()) + "-" + GetParam().bot);

  void SetUp() override { fs::remove_all(tmp); }
  void TearDown() override { fs::remove_all(tmp); }

  // The log (stdout) of one headless run with a fresh store in `run`.
  std::string log(const std::string& run, const std::string& seed) {
    const Replay& r = GetParam();
    const fs::path dir = tmp / run;
    fs::create_directories(dir);
    const std::string script = (fs::path(FOOTBALL_TEST_DATA) / "bots" / (std::string(r.bot) + ".txt")).string();
    const std::string cmd = "cd " + quoted(dir.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " +
                            quoted(FOOTBALL_EXE) + " --headless --seed " + seed + " --data-dir data --scene " +
                            quoted(r.scene) + " --input " + quoted(script) + " --duration " + std::to_string(r.seconds) +
                            " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << r.scene << ": " << readFile(dir / "err.txt");
    return readFile(dir / "out.txt");
  }
};

TEST_P(Determinism, TheSameSeedAndInputGiveTheSameLog) {
  const std::string first = log("first", "7");
  const std::string second = log("second", "7");
  EXPECT_NE(first.find("ad loaded."), std::string::npos) << "the ad network's notifications are part of the log";
  EXPECT_EQ(first, second);
}

const Replay kReplays[] = {
    {"Level 1", "level_01", 40},   // the race against the opponent's balls
    {"Level 6", "level_06", 40},   // goals against the keeper
    {"Level 12", "level_12", 30},  // a long log of counted targets
};

INSTANTIATE_TEST_SUITE_P(Levels, Determinism, ::testing::ValuesIn(kReplays),
                         [](const auto& p) { return std::string(p.param.bot); });

}  // namespace
