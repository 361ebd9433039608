// The scrolling list: dragging, flicks that glide and rest on a row, the ends, the mouse
// wheel, taps on the rows' buttons, and rows that leave the view.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "support/ScriptedPointer.h"
#include "support/WorldFixture.h"

using namespace engine;
using Kind = engine::InputEvent::Kind;

namespace {

// A 400 x 400 view at (40, 100) showing ten button rows 72 px high, 80 px apart, the first
// 4 px below the top: five rows fit, the list scrolls 400 px, rows rest every 80 px.
class ScrollList : public testing_support::WorldFixture {
 protected:
  static constexpr float kPitch = 80.0f;
  static constexpr float kMaxOffset = 400.0f;
  static constexpr glm::vec4 kView{40.0f, 100.0f, 400.0f, 400.0f};

  void build(int rows = 10, float snap = kPitch) {
    auto& canvas = object("Canvas");
    canvas.addComponent<Canvas>();
    auto& view = place(world.createObject("View", &canvas.transform()), {kView.x, kView.y}, {kView.z, kView.w});
    view.addComponent<Image>().color = {0, 0, 0, 0};
    auto& content = world.createObject("Rows", &view.transform());
    auto& crt = content.addComponent<RectTransform>();
    crt.anchorMin = {0, 0};
    crt.anchorMax = {1, 1};
    crt.sizeDelta = {0, 0};
    for (int i = 0; i < rows; ++i) {
      const std::string name = "Row " + std::to_string(i);
      auto& row =
          place(world.createObject(name, &content.transform()), {0.0f, 400.0f - 4.0f - 72.0f - kPitch * i}, {400.0f, 72.0f});
      row.addComponent<Image>();
      row.addComponent<Button>().addListener([this, name] { clicks.push_back(name); });
    }
    list = &view.addComponent<ScrollRect>();
    list->content = crt.ref<RectTransform>();
    list->snapStep = snap;
    frame();
  }
  GameObject& place(GameObject& o, glm::vec2 corner, glm::vec2 size) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    rt.anchoredPosition = corner;
    rt.sizeDelta = size;
    return o;
  }
  GameObject& row(int i) { return *world.find("Row " + std::to_string(i)); }
  glm::vec2 centreOf(int i) {
    auto r = row(i).getComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(r.has_value());
    return r ? glm::vec2{r->x + r->z * 0.5f, r->y + r->w * 0.5f} : glm::vec2{0.0f};
  }
  void move(glm::vec2 p) {
    pointer(Kind::PointerMove, p);
    frame();
  }
  void drag(glm::vec2 from, glm::vec2 to, float seconds) {
    testing_support::scriptedDrag(
        world, [this] { frame(); }, from, to, seconds, kFrame);
  }
  void wheel(float notches, glm::vec2 at = {240, 300}) {
    pointer(Kind::PointerMove, at);
    world.input().queue({Kind::Wheel, {0.0f, notches}});
    frame();
  }
  // Runs until the list rests (at most 3 s).
  void settle() {
    for (int i = 0; i < 180 && (list->settling() || list->dragging()); ++i) frame();
    EXPECT_FALSE(list->settling());
  }
  bool onARow(float offset) { return std::fmod(offset, kPitch) == 0.0f || offset == kMaxOffset; }

