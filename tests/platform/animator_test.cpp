// Animators: triggers and bools driving states, tweens over time, the update modes, and a
// window authored in a scene file that a button opens and closes.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/ui/UiPreferences.h"
#include "platform/ui/UiSystem.h"
#include "support/WorldFixture.h"

using namespace engine;
using anim::StateSpec;
using anim::TransitionSpec;
using anim::TweenSpec;
using Kind = engine::InputEvent::Kind;

namespace {

// Builds animators in code and later from scene text, sets triggers or bools, lets time pass and
// checks the state together with what it did to its target. A trigger or bool is taken up in a
// following frame, and a state with a duration and a next state moves on by itself once its time
// is over. States and transitions are filled in between beginLoad and endLoad, before the animator
// starts. Times are chosen clearly before or after the end of a state, since the world moves in
// whole frames.
class Animators : public testing_support::WorldFixture {
 protected:
  // A window (canvas group + image) under a canvas, hidden until its animator shows it.
  GameObject& window(const std::string& name) {
    // One canvas is made on first use and shared by the windows of a test.
    if (!canvas_) {
      canvas_ = &object("Canvas");
      canvas_->addComponent<Canvas>();
    }
    auto& w = world.createObject(name, &canvas_->transform());
    w.addComponent<RectTransform>().sizeDelta = {300, 200};
    w.addComponent<CanvasGroup>();
    w.addComponent<Image>();
    return w;
  }
  // Closed -> (Open) -> Opening (fade in over 0.5 s) -> Open -> (Close) -> Closing (fade out
  // from the current alpha over 0.2 s) -> Closed.
  Animator& windowAnimator(GameObject& host, GameObject& win, const std::string& mode = "scaled") {
    // The load bracket holds the animator back until its fields are set; endLoad then lets it
    // enter "Closed", which hides the window.
    world.beginLoad();
    auto& a = host.addComponent<Animator>();
    a.updateMode = mode;
    a.initial = "Closed";
    StateSpec closed{.name = "Closed", .hide = {win.ref()}};
    StateSpec opening{.name = "Opening", .show = {win.ref()}, .duration = 0.5f, .next = "Open"};
    // Opening names both ends of the fade, so it begins at 0 whatever alpha the window had.
    // Closing gives only the end and starts from the present alpha.
    opening.tweens.push_back({.target = win.ref(), .opacity = {.from = 0.0f, .to = 1.0f}});
    StateSpec open{.name = "Open"};
    StateSpec closing{.name = "Closing", .duration = 0.2f, .next = "Closed"};
    closing.tweens.push_back({.target = win.ref(), .opacity = {.to = 0.0f}});
    // The list copies the states, so their tweens have to be added before this line.
    a.states = {closed, opening, open, closing};
    // Only the two resting states react to triggers. Opening and Closing leave through their next
    // state, so a trigger set meanwhile has to wait.
    a.transitions = {TransitionSpec{.from = "Closed", .to = "Opening", .trigger = "Open"},
                     TransitionSpec{.from = "Open", .to = "Closing", .trigger = "Close"}};
    world.endLoad();
    return a;
  }
  // Needs a CanvasGroup on the object, as window() adds one; there is no check for a missing one.
  static float alpha(GameObject& w) { return w.getComponent<CanvasGroup>()->alpha; }

  // Not owned here: the canvas belongs to the world.
  GameObject* canvas_ = nullptr;
};

}  // namespace

