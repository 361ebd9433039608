// The football executable run headless on the authored scenes with scripted input: the start
// scene hands over to "Home"; a target kick in "Practise" prints the kick's lines in order and
// stores its point; five drag kicks in "Level 6" score goals whose count the store's "winText"
// repeats, and four goals with one save clear the level.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AdLines.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

struct RunResult {
  int code = -1;
  std::vector<std::string> out;  // stdout, one entry a line
  std::string err;
  std::map<std::string, std::string> prefs;  // the dumped store
  std::vector<std::string> game;             // stdout without the ads service's lines
};

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream ss(text);
  for (std::string l; std::getline(ss, l);) lines.push_back(l);
  return lines;
}

class FootballEndToEnd : public ::testing::Test {
 protected:
  fs::path tmp = testing_support::testFolder("football-e2e");

  void SetUp() override { fs::create_directories(tmp / "data"); }
  void TearDown() override { fs::remove_all(tmp); }

  // Runs `football --headless --seed 1` with the given arguments on the authored scenes, with
  // its store in the test's folder, the script (when given) as --input and the store dumped.
  RunResult run(const std::string& args, const std::string& script = "") {
    std::string input;
    if (!script.empty()) {
      std::ofstream(tmp / "script.txt") << script;
      input = " --input script.txt";
    }
    const std::string cmd = "cd " + quoted(tmp.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " +
                            quoted(FOOTBALL_EXE) + " --headless --seed 1 --data-dir data --dump-prefs prefs.txt" + input + " " +
                            args + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    RunResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = splitLines(readFile(tmp / "out.txt"));
    r.err = readFile(tmp / "err.txt");
    r.game = testing_support::withoutAdsServiceLines(r.out);
    for (const std::string& l : splitLines(readFile(tmp / "prefs.txt"))) {
      const auto eq = l.find('=');
      if (eq != std::string::npos) r.prefs[l.substr(0, eq)] = l.substr(eq + 1);
    }
    return r;
  }

  static int count(const RunResult& r, const std::string& line) {
    return static_cast<int>(std::count(r.out.begin(), r.out.end(), line));
  }
  static std::vector<std::string> starting(const RunResult& r, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : r.out) {
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }
};

}  // namespace

TEST_F(FootballEndToEnd, TheStartSceneFadesItsLogoAndLoadsHome) {
  const RunResult r = run("--duration 6");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The music starts with the start scene and keeps playing in "Home" (its copy there goes).
  EXPECT_EQ(r.game, (std::vector<std::string>{"SoundBg 1", "Change the Scene.."}));
  EXPECT_EQ(r.out.front(), "===== ZetrovaSdk Awake") << "the ads service is made with the start scene";
}

TEST_F(FootballEndToEnd, TheDemoSceneOpensAndRunsQuietly) {
  const RunResult r = run("--scene Demo --duration 3");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Only the music player, which survives from the start scene into any scene a run starts in.
  EXPECT_EQ(r.game, std::vector<std::string>{"SoundBg 1"});
}

TEST_F(FootballEndToEnd, ATargetKickInPractisePrintsItsLinesInOrderAndScores) {
  const RunResult r = run("--scene Practise --duration 12", "6 drag @Ball #target 0.3\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The release found the target; 1.2 s later the check launches the ball at the target's world
  // position; the ball's contact with the target scores the shot. The music player is the start
  // scene's (it survives into the level as it does through the menus), so it starts at volume
  // 1 before the level turns it down. The level's cameras are handed to the camera button.
  const std::vector<std::string>& out = r.game;
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0], "SoundBg 1");
  EXPECT_EQ(out[1], "cameselect4");
  EXPECT_EQ(out[2], "Invoke");
  EXPECT_EQ(out[3], "delyInvoke True");
  EXPECT_EQ(out[4], "Practise");
  EXPECT_EQ(out[5].rfind("J (", 0), 0u) << out[5];
  EXPECT_NE(out[5].find(", -2.30)"), std::string::npos) << "a coin on its line in front of the goal: " << out[5];
  EXPECT_EQ(out[6], "isamountFalse");
  EXPECT_EQ(r.prefs.at("winText"), "1");
}

TEST_F(FootballEndToEnd, FiveDragKicksInLevelSixScoreGoalsTheStoreCounts) {
  // Four kicks into the corners past the keeper's dives, then one down the middle, which the
  // back dive saves.
  const std::string script =
      "6 drag @Ball 150 396 0.4\n"
      "12 drag @Ball 330 396 0.4\n"
      "18 drag @Ball 160 412 0.4\n"
      "24 drag @Ball 320 412 0.4\n"
      "30 drag @Ball 240 419 0.4\n";
  const RunResult r = run("--scene \"Level 6\" --duration 40", script);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  const int goals = count(r, "GOAL");
  const auto green = starting(r, "greencounter ");
  ASSERT_GE(goals, 1);
  ASSERT_EQ(static_cast<int>(green.size()), goals);
  for (int i = 0; i < goals; ++i) EXPECT_EQ(green[static_cast<size_t>(i)], "greencounter " + std::to_string(i + 1));
  EXPECT_EQ(r.prefs.at("winText"), std::to_string(goals));

  // This script: four goals and a save clear the level (it pays 400 coins).
  EXPECT_EQ(goals, 4);
  EXPECT_EQ(count(r, "Save 1"), 1);
  EXPECT_EQ(count(r, "cleared 6"), 1);
  EXPECT_EQ(r.prefs.at("coin"), "400");
}

