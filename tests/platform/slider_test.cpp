// The UI slider: a press takes the value under the pointer and a drag carries it (clamped past
// the ends), the release commits; the arrow keys step it only while it has the focus, tab passes
// the focus on; its fill and handle follow the value.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiComponents.h"
#include "support/WorldFixture.h"

namespace testing_support {
// Records what a slider's handlers were called with.
class SliderListener : public engine::Component {
  ENGINE_COMPONENT(SliderListener)
 public:
  std::vector<int> changed, committed;
  void reflect(engine::Reflector& r) override {
    engine::method(r, "Changed", this, &SliderListener::Changed);
    engine::method(r, "Committed", this, &SliderListener::Committed);
  }
  void Changed(int percent) { changed.push_back(percent); }
  void Committed(int percent) { committed.push_back(percent); }
};
}  // namespace testing_support

namespace {

using namespace engine;
using Kind = InputEvent::Kind;
using testing_support::SliderListener;

// Two sliders, 200 px wide tracks from x = 140 to 340, at y = 500 and y = 300, with a listener.
class Sliders : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    world.beginLoad();
    auto& canvas = object("Canvas");
    canvas.addComponent<Canvas>();
    listener = &object("Listener").addComponent<SliderListener>();
    top = &slider(canvas, "Top", 500.0f);
    bottom = &slider(canvas, "Bottom", 300.0f);
    world.endLoad();
    frame();
  }
  Slider& slider(GameObject& canvas, const std::string& name, float y) {
    auto& o = world.createObject(name, &canvas.transform());
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.pivot = {0.0f, 0.5f};
    rt.anchoredPosition = {140.0f, y};
    rt.sizeDelta = {200.0f, 40.0f};
    o.addComponent<Image>();
    auto& s = o.addComponent<Slider>();
    s.value = 0.5f;
    auto& fill = world.createObject(name + " Fill", &o.transform()).addComponent<RectTransform>();
    fill.anchorMin = {0.0f, 0.0f};
    fill.anchorMax = {1.0f, 1.0f};
    fill.sizeDelta = {0.0f, 0.0f};
    auto& handle = world.createObject(name + " Handle", &o.transform()).addComponent<RectTransform>();
    handle.sizeDelta = {30.0f, 30.0f};
    auto& mark = world.createObject(name + " Focus", &handle.transform());
    s.fill = fill.ref<RectTransform>();
    s.handle = handle.ref<RectTransform>();
    s.focusMark = mark.ref();
    s.onValueChanged.push_back(ClickCall{listener->gameObject().ref(), "Changed"});
    s.onCommit.push_back(ClickCall{listener->gameObject().ref(), "Committed"});
    return s;
  }
  void down(glm::vec2 p) { world.input().queue({Kind::PointerDown, p}), frame(); }
  void move(glm::vec2 p) { world.input().queue({Kind::PointerMove, p}), frame(); }
  void up(glm::vec2 p) { world.input().queue({Kind::PointerUp, p}), frame(); }
  void key(const char* name) { world.input().queue({Kind::Key, {}, 0, name}), frame(); }
  static float handleAt(const Slider& s) { return s.handle.get()->screenRect()->x + 15.0f; }

  SliderListener* listener = nullptr;
  Slider* top = nullptr;
  Slider* bottom = nullptr;
};

TEST_F(Sliders, ADragCarriesTheValueAndTheReleaseCommitsIt) {
  EXPECT_FALSE(top->focused());
  down({190.0f, 500.0f});  // a quarter of the way along
  EXPECT_FLOAT_EQ(top->value, 0.25f);
  EXPECT_TRUE(top->dragging());
  EXPECT_TRUE(top->focused()) << "a press gives the focus";
  move({290.0f, 510.0f});
  EXPECT_FLOAT_EQ(top->value, 0.75f);
  move({600.0f, 510.0f});  // past the right end
  EXPECT_FLOAT_EQ(top->value, 1.0f);
  EXPECT_TRUE(listener->committed.empty()) << "nothing kept before the release";
  up({600.0f, 510.0f});
  EXPECT_EQ(listener->changed, (std::vector<int>{25, 75, 100}));
  EXPECT_EQ(listener->committed, (std::vector<int>{100}));
  EXPECT_FLOAT_EQ(bottom->value, 0.5f) << "the other slider did not move";
  // The fill reaches the value and the handle stands on it.
  EXPECT_FLOAT_EQ(top->fill.get()->screenRect()->z, 200.0f);
  EXPECT_FLOAT_EQ(handleAt(*top), 340.0f);
}

TEST_F(Sliders, ATapSetsTheValueWhereItLandsAndAPressOutsideDoesNothing) {
  down({160.0f, 300.0f});
  up({160.0f, 300.0f});
  EXPECT_FLOAT_EQ(bottom->value, 0.1f);
  EXPECT_EQ(listener->committed, (std::vector<int>{10}));
  EXPECT_FLOAT_EQ(handleAt(*bottom), 160.0f);

  down({400.0f, 300.0f});  // beside the track
  move({200.0f, 300.0f});
  up({200.0f, 300.0f});
  EXPECT_FLOAT_EQ(bottom->value, 0.1f);
  EXPECT_EQ(listener->committed.size(), 1u);
}

TEST_F(Sliders, KeysStepOnlyTheFocusedSliderAndTabPassesTheFocusOn) {
  key("right");
  EXPECT_FLOAT_EQ(top->value, 0.5f) << "no slider has the focus yet";
  key("tab");
  EXPECT_TRUE(top->focused());
  EXPECT_TRUE(top->focusMark.get()->activeSelf());
  key("right");
  key("right");
  EXPECT_NEAR(top->value, 0.7f, 1e-5f);
  EXPECT_FLOAT_EQ(bottom->value, 0.5f);
  EXPECT_EQ(listener->committed, (std::vector<int>{60, 70}));

  key("tab");
  EXPECT_TRUE(bottom->focused());
  EXPECT_FALSE(top->focused());
  EXPECT_FALSE(top->focusMark.get()->activeSelf());
  key("left");
  EXPECT_NEAR(bottom->value, 0.4f, 1e-5f);
  key("tab");
  EXPECT_TRUE(top->focused()) << "round to the first";

  // A dragged value steps to whole steps; the ends hold.
  top->setValue(0.57f);
  key("left");
  EXPECT_NEAR(top->value, 0.5f, 1e-5f);
  for (int i = 0; i < 8; ++i) key("right");
  EXPECT_FLOAT_EQ(top->value, 1.0f);

  // Hidden, it loses the focus and takes no keys.
  top->gameObject().setActive(false);
  key("left");
  EXPECT_FALSE(top->focused());
  EXPECT_FLOAT_EQ(top->value, 1.0f);
  EXPECT_TRUE(log.diagnostics().empty());
}

}  // namespace
