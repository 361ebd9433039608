// Parsing of the runner's command line (see CommandLine.h). Standard library and NumberText.h.
#include "platform/runner/CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "platform/runner/NumberText.h"

namespace engine {

namespace {

bool parseUnsigned(std::string_view text, uint64_t& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string usageText(const std::string& program) {
  const std::string head = "usage: " + program + " ";
  const std::string pad(head.size(), ' ');
  return head + "[--scene NAME] [--data-dir DIR] [--seed N]\n" + pad +
         "[--headless] [--input FILE] [--duration SECONDS]\n" + pad +
         "[--screenshot FILE.png --at SECONDS] [--dump-prefs FILE] [--ads FILE] [--version]\n" + pad +
         "[--network on|off] [--show-fps] [--startup-times] [--trace-bodies FILE]\n"
         "see docs/runner.md for the input script and the exit codes";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult r;
  RunOptions& o = r.options;
  std::set<std::string> seen;
  bool haveAt = false;

  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    if (arg == "-h") arg = "--help";

    const bool takesValue = arg == "--scene" || arg == "--data-dir" || arg == "--seed" || arg == "--input" ||
                            arg == "--duration" || arg == "--screenshot" || arg == "--at" ||
                            arg == "--dump-prefs" || arg == "--ads" || arg == "--network" ||
                            arg == "--trace-bodies";
    const bool isSwitch = arg == "--headless" || arg == "--show-fps" || arg == "--startup-times" || arg == "--help" ||
                          arg == "--version";
    if (!takesValue && !isSwitch) {
      r.error = arg.rfind("-", 0) == 0 ? "unknown flag '" + arg + "'" : "unexpected argument '" + arg + "'";
      return r;
    }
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
    } else if (arg == "--trace-bodies") {
      o.traceBodiesFile = std::filesystem::path(value);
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

  if (haveAt && !o.screenshotFile) {
    r.error = "--at needs --screenshot FILE.png";
  } else if (o.screenshotFile && !haveAt) {
    r.error = "--screenshot needs --at SECONDS";
  }
  return r;
}

}  // namespace engine
