// Parsing and playing of the runner's input scripts (see InputScript.h).
// Depends on the World, Input, Camera, ScreenElement, NumberText.h and UserFile.h.
#include "platform/runner/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScreenElement.h"
#include "platform/core/World.h"
#include "platform/files/UserFile.h"
#include "platform/input/Input.h"
#include "platform/runner/NumberText.h"

namespace engine {

namespace {

// Time comparisons allow for the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-6;

// The text is a view into the line being parsed, so the line has to outlive its tokens. The offset
// lets a button name be cut out of the line with its inner spacing intact.
struct Token {
  std::string_view text;
  size_t offset;  // in the line
};

// Splits at blanks: "1.5 tap" gives "1.5" at offset 0 and "tap" at offset 4. No token is empty,
// which the parser relies on when it looks at front(). '\r' counts as blank, so lines ending in CR
// LF read the same.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> out;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i >= line.size()) break;
    size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    out.push_back({line.substr(start, i - start), start});
  }
  return out;
}

// Parses one line; throws nothing, returns the problem or empty.
class LineParser {
 public:
  // Needs at least one token, since parse() reads the first without a check; parseInputScript
  // skips blank lines before it gets here.
  LineParser(std::string_view line, std::vector<Token> tokens) : line_(line), tokens_(std::move(tokens)) {}

  std::string parse(ScriptEvent& e) {
    double t = 0.0;
    if (!parseDecimal(tokens_[0].text, t)) return "expected a time in seconds, got '" + str(tokens_[0].text) + "'";
    if (t < 0.0) return "the time " + str(tokens_[0].text) + " is before the start (times count from 0)";
    e.time = t;
    if (tokens_.size() < 2) return "expected an event after the time";
    std::string_view verb = tokens_[1].text;
    pos_ = 2;
    std::string err;
    if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
      e.kind = verb == "down"   ? ScriptEvent::Kind::Down
               : verb == "move" ? ScriptEvent::Kind::Move
               : verb == "up"   ? ScriptEvent::Kind::Up
                                : ScriptEvent::Kind::Tap;
      if (!(err = point(verb, "a point", e.from)).empty()) return err;
    } else if (verb == "drag") {
      e.kind = ScriptEvent::Kind::Drag;
      if (!(err = point(verb, "a start point", e.from)).empty()) return err;
      if (!(err = point(verb, "an end point", e.to)).empty()) return err;
      if (pos_ >= tokens_.size()) return "'drag' needs a duration in seconds after its two points";
      double d = 0.0;
      if (!parseDecimal(tokens_[pos_].text, d)) return "the drag duration '" + str(tokens_[pos_].text) + "' is not a number";
      if (d <= 0.0) return "the drag duration must be greater than 0";
      e.duration = d;
      ++pos_;
    } else if (verb == "key") {
      e.kind = ScriptEvent::Kind::Back;
      if (pos_ >= tokens_.size()) return "'key' needs a key name (back, space, left, right, tab, a to z or 0 to 9)";
      const std::string_view key = tokens_[pos_].text;
      if (key != "back") {
        if (!isKeyName(key)) return "unknown key '" + str(key) + "' (expected back, space, left, right, tab, a to z or 0 to 9)";
        e.kind = ScriptEvent::Kind::Key;
        e.name = str(key);
      }
      ++pos_;
    } else if (verb == "button") {
      e.kind = ScriptEvent::Kind::Button;
      size_t end = pos_;
      while (end < tokens_.size() && tokens_[end].text.front() != '#') ++end;
      if (end == pos_) return "'button' needs the name of a button object";
      const Token& lastWord = tokens_[end - 1];
      e.name = str(line_.substr(tokens_[pos_].offset, lastWord.offset + lastWord.text.size() - tokens_[pos_].offset));
      pos_ = end;
    } else if (verb == "quit") {
      e.kind = ScriptEvent::Kind::Quit;
    } else {
      return "unknown event '" + str(verb) + "' (expected down, move, up, tap, drag, key, button or quit)";
    }
    if (pos_ < tokens_.size() && tokens_[pos_].text.front() == '#') return {};  // a comment after the event
    if (pos_ < tokens_.size()) return "unexpected '" + str(tokens_[pos_].text) + "' after the '" + str(verb) + "' event";
    return {};
  }

 private:
  static std::string str(std::string_view s) { return std::string(s); }

  // Reads one point at `pos_` and steps over it: one word for a name or tag, two for pixels. On an
  // error `pos_` stays put. A '#' here starts a tag, not a comment, so in "1 tap #Ball #go" the
  // first is the target and the second a comment.
  std::string point(std::string_view verb, const char* what, ScriptPoint& p) {
    const std::string need = "'" + str(verb) + "' needs " + what + ": X Y, @NAME or #TAG";
    if (pos_ >= tokens_.size()) return need;
    std::string_view t = tokens_[pos_].text;
    if (t.front() == '@' || t.front() == '#') {
      if (t.size() == 1) return "'" + str(t) + "' needs a " + (t.front() == '@' ? "name" : "tag") + " right after it";
      p.kind = t.front() == '@' ? ScriptPoint::Kind::Named : ScriptPoint::Kind::Tagged;
      p.ref = str(t.substr(1));
      ++pos_;
      return {};
    }
    double x = 0.0, y = 0.0;
    if (!parseDecimal(t, x)) return "'" + str(t) + "' is not a coordinate (" + need + ")";
    if (pos_ + 1 >= tokens_.size()) return need + " (the Y coordinate is missing)";
    std::string_view ty = tokens_[pos_ + 1].text;
    if (!parseDecimal(ty, y)) return "'" + str(ty) + "' is not a coordinate (" + need + ")";
    p.kind = ScriptPoint::Kind::Pixel;
    p.pixel = glm::vec2(static_cast<float>(x), static_cast<float>(y));
    pos_ += 2;
    return {};
  }

  std::string_view line_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
};

