// Tests of the per-frame input: the primary pointer as touch 0, further fingers as touches of
// their own, and one down or up per pointer or finger a frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace engine {
namespace {

using Phase = Touch::Phase;
using Kind = InputEvent::Kind;

// The (fingerId, phase) pairs of the frame's touches, in order.
std::vector<std::pair<int, Phase>> touchList(const Input& in) {
  std::vector<std::pair<int, Phase>> out;
  for (const Touch& t : in.touches()) out.emplace_back(t.fingerId, t.phase);
  return out;
}

TEST(InputTouches, FurtherFingersAreTouchesOfTheirOwnThroughTheirPhases) {
  Input in;
  in.queue({Kind::PointerDown, {100, 100}});
  in.queue({Kind::FingerDown, {300, 500}, 1});
  in.beginFrame();
  EXPECT_EQ(touchList(in), (std::vector<std::pair<int, Phase>>{{0, Phase::Began}, {1, Phase::Began}}));
  EXPECT_TRUE(in.getMouseButtonDown());

  in.queue({Kind::FingerMove, {310, 520}, 1});
  in.queue({Kind::FingerMove, {320, 530}, 1});
  in.beginFrame();
  EXPECT_EQ(touchList(in), (std::vector<std::pair<int, Phase>>{{0, Phase::Stationary}, {1, Phase::Moved}}));
  EXPECT_EQ(in.getTouch(1).position, glm::vec2(320, 530));
  EXPECT_EQ(in.getTouch(1).deltaPosition, glm::vec2(20, 30));  // both moves of the frame
  EXPECT_EQ(in.mousePosition(), glm::vec2(100, 100)) << "a further finger moved the pointer";
  EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);

  in.queue({Kind::FingerDown, {50, 700}, 2});
  in.queue({Kind::PointerUp, {100, 100}});
  in.beginFrame();
  EXPECT_EQ(touchList(in), (std::vector<std::pair<int, Phase>>{{0, Phase::Ended}, {1, Phase::Stationary}, {2, Phase::Began}}));
  EXPECT_EQ(in.getTouch(1).deltaPosition, glm::vec2(0, 0));

  in.queue({Kind::FingerUp, {330, 540}, 1});
  in.beginFrame();
  EXPECT_EQ(touchList(in), (std::vector<std::pair<int, Phase>>{{1, Phase::Ended}, {2, Phase::Stationary}}));
  EXPECT_EQ(in.getTouch(0).position, glm::vec2(330, 540));

  in.beginFrame();
  EXPECT_EQ(touchList(in), (std::vector<std::pair<int, Phase>>{{2, Phase::Stationary}}));
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_FALSE(in.getMouseButton());
}

TEST(InputTouches, AFingersTapShowsADownFrameThenAnUpFrameAndKeepsTheEventsOrder) {
  Input in;
  in.queue({Kind::FingerDown, {10, 10}, 1});
  in.queue({Kind::FingerUp, {12, 12}, 1});
  in.queue({Kind::FingerDown, {40, 40}, 2});  // after the held-back up: waits with it
  in.queue({Kind::Back, {}});
  in.beginFrame();
  EXPECT_EQ(touchList(in), (std::vector<std::pair<int, Phase>>{{1, Phase::Began}}));
  EXPECT_FALSE(in.backPressed());
  in.beginFrame();
  EXPECT_EQ(touchList(in), (std::vector<std::pair<int, Phase>>{{1, Phase::Ended}, {2, Phase::Began}}));
  EXPECT_TRUE(in.backPressed());
  // The same finger down again right after it lifted: a new touch a frame later.
  in.queue({Kind::FingerDown, {70, 70}, 1});
  in.beginFrame();
  EXPECT_EQ(touchList(in), (std::vector<std::pair<int, Phase>>{{2, Phase::Stationary}, {1, Phase::Began}}));
}

TEST(InputTouches, EventsForFingersThatAreNotDownChangeNothing) {
  Input in;
  in.queue({Kind::FingerMove, {1, 1}, 3});
  in.queue({Kind::FingerUp, {1, 1}, 3});
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  in.queue({Kind::FingerDown, {5, 5}, 3});
  in.queue({Kind::FingerDown, {6, 6}, 3});  // already down
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).position, glm::vec2(5, 5));
  EXPECT_EQ(in.getTouch(4).phase, Phase::Canceled);  // past the touches
}

