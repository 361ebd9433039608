// PointerPath: a pointer reporting 25, 60 or 120 times a second moves in every 60 Hz frame of a
// steady movement, on the straight line between its reports, and stands still once it stops.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/input/PointerPath.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(PointerPath, ASteadyLineMovesEveryFrameAtEveryReportRate) {
  struct Case {
    float rate;        // reports a second
    float mostBehind;  // px the path may trail the latest report
  };
  for (const Case& c : {Case{25, 12.5f}, Case{60, 0.0f}, Case{120, 0.0f}}) {
    engine::PointerPath path;
    const glm::vec2 origin{100, 100};
    const float speed = 300.0f;  // px a second, straight up
    path.press(0.0f, origin);
    glm::vec2 reported = origin, last = origin;
    int reports = 0, still = 0;
    for (int f = 1; f <= 30; ++f) {
      const float now = static_cast<float>(f) * kFrame;
      while (static_cast<float>(reports + 1) / c.rate <= now + 1e-5f) {
        ++reports;
        reported = origin + glm::vec2(0, speed * static_cast<float>(reports) / c.rate);
      }
      const glm::vec2 p = path.at(now, reported);
      EXPECT_EQ(path.at(now, reported), p) << "a second reader in the frame sees the same point";
      EXPECT_FLOAT_EQ(p.x, origin.x) << "on the line";
      EXPECT_LE(p.y, reported.y + 1e-3f) << "never ahead of the pointer";
      EXPECT_LE(reported.y - p.y, c.mostBehind + 1e-3f) << c.rate << "/s frame " << f;
      if (reports > 0 && !(p.y > last.y)) ++still;  // from the first report on
      last = p;
    }
    EXPECT_EQ(still, 0) << c.rate << " reports a second: every frame from the first report on moves";
  }
}

TEST(PointerPath, APointerThatStopsStandsStillAtItsLastReport) {
  engine::PointerPath path;
  path.press(0.0f, {0, 0});
  glm::vec2 p{0.0f};
  for (int f = 1; f <= 12; ++f) {  // 25 reports a second for about 0.2 s, then none
    const float now = static_cast<float>(f) * kFrame;
    p = path.at(now, {0, 10.0f * std::floor(now * 25.0f)});
  }
  const glm::vec2 stop{0, 10.0f * std::floor(12 * kFrame * 25.0f)};
  for (int f = 13; f <= 20; ++f) p = path.at(static_cast<float>(f) * kFrame, stop);
  EXPECT_EQ(p, stop);
  EXPECT_EQ(path.at(21 * kFrame, stop), stop) << "and stays there";
}

TEST(PointerPath, AMoveAfterALongPauseIsNoSlowPointer) {
  engine::PointerPath path;
  path.press(0.0f, {0, 0});
  path.at(kFrame, {0, 0});
  // Still for half a second, then one report a frame: passed through as they come.
  for (int f = 30; f < 40; ++f) {
    const glm::vec2 r{0, static_cast<float>(f - 29) * 5.0f};
    EXPECT_EQ(path.at(static_cast<float>(f) * kFrame, r), r) << "frame " << f;
  }
}

TEST(PointerPath, APressStartsAfreshWhereThePointerWentDown) {
  engine::PointerPath path;
  path.press(0.0f, {0, 0});
  path.at(0.04f, {0, 40});
  path.press(1.0f, {300, 300});
  EXPECT_EQ(path.at(1.0f, {300, 300}), glm::vec2(300, 300));
  EXPECT_EQ(path.at(1.0f + kFrame, {300, 310}), glm::vec2(300, 310)) << "no slow-pointer spreading carried over";
}

}  // namespace
