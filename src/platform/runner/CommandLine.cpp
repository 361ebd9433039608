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

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult r;
  RunOptions& o = r.options;
  std::set<std::string> seen;
  bool haveAt = false;
  bool haveGifFrom = false;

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
    const bool isSwitch = option->argument.empty();
    if (!seen.insert(arg).second) {
      r.error = arg + " is given more than once";
      return r;
    }
    if (isSwitch) {
      if (inlineValue) {
        r.error = arg + " takes no value";
        return r;
      }
      if (arg == "--headless") o.headless = true;
      else if (arg == "--show-fps") o.showFps = true;
      else if (arg == "--startup-times") o.startupTimes = true;
      else if (arg == "--version") o.version = true;
      else if (arg == "--fullscreen") o.fullscreen = true;
      else o.help = true;
      continue;
    }

    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      value = args[++i];
    } else {
      r.error = arg + " needs a value";
      return r;
    }
    if (value.empty()) {
      r.error = arg + " needs a value";
      return r;
    }

    if (arg == "--scene") {
      o.scene = value;
    } else if (arg == "--data-dir") {
      o.dataDir = std::filesystem::path(value);
    } else if (arg == "--input") {
      o.inputFile = std::filesystem::path(value);
    } else if (arg == "--screenshot") {
      o.screenshotFile = std::filesystem::path(value);
    } else if (arg == "--dump-prefs") {
      o.dumpPrefsFile = std::filesystem::path(value);
    } else if (arg == "--ads") {
      o.adsFile = std::filesystem::path(value);
    } else if (arg == "--gif") {
      o.gifFile = std::filesystem::path(value);
    } else if (arg == "--replay") {
      o.replayFile = std::filesystem::path(value);
    } else if (arg == "--trace-bodies") {
      o.traceBodiesFile = std::filesystem::path(value);
    } else if (arg == "--log") {
      o.log = value;
    } else if (arg == "--window") {
      int w = 0, h = 0;
      if (!parseWindowSize(value, w, h)) {
        r.error = "--window needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinWindowSide) + " to " +
                  std::to_string(kMaxWindowSide) + " (--window 600x1000), not '" + value + "'";
        return r;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (arg == "--network") {
      if (value != "on" && value != "off") {
        r.error = "--network needs on or off, not '" + value + "'";
        return r;
      }
      o.network = value == "on";
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!parseUnsigned(value, seed)) {
        r.error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'";
        return r;
      }
      o.seed = seed;
    } else if (arg == "--duration") {
      double d = 0.0;
      if (!parseDecimal(value, d) || d <= 0.0) {
        r.error = "--duration needs a number of seconds greater than 0, not '" + value + "'";
        return r;
      }
      o.duration = d;
    } else if (arg == "--gif-from") {
      double t = 0.0;
      if (!parseDecimal(value, t) || t < 0.0) {
        r.error = "--gif-from needs a number of seconds from 0 on, not '" + value + "'";
        return r;
      }
      o.gifFrom = t;
      haveGifFrom = true;
    } else if (arg == "--at") {
      double t = 0.0;
      if (!parseDecimal(value, t) || t < 0.0) {
        r.error = "--at needs a number of seconds from 0 on, not '" + value + "'";
        return r;
      }
      o.screenshotAt = t;
      haveAt = true;
    }
  }

  if (haveGifFrom && !o.gifFile) {
    r.error = "--gif-from needs --gif FILE.gif";
  } else if (o.gifFile && (!o.replayFile || !o.headless)) {
    r.error = "--gif needs --replay FILE and --headless";
  } else if (haveAt && !o.screenshotFile) {
    r.error = "--at needs --screenshot FILE.png";
  } else if (o.screenshotFile && !haveAt) {
    r.error = "--screenshot needs --at SECONDS";
  } else if (o.replayFile) {
    // A replay brings its own start, seed, input, ads and network.
    for (const auto& [given, flag] : {std::pair{o.scene.has_value(), "--scene"}, {o.seed.has_value(), "--seed"},
                                      {o.inputFile.has_value(), "--input"}, {o.adsFile.has_value(), "--ads"},
                                      {o.network.has_value(), "--network"}, {o.duration.has_value(), "--duration"}}) {
      if (given) {
        r.error = std::string("--replay plays the run as it was: it cannot be combined with ") + flag;
        break;
      }
    }
  }
  return r;
}

}  // namespace engine