  ScrollRect* list = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(ScrollList, RowsFollowTheDragAndThePressedButtonIsNotClicked) {
  build();
  EXPECT_EQ(list->maxOffset(), kMaxOffset);
  const glm::vec2 start = centreOf(2);
  pointer(Kind::PointerDown, start);
  frame();
  move(start + glm::vec2{0, 6});  // under the drag threshold: still a tap
  EXPECT_EQ(list->offset(), 0.0f);
  EXPECT_FALSE(list->dragging());
  move(start + glm::vec2{0, 30});
  EXPECT_TRUE(list->dragging());
  EXPECT_FLOAT_EQ(list->offset(), 30.0f);  // the rows stick to the pointer, threshold included
  move(start + glm::vec2{0, 110});
  EXPECT_FLOAT_EQ(list->offset(), 110.0f);
  EXPECT_FLOAT_EQ(centreOf(2).y, start.y + 110.0f);
  for (int i = 0; i < 20; ++i) frame();  // held still: no speed left
  pointer(Kind::PointerUp, start + glm::vec2{0, 110});
  frame();
  settle();
  EXPECT_EQ(list->offset(), 80.0f);  // the nearest row
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollList, ATapClicksTheRowItLandsOn) {
  build();
  const glm::vec2 at = centreOf(3);
  pointer(Kind::PointerDown, at);
  frame();
  move(at + glm::vec2{3, -5});  // a finger's wobble
  pointer(Kind::PointerUp, at + glm::vec2{3, -5});
  frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Row 3"});
  EXPECT_EQ(list->offset(), 0.0f);
}

TEST_F(ScrollList, AFlickGlidesOnAndRestsOnARow) {
  build();
  drag(centreOf(3), centreOf(3) + glm::vec2{0, 60}, 0.1f);  // about 600 px/s
  const float released = list->offset();
  EXPECT_GT(list->velocity(), 300.0f);
  frame();
  EXPECT_GT(list->offset(), released);  // still moving after the finger left
  settle();
  EXPECT_TRUE(onARow(list->offset())) << list->offset();
  EXPECT_GE(list->offset(), released + kPitch);
  EXPECT_LE(list->offset(), kMaxOffset);
  EXPECT_TRUE(clicks.empty());

  drag(centreOf(6), centreOf(6) + glm::vec2{0, 300}, 0.1f);  // a hard flick stops at the end
  settle();
  EXPECT_EQ(list->offset(), kMaxOffset);
}

TEST_F(ScrollList, PastTheEndsTheRowsLagAndComeBack) {
  build();
  const glm::vec2 start = centreOf(1);
  pointer(Kind::PointerDown, start);
  frame();
  move(start - glm::vec2{0, 100});  // pulling the first row down
  EXPECT_FLOAT_EQ(list->offset(), -50.0f);
  pointer(Kind::PointerUp, start - glm::vec2{0, 100});
  frame();
  settle();
  EXPECT_EQ(list->offset(), 0.0f);

  list->scrollTo(kMaxOffset);
  settle();
  const glm::vec2 last = centreOf(8);
  pointer(Kind::PointerDown, last);
  frame();
  move(last + glm::vec2{0, 60});
  EXPECT_FLOAT_EQ(list->offset(), kMaxOffset + 30.0f);
  pointer(Kind::PointerUp, last + glm::vec2{0, 60});
  frame();
  settle();
  EXPECT_EQ(list->offset(), kMaxOffset);
}

TEST_F(ScrollList, AListThatFitsDoesNotScroll) {
  build(3);
  EXPECT_EQ(list->maxOffset(), 0.0f);
  drag(centreOf(1), centreOf(1) + glm::vec2{0, 150}, 0.3f);
  settle();
  EXPECT_EQ(list->offset(), 0.0f);
  wheel(-2);
  settle();
  EXPECT_EQ(list->offset(), 0.0f);
}

TEST_F(ScrollList, TheWheelStepsARowAndStopsAtTheEnds) {
  build();
  wheel(-1);  // towards the player: later rows come up
  settle();
  EXPECT_EQ(list->offset(), kPitch);
  wheel(-1);
  wheel(-1);  // a second notch before the first has settled goes on from where it was heading
  settle();
  EXPECT_EQ(list->offset(), 3 * kPitch);
  wheel(-9);
  settle();
  EXPECT_EQ(list->offset(), kMaxOffset);
  wheel(20);
  settle();
  EXPECT_EQ(list->offset(), 0.0f);
  wheel(-1, {240, 700});  // not over the list
  settle();
  EXPECT_EQ(list->offset(), 0.0f);
}

TEST_F(ScrollList, APressOnAMovingListStopsItAndClicksNothing) {
  build();
  drag(centreOf(2), centreOf(2) + glm::vec2{0, 60}, 0.1f);
  frame();
  ASSERT_GT(list->velocity(), 120.0f);
  const glm::vec2 at = centreOf(3);
  pointer(Kind::PointerDown, at);
  frame();
  EXPECT_EQ(list->velocity(), 0.0f);
  const float caughtAt = list->offset();
  pointer(Kind::PointerUp, at);
  frame();
  settle();
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(onARow(list->offset()));
  EXPECT_LE(std::abs(list->offset() - caughtAt), kPitch / 2);
}

TEST_F(ScrollList, RowsLeavingTheViewFadeAndStopTakingTaps) {
  build(10, 0.0f);
  list->scrollTo(50.0f);  // row 0 shows 26 of its 72 px at the top
  settle();
  auto alpha = [&](int i) { return row(i).getComponent<CanvasGroup>()->alpha; };
  EXPECT_EQ(alpha(2), 1.0f);
  EXPECT_GT(alpha(0), 0.0f);
  EXPECT_LT(alpha(0), 0.5f);
  EXPECT_FALSE(row(0).getComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(alpha(9), 0.0f);
  pointer(Kind::PointerDown, {240, 490});  // the part of row 0 still in view
  pointer(Kind::PointerUp, {240, 490});
  frame();
  frame();
  const glm::vec2 belowView = centreOf(7);  // row 7 lies under the view, not drawn
  ASSERT_LT(belowView.y, kView.y);
  pointer(Kind::PointerDown, belowView);
  pointer(Kind::PointerUp, belowView);
  frame();
  frame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollList, AWindowAboveTheListTakesTheDrag) {
  build();
  auto& window = world.createObject("Window", &world.find("Canvas")->transform());
  place(window, {0, 0}, {480, 800}).addComponent<Image>().color = {0, 0, 0, 0.6f};
  drag(centreOf(2), centreOf(2) + glm::vec2{0, 150}, 0.3f);
  settle();
  EXPECT_EQ(list->offset(), 0.0f);
  wheel(-1);
  settle();
  EXPECT_EQ(list->offset(), 0.0f);
}

}  // namespace
