// The "Training Throw" mini-game played by the executable: drags of 300 px up from the ball at
// a hand's speeds, through the runner's own input path (headless, --input), followed in its
// body trace (--trace-bodies) to the goal line 18.5 m away and to where the ball first comes
// down. The table of docs/training.md is this test's output (run it with
// FOOTBALL_WRITE_THROW_TABLE=1 to write it there); the test keeps the two equal.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

constexpr float kGoalLineZ = -2.0f;     // the goal's line in the scene
constexpr float kThrowPointZ = -20.5f;  // the ball's stand
constexpr float kBarUnder = 2.44f, kBall = 0.11f;

struct Point {
  float x, y, z;
};

struct Throw {
  std::optional<Point> atGoalLine;  // where it crossed the goal line, if it did
  std::optional<float> firstDown;   // metres from the stand where it first came down to the grass
  std::string verdict() const {
    if (!atGoalLine) return "short";
    return atGoalLine->y < kBarUnder - kBall ? "in" : "over the goal";
  }
};

// The ball's positions frame by frame from a body trace ("<frame> <name> p <x y z> ...").
std::vector<Point> ballPath(const std::string& trace) {
  std::vector<Point> path;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("Throw Ball") == std::string::npos) continue;
    const size_t p = line.find(" p ");
    if (p == std::string::npos) continue;
    std::istringstream xyz(line.substr(p + 3));
    std::string x, y, z;
    xyz >> x >> y >> z;
    path.push_back({std::strtof(x.c_str(), nullptr), std::strtof(y.c_str(), nullptr), std::strtof(z.c_str(), nullptr)});
  }
  return path;
}

Throw follow(const std::vector<Point>& path) {
  Throw t;
  for (size_t i = 1; i < path.size(); ++i) {
    const Point& a = path[i - 1];
    const Point& b = path[i];
    if (!t.atGoalLine && a.z < kGoalLineZ && b.z >= kGoalLineZ) {
      const float f = (kGoalLineZ - a.z) / (b.z - a.z);
      t.atGoalLine = Point{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, kGoalLineZ};
    }
    // Down to the grass (the ball's centre a radius and a little over it) after leaving the stand.
    if (!t.firstDown && b.z > kThrowPointZ + 1.0f && a.y > kBall + 0.02f && b.y <= kBall + 0.02f)
      t.firstDown = b.z - kThrowPointZ;
  }
  return t;
}

std::string fixed(float v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

class TrainingThrow : public ::testing::Test {
 protected:
  fs::path tmp = testing_support::testFolder("football-throw");
  void SetUp() override { fs::remove_all(tmp); }
  void TearDown() override { fs::remove_all(tmp); }

  // One headless run: 2 s in, a drag from the ball 300 px up the screen over `seconds`.
  Throw run(float seconds) {
    const fs::path dir = tmp / fixed(seconds, 2);
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt") << "2 drag 240 295 240 595 " << fixed(seconds, 2) << "\n";
    const std::string cmd = "cd " + quoted(dir.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " +
                            quoted(FOOTBALL_EXE) +
                            " --headless --seed 1 --data-dir data --scene 'Training Throw' --input in.txt --duration 9"
                            " --trace-bodies trace.txt >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(dir / "err.txt");
    EXPECT_NE(readFile(dir / "out.txt").find("force "), std::string::npos) << "the drag threw the ball";
    return follow(ballPath(readFile(dir / "trace.txt")));
  }
};

TEST_F(TrainingThrow, ThreeHundredPixelsUpGoInAtAHandsPaceAndOverTheGoalWhenQuick) {
  const float speeds[] = {0.2f, 0.3f, 0.4f, 0.5f};
  std::vector<Throw> out;
  std::ostringstream table;
  table << "| 300 px up in | at the goal line (18.5 m) | first comes down | |\n| --- | --- | --- | --- |\n";
  for (float s : speeds) {
    const Throw t = run(s);
    out.push_back(t);
    table << "| " << fixed(s, 1) << " s | "
          << (t.atGoalLine ? fixed(t.atGoalLine->y, 1) + " m high" : std::string("does not reach it")) << " | "
          << (t.firstDown ? fixed(*t.firstDown, 0) + " m out" : std::string("never")) << " | " << t.verdict() << " |\n";
  }
  std::printf("%s", table.str().c_str());
  EXPECT_EQ(out[0].verdict(), "over the goal");
  EXPECT_EQ(out[1].verdict(), "in");
  ASSERT_TRUE(out[0].firstDown && out[1].firstDown);
  EXPECT_GT(*out[0].firstDown, *out[1].firstDown) << "the quicker drag throws further";

  const std::string doc = std::string(FOOTBALL_SCENES_DIR) + "/../docs/training.md";
  const std::string begin = "<!-- throw table: begin -->\n", end = "<!-- throw table: end -->";
  std::string text = readFile(doc);
  const size_t b = text.find(begin), e = text.find(end);
  ASSERT_NE(b, std::string::npos) << doc << " has no throw table";
  ASSERT_NE(e, std::string::npos);
  if (std::getenv("FOOTBALL_WRITE_THROW_TABLE")) {
    text.replace(b + begin.size(), e - b - begin.size(), table.str());
    std::ofstream(doc) << text;
  } else {
    EXPECT_EQ(text.substr(b + begin.size(), e - b - begin.size()), table.str())
        << "docs/training.md's throw table is not what the throws do now; run this test with FOOTBALL_WRITE_THROW_TABLE=1";
  }
}

}  // namespace
