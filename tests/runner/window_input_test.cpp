// Tests of the window's input mapping (SDL events in a window of SDL's dummy video driver, no
// display needed, read back as the engine's input of the next frame) and of which web addresses
// a windowed run opens.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/runner/WebPage.h"
#include "platform/runner/WindowInput.h"

namespace engine {
namespace {

class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Twice the logical screen: a window point (x, y) is the logical (x / 2, 800 - y / 2).
    window_ = SDL_CreateWindow("test", 0, 0, 960, 1600, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    input_ = std::make_unique<WindowInput>(PointerMapper(window_, false));
  }
  void TearDown() override {
    input_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ::unsetenv("SDL_VIDEODRIVER");
  }

  void finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = nx;
    ev.tfinger.y = ny;
    EXPECT_TRUE(input_->handle(ev, in_));
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowInput> input_;
  Input in_;
};

TEST_F(WindowInputTest, TheFirstFingerIsThePointerAndTheOthersAreNumberedTouches) {
  finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);  // the pointer
  finger(SDL_FINGERDOWN, 502, 0.75f, 0.25f);
  finger(SDL_FINGERDOWN, 503, 0.5f, 0.75f);
  in_.beginFrame();
  ASSERT_EQ(in_.touchCount(), 3);
  EXPECT_TRUE(in_.getMouseButtonDown());
  EXPECT_EQ(in_.mousePosition(), glm::vec2(120, 400));
  EXPECT_EQ(in_.getTouch(1).fingerId, 1);
  EXPECT_EQ(in_.getTouch(1).position, glm::vec2(360, 600));
  EXPECT_EQ(in_.getTouch(2).fingerId, 2);

  // Finger 1 lifts; the next new finger takes the lowest free number, 1.
  finger(SDL_FINGERUP, 502, 0.75f, 0.25f);
  in_.beginFrame();
  in_.beginFrame();
  finger(SDL_FINGERDOWN, 504, 0.1f, 0.1f);
  finger(SDL_FINGERMOTION, 501, 0.5f, 0.5f);
  in_.beginFrame();
  ASSERT_EQ(in_.touchCount(), 3);
  EXPECT_EQ(in_.mousePosition(), glm::vec2(240, 400));
  EXPECT_EQ(in_.getTouch(1).fingerId, 2);
  EXPECT_EQ(in_.getTouch(2).fingerId, 1);
  EXPECT_EQ(in_.getTouch(2).phase, Touch::Phase::Began);

  // The pointer's finger lifts while others stay: the next finger down is the pointer again.
  finger(SDL_FINGERUP, 501, 0.5f, 0.5f);
  in_.beginFrame();
  EXPECT_TRUE(in_.getMouseButtonUp());
  finger(SDL_FINGERDOWN, 505, 0.5f, 0.0f);
  in_.beginFrame();
  EXPECT_TRUE(in_.getMouseButtonDown());
  EXPECT_EQ(in_.mousePosition(), glm::vec2(240, 800));
  EXPECT_EQ(in_.touchCount(), 3);  // the pointer and fingers 2 and 1
}

TEST_F(WindowInputTest, MouseEventsMadeFromTouchesAreIgnoredAndEscapeIsBack) {
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.which = SDL_TOUCH_MOUSEID;
  ev.button.button = SDL_BUTTON_LEFT;
  EXPECT_TRUE(input_->handle(ev, in_));
  ev.key = {};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  EXPECT_TRUE(input_->handle(ev, in_));
  in_.beginFrame();
  EXPECT_FALSE(in_.getMouseButtonDown());
  EXPECT_TRUE(in_.backPressed());
  ev = {};
  ev.type = SDL_QUIT;
  EXPECT_FALSE(input_->handle(ev, in_));
}

// A key press as SDL sends it: the key's label (its keycode), modifiers, whether it repeats.
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = sym;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  ev.key.keysym.mod = mod;
  ev.key.repeat = repeat;
  return ev;
}

TEST_F(WindowInputTest, LettersDigitsAndSpaceReachTheGameByNameAndTheWindowsKeysDoNot) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    Uint8 repeat;
    std::vector<std::string> keys;  // what the game sees
    WindowCommand command;
  };
  const std::vector<Case> cases = {
      {SDLK_p, KMOD_NONE, 0, {"p"}, WindowCommand::None},
      {SDLK_SPACE, KMOD_NONE, 0, {"space"}, WindowCommand::None},
      {SDLK_m, KMOD_LSHIFT, 0, {"m"}, WindowCommand::None},  // Shift+M is still M
      {SDLK_7, KMOD_NONE, 0, {"7"}, WindowCommand::None},
      {SDLK_p, KMOD_NONE, 1, {}, WindowCommand::None},   // a held key's repeats are not presses
      {SDLK_m, KMOD_LCTRL, 0, {}, WindowCommand::None},  // a shortcut of the desktop, not the game's
      {SDLK_F11, KMOD_NONE, 0, {}, WindowCommand::ToggleFullscreen},
      {SDLK_RETURN, KMOD_LALT, 0, {}, WindowCommand::ToggleFullscreen},
      {SDLK_KP_ENTER, KMOD_RALT, 0, {}, WindowCommand::ToggleFullscreen},
      {SDLK_RETURN, KMOD_NONE, 0, {}, WindowCommand::None},
      {SDLK_F11, KMOD_NONE, 1, {}, WindowCommand::None},
      {SDLK_F12, KMOD_NONE, 0, {}, WindowCommand::Screenshot},
      {SDLK_F1, KMOD_NONE, 0, {}, WindowCommand::ToggleKeyList},
      {SDLK_ESCAPE, KMOD_NONE, 0, {}, WindowCommand::None},
  };
  for (const Case& c : cases) {
    const SDL_Event ev = keyDown(c.sym, c.mod, c.repeat);
    EXPECT_TRUE(input_->handle(ev, in_));
    in_.beginFrame();
    EXPECT_EQ(in_.keysPressed(), c.keys) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    EXPECT_EQ(windowCommand(ev), c.command) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
  SDL_Event up = keyDown(SDLK_F11);
  up.type = SDL_KEYUP;
  EXPECT_EQ(windowCommand(up), WindowCommand::None) << "a key's release does nothing";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(WebPage, OnlyPlainHttpAndHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool web;
  };
  for (const Case& c : {Case{"https://example.org/games?id=7", true}, Case{"http://example.org", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"https://", false},
                        Case{"https:///path", false}, Case{"https://example.org/a b", false},
                        Case{"https://example.org/\n--flag", false}, Case{"HTTPS://EXAMPLE.ORG", true}, Case{"", false}}) {
    EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
  }
}

}  // namespace
}  // namespace engine
