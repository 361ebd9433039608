// The user interface: layout, click dispatch, pointer blocking, the draw list and sprites.
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Sprites.h"
#include "platform/ui/UiPreferences.h"
#include "platform/ui/UiSystem.h"
#include "support/WorldFixture.h"

using namespace engine;
using testing_support::Probe;
using Kind = engine::InputEvent::Kind;

namespace {

class Ui : public testing_support::WorldFixture {
 protected:
  GameObject& canvas(const std::string& name, int sortOrder = 0) {
    auto& o = object(name);
    o.addComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }
  // An element centred at `centre` (canvas pixels when the parent is a canvas).
  GameObject& element(const std::string& name, GameObject& parent, glm::vec2 centre, glm::vec2 size) {
    // Anchors and pivot sit at the bottom-left corner, so the anchored position is the element's
    // own bottom-left corner counted from its parent's. Centre (240, 400) with size (100, 100)
    // gives (190, 350). Under another element the centre is likewise counted from that element's
    // corner, not from the screen's.
    auto& o = world.createObject(name, &parent.transform());
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    rt.anchoredPosition = centre - size * 0.5f;
    rt.sizeDelta = size;
    return o;
  }
  // A button with an image, counting its clicks.
  Button& button(const std::string& name, GameObject& parent, glm::vec2 centre, glm::vec2 size = {120, 60}) {
    auto& o = element(name, parent, centre, size);
    o.addComponent<Image>();
    auto& b = o.addComponent<Button>();
    // The name is captured by value because the parameter's reference may be gone by the time of
    // the click. The listener writes to the fixture's list through `this`.
    b.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  void tap(glm::vec2 at) { press(at, at); }
  void press(glm::vec2 down, glm::vec2 up) {
    // Down and up are both given before a frame runs, so even a tap this short has to count.
    pointer(Kind::PointerDown, down);
    pointer(Kind::PointerUp, up);
    frame();
    frame();
    frame();
  }
  std::vector<render::UiItem> drawList() {
    std::vector<render::UiItem> out;
    // Collected afresh on each call and without running a frame, so tests can see the effect of a
    // change on the drawing alone.
    collectUi(world, out);
    return out;
  }

  // One entry per click, in click order, so comparing the whole list also catches double clicks
  // and clicks on the wrong button.
  std::vector<std::string> clicks;
};

// Test names from the cases' descriptions.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
  // Test names may hold only letters, digits and underscores. Descriptions must therefore still
  // differ once their other characters are replaced: "a b" and "a-b" would collide.
  std::string n = param.param.what;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // have.
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
}

glm::vec4 rectOf(const GameObject& o) {
  auto* e = o.getComponent<RectTransform>();
  auto r = e ? e->screenRect() : std::nullopt;
  // A rect of -1 in all four components stands for "none", whether the component is absent or the
  // element is not on screen.
  return r ? *r : glm::vec4(-1.0f);
}

}  // namespace

// --- layout -----------------------------------------------------------------------------

struct LayoutCase {
  const char* what;
  ui::RectLayout parent;
  glm::vec2 parentScale;
  ui::RectLayout child;
  glm::vec2 childScale;
  std::optional<glm::vec4> expected;  // the child's rect; empty: not on screen
  // Lets the test framework print the description for a failing case instead of the raw bytes of
  // the struct.
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }
};

class UiLayout : public Ui, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayout, ChildRectOnScreen) {
  const LayoutCase& c = GetParam();
  auto& root = canvas("Canvas");
  // Copies a layout onto a new RectTransform. The scale goes to the Transform, since it is not
  // part of the layout but still affects the rect on screen.
  auto setUp = [&](GameObject& o, const ui::RectLayout& l, glm::vec2 s) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = l.anchorMin;
    rt.anchorMax = l.anchorMax;
    rt.pivot = l.pivot;
    rt.anchoredPosition = l.anchoredPosition;
    rt.sizeDelta = l.sizeDelta;
    o.transform().setLocalScale({s.x, s.y, 1.0f});
  };
  auto& parent = world.createObject("Parent", &root.transform());
  setUp(parent, c.parent, c.parentScale);
  auto& child = world.createObject("Child", &parent.transform());
  setUp(child, c.child, c.childScale);
  auto r = child.getComponent<RectTransform>()->screenRect();
  // Stops the test if one side has a rect and the other has none, so both optionals can be read
  // below once `r` is known to be filled.
  ASSERT_EQ(r.has_value(), c.expected.has_value());
  if (!r) return;
  for (int i = 0; i < 4; ++i) EXPECT_NEAR((*r)[i], (*c.expected)[i], 1e-3f) << "component " << i;
}