std::string describe(const ScriptPoint& p) { return (p.kind == ScriptPoint::Kind::Named ? "@" : "#") + p.ref; }

}  // namespace

// The script is set only when every line parsed; the first bad line ends the work with its error.
// Text without events gives a script with an empty list, which is not an error.
InputScriptResult parseInputScript(std::string_view text, const std::string& file) {
  InputScriptResult r;
  InputScript script;
  script.file = file;
  int lineNo = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++lineNo;
    start = end + 1;
    auto tokens = tokenize(line);
    // Skipped lines have been counted already, so the line numbers in messages match the file.
    if (tokens.empty() || tokens[0].text.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    ScriptEvent e;
    e.line = lineNo;
    LineParser parser(line, std::move(tokens));
    if (std::string err = parser.parse(e); !err.empty()) {
      r.error = file + ":" + std::to_string(lineNo) + ": " + err;
      return r;
    }
    script.events.push_back(std::move(e));
    if (end == text.size()) break;
  }
  // The player walks the list once with a single index, so it has to be in time order. The sort
  // must be stable to keep a down before an up of the same time.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  r.script = std::move(script);
  return r;
}

// A folder opens as a stream on Linux and reads as nothing: it is refused like a missing file,
// as is a file whose reading fails. Pipes and devices are read (a script may come from one).
InputScriptResult readInputScript(const std::filesystem::path& file) {
  InputScriptResult r;
  std::string why;
  auto text = readUserFile(file, kMaxUserFileBytes, &why);
  if (!text) {
    r.error = file.string() + ": the input script cannot be read (" + why + ")";
    return r;
  }
  return parseInputScript(*text, file.string());
}

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

std::string ScriptPlayer::where(const ScriptEvent& e) const { return script_.file + ":" + std::to_string(e.line) + ": "; }

