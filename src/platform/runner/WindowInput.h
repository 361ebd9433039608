// The window's input: SDL2 events turned into the engine's input events (Input.h), with
// positions mapped from the window to the logical 480 x 800 screen through the letterbox.
// Depends on SDL2, Input and the letterbox maths of the renderer's plain data.
//
//  - The mouse's left button and motion are the primary pointer (synthesized mouse events of
//    touches are ignored: the fingers come as themselves).
//  - The first finger down is the primary pointer while it is held; further fingers are
//    touches 1, 2, ... (the lowest number free when they come down) until they lift.
//  - Escape and the Android back key (not their repeats) are the back key.
//  - The letters, digits and Space (by the key's label in the keyboard's layout, not its
//    repeats, not with Ctrl, Alt or the system key held) are the keys of those names (Input.h).
//  - handle() is false for the events that close the window.
//  - The window's own keys are windowCommand()'s: F11 and Alt+Enter switch full screen, F12
//    takes a screenshot, F1 shows or hides the list of keys. They reach the game as nothing.
#pragma once

#include <map>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "platform/input/Input.h"

namespace engine {

// The window's size in pixels (the drawable's size for a GL window).
void drawableSize(SDL_Window* window, bool gl, int& w, int& h);

// Window points (origin top-left) or normalized touch coordinates -> logical pixels.
class PointerMapper {
 public:
  PointerMapper(SDL_Window* window, bool gl) : window_(window), gl_(gl) {}
  glm::vec2 fromWindowPoint(float x, float y) const;
  glm::vec2 fromNormalized(float nx, float ny) const;

 private:
  SDL_Window* window_;
  bool gl_;
};

enum class WindowCommand { None, ToggleFullscreen, Screenshot, ToggleKeyList };

// The window's own command of a key event (not its repeats), or None.
WindowCommand windowCommand(const SDL_Event& ev);

class WindowInput {
 public:
  explicit WindowInput(PointerMapper mapper) : mapper_(mapper) {}
  bool handle(const SDL_Event& ev, Input& input);

 private:
  void finger(Uint32 type, SDL_FingerID id, glm::vec2 at, Input& input);

  PointerMapper mapper_;
  bool fingerDown_ = false;  // the primary pointer is a finger, held
  SDL_FingerID finger_ = 0;
  std::map<SDL_FingerID, int> others_;  // the further fingers and their touch numbers
};

}  // namespace engine
