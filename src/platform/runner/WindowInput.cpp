// The window's input (see WindowInput.h). Depends on SDL2, Input and the letterbox maths.
#include "platform/runner/WindowInput.h"

#include <algorithm>
#include <string>

#include "platform/render/RenderTypes.h"

namespace engine {

// Turns SDL window, mouse, touch and key events into queued engine input with positions in logical
// pixels. Mouse positions arrive in window points and touches already normalized; both end in
// fromNormalized, which goes through the drawable's pixels and the letterbox. The handler keeps
// which finger is primary and the numbers of the others between events, so events must be passed
// in the order SDL delivers them.
void drawableSize(SDL_Window* window, bool gl, int& w, int& h) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
  (void)gl;
  SDL_GetWindowSizeInPixels(window, &w, &h);
#else
  if (gl) SDL_GL_GetDrawableSize(window, &w, &h);
  else SDL_GetWindowSize(window, &w, &h);
#endif
}

glm::vec2 PointerMapper::fromWindowPoint(float x, float y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  drawableSize(window_, gl_, pw, ph);
  // A window without area would make the division below fail, so the origin is returned instead.
  if (ww <= 0 || wh <= 0) return {0.0f, 0.0f};
  // Dividing by the size in points removes the display scale: in a 480 x 800 point window with 960
  // x 1600 pixels, (240, 200) becomes (0.5, 0.25), then pixel (480, 1200) counted from the bottom.
  return fromNormalized(x / static_cast<float>(ww), y / static_cast<float>(wh));
}

glm::vec2 PointerMapper::fromNormalized(float nx, float ny) const {
  int pw = 0, ph = 0;
  drawableSize(window_, gl_, pw, ph);
  render::Letterbox box = render::letterbox(pw, ph);
  return render::viewportToLogical(box, {nx * static_cast<float>(pw), (1.0f - ny) * static_cast<float>(ph)});
}

bool WindowInput::handle(const SDL_Event& ev, Input& input) {
  switch (ev.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT: return ev.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return true;
      input.queue({ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                   mapper_.fromWindowPoint(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))});
      return true;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
      input.queue({InputEvent::Kind::PointerMove,
                   mapper_.fromWindowPoint(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))});
      return true;
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return true;
      const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.queue({InputEvent::Kind::Wheel, {flip * static_cast<float>(ev.wheel.x), flip * static_cast<float>(ev.wheel.y)}});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(ev.type, ev.tfinger.fingerId, mapper_.fromNormalized(ev.tfinger.x, ev.tfinger.y), input);
      return true;
    case SDL_KEYDOWN: {
      if (ev.key.repeat) return true;
      if (ev.key.keysym.scancode == SDL_SCANCODE_ESCAPE || ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        input.queue({InputEvent::Kind::Back, {}});
        return true;
      }
      if (ev.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return true;
      const SDL_Keycode sym = ev.key.keysym.sym;
      if (sym == SDLK_SPACE) input.queue({InputEvent::Kind::Key, {}, 0, "space"});
      else if (sym == SDLK_LEFT) input.queue({InputEvent::Kind::Key, {}, 0, "left"});
      else if (sym == SDLK_RIGHT) input.queue({InputEvent::Kind::Key, {}, 0, "right"});
      else if (sym == SDLK_TAB) input.queue({InputEvent::Kind::Key, {}, 0, "tab"});
      else if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9))
        input.queue({InputEvent::Kind::Key, {}, 0, std::string(1, static_cast<char>(sym))});
      return true;
    }
    default: return true;
  }
}

WindowCommand windowCommand(const SDL_Event& ev) {
  if (ev.type != SDL_KEYDOWN || ev.key.repeat) return WindowCommand::None;
  const SDL_Keycode sym = ev.key.keysym.sym;
  if (sym == SDLK_F11) return WindowCommand::ToggleFullscreen;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT)) return WindowCommand::ToggleFullscreen;
  if (sym == SDLK_F12) return WindowCommand::Screenshot;
  if (sym == SDLK_F1) return WindowCommand::ToggleKeyList;
  return WindowCommand::None;
}

void WindowInput::finger(Uint32 type, SDL_FingerID id, glm::vec2 at, Input& input) {
  if (type == SDL_FINGERDOWN) {
    if (!fingerDown_) {
      fingerDown_ = true;
      finger_ = id;
      input.queue({InputEvent::Kind::PointerDown, at});
      return;
    }
    // A second down of a finger already held must not give it another number.
    if (id == finger_ || others_.count(id)) return;
    // With numbers 1 and 3 held, n stops at 2.
    int n = 1;
    while (std::any_of(others_.begin(), others_.end(), [n](const auto& other) { return other.second == n; })) ++n;
    others_[id] = n;
    input.queue({InputEvent::Kind::FingerDown, at, n});
    return;
  }
  const bool up = type == SDL_FINGERUP;
  if (fingerDown_ && id == finger_) {
    // The other fingers keep their numbers; the next new finger down becomes the primary pointer.
    if (up) fingerDown_ = false;
    input.queue({up ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove, at});
    return;
  }
  auto it = others_.find(id);
  if (it == others_.end()) return;
  input.queue({up ? InputEvent::Kind::FingerUp : InputEvent::Kind::FingerMove, at, it->second});
  if (up) others_.erase(it);
}

}  // namespace engine
