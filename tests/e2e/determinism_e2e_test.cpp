// Headless runs repeat: the same scene, seed and input script give the same log, byte for byte,
// run after run. The levels are played by their bots, with real physics, the opponent or the
// keeper, and the ads service whose notifications arrive on the ad network's worker threads.
// Depends on the bots' runs (support/BotRuns.h).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/BotRuns.h"

namespace {

using testing_support::BotCase;

class Determinism : public ::testing::TestWithParam<BotCase> {
 protected:
  std::filesystem::path tmp;

  void SetUp() override {
    tmp = testing_support::testFolder("football-determinism");
    std::filesystem::remove_all(tmp);
  }
  void TearDown() override { std::filesystem::remove_all(tmp); }

  // The log (stdout) of one headless run with a fresh store in `run`.
  std::string log(const std::string& run, const std::string& seed) {
    const BotCase& c = GetParam();
    const testing_support::BotRun r = testing_support::runBot(c, tmp / run, c.seconds, seed);
    EXPECT_EQ(r.exitCode, 0) << c.scene << ": " << r.errors;
    return r.log;
  }
};

TEST_P(Determinism, TheSameSeedAndInputGiveTheSameLog) {
  const std::string first = log("first", "7");
  const std::string second = log("second", "7");
  EXPECT_NE(first.find("ad loaded."), std::string::npos) << "the ad network's notifications are part of the log";
  EXPECT_EQ(first, second);
}

const BotCase kReplays[] = {
    {"Level 1", "level_01", 40},   // the race against the opponent's balls
    {"Level 6", "level_06", 40},   // goals against the keeper
    {"Level 12", "level_12", 30},  // a long log of counted targets
};

INSTANTIATE_TEST_SUITE_P(Levels, Determinism, ::testing::ValuesIn(kReplays),
                         [](const auto& p) { return std::string(p.param.script); });

}  // namespace