TEST(InputWheel, NotchesOfAFrameAddUpLastOneFrameAndLeaveThePointerAlone) {
  Input in;
  in.queue({Kind::PointerMove, {100, 200}});
  in.queue({Kind::Wheel, {0, -1}});
  in.queue({Kind::Wheel, {0.5f, -2}});
  in.beginFrame();
  EXPECT_EQ(in.mouseScrollDelta(), glm::vec2(0.5f, -3));
  EXPECT_EQ(in.mousePosition(), glm::vec2(100, 200));
  in.beginFrame();
  EXPECT_EQ(in.mouseScrollDelta(), glm::vec2(0, 0));
  int owner = 0;
  in.capture(reinterpret_cast<const GameObject*>(&owner));  // a full-screen ad holds the input
  in.queue({Kind::Wheel, {0, 1}});
  in.beginFrame();
  EXPECT_EQ(in.mouseScrollDelta(), glm::vec2(0, 0));
}

TEST(InputKeys, AKeyIsPressedForTheFrameItCameInOnceAndTheNamesAreChecked) {
  Input in;
  in.queue({Kind::Key, {}, 0, "p"});
  in.queue({Kind::Key, {}, 0, "space"});
  in.queue({Kind::Key, {}, 0, "p"});
  in.beginFrame();
  EXPECT_EQ(in.keysPressed(), (std::vector<std::string>{"p", "space"}));
  EXPECT_TRUE(in.keyPressed("space"));
  EXPECT_FALSE(in.keyPressed("m"));
  EXPECT_FALSE(in.backPressed()) << "a key is not the back key";
  in.beginFrame();
  EXPECT_TRUE(in.keysPressed().empty()) << "gone the frame after";

  for (const char* good : {"a", "z", "0", "9", "space", "left", "right", "tab"}) EXPECT_TRUE(isKeyName(good)) << good;
  for (const char* bad : {"", "A", "back", "f1", "Space", "pp", "-"}) EXPECT_FALSE(isKeyName(bad)) << bad;
}

// What the game sees of the primary pointer this frame: pressed, held, released, touch 0.
struct Seen {
  bool down = false, held = false, up = false;
  int touches = 0;
  bool operator==(const Seen&) const = default;
};
Seen seen(const Input& in) { return {in.getMouseButtonDown(), in.getMouseButton(), in.getMouseButtonUp(), in.touchCount()}; }

// A press under way when a capture ends (the tap on an ad's close button, released in the frame
// the ad goes; a press held when the ad ends by itself) reaches nothing after it, raw() included,
// until it has been released; the next press is seen as usual. A finger of its own is not part of
// that press.
TEST(InputCapture, APressUnderWayWhenTheCaptureEndsReachesNothingUntilReleased) {
  struct Case {
    const char* name;
    int framesHeldAfter;  // frames the pointer stays down after the release of the capture; -1: up in that frame
  };
  for (const Case& c : {Case{"released in the frame the capture ends", -1}, Case{"held on for three frames", 3},
                        Case{"released in the next frame", 0}}) {
    SCOPED_TRACE(c.name);
    Input in;
    int owner = 0;
    const auto* ad = reinterpret_cast<const GameObject*>(&owner);
    in.capture(ad);
    in.queue({Kind::PointerDown, {448, 770}});
    in.beginFrame();
    EXPECT_EQ(seen(in), Seen{});
    if (c.framesHeldAfter < 0) {
      in.queue({Kind::PointerUp, {448, 770}});
      in.beginFrame();
      EXPECT_TRUE(in.raw().up) << "the ad's button takes the release";
    }
    in.release(ad);  // the ad goes, in this frame
    EXPECT_EQ(seen(in), Seen{});
    EXPECT_FALSE(in.raw().up || in.raw().held);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
    for (int i = 0; i < c.framesHeldAfter; ++i) {
      in.queue({Kind::PointerMove, {400.0f - 10.0f * i, 700}});
      in.queue({Kind::FingerDown, {100, 100}, 1});  // a second finger is a touch of its own
      in.beginFrame();
      EXPECT_EQ(seen(in), (Seen{false, false, false, 1})) << "frame " << i;
      EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
      EXPECT_FALSE(in.raw().held);
      in.queue({Kind::FingerUp, {100, 100}, 1});
      in.beginFrame();
      in.beginFrame();
    }
    if (c.framesHeldAfter >= 0) {
      in.queue({Kind::PointerUp, {400, 700}});
      in.beginFrame();
      EXPECT_EQ(seen(in), Seen{}) << "its release is not seen either";
    }
    in.queue({Kind::PointerDown, {200, 300}});
    in.beginFrame();
    EXPECT_EQ(seen(in), (Seen{true, true, false, 1})) << "the next press is the game's";
    EXPECT_TRUE(in.raw().down);
  }
}

TEST(InputCapture, ACaptureEndedWithThePointerUpHidesNothingAfter) {
  Input in;
  int owner = 0;
  const auto* ad = reinterpret_cast<const GameObject*>(&owner);
  in.capture(ad);
  in.beginFrame();
  in.release(ad);
  in.queue({Kind::PointerDown, {10, 10}});
  in.beginFrame();
  EXPECT_TRUE(in.getMouseButtonDown());
}

}  // namespace
}  // namespace engine