namespace {
// Values run in the order anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta. With the
// anchors at opposite corners and a zero sizeDelta the rect equals the parent's.
const ui::RectLayout kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
const ui::RectLayout kCentred200{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}};
const ui::RectLayout kCorner200{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Rects, UiLayout,
    ::testing::Values(
        LayoutCase{"centred",
                   kFull,
                   {1, 1},
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
                   {1, 1},
                   glm::vec4(190, 375, 100, 50)},
        LayoutCase{"stretched with an inset",
                   kFull,
                   {1, 1},
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
                   {1, 1},
                   glm::vec4(10, 10, 460, 780)},
        LayoutCase{
            "bottom-left corner", kFull, {1, 1}, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}}, {1, 1}, glm::vec4(10, 20, 50, 60)},
        LayoutCase{"top-right corner",
                   kFull,
                   {1, 1},
                   {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}},
                   {1, 1},
                   glm::vec4(370, 750, 100, 40)},
        LayoutCase{"horizontal stretch, pivot on the left",
                   kFull,
                   {1, 1},
                   {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {10, 0}, {20, 40}},
                   {1, 1},
                   glm::vec4(130, 380, 260, 40)},
        LayoutCase{"top strip of a centred parent",
                   kCentred200,
                   {1, 1},
                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50}},
                   {1, 1},
                   glm::vec4(140, 450, 200, 50)},
        LayoutCase{"own scale about the pivot",
                   kFull,
                   {1, 1},
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
                   {2, 0.5f},
                   glm::vec4(140, 375, 200, 50)},
        LayoutCase{"parent's scale moves and shrinks the child",
                   kCorner200,
                   {0.5f, 0.5f},
                   {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}},
                   {1, 1},
                   glm::vec4(75, 75, 25, 25)},
        LayoutCase{
            "scale 0 is not on screen", kFull, {0, 0}, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {1, 1}, std::nullopt}),
    caseName<LayoutCase>);

TEST_F(Ui, ElementsOutsideAnEnabledCanvasHaveNoRect) {
  auto& root = canvas("Canvas");
  auto& inside = element("Inside", root, {100, 100}, {50, 50});
  auto& loose = object("Loose");
  // A RectTransform alone is not enough: with no canvas above it there is no screen area to lay it
  // out in.
  loose.addComponent<RectTransform>();
  EXPECT_EQ(rectOf(inside), glm::vec4(75, 75, 50, 50));
  EXPECT_EQ(rectOf(loose), glm::vec4(-1.0f));
  inside.setActive(false);
  EXPECT_EQ(rectOf(inside), glm::vec4(-1.0f));
  inside.setActive(true);
  // Switches off just the component while its object stays active, which must hide the elements
  // below as well.
  root.getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(rectOf(inside), glm::vec4(-1.0f));
}

// --- clicks -----------------------------------------------------------------------------

TEST_F(Ui, TapAtTheCentreClicksOnceAndRunsTheAuthoredHandlers) {
  auto& root = canvas("Canvas");
  Button& b = button("Play", root, {240, 400});
  auto& receiver = object("Receiver");
  auto& probe = receiver.addComponent<Probe>();
  // Authored handlers name a method on a target object and carry its arguments. The two broken
  // entries come before the last good one, to show that they are logged and passed over.
  b.onClick.push_back({receiver.ref(), "Add", 5, ""});
  b.onClick.push_back({receiver.ref(), "Missing", 0, ""});
  b.onClick.push_back({{}, "Bump", 0, ""});
  b.onClick.push_back({receiver.ref(), "Bump", 0, ""});
  // A listener that fails ends only itself.
  b.addListener([] {
    // Calling through an empty Ref makes this listener fail. The one added after it must still
    // run, which `after` records.
    Ref<GameObject> gone;
    gone->setActive(false);
  });
  int after = 0;
  b.addListener([&] { ++after; });

  tap({240, 400});
  // Runs on past the tap's own frames, so a click repeated later would show in the counts.
  simulate(0.2f);
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  EXPECT_EQ(probe.value, 6);  // Add(5), then Bump()
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.diagnosticContains("onClick method 'Missing' not found on 'Receiver'"));
  EXPECT_TRUE(log.diagnosticContains("an onClick handler ('Bump') has no target"));
  EXPECT_TRUE(log.diagnosticContains("onClick of Button on 'Play' ended"));
}

