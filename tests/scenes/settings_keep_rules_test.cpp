// The player's settings change how the game looks, moves, sounds and feels, never what its rules
// do: a level played by its bot with reduced motion, larger text, vibration off and both volumes
// at 0 writes the same log and the same store (the settings' own keys aside) and is won at the
// same moment as with every setting at its default. Levels of scenes/, played in-process.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "support/BotRuns.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::BotCase;

class SettingsKeepTheRules : public testing_support::GameScenes, public ::testing::WithParamInterface<BotCase> {
 protected:
  struct Play {
    std::vector<std::string> log;
    testing_support::Store store;
    double wonAt = -1.0;
  };
  // The bot's play from a fresh store, with the settings `choose` makes put in effect first.
  Play play(void (*choose)(game::Settings&)) {
    restart();
    game::Settings settings(prefs());
    choose(settings);
    game::applySettings(*world);
    Play p;
    const testing_support::BotReplay r =
        testing_support::replayBot(*world, GetParam(), testing_support::testFolder("football-settings-rules"), false);
    p.wonAt = r.wonAt;
    p.log = log.lines();
    for (const auto& [key, value] : r.store)
      if (key.rfind("settings/", 0) != 0) p.store[key] = value;
    return p;
  }
};

TEST_P(SettingsKeepTheRules, ALevelPlaysTheSameWithEverySettingChanged) {
  const Play plain = play([](game::Settings&) {});
  const Play changed = play([](game::Settings& s) {
    s.setReduceMotion(true);
    s.setLargeText(true);
    s.setVibration(false);
    s.setMusicVolume(0);
    s.setEffectsVolume(0);
    s.setLanguage("de");
  });
  ASSERT_GT(plain.wonAt, 0.0) << "the bot wins the level";
  ASSERT_GT(plain.log.size(), 20u);
  EXPECT_DOUBLE_EQ(changed.wonAt, plain.wonAt);
  EXPECT_EQ(changed.log, plain.log);
  EXPECT_EQ(changed.store, plain.store);
}

// A keeper level (saves, goals, the crowd's cheers, the banners and the win window) and a
// shoot-out (the player keeps goal too).
const BotCase kLevels[] = {{"Level 6", "level_06", 45}, {"Level 2", "level_02", 100}};

INSTANTIATE_TEST_SUITE_P(Levels, SettingsKeepTheRules, ::testing::ValuesIn(kLevels),
                         [](const auto& p) { return std::string(p.param.script); });

}  // namespace
