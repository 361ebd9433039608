// Tests of the window's input mapping (SDL events in a window of SDL's dummy video driver, no
// display needed, read back as the engine's input of the next frame) and of which web addresses
// a windowed run opens.
#include <cstdlib>
#include <memory>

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
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"https://", false}, Case{"https:///path", false},
                        Case{"https://example.org/a b", false}, Case{"https://example.org/\n--flag", false},
                        Case{"HTTPS://EXAMPLE.ORG", true}, Case{"", false}}) {
    EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
  }
}

}  // namespace
}  // namespace engine