TEST_F(Animators, TriggerOpensTheWindowOverItsDuration) {
  auto& win = window("Window");
  auto& host = object("Menu");
  Animator& a = windowAnimator(host, win);
  EXPECT_TRUE(a.isInState("Closed"));
  EXPECT_FALSE(win.activeSelf());

  a.SetTrigger("Open");
  // The frame that takes the trigger enters Opening at its very start, so the window is already
  // active but still fully transparent.
  frame();
  EXPECT_TRUE(a.isInState("Opening"));
  EXPECT_TRUE(win.activeSelf());
  EXPECT_FLOAT_EQ(alpha(win), 0.0f);
  EXPECT_FALSE(a.triggerSet("Open"));  // consumed
  // Half of the 0.5 s fade; the tolerance leaves room for the steps of the frames.
  simulate(0.25f);
  EXPECT_NEAR(alpha(win), 0.5f, 0.04f);
  simulate(0.3f);
  EXPECT_TRUE(a.isInState("Open"));
  EXPECT_FLOAT_EQ(alpha(win), 1.0f);

  // A trigger that the current state does not use waits to be consumed.
  a.SetTrigger("Open");
  simulate(0.1f);
  EXPECT_TRUE(a.isInState("Open"));
  EXPECT_TRUE(a.triggerSet("Open"));
  a.SetTrigger("Close");
  // The extra frame takes the trigger, then 0.1 s is half of the 0.2 s closing time.
  simulate(0.1f + kFrame);
  EXPECT_TRUE(a.isInState("Closing"));
  EXPECT_NEAR(alpha(win), 0.5f, 0.1f);  // from the alpha it had when closing began
  // About 0.25 s in all, past the 0.2 s of Closing, so Closed is entered and left again.
  simulate(0.15f);
  EXPECT_TRUE(a.isInState("Opening"));  // Closed took the waiting trigger at once
  EXPECT_FALSE(a.triggerSet("Open"));

  // Hidden and shown again, it starts over from its initial state.
  host.setActive(false);
  // No frame runs before the checks: switching the object on is enough to enter the initial state
  // and hide the window again.
  host.setActive(true);
  EXPECT_TRUE(a.isInState("Closed"));
  EXPECT_FALSE(win.activeSelf());
  EXPECT_TRUE(log.diagnostics().empty());
}

TEST_F(Animators, BoolDrivesStatesAndTweensEaseScaleAndPosition) {
  auto& win = window("Badge");
  auto& host = object("Host");
  world.beginLoad();
  auto& a = host.addComponent<Animator>();
  // Without a next state, Lit stays after its 0.4 s and keeps the end values until the bool turns
  // false.
  StateSpec lit{.name = "Lit", .duration = 0.4f, .easing = "ease-out"};
  // Scale and position name only their ends, so they start from the target's present values, here
  // a scale of 1 and an offset of 0.
  TweenSpec grow{.target = win.ref()};
  grow.scale.to = {2, 2, 1};
  grow.position.to = {0, 50, 0};
  lit.tweens.push_back(grow);
  a.states = {StateSpec{.name = "Idle"}, lit};
  // "any" also matches while Lit is the current state and the bool is still true, yet that must
  // not enter Lit anew.
  a.transitions = {TransitionSpec{.from = "any", .to = "Lit", .boolName = "Lit", .value = true},
                   TransitionSpec{.from = "Lit", .to = "Idle", .boolName = "Lit", .value = false}};
  world.endLoad();

  frame();
  EXPECT_TRUE(a.isInState("Idle"));
  a.SetBool("Lit", true);
  EXPECT_TRUE(a.GetBool("Lit"));
  frame();
  ASSERT_TRUE(a.isInState("Lit"));
  simulate(0.2f);
  // Half way with ease-out: 1 - 0.5^3 of the way.
  EXPECT_NEAR(win.transform().localScale().x, 1.875f, 1e-3f);
  // 50 * 0.875 = 43.75. The target has a RectTransform, so the position tween moves its anchored
  // position.
  EXPECT_NEAR(win.getComponent<RectTransform>()->anchoredPosition.y, 50.0f * 0.875f, 1e-2f);
  // 0.7 s in all, well past the 0.4 s of the tween, so a restarted state would show a smaller
  // state time.
  simulate(0.5f);
  EXPECT_TRUE(a.isInState("Lit"));
  EXPECT_GT(a.stateTime(), 0.6f);  // the bool still holds, but the state is not restarted
  EXPECT_EQ(win.transform().localScale(), glm::vec3(2, 2, 1));
  EXPECT_EQ(win.getComponent<RectTransform>()->anchoredPosition, glm::vec2(0, 50));
  // The 300 x 200 window at scale 2 is 600 x 400 around its centre. The centre is at (240, 450),
  // which is 50 above its resting place, so the corner is at 240 - 300 = -60 and 450 - 200 = 250.
  EXPECT_EQ(win.getComponent<RectTransform>()->screenRect(), glm::vec4(-60, 250, 600, 400));
  a.SetBool("Lit", false);
  frame();
  EXPECT_TRUE(a.isInState("Idle"));
}

