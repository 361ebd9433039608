// A scripted drag for scene tests, as the runner plays `drag`: down at `from`, a move every
// frame along the line, up at `to` once `seconds` have passed (each in its own frame).
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace testing_support {

template <class Frame>
void scriptedDrag(engine::World& world, Frame&& frame, glm::vec2 from, glm::vec2 to, float seconds,
                  float frameSeconds) {
  using Kind = engine::InputEvent::Kind;
  world.input().queue({Kind::PointerDown, from});
  frame();
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
  for (int i = 1; i <= frames; ++i) {
    world.input().queue({Kind::PointerMove, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))});
    frame();
  }
  world.input().queue({Kind::PointerUp, to});
  frame();
}

}  // namespace testing_support
