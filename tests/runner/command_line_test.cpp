// The runner's command line: a table of good command lines with what they set, and a table of
// bad ones with the words their error must hold.
#include <gtest/gtest.h>

#include "platform/runner/CommandLine.h"

using engine::parseCommandLine;

// Feeds argument lists, without a program name, to parseCommandLine and inspects the result, which
// holds the options and an error text. Good lines are checked option by option, in both the
// "--flag value" and "--flag=value" forms. Bad lines run through a table that pairs the arguments
// with a piece of the expected message.
TEST(CommandLine, ShowFpsIsASwitchThatIsOffByDefault) {
  EXPECT_TRUE(parseCommandLine({"--show-fps", "--scene", "Home"}).options.showFps);
  EXPECT_FALSE(parseCommandLine({"--scene", "Home"}).options.showFps);
}

TEST(CommandLine, StartupTimesIsASwitchThatIsOffByDefault) {
  EXPECT_TRUE(parseCommandLine({"--startup-times", "--duration", "0.1"}).options.startupTimes);
  EXPECT_FALSE(parseCommandLine({"--show-fps"}).options.startupTimes);
}

TEST(CommandLine, WindowFullscreenAndLogAreReadAsGiven) {
  auto r = parseCommandLine({"--window", "600x1000", "--fullscreen", "--log", "-"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.windowWidth, 600);
  EXPECT_EQ(r.options.windowHeight, 1000);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_EQ(r.options.log, "-");
  auto edges = parseCommandLine({"--window=48x16384", "--log=run.log"});
  ASSERT_TRUE(edges.ok()) << edges.error;
  EXPECT_EQ(edges.options.windowWidth, 48);
  EXPECT_EQ(edges.options.windowHeight, 16384);
  EXPECT_EQ(edges.options.log, "run.log");
  auto none = parseCommandLine({});
  EXPECT_FALSE(none.options.windowWidth);
  EXPECT_FALSE(none.options.fullscreen);
  EXPECT_FALSE(none.options.log);
}

TEST(CommandLine, GoodLinesSetTheirOptions) {
  auto r = parseCommandLine({"--scene", "Level 3", "--data-dir", "/tmp/d", "--seed", "18446744073709551615", "--headless",
                             "--input", "in.txt", "--duration", "2.5", "--screenshot", "a.png", "--at", "0", "--dump-prefs",
                             "out.txt", "--trace-bodies", "trace.txt"});
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& o = r.options;
  EXPECT_EQ(o.scene, "Level 3");
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.inputFile, std::filesystem::path("in.txt"));
  EXPECT_EQ(o.duration, 2.5);
  EXPECT_EQ(o.screenshotFile, std::filesystem::path("a.png"));
  EXPECT_EQ(o.screenshotAt, 0.0);
  EXPECT_EQ(o.dumpPrefsFile, std::filesystem::path("out.txt"));
  EXPECT_EQ(o.traceBodiesFile, std::filesystem::path("trace.txt"));
  EXPECT_FALSE(o.help);

  auto empty = parseCommandLine({});
  ASSERT_TRUE(empty.ok());
  EXPECT_FALSE(empty.options.headless);
  EXPECT_FALSE(empty.options.scene);
  EXPECT_FALSE(empty.options.seed);
  EXPECT_FALSE(empty.options.duration);

  auto eq = parseCommandLine({"--seed=7", "--duration=1e-1", "--at=3", "--screenshot=s.png"});
  ASSERT_TRUE(eq.ok()) << eq.error;
  EXPECT_EQ(eq.options.seed, 7u);
  EXPECT_DOUBLE_EQ(*eq.options.duration, 0.1);
  EXPECT_EQ(eq.options.screenshotAt, 3.0);

  EXPECT_EQ(parseCommandLine({"--network", "on"}).options.network, true);
  EXPECT_EQ(parseCommandLine({"--network=off"}).options.network, false);
  EXPECT_FALSE(empty.options.network) << "by default the machine is asked";

  EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
  EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
  EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
  EXPECT_FALSE(parseCommandLine({"--version=1"}).ok());
}

TEST(CommandLine, BadLinesAreRefusedWithTheProblemNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {{"--full-screen"}, "unknown flag '--full-screen'"},
      {{"--fullscreen=1"}, "--fullscreen takes no value"},
      {{"--window", "600"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "600x"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "x1000"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "600X1000"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "600x1000x2"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "47x1000"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "600x16385"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "-600x1000"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "+600x1000"}, "--window needs WIDTHxHEIGHT"},
      {{"--log"}, "--log needs a value"},
      {{"--log="}, "--log needs a value"},
      {{"-x"}, "unknown flag '-x'"},
      {{"Level1"}, "unexpected argument 'Level1'"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", "--headless"}, "--scene needs a value"},
      {{"--scene="}, "--scene needs a value"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--seed", "abc"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--duration", "0"}, "--duration"},
      {{"--duration", "-2"}, "--duration"},
      {{"--duration", "5s"}, "--duration"},
      {{"--duration", "nan"}, "--duration"},
      {{"--duration", "inf"}, "--duration"},
      {{"--at", "-1", "--screenshot", "a.png"}, "--at"},
      {{"--at", "2"}, "--at needs --screenshot"},
      {{"--screenshot", "a.png"}, "--screenshot needs --at"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--show-fps=1"}, "--show-fps takes no value"},
      {{"--startup-times=yes"}, "--startup-times takes no value"},
      {{"--headless", "--headless"}, "--headless is given more than once"},
      {{"--scene", "A", "--scene", "B"}, "--scene is given more than once"},
      {{"--input"}, "--input needs a value"},
      {{"--dump-prefs"}, "--dump-prefs needs a value"},
      {{"--trace-bodies"}, "--trace-bodies needs a value"},
      {{"--network", "yes"}, "--network needs on or off, not 'yes'"},
      {{"--network", "ON"}, "--network needs on or off"},
      {{"--network"}, "--network needs a value"},
      {{"--replay"}, "--replay needs a value"},
      {{"--replay", "r.replay", "--scene", "Level 2"}, "cannot be combined with --scene"},
      {{"--seed", "3", "--replay", "r.replay"}, "cannot be combined with --seed"},
      {{"--replay", "r.replay", "--input", "kick.txt"}, "cannot be combined with --input"},
      {{"--replay", "r.replay", "--ads", "ads.json"}, "cannot be combined with --ads"},
      {{"--replay", "r.replay", "--network", "off"}, "cannot be combined with --network"},
      {{"--replay", "r.replay", "--duration", "5"}, "cannot be combined with --duration"},
      {{"--gif", "g.gif", "--headless"}, "--gif needs --replay FILE and --headless"},
      {{"--gif", "g.gif", "--replay", "r.replay"}, "--gif needs --replay FILE and --headless"},
      {{"--gif-from", "3", "--headless", "--replay", "r.replay"}, "--gif-from needs --gif"},
      {{"--gif", "g.gif", "--gif-from", "-1", "--headless", "--replay", "r.replay"}, "--gif-from needs a number"},
  };
  for (const auto& c : cases) {
    auto r = parseCommandLine(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_FALSE(r.ok()) << line;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << line << "-> " << r.error;
  }
}
