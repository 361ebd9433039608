// The second process of the game that WATCH AGAIN and SHARE start speaks the run's language:
// a run given --lang hands it on, one without leaves the second to the player's stored choice.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runner/ReplayWindow.h"

namespace {

using Args = std::vector<std::string>;

TEST(ReplayWindow, TheRunsLanguageIsHandedOnToTheSecondProcess) {
  const Args replay = {"--replay", "/data/replays/a.replay", "--data-dir", "/data"};
  struct Case {
    const char* what;
    std::optional<std::string> lang;
    Args expected;
  };
  const Case cases[] = {
      {"no --lang: the stored choice", std::nullopt, replay},
      {"--lang es", std::string("es"), {"--replay", "/data/replays/a.replay", "--data-dir", "/data", "--lang", "es"}},
      {"--lang pt_BR", std::string("pt_BR"), {"--replay", "/data/replays/a.replay", "--data-dir", "/data", "--lang", "pt_BR"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::inRunLanguage(replay, c.lang), c.expected) << c.what;
  }
}

}  // namespace