// Less motion: a decorative animator's window opens at its full size from the first frame (no
// pop) and closes without shrinking, while its fade, its states and their timing are what they
// always are; an animator not marked decorative moves as before. Each case runs the same open and
// close and records the scale and the alpha half way through the opening.
TEST_F(Animators, ReducedMotionStopsADecorativeWindowsPopButNotItsFadeOrTiming) {
  struct Case {
    const char* what;
    bool decorative, reduceMotion;
    float halfWayScale;  // the card's scale about half way through the 0.25 s opening (linear)
  };
  for (const Case& c : {Case{"decorative, less motion", true, true, 1.0f}, Case{"decorative, motion", true, false, 0.9f},
                        Case{"not decorative, less motion", false, true, 0.9f}}) {
    SCOPED_TRACE(c.what);
    auto& win = window(std::string("Window ") + c.what);
    auto& host = object(std::string("Host ") + c.what);
    uiPreferences(world).reduceMotion = c.reduceMotion;
    Animator& a = windowAnimator(host, win);
    a.decorative = c.decorative;
    // The opening also pops the window from 0.8 to full size; the closing shrinks it to 0.9.
    a.states[1].duration = 0.25f;
    a.states[1].tweens[0].scale = {.from = {0.8f, 0.8f, 1.0f}, .to = {1.0f, 1.0f, 1.0f}};
    a.states[3].tweens[0].scale.to = {0.9f, 0.9f, 1.0f};

    a.SetTrigger("Open");
    frame();
    ASSERT_TRUE(a.isInState("Opening"));
    for (int i = 0; i < 7; ++i) frame();  // 0.117 s of the 0.25
    EXPECT_NEAR(win.transform().localScale().x, c.halfWayScale, 0.02f);
    EXPECT_NEAR(alpha(win), 0.5f, 0.05f) << "the fade runs either way";
    for (int i = 0; i < 9; ++i) frame();  // 0.267 s
    EXPECT_TRUE(a.isInState("Open")) << "the same timing either way";
    EXPECT_FLOAT_EQ(win.transform().localScale().x, 1.0f);

    a.SetTrigger("Close");
    simulate(0.1f);
    ASSERT_TRUE(a.isInState("Closing"));
    const float closing = win.transform().localScale().x;
    if (c.decorative && c.reduceMotion) EXPECT_FLOAT_EQ(closing, 0.9f) << "no shrinking: it stands at the end size";
    else EXPECT_GT(closing, 0.9f) << "still shrinking";
    EXPECT_GT(alpha(win), 0.0f);
    simulate(0.15f);
    EXPECT_TRUE(a.isInState("Closed"));
    EXPECT_FALSE(win.activeSelf());
  }
  EXPECT_TRUE(log.diagnostics().empty());
}

TEST_F(Animators, RotationTurnsThroughTheAnglesAsWritten) {
  auto& host = object("Keeper");
  world.beginLoad();
  auto& a = host.addComponent<Animator>();
  StateSpec spin{.name = "Spin", .duration = 1.0f};
  TweenSpec turn{.target = host.ref()};
  turn.rotation.from = {0, 0, 0};
  turn.rotation.to = {0, 270, 0};
  turn.position.to = {0, 2, 0};
  spin.tweens.push_back(turn);
  a.states = {spin};
  world.endLoad();
  simulate(0.5f);
  EXPECT_NEAR(host.transform().localEulerAngles().y, 135.0f, 0.5f);  // not the short way to -90
  EXPECT_NEAR(host.transform().localPosition().y, 1.0f, 1e-3f);      // no RectTransform: the transform
  simulate(0.6f);
  EXPECT_NEAR(host.transform().localEulerAngles().y, 270.0f, 0.5f);
}

TEST_F(Animators, UnscaledRunsWhileTimeStandsStillAndScaledWaits) {
  auto& w1 = window("Pause");
  auto& w2 = window("Hint");
  Animator& unscaled = windowAnimator(object("A"), w1, "unscaled");
  Animator& scaled = windowAnimator(object("B"), w2, "scaled");
  // Stopped before the triggers are set, so neither window has opened on running time.
  world.time().setTimeScale(0.0f);
  unscaled.SetTrigger("Open");
  scaled.SetTrigger("Open");
  simulate(1.0f);
  EXPECT_TRUE(unscaled.isInState("Open"));
  EXPECT_FLOAT_EQ(alpha(w1), 1.0f);
  // The change of state itself does not wait for game time: the trigger was taken, and only the
  // time within the state stands still.
  EXPECT_TRUE(scaled.isInState("Opening"));
  EXPECT_FLOAT_EQ(scaled.stateTime(), 0.0f);
  EXPECT_FLOAT_EQ(alpha(w2), 0.0f);
  world.time().setTimeScale(1.0f);
  simulate(0.6f);
  EXPECT_TRUE(scaled.isInState("Open"));
}

