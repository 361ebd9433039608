// A scripted drag for scene tests, played by the runner's own script player
// (engine::ScriptPlayer) from a `drag` line of an input script, so its frames are those of
// `football --input` with that line: down at `from` in the first frame, a move in every
// following frame along the line by the time elapsed over `seconds`, and the up at `to` in the
// first frame at or after `seconds` since the down. What a scene test measures for a drag (the
// kick tables of docs/kick.md), the runner reproduces with the line scriptDragLine() writes.
#pragma once

#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/runner/InputScript.h"

namespace testing_support {

// A number as a script writes it: the shortest decimal text that reads back as the same value.
template <class Number>
std::string scriptNumber(Number v) {
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The input-script line of the drag, due at unscaled time `at`.
inline std::string scriptDragLine(double at, glm::vec2 from, glm::vec2 to, float seconds) {
  return scriptNumber(at) + " drag " + scriptNumber(from.x) + " " + scriptNumber(from.y) + " " + scriptNumber(to.x) + " " +
         scriptNumber(to.y) + " " + scriptNumber(seconds);
}

// Plays the drag from the coming frame on; `frame` runs one frame of `frameSeconds`. Returns
// once the frame of the up has run.
template <class Frame>
void scriptedDrag(engine::World& world, Frame&& frame, glm::vec2 from, glm::vec2 to, float seconds, float frameSeconds) {
  const double due = world.time().unscaledTimePrecise() + frameSeconds;
  auto parsed = engine::parseInputScript(scriptDragLine(due, from, to, seconds), "scripted drag");
  if (!parsed.script) throw std::runtime_error(parsed.error);
  engine::ScriptPlayer player(std::move(*parsed.script));
  do {
    if (auto err = player.beforeFrame(world, world.time().unscaledTimePrecise() + frameSeconds)) throw std::runtime_error(*err);
    frame();
  } while (!player.finished());
}

}  // namespace testing_support
