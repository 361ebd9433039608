// A pressed button as the player sees it: its face darker and pushed in, its label as bright
// as before. The button is the home screen's kind: a green face on a darker green screen.
#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Rgb;
using testing_support::Screenshot;

// Builds a small menu, takes one screenshot with the button up and one while the pointer holds it
// down, and compares the two. Colours are reduced to a whole-number brightness weighted 3:6:1 for
// red, green and blue, so (46, 125, 50) gives 93. The face is judged at single points, the label
// by counting bright pixels over the button's rectangle.
int luminance(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

class PressedButton : public testing_support::SceneFixture {
 protected:
  engine::GameObject& element(const std::string& name, engine::GameObject& parent, glm::vec4 rect) {
    auto& o = world->createObject(name, &parent.transform());
    auto& rt = o.addComponent<engine::RectTransform>();
    // With anchors and pivot all at zero, the rectangle is an offset from the parent's own corner
    // plus a size. That is why the label starts at 0, 0 and still covers the button.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    rt.anchoredPosition = {rect.x, rect.y};
    rt.sizeDelta = {rect.z, rect.w};
    return o;
  }
};

TEST_F(PressedButton, DarkensAndSinksWhileItsLabelStaysReadable) {
  const glm::vec4 rect{110, 230, 260, 76};
  loadScene("Menu", [&] {
    camera({0, 1, -5});
    auto& canvas = newObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    element("Background", canvas, {0, 0, 480, 800}).addComponent<engine::Image>().color = {0.106f, 0.369f, 0.125f, 1};
    auto& play = element("Play", canvas, rect);
    play.addComponent<engine::Image>().color = {0.18f, 0.49f, 0.196f, 1};
    play.addComponent<engine::Button>();
    auto& label = element("Label", play, {0, 0, rect.z, rect.w});
    auto& text = label.addComponent<engine::Text>();
    text.text = "PLAY";
    text.fontSize = 32;
    text.bold = true;
  });
  frame();
  const Screenshot up(*world);
  // Presses the centre, (240, 268). No pointer-up follows, so the button is still held when the
  // second screenshot is taken.
  pointer(engine::InputEvent::Kind::PointerDown, {rect.x + rect.z / 2, rect.y + rect.w / 2});
  frame();
  const Screenshot down(*world);

  const glm::vec2 face{rect.x + 20, rect.y + rect.w / 2};  // beside the label
  // Both sides are scaled to stay in integers: a brightness of 93 when up allows at most 69 when
  // down.
  EXPECT_LE(luminance(down.at(face)) * 100, luminance(up.at(face)) * 75) << "the face darkens by a quarter or more";
  const glm::vec2 edge{rect.x + 1.5f, rect.y + rect.w / 2};
  const glm::vec2 outside{rect.x - 6, rect.y + rect.w / 2};
  // The point 1.5 units inside the edge is on the face when the button is up. Once pressed, it
  // should match the screen colour found 6 units outside the button.
  EXPECT_NEAR(luminance(down.at(edge)), luminance(up.at(outside)), 6) << "the face draws in from its edge";
  auto bright = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  const glm::vec2 from{rect.x, rect.y}, to{rect.x + rect.z, rect.y + rect.w};
  const int lit = up.count(bright, from, to);
  // Guards the next check, which would pass with no label at all, since 0 >= 0.
  ASSERT_GT(lit, 200) << "the label is drawn";
  // At least nine tenths of the bright pixels must remain, which leaves room for the label's
  // outline to shift slightly.
  EXPECT_GE(down.count(bright, from, to) * 10, lit * 9) << "the label keeps its white";
}

}  // namespace
