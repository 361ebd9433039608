// The replay file's JSON (see ReplayFile.h). Depends on nlohmann-json and the standard library.
#include "platform/runner/ReplayFile.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kMagic = "football replay";
constexpr double kMaxCoordinate = 1e6;  // far beyond any screen
constexpr double kMaxFrameLength = 60.0;

struct KindName {
  InputEvent::Kind kind;
  const char* name;
  bool point;   // x, y follow
  bool finger;  // a finger number comes first
};

constexpr KindName kKinds[] = {
    {InputEvent::Kind::PointerDown, "down", true, false}, {InputEvent::Kind::PointerMove, "move", true, false},
    {InputEvent::Kind::PointerUp, "up", true, false},     {InputEvent::Kind::Back, "back", false, false},
    {InputEvent::Kind::FingerDown, "fdown", true, true},  {InputEvent::Kind::FingerMove, "fmove", true, true},
    {InputEvent::Kind::FingerUp, "fup", true, true},      {InputEvent::Kind::Wheel, "wheel", true, false},
    {InputEvent::Kind::Key, "key", false, false},
};

const KindName& kindOf(InputEvent::Kind kind) {
  for (const auto& k : kKinds) {
    if (k.kind == kind) return k;
  }
  return kKinds[1];
}

const KindName* kindNamed(const std::string& name) {
  for (const auto& k : kKinds) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

json inputJson(const ReplayInput& in) {
  const KindName& k = kindOf(in.event.kind);
  json a = json::array({in.frame, k.name});
  if (k.finger) a.push_back(in.event.finger);
  if (k.point) {
    a.push_back(in.event.position.x);
    a.push_back(in.event.position.y);
  }
  if (in.event.kind == InputEvent::Kind::Key) a.push_back(in.event.key);
  return a;
}

// Thrown by the readers below with what is wrong; caught by parseReplay.
struct Refusal {
  std::string what;
};

[[noreturn]] void refuse(std::string what) { throw Refusal{std::move(what)}; }

const json& field(const json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) refuse(std::string("no \"") + name + "\"");
  return *it;
}

std::string text(const json& j, const char* name, size_t maxLength = 4096) {
  const json& v = field(j, name);
  if (!v.is_string()) refuse(std::string("\"") + name + "\" is not a text");
  const auto& s = v.get_ref<const std::string&>();
  if (s.size() > maxLength) refuse(std::string("\"") + name + "\" is too long");
  return s;
}

long long whole(const json& v, const std::string& what, long long lo, long long hi) {
  if (!v.is_number_integer()) refuse(what + " is not a whole number");
  long long n = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi) ? hi + 1 : v.get<long long>();
  if (n < lo || n > hi) refuse(what + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
  return n;
}

double number(const json& v, const std::string& what, double limit) {
  if (!v.is_number()) refuse(what + " is not a number");
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > limit) refuse(what + " is out of range");
  return d;
}

ReplayInput readInput(const json& a, size_t index, int frames) {
  const std::string what = "input " + std::to_string(index + 1);
  if (!a.is_array() || a.size() < 2 || !a[1].is_string()) refuse(what + " is not [frame, kind, ...]");
  ReplayInput in;
  in.frame = static_cast<int>(whole(a[0], what + "'s frame", 0, frames - 1));
  const KindName* k = kindNamed(a[1].get<std::string>());
  if (!k) refuse(what + " has an unknown kind '" + a[1].get<std::string>() + "'");
  in.event.kind = k->kind;
  const size_t want = 2 + (k->finger ? 1 : 0) + (k->point ? 2 : 0) + (k->kind == InputEvent::Kind::Key ? 1 : 0);
  if (a.size() != want)
    refuse(what + " (" + k->name + ") has " + std::to_string(a.size()) + " items, not " + std::to_string(want));
  size_t i = 2;
  if (k->finger) in.event.finger = static_cast<int>(whole(a[i++], what + "'s finger", 1, 64));
  if (k->point) {
    in.event.position.x = static_cast<float>(number(a[i++], what + "'s x", kMaxCoordinate));
    in.event.position.y = static_cast<float>(number(a[i++], what + "'s y", kMaxCoordinate));
  }
  if (k->kind == InputEvent::Kind::Key) {
    if (!a[i].is_string() || !isKeyName(a[i].get<std::string>())) refuse(what + " names no key of the game");
    in.event.key = a[i].get<std::string>();
  }
  return in;
}

