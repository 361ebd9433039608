// Parsing of the runner's command line (see CommandLine.h). Standard library, NumberText.h and the
// option table.
#include "platform/runner/CommandLine.h"

#include <utility>

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "platform/runner/NumberText.h"
#include "platform/runner/OptionTable.h"

namespace engine {

namespace {

// The whole text has to be used up: "7x" stops at the x, so `end` falls short and the result is
// false. A number too large for 64 bits fails through `ec`. `out` may already hold the 7 of "7x"
// on failure, so it counts only after true.
bool parseUnsigned(std::string_view text, uint64_t& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

constexpr int kMinWindowSide = 48;
constexpr int kMaxWindowSide = 16384;

// "600x1000": two whole numbers in range joined by 'x'.
bool parseWindowSize(std::string_view text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  uint64_t a = 0, b = 0;
  if (!parseUnsigned(text.substr(0, x), a) || !parseUnsigned(text.substr(x + 1), b)) return false;
  auto inRange = [](uint64_t v) { return v >= kMinWindowSide && v <= kMaxWindowSide; };
  if (!inRange(a) || !inRange(b)) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// Which of the flags that go with another were given.
struct Pairs {
  bool at = false;
  bool gifFrom = false;
};

// The flags whose value is a file or folder.
using PathField = std::optional<std::filesystem::path> RunOptions::*;
constexpr std::pair<std::string_view, PathField> kPathFlags[] = {
    {"--data-dir", &RunOptions::dataDir},
    {"--input", &RunOptions::inputFile},
    {"--screenshot", &RunOptions::screenshotFile},
    {"--dump-prefs", &RunOptions::dumpPrefsFile},
    {"--ads", &RunOptions::adsFile},
    {"--gif", &RunOptions::gifFile},
    {"--replay", &RunOptions::replayFile},
    {"--trace-bodies", &RunOptions::traceBodiesFile},
};

void setSwitch(const std::string& flag, RunOptions& o) {
  if (flag == "--headless") o.headless = true;
  else if (flag == "--show-fps") o.showFps = true;
  else if (flag == "--startup-times") o.startupTimes = true;
  else if (flag == "--version") o.version = true;
  else if (flag == "--fullscreen") o.fullscreen = true;
  else o.help = true;
}

// A number of seconds from 0 on (or above 0 when `positive`) into `out`; the error otherwise.
std::optional<std::string> setSeconds(const std::string& flag, const std::string& value, bool positive, double& out) {
  double t = 0.0;
  if (!parseDecimal(value, t) || t < 0.0 || (positive && t <= 0.0)) {
    return flag + (positive ? " needs a number of seconds greater than 0" : " needs a number of seconds from 0 on") + ", not '" +
           value + "'";
  }
  out = t;
  return std::nullopt;
}

// The value of a flag that takes one; the error when the value is not what the flag needs.
std::optional<std::string> setValue(const std::string& flag, const std::string& value, RunOptions& o, Pairs& pairs) {
  for (const auto& [name, field] : kPathFlags) {
    if (flag == name) {
      o.*field = std::filesystem::path(value);
      return std::nullopt;
    }
  }
  if (flag == "--scene") {
    o.scene = value;
  } else if (flag == "--log") {
    o.log = value;
  } else if (flag == "--window") {
    int w = 0, h = 0;
    if (!parseWindowSize(value, w, h)) {
      return "--window needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinWindowSide) + " to " +
             std::to_string(kMaxWindowSide) + " (--window 600x1000), not '" + value + "'";
    }
    o.windowWidth = w;
    o.windowHeight = h;
  } else if (flag == "--lang") {
    o.lang = value;  // checked against the game's languages when the run starts (Language.h)
  } else if (flag == "--network") {
    if (value != "on" && value != "off") return "--network needs on or off, not '" + value + "'";
    o.network = value == "on";
  } else if (flag == "--seed") {
    uint64_t seed = 0;
    if (!parseUnsigned(value, seed)) return "--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'";
    o.seed = seed;
  } else if (flag == "--duration") {
    double d = 0.0;
    if (auto err = setSeconds(flag, value, true, d)) return err;
    o.duration = d;
  } else if (flag == "--gif-from") {
    pairs.gifFrom = true;
    return setSeconds(flag, value, false, o.gifFrom);
  } else if (flag == "--at") {
    pairs.at = true;
    return setSeconds(flag, value, false, o.screenshotAt);
  }
  return std::nullopt;
}

// What is wrong with the flags taken together; empty when nothing is.
std::string combinationError(const RunOptions& o, const Pairs& pairs) {
  if (pairs.gifFrom && !o.gifFile) return "--gif-from needs --gif FILE.gif";
  if (o.gifFile && (!o.replayFile || !o.headless)) return "--gif needs --replay FILE and --headless";
  if (pairs.at && !o.screenshotFile) return "--at needs --screenshot FILE.png";
  if (o.screenshotFile && !pairs.at) return "--screenshot needs --at SECONDS";
  if (o.replayFile) {
    // A replay brings its own start, seed, input, ads and network.
    for (const auto& [given, flag] : {std::pair{o.scene.has_value(), "--scene"},
                                      {o.seed.has_value(), "--seed"},
                                      {o.inputFile.has_value(), "--input"},
                                      {o.adsFile.has_value(), "--ads"},
                                      {o.network.has_value(), "--network"},
                                      {o.duration.has_value(), "--duration"}}) {
      if (given) return std::string("--replay plays the run as it was: it cannot be combined with ") + flag;
    }
  }
  return {};
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult r;
  RunOptions& o = r.options;
  std::set<std::string> seen;
  Pairs pairs;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    const OptionInfo* option = findOption(arg);
    if (!option) {
      r.error = arg.rfind("-", 0) == 0 ? "unknown flag '" + arg + "'" : "unexpected argument '" + arg + "'";
      return r;
    }
    arg = std::string(option->name);  // "-h" is "--help"
    if (!seen.insert(arg).second) {
      r.error = arg + " is given more than once";
      return r;
    }
    if (option->argument.empty()) {
      if (inlineValue) {
        r.error = arg + " takes no value";
        return r;
      }
      setSwitch(arg, o);
      continue;
    }
    std::string value;
    if (inlineValue) value = *inlineValue;
    else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
    if (value.empty()) {
      r.error = arg + " needs a value";
      return r;
    }
    if (auto err = setValue(arg, value, o, pairs)) {
      r.error = *err;
      return r;
    }
  }
  r.error = combinationError(o, pairs);
  return r;
}

}  // namespace engine