struct NoClickCase {
  const char* what;
  // Runs once the button and its group are built and before the pointer goes down, so it can
  // change either of them.
  std::function<void(GameObject& button, GameObject& group)> setUp;
  glm::vec2 down, up;
  int clicks;
  friend void PrintTo(const NoClickCase& c, std::ostream* os) { *os << c.what; }
};

class UiNoClick : public Ui, public ::testing::WithParamInterface<NoClickCase> {};

TEST_P(UiNoClick, TapClicksOnlyWhenAllowed) {
  const NoClickCase& c = GetParam();
  auto& root = canvas("Canvas");
  auto& group = world.createObject("Group", &root.transform());
  // The group is given no rect of its own; the "plain" case shows that the button below it is
  // still placed from the canvas's corner.
  group.addComponent<CanvasGroup>();
  Button& b = button("Target", group, {240, 400});
  c.setUp(b.gameObject(), group);
  press(c.down, c.up);
  EXPECT_EQ(static_cast<int>(clicks.size()), c.clicks);
  // Holds for each case, including a press that ends outside the button: no pressed state may be
  // left behind.
  EXPECT_FALSE(b.isPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiNoClick,
    ::testing::Values(
        NoClickCase{"plain", [](GameObject&, GameObject&) {}, {240, 400}, {240, 400}, 1},
        NoClickCase{"released elsewhere on the button", [](GameObject&, GameObject&) {}, {200, 380}, {290, 420}, 1},
        NoClickCase{"not interactable",
                    [](GameObject& b, GameObject&) { b.getComponent<Button>()->interactable = false; },
                    {240, 400},
                    {240, 400},
                    0},
        NoClickCase{"group not interactable",
                    [](GameObject&, GameObject& g) { g.getComponent<CanvasGroup>()->interactable = false; },
                    {240, 400},
                    {240, 400},
                    0},
        NoClickCase{"group lets the pointer through",
                    [](GameObject&, GameObject& g) { g.getComponent<CanvasGroup>()->blocksRaycasts = false; },
                    {240, 400},
                    {240, 400},
                    0},
        NoClickCase{"group fully transparent",
                    [](GameObject&, GameObject& g) { g.getComponent<CanvasGroup>()->alpha = 0; },
                    {240, 400},
                    {240, 400},
                    0},
        NoClickCase{"button component disabled",
                    [](GameObject& b, GameObject&) { b.getComponent<Button>()->setEnabled(false); },
                    {240, 400},
                    {240, 400},
                    0},
        NoClickCase{"hidden", [](GameObject& b, GameObject&) { b.setActive(false); }, {240, 400}, {240, 400}, 0},
        NoClickCase{"pressed on it, released elsewhere", [](GameObject&, GameObject&) {}, {240, 400}, {240, 600}, 0},
        NoClickCase{"pressed elsewhere, released on it", [](GameObject&, GameObject&) {}, {240, 600}, {240, 400}, 0},
        NoClickCase{"just outside the right edge", [](GameObject&, GameObject&) {}, {300, 400}, {300, 400}, 0}),
    caseName<NoClickCase>);

TEST_F(Ui, OnlyTheTopmostTargetTakesTheTap) {
  // Created first but drawn on top: a higher sort order.
  auto& top = canvas("Popup", 5);
  auto& bottom = canvas("Hud", 0);
  button("Under", bottom, {240, 400});
  button("Sibling1", bottom, {100, 100});
  button("Sibling2", bottom, {120, 100});  // later sibling: on top of Sibling1
  button("Over", top, {240, 420});
  // A label that does not take the pointer, and a child image that does (it belongs to its button).
  auto& label = element("Label", top, {100, 700}, {200, 100});
  label.addComponent<Text>().text = "Score";
  Button& withIcon = button("WithIcon", bottom, {380, 700}, {100, 100});
  element("Icon", withIcon.gameObject(), {30, 30}, {40, 40}).addComponent<Image>();
  button("BehindLabel", bottom, {100, 700});
  // A window faded out to nothing, still active over the whole screen, swallows no tap.
  auto& faded = element("Faded", top, {240, 400}, {480, 800});
  faded.addComponent<CanvasGroup>().alpha = 0.0f;
  element("Backdrop", faded, {240, 400}, {480, 800}).addComponent<Image>();

  tap({240, 400});  // Over covers 240, 390..450
  tap({240, 380});  // below Over: Under
  tap({110, 100});  // both siblings: the later one
  tap({100, 700});  // the label lets it through
  tap({355, 675});  // the icon, inside its button
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under", "Sibling2", "BehindLabel", "WithIcon"}));
}

// --- keys -------------------------------------------------------------------------------

TEST_F(Ui, AKeyClicksTheTopmostButtonThatListsItAndThatATapWouldReach) {
  auto& hud = canvas("Hud", 0);
  auto& popup = canvas("Popup", 5);
  Button& pause = button("Pause", hud, {420, 760}, {52, 52});
  pause.keys = {"p", "space"};
  Button& sound = button("Sound", hud, {60, 60}, {80, 80});
  sound.keys = {"m"};
  // The pause window: a backdrop over the whole screen and its resume button, with the same keys.
  auto& window = element("Window", popup, {240, 400}, {480, 800});
  window.addComponent<Image>();
  Button& resume = button("Resume", window, {240, 460});
  resume.keys = {"p", "space"};
  window.setActive(false);
  auto key = [&](const char* name) {
    world.input().queue({Kind::Key, {}, 0, name});
    frame();
  };

  key("p");  // the window is closed: the pause button
  key("q");  // listed by no button: nothing
  key("m");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Pause", "Sound"}));

  window.setActive(true);  // the window covers the HUD: its resume button takes P and Space
  clicks.clear();
  key("space");
  key("m");  // the sound button lies under the backdrop: a tap would not reach it, nor does M
  EXPECT_EQ(clicks, (std::vector<std::string>{"Resume"}));

  // Not interactable, or hidden: nothing, and the button beneath gets no key meant for it.
  clicks.clear();
  resume.interactable = false;
  key("p");
  window.setActive(false);
  pause.gameObject().setActive(false);
  key("p");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Ui, AKeyClicksOnceAndItsButtonsAreChosenBeforeAnyClick) {
  auto& hud = canvas("Hud", 0);
  auto& popup = canvas("Popup", 5);
  auto& window = element("Window", popup, {240, 400}, {480, 800});
  window.addComponent<Image>();
  Button& resume = button("Resume", window, {240, 460});
  resume.keys = {"p"};
  window.setActive(false);
  // The pause button opens the window at once: the same frame's key does not close it again.
  Button& pause = button("Pause", hud, {420, 760}, {52, 52});
  pause.keys = {"p"};
  pause.addListener([&] { window.setActive(true); });
  world.input().queue({Kind::Key, {}, 0, "p"});
  world.input().queue({Kind::Key, {}, 0, "p"});  // twice in one frame: one key press
  frame();
  frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Pause"}));
  EXPECT_TRUE(window.activeSelf());
}

TEST_F(Ui, WhileAnAdHoldsTheInputOnlyItsButtonsTakeKeys) {
  auto& hud = canvas("Hud", 0);
  Button& pause = button("Pause", hud, {420, 760}, {52, 52});
  pause.keys = {"p"};
  auto& ad = canvas("Ad", 9);
  Button& close = button("Close", ad, {240, 100});
  close.keys = {"space"};
  world.input().capture(&ad);
  world.input().queue({Kind::Key, {}, 0, "p"});
  world.input().queue({Kind::Key, {}, 0, "space"});
  frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
  EXPECT_FALSE(world.input().keyPressed("p")) << "the game beneath sees no key";
}

TEST_F(Ui, PointerOverUiFollowsShownRaycastTargets) {
  auto& root = canvas("Canvas");
  Button& b = button("Play", root, {240, 400});
  auto& decor = element("Decor", root, {100, 100}, {80, 80});
  // Drawn, but left out of hit testing, so the pointer counts as over empty screen.
  decor.addComponent<Image>().raycastTarget = false;
  auto& glass = element("Glass", root, {380, 100}, {80, 80});
  glass.addComponent<Image>().color.a = 0.0f;  // invisible, still takes the pointer

  EXPECT_TRUE(world.isPointerOverUi({240, 400}));
  EXPECT_FALSE(world.isPointerOverUi({240, 700}));  // empty screen
  EXPECT_FALSE(world.isPointerOverUi({100, 100}));
  EXPECT_TRUE(world.isPointerOverUi({380, 100}));
  auto& shut = element("ShutWindow", root, {240, 700}, {200, 100});
  // A group's alpha of 0 takes its elements out of hit testing, unlike the image's own alpha of 0
  // on "Glass".
  shut.addComponent<CanvasGroup>().alpha = 0.0f;
  element("Backdrop", shut, {100, 50}, {200, 100}).addComponent<Image>();
  auto& through = element("ClickThrough", root, {100, 700}, {100, 100});
  // Here the group is fully visible and merely gives up the pointer, which must have the same
  // effect on the query.
  through.addComponent<CanvasGroup>().blocksRaycasts = false;
  element("Backdrop", through, {50, 50}, {100, 100}).addComponent<Image>();
  EXPECT_FALSE(world.isPointerOverUi({240, 700}));
  EXPECT_FALSE(world.isPointerOverUi({100, 700}));
  // The pointer's own position.
  pointer(Kind::PointerMove, {240, 400});
  // The query without an argument uses the pointer's position, so the frame lets the world take in
  // the move first.
  frame();
  EXPECT_TRUE(world.isPointerOverUi());
  // The pointer has not moved and no frame has run, yet hiding the button must change the answer.
  b.gameObject().setActive(false);
  EXPECT_FALSE(world.isPointerOverUi());
}

TEST_F(Ui, ThePointersLayoutLastsAFrameUnlessTheSceneChangesShape) {
  auto& root = canvas("Canvas");
  auto& panel = element("Panel", root, {240, 400}, {100, 100});
  panel.addComponent<Image>();
  auto& badge = element("Badge", root, {400, 700}, {60, 60});
  badge.addComponent<Image>();
  // Starts a frame with everything in place, so the queries below have a layout to keep.
  frame();
  EXPECT_TRUE(world.isPointerOverUi({240, 400}));
  // A moved element: drawn at its new place at once, hit there from the next frame on.
  panel.getComponent<RectTransform>()->anchoredPosition = glm::vec2(50, 50);
  ASSERT_FALSE(drawList().empty());
  EXPECT_EQ(std::get<render::UiRect>(drawList().front()).rect, glm::vec4(50, 50, 100, 100));
  // The hit test still uses the place from the start of this frame, though the draw list has
  // already moved on. Code that moves an element and asks in the same frame gets the old answer.
  EXPECT_TRUE(world.isPointerOverUi({240, 400}));
  frame();
  EXPECT_FALSE(world.isPointerOverUi({240, 400}));
  EXPECT_TRUE(world.isPointerOverUi({100, 100}));
  // Shown, hidden, made or switched off: seen at once.
  badge.setActive(false);
  EXPECT_FALSE(world.isPointerOverUi({400, 700}));
  badge.setActive(true);
  EXPECT_TRUE(world.isPointerOverUi({400, 700}));
  // The object stays active; switching off its image is enough to stop it from being hit.
  badge.getComponent<Image>()->setEnabled(false);
  EXPECT_FALSE(world.isPointerOverUi({400, 700}));
  element("Cover", root, {240, 600}, {50, 50}).addComponent<Image>();
  EXPECT_TRUE(world.isPointerOverUi({240, 600}));
  panel.transform().setParent(&badge.transform(), false);  // under the switched-off badge: still hit
  EXPECT_FALSE(world.isPointerOverUi({100, 100}));
  // The badge's corner is (370, 670) and the panel's offset in it (50, 50), so the panel starts at
  // (420, 720). The tested point (470, 770) is its centre, and no frame is needed since
  // re-parenting changes the scene's shape.
  EXPECT_TRUE(world.isPointerOverUi({400 - 30 + 100, 700 - 30 + 100}));
}

TEST_F(Ui, ClickableButtonMeansATapAtItsCentreWouldClick) {
  auto& root = canvas("Canvas");
  Button& open = button("Open", root, {240, 400});
  Button& locked = button("Locked", root, {240, 200});
  locked.interactable = false;
  Button& covered = button("Covered", root, {240, 600});
  // Small, but right over the centre. It is a sibling and not a child, so it takes the tap away
  // from the button although most of the button stays free.
  element("Cover", root, {240, 600}, {20, 20}).addComponent<Image>();
  EXPECT_TRUE(open.isClickableButton());
  EXPECT_FALSE(locked.isClickableButton());
  EXPECT_FALSE(covered.isClickableButton());
  // Its rect, for the runner to aim at.
  ASSERT_TRUE(open.screenRect());
  // 240 - 60 = 180 and 400 - 30 = 370, with the default size of 120 by 60.
  EXPECT_EQ(*open.screenRect(), glm::vec4(180, 370, 120, 60));
}

TEST_F(Ui, PressedButtonIsTintedWhileHeldOverIt) {
  auto& root = canvas("Canvas");
  Button& b = button("Play", root, {240, 400});
  // The button's image is the sole item drawn, so index 0 is its colour as shown, not the value
  // stored in the component.
  auto colourOf = [&] { return std::get<render::UiRect>(drawList().at(0)).color; };
  pointer(Kind::PointerDown, {240, 400});
  frame();
  EXPECT_TRUE(b.isPressed());
  EXPECT_EQ(colourOf(), b.pressedColor);
  // The pointer is still down when it leaves the button; dragging off must end the pressed look
  // without a release.
  pointer(Kind::PointerMove, {240, 700});
  frame();
  EXPECT_FALSE(b.isPressed());
  EXPECT_EQ(colourOf(), b.normalColor);
  b.interactable = false;
  // No frame has run since the flag changed: the colour is chosen when the list is collected.
  EXPECT_EQ(colourOf(), b.disabledColor);
}

// --- the draw list ----------------------------------------------------------------------

TEST_F(Ui, DrawListIsInOrderWithGroupAlphaAndSkipsWhatIsNotShown) {
  auto& front = canvas("Front", 1);
  auto& back = canvas("Back", 0);
  auto img = [&](GameObject& parent, const std::string& name, float red) -> Image& {
    auto& i = element(name, parent, {240, 400}, {100, 100}).addComponent<Image>();
    i.color = {red, 0, 0, 1};
    return i;
  };
  img(front, "F", 0.9f);
  auto& panel = img(back, "Panel", 0.1f);
  panel.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
  auto& label = element("Label", panel.gameObject(), {50, 50}, {100, 40}).addComponent<Text>();
  label.text = "Hi";
  label.color = {0.2f, 1, 1, 0.8f};
  label.alignment = "top-right";
  img(panel.gameObject(), "Child", 0.3f);
  img(back, "Hidden", 0.4f).gameObject().setActive(false);
  img(back, "Disabled", 0.5f).setEnabled(false);
  img(back, "Empty", 0.6f).fillAmount = 0.0f;
  auto& unseen = element("Unseen", back, {0, 0}, {10, 10});
  unseen.addComponent<CanvasGroup>().alpha = 0.0f;
  img(unseen, "UnderUnseen", 0.7f);
  img(back, "Last", 0.8f).fillAmount = 0.25f;

  auto list = drawList();
  ASSERT_EQ(list.size(), 5u);
  auto rect = [&](size_t i) { return std::get<render::UiRect>(list.at(i)); };
  EXPECT_FLOAT_EQ(rect(0).color.r, 0.1f);
  EXPECT_FLOAT_EQ(rect(0).color.a, 0.5f);
  const auto& text = std::get<render::UiText>(list.at(1));
  EXPECT_EQ(text.text, "Hi");
  EXPECT_FLOAT_EQ(text.color.a, 0.4f);
  EXPECT_EQ(text.alignH, render::AlignH::Right);
  EXPECT_EQ(text.alignV, render::AlignV::Top);
  EXPECT_EQ(text.rect, glm::vec4(190, 380, 100, 40));
  EXPECT_FLOAT_EQ(rect(2).color.r, 0.3f);
  EXPECT_FLOAT_EQ(rect(2).color.a, 0.5f);
  EXPECT_FLOAT_EQ(rect(3).color.r, 0.8f);
  EXPECT_FLOAT_EQ(rect(3).fill, 0.25f);
  EXPECT_FLOAT_EQ(rect(4).color.r, 0.9f);  // the front canvas last
  EXPECT_EQ(rect(4).texture, 0u);          // no upload hook: plain colour
}

// A window inside a prefab's canvas, sorted on its own, lies over what a scene adds to that
// canvas after it (drawn later, and the taps go to the window), and still follows the groups
// and the canvas above it.
TEST_F(Ui, ANestedCanvasWithItsOwnSortingLiesOverLaterSiblings) {
  auto& hud = canvas("Hud", 0);
  auto& window = element("Window", hud, {240, 400}, {480, 800});
  Canvas& own = window.addComponent<Canvas>();
  own.sortOrder = 10;
  // Without this flag the sort order of a nested canvas has no effect, as the second half of the
  // test shows with the order still at 10.
  own.overrideSorting = true;
  Button& close = button("Close", window, {240, 400});
  close.gameObject().getComponent<Image>()->color = {0.2f, 0, 0, 1};
  button("LaterScore", hud, {240, 400}).gameObject().getComponent<Image>()->color = {0.6f, 0, 0, 1};
  auto& overlay = canvas("Overlay", 5);  // a root canvas between the two
  element("Hint", overlay, {240, 400}, {50, 50}).addComponent<Image>().color = {0.4f, 0, 0, 1};

  auto reds = [&] {
    std::vector<float> r;
    for (const auto& item : drawList()) r.push_back(std::get<render::UiRect>(item).color.r);
    return r;
  };
  // Lowest first: the Hud's own tree at 0, the overlay at 5, the window at 10. All three overlap
  // at the tapped point.
  EXPECT_EQ(reds(), (std::vector<float>{0.6f, 0.4f, 0.2f}));
  tap({240, 400});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));

  // Without its own sorting it is drawn in its parent's tree, under the later sibling.
  own.overrideSorting = false;
  EXPECT_EQ(reds(), (std::vector<float>{0.2f, 0.6f, 0.4f}));
  own.overrideSorting = true;

  // A group above it fades it; a disabled canvas above or an inactive parent hides it.
  auto& group = hud.addComponent<CanvasGroup>();
  group.alpha = 0.5f;
  auto list = drawList();
  ASSERT_EQ(list.size(), 3u);
  // The window is drawn last and apart from the Hud's tree, yet the group on the Hud still halves
  // its alpha.
  EXPECT_FLOAT_EQ(std::get<render::UiRect>(list.at(2)).color.a, 0.5f);
  // Switched off so that the group plays no part in the checks on the canvas.
  group.setEnabled(false);
  hud.getComponent<Canvas>()->setEnabled(false);
  // Neither the later sibling nor the window is left; its own enabled canvas does not save it. The
  // overlay is a separate root and stays.
  EXPECT_EQ(reds(), (std::vector<float>{0.4f}));
  hud.getComponent<Canvas>()->setEnabled(true);
  hud.setActive(false);
  EXPECT_EQ(reds(), (std::vector<float>{0.4f}));
}