std::optional<std::string> ScriptPlayer::resolve(World& world, const ScriptEvent& e, const ScriptPoint& p, glm::vec2& out) const {
  if (p.kind == ScriptPoint::Kind::Pixel) {
    out = p.pixel;
    return std::nullopt;
  }
  GameObject* o = p.kind == ScriptPoint::Kind::Named ? world.find(p.ref) : world.findWithTag(p.ref);
  if (!o) {
    return where(e) + "no active object " + (p.kind == ScriptPoint::Kind::Named ? "named '" : "tagged '") + p.ref + "' for " +
           describe(p);
  }
  if (auto* ui = o->getComponent<ScreenElement>()) {
    auto rect = ui->screenRect();
    if (!rect) return where(e) + "'" + o->name() + "' (" + describe(p) + ") is not on screen";
    out = glm::vec2((*rect).x + (*rect).z * 0.5f, (*rect).y + (*rect).w * 0.5f);
    return std::nullopt;
  }
  Camera* cam = world.mainCamera();
  if (!cam) return where(e) + "there is no main camera to see " + describe(p) + " through";
  glm::vec3 s = cam->worldToScreenPoint(o->transform().position());
  if (!(s.z > 0.0f)) return where(e) + "'" + o->name() + "' (" + describe(p) + ") is behind the main camera";
  out = glm::vec2(s.x, s.y);
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::apply(World& world, const ScriptEvent& e, double frameTime) {
  Input& input = world.input();
  using K = ScriptEvent::Kind;
  glm::vec2 a{0.0f}, b{0.0f};
  switch (e.kind) {
    case K::Down:
    case K::Move:
    case K::Up:
    case K::Tap: {
      if (auto err = resolve(world, e, e.from, a)) return err;
      auto kind = e.kind == K::Move ? InputEvent::Kind::PointerMove
                  : e.kind == K::Up ? InputEvent::Kind::PointerUp
                                    : InputEvent::Kind::PointerDown;
      input.queue({kind, a});
      if (e.kind == K::Tap) pendingUps_.push_back(a);
      return std::nullopt;
    }
    case K::Drag:
      if (auto err = resolve(world, e, e.from, a)) return err;
      if (auto err = resolve(world, e, e.to, b)) return err;
      input.queue({InputEvent::Kind::PointerDown, a});
      drags_.push_back({a, b, frameTime, e.duration});
      return std::nullopt;
    case K::Key: input.queue({InputEvent::Kind::Key, {}, 0, e.name}); return std::nullopt;
    case K::Back: input.queue({InputEvent::Kind::Back, {}}); return std::nullopt;
    case K::Button: {
      GameObject* named = nullptr;
      for (const auto& o : world.objects()) {
        if (!o->alive() || !o->activeInHierarchy() || o->name() != e.name) continue;
        if (!named) named = o.get();
        for (ScreenElement* s : o->getComponents<ScreenElement>()) {
          if (!s->isClickableButton()) continue;
          auto rect = s->screenRect();
          if (!rect) continue;
          a = glm::vec2((*rect).x + (*rect).z * 0.5f, (*rect).y + (*rect).w * 0.5f);
          input.queue({InputEvent::Kind::PointerDown, a});
          pendingUps_.push_back(a);
          return std::nullopt;
        }
      }
      if (named)
        return where(e) + "the object '" + e.name + "' is not a clickable button now (hidden, not interactable or not a button)";
      return where(e) + "no active button named '" + e.name + "'";
    }
    case K::Quit: quit_ = true; return std::nullopt;
  }
  return std::nullopt;
}

// The order matters: ups of earlier taps first, then running drags, then newly due events. A tap
// or drag that starts in this call is therefore not continued until the next one, so its down and
// up fall in different frames.
std::optional<std::string> ScriptPlayer::beforeFrame(World& world, double frameTime) {
  Input& input = world.input();
  for (const glm::vec2& p : pendingUps_) input.queue({InputEvent::Kind::PointerUp, p});
  pendingUps_.clear();

  for (auto it = drags_.begin(); it != drags_.end();) {
    double elapsed = frameTime - it->start;
    // The last step is an up exactly at the end point, with no move before it. A drag from (0, 0)
    // to (100, 40) over 0.5 s that began at 1.0 moves to (50, 20) in a frame at 1.25 and is
    // released in one at 1.5.
    if (elapsed + kTimeEpsilon >= it->duration) {
      input.queue({InputEvent::Kind::PointerUp, it->to});
      // erase() returns the drag after the removed one, so the iterator is advanced only in the
      // other branch.
      it = drags_.erase(it);
    } else {
      float f = static_cast<float>(std::clamp(elapsed / it->duration, 0.0, 1.0));
      input.queue({InputEvent::Kind::PointerMove, it->from + (it->to - it->from) * f});
      ++it;
    }
  }

  // A long frame plays all the events that fell due in it, in order, up to a quit. The tolerance
  // lets an event at 0.5 play in a frame whose summed time came to 0.4999999.
  while (!quit_ && next_ < script_.events.size() && script_.events[next_].time <= frameTime + kTimeEpsilon) {
    // The index moves on before the event is applied, so an event that fails is not tried again.
    const ScriptEvent& e = script_.events[next_++];
    if (auto err = apply(world, e, frameTime)) return err;
  }
  return std::nullopt;
}

}  // namespace engine
