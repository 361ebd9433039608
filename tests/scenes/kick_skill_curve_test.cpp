// The drag kick's skill curve in "Practise", with real physics: drags from the ball towards
// points of the goal mouth and beside it, at a hand's speeds, and where each ball crosses the
// goal line. A drag aimed into the mouth goes in under the bar at ordinary speeds; a drag aimed
// further off goes wide or high by about as much. The table in docs/kick.md is this test's
// output (run with FOOTBALL_WRITE_KICK_TABLE=1 to write it there); the test keeps the two equal.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_play/TargetScript.h"
#include "support/Files.h"
#include "support/SceneFixture.h"

namespace {

constexpr float kPostInner = 3.66f;  // from the goal's centre to a post's inner edge
constexpr float kBarUnder = 2.44f;   // the crossbar's lower edge
constexpr float kBall = 0.11f;

struct Drag {
  const char* aim;  // in words
  float x, y;       // the aim point on the goal line: metres from the goal's centre, height
  float seconds;    // how long the drag takes
};

struct Crossing {
  bool crossed = false;
  bool frame = false;        // the ball hit a post or the bar before it crossed
  float x = 0.0f, y = 0.0f;  // from the goal's centre; height of the ball's centre
  std::string verdict() const {
    if (frame && !crossed) return "hits the frame";
    if (!crossed) return "short";
    if (std::abs(x) > kPostInner + kBall) return x < 0 ? "wide left" : "wide right";
    if (y > kBarUnder + kBall) return "over";
    if (std::abs(x) > kPostInner - kBall || y > kBarUnder - kBall) return "post or bar";
    return "in";
  }
};

const std::vector<Drag> kDrags = {
    {"goal centre", 0.0f, 1.2f, 0.12f},
    {"goal centre", 0.0f, 1.2f, 0.2f},
    {"goal centre", 0.0f, 1.2f, 0.3f},
    {"goal centre", 0.0f, 1.2f, 0.5f},
    {"goal centre", 0.0f, 1.2f, 1.0f},
    {"left, inside the post", -2.8f, 1.0f, 0.2f},
    {"right, inside the post", 2.8f, 1.0f, 0.2f},
    {"1 m outside the right post", 4.66f, 1.0f, 0.2f},
    {"2 m outside the right post", 5.66f, 1.0f, 0.2f},
    {"3 m outside the left post", -6.66f, 1.0f, 0.2f},
    {"just under the bar", 0.0f, 2.2f, 0.2f},
    {"1 m over the bar", 0.0f, 3.44f, 0.2f},
    {"2 m over the bar", 0.0f, 4.44f, 0.2f},
    {"top right corner", 2.8f, 2.1f, 0.2f},
    {"low, at the goal line", 0.0f, 0.3f, 0.2f},
};

class KickSkillCurve : public testing_support::GameScenes {
 protected:
  glm::vec3 goal() { return object("Goal").transform().position(); }

  // Plays the drag in a fresh "Practise" without its coins (so every release is a drag kick),
  // and follows the ball until it crosses the goal line or stops short of it. `line`: the
  // input-script line that plays the same drag in the same frames.
  Crossing run(const Drag& d, glm::vec2* pixels = nullptr, std::string* line = nullptr) {
    restart();
    play("Practise");
    for (game::TargetScript* t : world->findObjectsOfType<game::TargetScript>()) t->gameObject().setActive(false);
    goal_ = goal();
    const glm::vec2 from = ballOnScreen();
    const glm::vec2 to = screenOf(glm::vec3(goal_.x + d.x, d.y, goal_.z));
    if (pixels) *pixels = to - from;
    if (line) *line = testing_support::scriptDragLine(world->time().unscaledTimePrecise() + kFrame, from, to, d.seconds);
    drag(from, to, d.seconds);
    Follow follow(goal_);
    for (int i = 0; i < 60 * 6 && !follow.done; ++i) {
      frame();
      follow.step(ballPosition(), glm::length(ballBody().velocity()), kicker().ispole);
    }
    return follow.c;
  }
  glm::vec3 goal_{0.0f};