TEST_F(Animators, OneHiddenByAnotherInTheFrameIsNotAdvancedUnlessShownAgainBeforeItsTurn) {
  // Animators advance in the order they were enabled: the hider, the shower, then the watched
  // one. The hider hides the watched object; with `showAgain` the shower shows it again (it
  // starts over from its initial state) before the watched animator's turn comes.
  for (bool showAgain : {false, true}) {
    SCOPED_TRACE(showAgain);
    GameObject& hiderHost = object(showAgain ? "Hider A" : "Hider B");
    GameObject& showerHost = object(showAgain ? "Shower A" : "Shower B");
    GameObject& watchedHost = object(showAgain ? "Watched A" : "Watched B");
    world.beginLoad();
    auto& hider = hiderHost.addComponent<Animator>();
    hider.states = {StateSpec{.name = "Idle"}, StateSpec{.name = "Hiding", .hide = {watchedHost.ref()}}};
    hider.transitions = {TransitionSpec{.from = "Idle", .to = "Hiding", .trigger = "Go"}};
    auto& shower = showerHost.addComponent<Animator>();
    shower.states = {StateSpec{.name = "Idle"}, StateSpec{.name = "Showing", .show = {watchedHost.ref()}}};
    shower.transitions = {TransitionSpec{.from = "Idle", .to = "Showing", .trigger = "Go"}};
    auto& watched = watchedHost.addComponent<Animator>();
    watched.states = {StateSpec{.name = "Running"}};
    world.endLoad();
    frame();
    const float before = watched.stateTime();
    ASSERT_GT(before, 0.0f);
    hider.SetTrigger("Go");
    if (showAgain) shower.SetTrigger("Go");
    frame();
    EXPECT_EQ(watchedHost.activeSelf(), showAgain);
    if (showAgain) {
      EXPECT_FLOAT_EQ(watched.stateTime(), kFrame) << "started over, then advanced in its turn";
    } else {
      EXPECT_FLOAT_EQ(watched.stateTime(), before) << "hidden before its turn: not advanced";
    }
  }
}

TEST_F(Animators, UnknownTriggerDoesNothingAndSaysNothing) {
  auto& win = window("Window");
  Animator& a = windowAnimator(object("Menu"), win);
  a.SetTrigger("Nope");
  simulate(0.2f);
  EXPECT_TRUE(a.isInState("Closed"));
  // A trigger that no transition names is not kept, unlike "Open" in the first test, which waits
  // until a state uses it.
  EXPECT_FALSE(a.triggerSet("Nope"));
  EXPECT_TRUE(log.diagnostics().empty());
  // Checks the ordinary log too, so not even a plain line may be written.
  EXPECT_TRUE(log.lines().empty());
}

// --- authored in a scene file (the example of docs/ui.md) ---------------------------------

namespace {

// The animator sits on "Window" but hides only its child "Panel": hiding its own object would
// switch the animator off and send it back to its initial state. It runs unscaled so that it works
// while the game is paused. The Close button lies inside the panel and is hidden with it. The
// misspelling test replaces the first "duration": 0.3 in this text, which must stay the one in
// "Opening".
const char* kSettingsScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
    {"name": "SettingsButton", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
       "anchoredPosition": [0, 40], "sizeDelta": [220, 70]},
      {"type": "Image", "color": "#2E7D32", "sprite": "round"},
      {"type": "Button", "onClick": [{"target": {"ref": "window"}, "method": "SetTrigger", "string": "Open"}]}
    ], "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Settings", "fontSize": 28, "bold": true}]}
    ]},
    {"name": "Window", "id": "window", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 300]},
      {"type": "Animator", "initial": "Closed", "updateMode": "unscaled",
       "states": [
         {"name": "Closed", "hide": [{"ref": "panel"}]},
         {"name": "Opening", "show": [{"ref": "panel"}], "duration": 0.3, "easing": "ease-out",
          "tweens": [{"target": {"ref": "panel"}, "opacity": {"from": 0, "to": 1},
                      "scale": {"from": [0.8, 0.8, 1], "to": [1, 1, 1]}}],
          "next": "Open"},
         {"name": "Open"},
         {"name": "Closing", "duration": 0.2, "tweens": [{"target": {"ref": "panel"}, "opacity": {"to": 0}}],
          "next": "Closed"}
       ],
       "transitions": [
         {"from": "Closed", "to": "Opening", "trigger": "Open"},
         {"from": "Open", "to": "Closing", "trigger": "Close"}
       ]}
    ], "children": [
      {"name": "Panel", "id": "panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup"},
        {"type": "Image", "color": "#FFFFFFF0", "sprite": "panel"}
      ], "children": [
        {"name": "Close", "components": [
          {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
           "anchoredPosition": [-10, -10], "sizeDelta": [60, 60]},
          {"type": "Image", "color": "#C62828", "sprite": "circle"},
          {"type": "Button", "onClick": [{"target": {"ref": "window"}, "method": "SetTrigger", "string": "Close"}]}
        ]}
      ]}
    ]}
  ]}
]})";