Replay readReplayJson(const json& j, const std::string& version) {
  if (!j.is_object()) refuse("not a replay (no JSON object)");
  if (text(j, "file") != kMagic) refuse("not a replay");
  const long long format = whole(field(j, "format"), "\"format\"", 0, 1'000'000);
  if (format != kReplayFormat) {
    refuse("a replay of format " + std::to_string(format) + "; this build plays format " + std::to_string(kReplayFormat));
  }
  Replay r;
  r.version = text(j, "version");
  if (r.version != version) {
    refuse("a replay of version " + r.version + "; this is version " + version + ", which plays only its own");
  }
  const std::string seed = text(j, "seed", 20);
  if (seed.empty() || seed.find_first_not_of("0123456789") != std::string::npos) refuse("\"seed\" is not a whole number");
  errno = 0;
  r.seed = std::strtoull(seed.c_str(), nullptr, 10);
  if (errno == ERANGE) refuse("\"seed\" is out of range");
  r.startScene = text(j, "start");
  r.level = text(j, "level");
  const json& net = field(j, "network");
  if (!net.is_boolean()) refuse("\"network\" is not true or false");
  r.network = net.get<bool>();
  if (const json& ads = field(j, "ads"); !ads.is_null()) {
    if (!ads.is_object()) refuse("\"ads\" is not an object or null");
    r.ads = ads.dump();
  }
  r.frames = static_cast<int>(whole(field(j, "frames"), "\"frames\"", 1, kMaxReplayFrames));
  r.levelFrame = static_cast<int>(whole(field(j, "levelFrame"), "\"levelFrame\"", 0, r.frames - 1));

  const json& store = field(j, "store");
  if (!store.is_object() || store.size() > kMaxReplayStoreKeys) refuse("\"store\" is not an object of at most 100000 keys");
  for (const auto& [key, value] : store.items()) {
    if (value.is_string()) r.store.emplace_back(key, value.get<std::string>());
    else r.store.emplace_back(key, static_cast<int>(whole(value, "the store's \"" + key + "\"", INT32_MIN, INT32_MAX)));
  }

  const json& lengths = field(j, "frameLengths");
  if (!lengths.is_array() || lengths.empty() || lengths.size() > static_cast<size_t>(r.frames)) {
    refuse("\"frameLengths\" is not a list of 1 to \"frames\" changes");
  }
  for (size_t i = 0; i < lengths.size(); ++i) {
    const json& a = lengths[i];
    const std::string what = "frame length " + std::to_string(i + 1);
    if (!a.is_array() || a.size() != 2) refuse(what + " is not [frame, seconds]");
    ReplayFrameLength l;
    l.frame = static_cast<int>(whole(a[0], what + "'s frame", 0, r.frames - 1));
    l.dt = static_cast<float>(number(a[1], what + "'s seconds", kMaxFrameLength));
    if (!(l.dt > 0.0f)) refuse(what + "'s seconds are not above 0");
    if (i == 0 ? l.frame != 0 : l.frame <= r.lengths.back().frame) refuse(what + " is out of order (the first at frame 0)");
    r.lengths.push_back(l);
  }

  const json& inputs = field(j, "inputs");
  if (!inputs.is_array() || inputs.size() > kMaxReplayEvents) refuse("\"inputs\" is not a list of at most 2000000 events");
  r.inputs.reserve(inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    r.inputs.push_back(readInput(inputs[i], i, r.frames));
    if (i > 0 && r.inputs[i].frame < r.inputs[i - 1].frame) refuse("input " + std::to_string(i + 1) + " is out of order");
  }
  return r;
}

}  // namespace

std::string replayText(const Replay& r) {
  json store = json::object();
  for (const auto& [key, value] : r.store) {
    if (const int* n = std::get_if<int>(&value)) store[key] = *n;
    else store[key] = std::get<std::string>(value);
  }
  json lengths = json::array();
  for (const auto& l : r.lengths) lengths.push_back(json::array({l.frame, l.dt}));
  json inputs = json::array();
  for (const auto& in : r.inputs) inputs.push_back(inputJson(in));
  json adsJson;  // null without settings
  if (r.ads) {
    adsJson = json::parse(*r.ads, nullptr, false);
    if (adsJson.is_discarded()) adsJson = json();
  }
  json j = {{"file", kMagic},
            {"format", kReplayFormat},
            {"version", r.version},
            {"seed", std::to_string(r.seed)},
            {"start", r.startScene},
            {"level", r.level},
            {"levelFrame", r.levelFrame},
            {"frames", r.frames},
            {"network", r.network},
            {"ads", adsJson},
            {"store", store},
            {"frameLengths", lengths},
            {"inputs", inputs}};
  // Invalid UTF-8 in a store's text is written escaped rather than refused.
  return j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

ReplayReadResult parseReplay(std::string_view textIn, const std::string& file, const std::string& version) {
  ReplayReadResult out;
  json j = json::parse(textIn.begin(), textIn.end(), nullptr, false);
  if (j.is_discarded()) {
    out.error = file + ": not a replay (its JSON is damaged)";
    return out;
  }
  try {
    out.replay = readReplayJson(j, version);
  } catch (const Refusal& r) {
    out.error = file + ": " + r.what;
  } catch (const json::exception& e) {
    out.error = file + ": not a replay (" + e.what() + ")";
  }
  return out;
}

ReplayReadResult readReplay(const std::filesystem::path& file, const std::string& version) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {std::nullopt, file.string() + ": not a file that can be read"};
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return {std::nullopt, file.string() + ": cannot be read (" + ec.message() + ")"};
  if (size > kMaxReplayBytes) return {std::nullopt, file.string() + ": larger than a replay can be (16 MiB)"};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return {std::nullopt, file.string() + ": cannot be read"};
  return parseReplay(text.str(), file.string(), version);
}

bool writeReplay(const Replay& replay, const std::filesystem::path& file) {
  std::filesystem::path part = file;
  part += ".part";
  const std::string text = replayText(replay);
  if (text.size() > kMaxReplayBytes) return false;  // no file that would be refused when read
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  if (!ec) return true;
  std::filesystem::remove(part, ec);
  return false;
}

}  // namespace engine