TEST_F(Ui, TextScalesWithItsElement) {
  auto& root = canvas("Canvas");
  auto& o = element("Title", root, {240, 400}, {200, 50});
  auto& t = o.addComponent<Text>();
  t.text = "Goal!";
  t.fontSize = 30.0f;
  o.transform().setLocalScale({2, 2, 1});
  auto list = drawList();
  ASSERT_EQ(list.size(), 1u);
  const auto& item = std::get<render::UiText>(list[0]);
  // The font size grows with the element: 30 * 2 = 60.
  EXPECT_FLOAT_EQ(item.size, 60.0f);
  // The corner stays at (240 - 100, 400 - 25) = (140, 375) while the size doubles from 200 by 50.
  EXPECT_EQ(item.rect, glm::vec4(140, 375, 400, 100));  // about its bottom-left pivot
}

// The player's text scale multiplies every text's size, with its element's scale, and nothing
// else: the rect the text must fit stays as laid out.
TEST_F(Ui, ThePlayersTextScaleGrowsEveryTextButNotItsRect) {
  auto& root = canvas("Canvas");
  auto& o = element("Title", root, {240, 400}, {200, 50});
  auto& t = o.addComponent<Text>();
  t.text = "Goal!";
  t.fontSize = 30.0f;
  o.transform().setLocalScale({2, 2, 1});
  uiPreferences(world).textScale = 1.25f;
  auto list = drawList();
  ASSERT_EQ(list.size(), 1u);
  const auto& item = std::get<render::UiText>(list[0]);
  EXPECT_FLOAT_EQ(item.size, 75.0f);
  EXPECT_EQ(item.rect, glm::vec4(140, 375, 400, 100));
  uiPreferences(world).textScale = 1.0f;
  EXPECT_FLOAT_EQ(std::get<render::UiText>(drawList()[0]).size, 60.0f);
}