class AuthoredWindow : public testing_support::WorldFixture {
 protected:
  // Declared before the library that is built from it, so it is destroyed after it.
  ComponentRegistry registry;
  std::unique_ptr<SceneLibrary> library;

  // The component types have to be registered before a scene is loaded, since the text refers to
  // them by name. The tests load from text, so the folder given to the library holds nothing they
  // need.
  void SetUp() override {
    registerEngineComponents(registry);
    registerUiComponents(registry);
    registerAnimatorComponents(registry);
    library = std::make_unique<SceneLibrary>(std::filesystem::temp_directory_path(), registry);
  }
  // Presses and releases at the centre of the button's screen rectangle, where z is the width and
  // w the height. The two frames leave time for the click to set the trigger and for the animator
  // to take it. A failed ASSERT leaves only this helper, and the calling test goes on.
  void tapCentreOf(const char* path) {
    GameObject* o = world.find(path);
    ASSERT_NE(o, nullptr) << path;
    auto r = o->getComponent<Button>()->screenRect();
    ASSERT_TRUE(r) << path;
    glm::vec2 c{r->x + r->z / 2, r->y + r->w / 2};
    pointer(Kind::PointerDown, c);
    pointer(Kind::PointerUp, c);
    frame();
    frame();
  }
};

}  // namespace

TEST_F(AuthoredWindow, ButtonOpensAndClosesTheWindowEvenWhilePaused) {
  // The result is empty on success and otherwise holds the error text.
  auto err = library->loadText(world, kSettingsScene, "settings.json");
  ASSERT_FALSE(err) << *err;
  auto* animator = world.find("Canvas/Window")->getComponent<Animator>();
  // Closed has already hidden the panel, so it is looked up with findAny, while find serves for
  // the active objects.
  GameObject* panel = world.findAny("Canvas/Window/Panel");
  ASSERT_TRUE(animator && panel);
  EXPECT_FALSE(panel->activeSelf());
  // From here on only unscaled time moves, so a scaled animator would stay at the start of
  // Opening.
  world.time().setTimeScale(0.0f);

  tapCentreOf("Canvas/SettingsButton");
  EXPECT_TRUE(animator->isInState("Opening"));
  EXPECT_TRUE(panel->activeSelf());
  simulate(0.4f);
  EXPECT_TRUE(animator->isInState("Open"));
  EXPECT_FLOAT_EQ(panel->getComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(panel->transform().localScale(), glm::vec3(1.0f));
  // Once open, the panel must also let taps through to its button, or the window could not be
  // closed.
  EXPECT_TRUE(world.find("Canvas/Window/Panel/Close")->getComponent<Button>()->isClickableButton());

  tapCentreOf("Canvas/Window/Panel/Close");
  simulate(0.3f);
  EXPECT_TRUE(animator->isInState("Closed"));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(log.diagnostics().empty());
}

TEST_F(AuthoredWindow, AMisspelledFieldIsRefusedWithItsName) {
  std::string text = kSettingsScene;
  // Replaces exactly the 15 characters of the field, quotes and value included. If the scene text
  // no longer held them, find would return npos and replace would throw.
  text.replace(text.find("\"duration\": 0.3"), 15, "\"duraton\": 0.3");
  auto err = library->loadText(world, text, "settings.json");
  ASSERT_TRUE(err);
  // The message gives the whole path: Opening is the second state, so its index is 1.
  EXPECT_NE(err->find("states[1].duraton"), std::string::npos) << *err;
}