// --- ads: the continue-by-video offer and the test ad network ---------------------------------

namespace {

// Five shots wide of the post in "Practise": the fifth out makes the offer, 1 s later.
const std::string kFiveOuts =
    "5 drag @Ball 75.82 426.63 0.4\n"
    "10 drag @Ball 404.18 426.63 0.4\n"
    "15 drag @Ball 75.82 426.63 0.4\n"
    "20 drag @Ball 404.18 426.63 0.4\n"
    "25 drag @Ball 75.82 426.63 0.4\n";

}  // namespace

TEST_F(FootballEndToEnd, AWatchedVideoContinuesPractiseWithTheOutsReset) {
  // Accept the offer; the rewarded video may be closed 5 s after it opened; then one more out
  // and a target kick.
  const RunResult r = run("--scene Practise --duration 50", kFiveOuts +
                                                                "31 button Offer Yes\n"
                                                                "37 button Ad Close\n"
                                                                "40 drag @Ball 75.82 426.63 0.4\n"
                                                                "45 drag @Ball #target 0.3\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The rewarded status lines in order, each twice (at once and in the next frame).
  const std::vector<std::string> order = {"outCounter 5",
                                          "Rewarded ad opening.",
                                          "Rewarded ad recorded an impression.",
                                          "Rewarded ad received a paid event. (currency: USD, value: 1500",
                                          "Rewarded ad granted a reward: 10",
                                          "Rewarded ad closed.",
                                          "Requesting Rewarded ad.",
                                          "Rewarded ad loaded.",
                                          "outCounter 1",
                                          "isamountFalse"};
  auto at = r.out.begin();
  for (const std::string& line : order) {
    auto found = std::find(at, r.out.end(), line);
    ASSERT_NE(found, r.out.end()) << line << " (in order)";
    at = found + 1;
  }
  for (const char* line : {"Rewarded ad opening.", "Rewarded ad closed.", "Rewarded ad granted a reward: 10"}) {
    EXPECT_EQ(count(r, line), 2) << line;
  }
  EXPECT_EQ(count(r, "outCounter 6"), 0) << "the outs were reset when the offer started";
  EXPECT_EQ(count(r, "CoinsBefore 0"), 0) << "no lost window";
  EXPECT_EQ(r.prefs.at("winText"), "1") << "the level went on and scored";
}

// With no video to show, WATCH is shown disabled (a tap on it is refused by the runner as on no
// button), and NO THANKS ends in the lost window. The loads keep being asked for meanwhile.
TEST_F(FootballEndToEnd, WithNoVideoToShowWatchIsDisabledAndTheOfferEndsInTheLostWindow) {
  std::ofstream(tmp / "nofill.json") << R"({"rewarded": {"load": "nofill"}, "secondNetwork": {"load": "nofill"}})";
  const RunResult refused = run("--scene Practise --duration 36 --ads nofill.json", kFiveOuts + "31 button Offer Yes\n");
  EXPECT_EQ(refused.code, 3);
  EXPECT_NE(refused.err.find("'Offer Yes' is not a clickable button now"), std::string::npos) << refused.err;
  const RunResult r = run("--scene Practise --duration 36 --ads nofill.json", kFiveOuts + "31 button Offer No\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_GE(count(r, "Rewarded ad failed to load with error: No fill."), 2 * 4) << "asked for again with a back-off";
  EXPECT_EQ(count(r, "Rewarded ad opening."), 0);
  EXPECT_EQ(r.game.back(), "CoinsBefore 0") << "the lost window";
}

// A video that failed to load at start is loaded again: the offer made later shows it.
TEST_F(FootballEndToEnd, AVideoThatFailedToLoadAtStartIsThereForTheOfferLater) {
  std::ofstream(tmp / "once.json") << R"({"rewarded": {"load": ["error", "fill"]}, "secondNetwork": {"load": "nofill"}})";
  const RunResult r = run("--scene Practise --duration 50 --ads once.json", kFiveOuts +
                                                                                "31 button Offer Yes\n"
                                                                                "37 button Ad Close\n"
                                                                                "45 drag @Ball #target 0.3\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(count(r, "Rewarded ad failed to load with error: Network error."), 2);
  EXPECT_EQ(count(r, "Rewarded ad opening."), 2);
  EXPECT_EQ(count(r, "CoinsBefore 0"), 0) << "no lost window";
  EXPECT_EQ(r.prefs.at("winText"), "1") << "the level went on and scored";
}

// The game stands still under a full-screen ad: the level restarted from the pause window
// waits behind the interstitial it shows, so the rival takes no penalty until it has closed.
TEST_F(FootballEndToEnd, ARestartedLevelWaitsBehindTheInterstitial) {
  const RunResult r = run("--scene \"Level 16\" --duration 25", "5 button Pause\n6 button Pause Retry\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto at = [&](const std::string& line) { return std::find(r.out.begin(), r.out.end(), line); };
  ASSERT_NE(at("Retry 1"), r.out.end());
  ASSERT_NE(at("Interstitial ad opening."), r.out.end());
  ASSERT_NE(at("othrgreen 1"), r.out.end()) << "the rival scores once the level goes on";
  EXPECT_LT(at("Interstitial ad closed."), at("othrgreen 1")) << "nothing of the level happens behind the ad";
}

TEST_F(FootballEndToEnd, ABadAdsSettingsFileIsRefused) {
  std::ofstream(tmp / "bad.json") << R"({"rewarded": {"lod": "fill"}})";
  const RunResult r = run("--scene Practise --duration 1 --ads bad.json");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("unknown key 'lod' in rewarded"), std::string::npos) << r.err;
}

// A finger circling the curve ball (radius 40 px, from its top, one move a frame, a little
// before each frame so that no frame goes without a move: a frame without one stops the spin
// and the next move starts it afresh), then flicking it 220 px up and letting go.
std::string circleThenFlick(float start, int turns) {
  std::ostringstream s;
  const float cx = 240.0f, cy = 280.0f, r = 40.0f, frame = 1.0f / 60.0f;
  float t = start;
  s << t << " down " << cx << ' ' << cy << '\n';
  for (int i = 1; i <= 24 * turns; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 24.0f;
    t += frame;
    s << t - 0.002f << " move " << cx + r * std::sin(a) << ' ' << cy - r * (1.0f - std::cos(a)) << '\n';
  }
  for (int i = 1; i <= 6; ++i) {
    t += frame;
    s << t - 0.002f << " move " << cx << ' ' << cy + 220.0f * static_cast<float>(i) / 6.0f << '\n';
  }
  s << t + 0.005f << " up " << cx << ' ' << cy + 220.0f << '\n';
  return s.str();
}

TEST_F(FootballEndToEnd, EachTrainingGamePlaysItsGesturesWithItsLogLines) {
  struct Case {
    const char* scene;
    std::string script;
    std::vector<std::string> lines;  // each seen at least once, as prefixes
    const char* outcome;             // a prefix seen at least twice, or ""
  };
  const Case cases[] = {
      // A quick swipe straight up: the least forward force capped, then the ball back 3 s after
      // the target or net, or 8 s after a miss.
      {"Training Targets", "1.5 drag @Ball 240 560 0.2\n", {"lastpos(240.00, 560.00, 0.00)", "ForceXXX (", "ballpos "}, ""},
      // Count-down, then two flicks: two balls.
      {"Training Flick", "4 drag 240 150 250 450 0.2\n5 drag 240 150 200 450 0.2\n", {"shot disabled!", "enabled!"}, "flick was"},
      // The player's swipe, then a held finger for the opponent's kick 5 s later.
      {"Training Duel", "1 drag 240 150 260 450 0.25\n6.5 down 240 300\n7.2 up 240 300\n", {"began", "ended"}, ""},
      // A quick drag up from the ball under the pointer.
      {"Training Throw", "1.5 drag #Player 250 560 0.2\n", {"initialpos ", "force ("}, ""},
      // A throw of the curve ball: a new ball is asked for at the start and after the throw.
      {"Training Curve", "3.5 drag 240 280 245 500 0.12\n", {}, "Spawming new Ball.."},
      // Three circles of the ball spin it: the flick after them is a curve throw.
      {"Training Curve", circleThenFlick(4.0f, 3), {"This is a Curve Throw"}, "Spawming new Ball.."},
      // Hold the box, slide it, let go.
      {"Training Fling", "1 drag #Player 300 300 0.5\n", {"test"}, ""},
  };
  for (const Case& c : cases) {
    const RunResult r = run("--scene \"" + std::string(c.scene) + "\" --duration 13", c.script);
    ASSERT_EQ(r.code, 0) << c.scene << ": " << r.err;
    for (const std::string& l : c.lines) EXPECT_FALSE(starting(r, l).empty()) << c.scene << " never logged " << l;
    if (*c.outcome) {
      EXPECT_GE(starting(r, c.outcome).size(), 2u) << c.scene;
    }
  }
}