TEST_F(Ui, SpritesAreUploadedOncePerShapeAndSize) {
  auto& root = canvas("Canvas");
  std::vector<std::string> uploads;
  // Stands in for the renderer's upload and notes each request. Handles start at 11, so they
  // cannot be mistaken for 0, which means no texture.
  setSpriteTextures(world, [&](std::string_view name, int w, int h, const uint8_t* px) -> render::TextureHandle {
    EXPECT_NE(px, nullptr);
    uploads.push_back(std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h));
    return static_cast<render::TextureHandle>(uploads.size() + 10);
  });
  auto sprite = [&](const std::string& name, const std::string& s, glm::vec2 size) {
    element(name, root, {240, 400}, size).addComponent<Image>().sprite = s;
  };
  sprite("A", "star", {50, 50});
  sprite("B", "star", {80, 80});
  sprite("C", "round", {200, 60});
  sprite("D", "round", {200, 60});
  sprite("E", "", {50, 50});
  // The first pass does the uploads and its result is dropped. The second must find them done, or
  // the list of uploads would have more than two entries.
  drawList();
  auto list = drawList();
  // Both stars share one 128 by 128 texture whatever their size, while "round" is made at the
  // element's size, so C and D share one because their sizes match.
  EXPECT_EQ(uploads, (std::vector<std::string>{"star 128x128", "round 200x60"}));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(std::get<render::UiRect>(list[0]).texture, 11u);
  EXPECT_EQ(std::get<render::UiRect>(list[1]).texture, 11u);
  EXPECT_EQ(std::get<render::UiRect>(list[3]).texture, 12u);
  EXPECT_EQ(std::get<render::UiRect>(list[4]).texture, 0u);
}