  // Follows a ball frame by frame until it crosses the goal line or stops short of it.
  struct Follow {
    explicit Follow(glm::vec3 g) : goal(g) {}
    glm::vec3 goal;
    Crossing c;
    glm::vec3 last{0.0f};
    bool started = false, moved = false, done = false;
    void step(glm::vec3 p, float speed, bool hitFrame) {
      c.frame = c.frame || hitFrame;
      if (started && last.z < goal.z && p.z >= goal.z) {
        const float f = (goal.z - last.z) / (p.z - last.z);
        const glm::vec3 at = last + (p - last) * f;
        c.crossed = true;
        c.x = at.x - goal.x;
        c.y = at.y;
        done = true;
        return;
      }
      moved = moved || speed > 1.0f;
      if (moved && speed < 0.05f) done = true;  // stopped short
      last = p;
      started = true;
    }
  };
};

// The table's words with every number replaced by '#', and its numbers: two tables agree when
// their words do and their numbers differ by no more than a rounding step (builds with other
// optimisations may round a last digit the other way).
std::string wordsOf(const std::string& table) { return std::regex_replace(table, std::regex("-?[0-9]+(\\.[0-9]+)?"), "#"); }
struct Number {
  double value;
  bool decimal;  // metres or seconds, written with two decimals; else whole pixels
};
std::vector<Number> numbersOf(const std::string& table) {
  std::vector<Number> out;
  const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  for (auto it = std::sregex_iterator(table.begin(), table.end(), number); it != std::sregex_iterator(); ++it)
    out.push_back({std::stod(it->str()), it->str().find('.') != std::string::npos});
  return out;
}

std::string fixed(float v) {
  if (std::abs(v) < 0.005f) v = 0.0f;  // no "-0.00"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

TEST_F(KickSkillCurve, AimedDragsGoInAndDragsFurtherOffGoWideOrHigh) {
  std::vector<Crossing> out;
  std::ostringstream table;
  table << "| aim on the goal line | drag (px right, up) | time | crosses the line at (m from the centre, height) | |\n"
        << "| --- | --- | --- | --- | --- |\n";
  for (const Drag& d : kDrags) {
    glm::vec2 px;
    const Crossing c = run(d, &px);
    out.push_back(c);
    table << "| " << d.aim << " (" << fixed(d.x) << ", " << fixed(d.y) << ") | " << std::lround(px.x) << ", " << std::lround(px.y)
          << " | " << fixed(d.seconds) << " s | "
          << (c.crossed ? "(" + fixed(c.x) + ", " + fixed(c.y) + ")"
              : c.frame ? "does not cross it"
                        : "does not reach it")
          << " | " << c.verdict() << " |\n";
  }
  std::printf("%s", table.str().c_str());

  auto at = [&](const char* aim, float seconds) -> const Crossing& {
    for (size_t i = 0; i < kDrags.size(); ++i)
      if (std::string(kDrags[i].aim) == aim && kDrags[i].seconds == seconds) return out[i];
    throw std::runtime_error(aim);
  };
  // Aimed into the mouth at ordinary speeds: in.
  for (float s : {0.12f, 0.2f, 0.3f}) EXPECT_EQ(at("goal centre", s).verdict(), "in") << s << " s";
  EXPECT_EQ(at("left, inside the post", 0.2f).verdict(), "in");
  EXPECT_EQ(at("right, inside the post", 0.2f).verdict(), "in");
  EXPECT_LT(at("left, inside the post", 0.2f).x, -1.0f);
  EXPECT_GT(at("right, inside the post", 0.2f).x, 1.0f);
  // Further off, further off: wide, and the wider the aim the wider the ball.
  EXPECT_EQ(at("2 m outside the right post", 0.2f).verdict(), "wide right");
  EXPECT_EQ(at("3 m outside the left post", 0.2f).verdict(), "wide left");
  EXPECT_GT(at("2 m outside the right post", 0.2f).x, at("1 m outside the right post", 0.2f).x);
  EXPECT_GT(at("1 m outside the right post", 0.2f).x, at("right, inside the post", 0.2f).x);
  // Higher aims cross higher, and far over the bar goes over.
  EXPECT_EQ(at("2 m over the bar", 0.2f).verdict(), "over");
  EXPECT_GT(at("1 m over the bar", 0.2f).y, at("goal centre", 0.2f).y);

  const std::string doc = std::string(FOOTBALL_SCENES_DIR) + "/../docs/kick.md";
  const std::string begin = "<!-- drag table: begin -->\n", end = "<!-- drag table: end -->";
  std::string text = testing_support::readFile(doc);
  const size_t b = text.find(begin), e = text.find(end);
  ASSERT_NE(b, std::string::npos) << doc << " has no drag table section";
  ASSERT_NE(e, std::string::npos);
  if (std::getenv("FOOTBALL_WRITE_KICK_TABLE")) {
    text.replace(b + begin.size(), e - b - begin.size(), table.str());
    std::ofstream(doc) << text;
  } else {
    const std::string written = text.substr(b + begin.size(), e - b - begin.size());
    const char* stale = "docs/kick.md's drag table is not what the drags do now; run this test with FOOTBALL_WRITE_KICK_TABLE=1";
    ASSERT_EQ(wordsOf(written), wordsOf(table.str())) << stale;
    const std::vector<Number> a = numbersOf(written), m = numbersOf(table.str());
    ASSERT_EQ(a.size(), m.size()) << stale;
    for (size_t i = 0; i < a.size(); ++i)
      // Within 6 cm (or one count): Bullet rounds differently on other processors (arm64 fuses
      // multiply-adds), which moves a crossing point by a few centimetres, never by a retune's metres.
      EXPECT_NEAR(a[i].value, m[i].value, m[i].decimal ? 0.06 : 1.01) << stale << " (number " << i << ")";
  }
}

}  // namespace

// The table is what the runner plays: rows of it replayed as input-script lines with
// `football --input` (the coins left in place, none of them under the release point) cross the
// goal line where the scene test saw them cross, read from the run's trace of the bodies.
TEST_F(KickSkillCurve, TheRunnerReplaysTheTablesDragsToTheSameCrossing) {
  namespace fs = std::filesystem;
  using testing_support::quoted;
  const fs::path tmp = testing_support::testFolder("kick-table");
  fs::create_directories(tmp);
  for (const char* aim : {"goal centre", "just under the bar", "1 m outside the right post"}) {
    SCOPED_TRACE(aim);
    const Drag& d = *std::find_if(kDrags.begin(), kDrags.end(),
                                  [&](const Drag& x) { return std::string(x.aim) == aim && x.seconds == 0.2f; });
    std::string line;
    const Crossing inTest = run(d, nullptr, &line);
    std::ofstream(tmp / "drag.txt") << line << "\n";
    const std::string cmd = "FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " + quoted(FOOTBALL_EXE) +
                            " --headless --seed 1 --scene Practise --duration 12 --input " + quoted((tmp / "drag.txt").string()) +
                            " --data-dir " + quoted((tmp / "data").string()) + " --trace-bodies " +
                            quoted((tmp / "trace.txt").string()) + " >" + quoted((tmp / "out.txt").string()) + " 2>" +
                            quoted((tmp / "err.txt").string()) + " </dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << testing_support::readFile(tmp / "err.txt");
    const std::string out = testing_support::readFile(tmp / "out.txt");
    ASSERT_NE(out.find("ExceptTarget False"), std::string::npos) << "the replayed release was not a drag kick";
    ASSERT_EQ(out.find("Invoke"), std::string::npos) << "the replayed release asked for a target kick";

    Follow follow(goal_);
    std::istringstream trace(testing_support::readFile(tmp / "trace.txt"));
    for (std::string row; !follow.done && std::getline(trace, row);) {
      std::istringstream words(row);
      std::string frameNo, name, p;
      words >> frameNo >> name >> p;
      if (name != "Ball" || p != "p") continue;
      auto number = [&] {
        std::string w;
        words >> w;
        return std::strtof(w.c_str(), nullptr);  // hexadecimal floats, bit for bit
      };
      glm::vec3 pos, v;
      for (int i = 0; i < 3; ++i) pos[i] = number();
      std::string skip;
      words >> skip >> skip >> skip >> skip >> skip >> skip;  // q x y z w
      for (int i = 0; i < 3; ++i) v[i] = number();
      follow.step(pos, glm::length(v), false);
    }
    EXPECT_EQ(follow.c.crossed, inTest.crossed);
    EXPECT_NEAR(follow.c.x, inTest.x, 0.01f);
    EXPECT_NEAR(follow.c.y, inTest.y, 0.01f);
  }
  fs::remove_all(tmp);
}
