// Scripted input for the runner: the script file (parsed here) and the player that turns its
// events into the engine's pointer and key events, frame by frame.
// Depends on the World, its Input, the main Camera and engine::ScreenElement.
//
// Script format (docs/runner.md): one event a line, `TIME EVENT ARGS...`; blank lines and
// lines whose first non-blank character is '#' are ignored, and so is the rest of a line from
// a word starting with '#' that follows a complete event. TIME is seconds of unscaled time
// since launch (>= 0). Events:
//   down P | move P | up P | tap P | drag P0 P1 DURATION | key back | key NAME | button NAME | quit
// where a point P is `X Y` (logical pixels, origin bottom-left) or one token `@NAME` (the first
// active object with that name) or `#TAG` (the first active object with that tag). The NAME of
// `button` runs to the end of the line (or to a comment), so it may hold spaces. Lines may come
// in any order; events of equal time keep their order in the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class World;

struct ScriptPoint {
  enum class Kind { Pixel, Named, Tagged };
  Kind kind = Kind::Pixel;
  glm::vec2 pixel{0.0f};  // Pixel
  std::string ref;        // Named: the object name; Tagged: the tag
};

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Tap, Drag, Back, Key, Button, Quit };
  double time = 0.0;  // seconds of unscaled time
  Kind kind = Kind::Quit;
  ScriptPoint from;       // down, move, up, tap; the start of a drag
  ScriptPoint to;         // the end of a drag
  double duration = 0.0;  // drag, seconds > 0
  std::string name;       // button; key: the key's name (Input.h)
  int line = 0;           // 1-based line in the file
};

struct InputScript {
  std::string file;                 // as named in messages
  std::vector<ScriptEvent> events;  // sorted by time, file order among equal times
};

struct InputScriptResult {
  std::optional<InputScript> script;
  std::string error;  // "FILE:LINE: what is wrong" when script is empty
};

// Parses script text; `file` names it in messages.
InputScriptResult parseInputScript(std::string_view text, const std::string& file);
// Reads and parses a script file; a file that cannot be read, is not a regular file or is
// larger than kMaxUserFileBytes (16 MB) is an error naming it.
InputScriptResult readInputScript(const std::filesystem::path& file);

// Plays a script into a World. Call beforeFrame() once before every World::tick.
//  - An event at time T is applied in the first frame whose unscaled time (as components see
//    it during that frame) is >= T.
//  - down/move/up: one pointer event. tap: a down in that frame, the up in the next one.
//    drag: a down at P0, a move in every following frame along the straight line to P1 (by
//    the time elapsed since the down over DURATION), the up at P1 in the first frame at or
//    after DURATION. key back: the back key; key NAME: that key (isKeyName). button NAME: a tap at the centre of the first
//    active object named NAME that has a clickable ScreenElement. quit: the frame in which it
//    is due is the last one (see quitReached()); later events are not played.
//  - @NAME / #TAG resolve when their event is applied (both ends of a drag at its start): the
//    centre of the object's ScreenElement rectangle when it has one, else the main camera's
//    screen point of its position.
// A point that cannot be resolved (no such active object, no main camera, an object behind
// the camera or off screen, no clickable button) is a run error: beforeFrame returns its
// text ("FILE:LINE: ...") and the run should stop.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script);

  // `frameTime`: the unscaled time the coming frame will have (the World's unscaled time
  // plus the frame's dt). Queues on world.input() what is due. Returns a run error, if any.
  std::optional<std::string> beforeFrame(World& world, double frameTime);

  // A `quit` event was applied: the frame about to run is the last.
  bool quitReached() const { return quit_; }
  // Every event was applied and no tap or drag is still in progress.
  bool finished() const { return next_ >= script_.events.size() && pendingUps_.empty() && drags_.empty(); }

 private:
  struct Drag {
    glm::vec2 from, to;
    double start, duration;
  };
  std::optional<std::string> apply(World& world, const ScriptEvent& e, double frameTime);
  std::optional<std::string> resolve(World& world, const ScriptEvent& e, const ScriptPoint& p, glm::vec2& out) const;
  std::string where(const ScriptEvent& e) const;

  InputScript script_;
  size_t next_ = 0;
  std::vector<glm::vec2> pendingUps_;  // ups of taps, queued at the next frame
  std::vector<Drag> drags_;
  bool quit_ = false;
};

}  // namespace engine