TEST(UiSprites, ShapesAreSolidInsideAndClearAtTheCorners) {
  // The engine's own shapes (the game registers pictures too, some of them opaque to the edge,
  // once its content is loaded into the same process).
  for (std::string_view name : {"round", "panel", "circle", "star", "arrow"}) {
    ASSERT_TRUE(ui::isKnownSprite(name)) << name;
    glm::ivec2 size = ui::spriteSize(name, {200, 80});
    auto px = ui::generateSprite(name, size.x, size.y);
    // Must hold before the pixels are read, because the index below is not checked. Each pixel
    // takes four bytes.
    ASSERT_EQ(px.size(), static_cast<size_t>(size.x * size.y * 4)) << name;
    // Rows follow each other and alpha is the fourth byte. In an image 200 wide, pixel (1, 2) has
    // its alpha at (2 * 200 + 1) * 4 + 3 = 1607.
    auto alphaAt = [&](int x, int y) { return px[(static_cast<size_t>(y) * size.x + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(size.x / 2, size.y / 2), 255) << name;
    EXPECT_EQ(alphaAt(0, 0), 0) << name;
    EXPECT_EQ(alphaAt(size.x - 1, size.y - 1), 0) << name;
  }
  // An unknown name gives no pixels, which callers can tell from a real picture by the empty
  // result.
  EXPECT_TRUE(ui::generateSprite("nonsense", 16, 16).empty());
  // The longer side is limited to 512 and the ratio kept: 250 * 512 / 1000 = 128.
  EXPECT_EQ(ui::spriteSize("panel", {1000, 250}), glm::ivec2(512, 128));
}

TEST(UiText, AlignmentWords) {
  struct Case {
    const char* text;
    bool ok;
    render::AlignH h;
    render::AlignV v;
  };
  // Words may be joined by a hyphen or a space, in either order of axes, and an axis that is not
  // named falls to the middle. Two words for the same axis, as in "left-right", are refused, and
  // so is an unknown word.
  for (const Case& c : {Case{"top-left", true, render::AlignH::Left, render::AlignV::Top},
                        Case{"bottom right", true, render::AlignH::Right, render::AlignV::Bottom},
                        Case{"center", true, render::AlignH::Center, render::AlignV::Middle},
                        Case{"left", true, render::AlignH::Left, render::AlignV::Middle},
                        Case{"top", true, render::AlignH::Center, render::AlignV::Top},
                        Case{"middle-center", true, render::AlignH::Center, render::AlignV::Middle},
                        Case{"left-right", false, {}, {}}, Case{"upper", false, {}, {}}, Case{"", false, {}, {}}}) {
    // No accepted case expects exactly this pair, so a parser that returned true without writing
    // its results would fail.
    render::AlignH h = render::AlignH::Left;
    render::AlignV v = render::AlignV::Bottom;
    EXPECT_EQ(parseAlignment(c.text, h, v), c.ok) << c.text;
    // For refused text just the return value is checked; nothing is claimed about what the two
    // outputs hold then.
    if (c.ok) {
      EXPECT_EQ(h, c.h) << c.text;
      EXPECT_EQ(v, c.v) << c.text;
    }
  }
}
