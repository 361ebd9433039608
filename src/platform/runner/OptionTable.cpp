// The runner's option table and its three renderings (see OptionTable.h). Standard library only.
#include "platform/runner/OptionTable.h"

#include <algorithm>

namespace engine {

namespace {

// What the data folder holds is told once, under --data-dir; the other rows refer to it.
const std::vector<OptionInfo> kOptions = {
    {"--scene", "NAME", "start in that scene instead of the start scene (build index 0)", "", ""},
    {"--data-dir", "DIR", "the folder of the saved progress, the logs and the window's settings",
     "there are the store file `prefs.db`, the clip cache `cache/clips/` (sound clips built by an earlier run of the same "
     "build with sound, read instead of synthesized again; a headless run builds none; safe to delete), the run "
     "logs `logs/`, the replays of the levels played `replays/` and the window's size and mode `window.txt`; default "
     "`$XDG_DATA_HOME/football` (when that is "
     "an absolute path), else `$HOME/.local/share/football`; with neither, the store lives in memory (a warning "
     "says so), nothing is cached and no log file is written",
     ""},
    {"--seed", "N", "the seed of the random numbers: the same seed and input give the same run",
     "0 to 2^64-1; default 1 headless (runs repeat), the clock in a window", ""},
    {"--headless", "", "no window, no audio device; frames of 1/60 s as fast as the machine allows", "", ""},
    {"--input", "FILE", "play the scripted input of FILE (below); works in a window too", "", ""},
    {"--duration", "SECONDS", "stop after that much unscaled time (headless default 60, in a window none)", "", ""},
    {"--screenshot", "FILE.png", "write one frame to a PNG (needs --at)",
     "the game's picture, off-screen at 480 x 800 when headless, read back from the window (without the "
     "letterbox bars) in a window",
     ""},
    {"--at", "SECONDS", "the unscaled time of the --screenshot frame",
     "the first frame whose unscaled time is >= SECONDS is taken", ""},
    {"--dump-prefs", "FILE", "at exit, write every key of the store as key=value, sorted by key",
     "the keys in byte order, one line each", ""},
    {"--ads", "FILE", "settings of the built-in test ad network (JSON)",
     "fill or no-fill per format (for every load, or load by load), load and show errors, the second network unsupported or "
     "failing to start, "
     "latency, ad length, a video closed early or skipped; see `docs/ads.md`. Without it everything fills, as "
     "on a good connection; a file that cannot be read or holds an unknown key exits 2",
     ""},
    {"--replay", "FILE", "play back the run of a replay file exactly, in a window or headless",
     "the game writes one for every level played into the data folder's `replays/` (docs/replays.md); the "
     "playback starts from the store the run started with, in memory (the saved progress is not touched), and "
     "a window shows it from the level's first frame; a file that is not a regular file of at most 16 MiB, is "
     "damaged, names a scene the game does not have or comes from another version of the game exits 2; not "
     "with --scene, --seed, --input, --ads, --network or --duration",
     ""},
    {"--gif", "FILE.gif", "with --replay and --headless: write 3 s of the playback as an animated GIF",
     "from --gif-from on, 10 frames a second of 240 x 400 pixels, looping; at most 2 MiB; the run ends when it is "
     "written (the win window's SHARE runs this, docs/replays.md)",
     ""},
    {"--gif-from", "SECONDS", "the unscaled time of the --gif's first frame (default 0)", "", ""},
    {"--network", "on|off", "force the answer of \"is the internet reachable?\"",
     "default: the machine's routing tables are asked (below)", ""},
    {"--lang", "CODE", "the language the screens speak (default: the system's); never the log's",
     "a code as gettext writes it: en, es, pt_BR, fr, de, it, tr, id or ru (docs/languages.md); for this run only (the "
     "player's choice, the store's `settings/language`, is left as it is); a code the game does not speak is said on "
     "stderr and the screens are in English",
     ""},
    {"--trace-bodies", "FILE", "after every frame, a line per moving rigid body into FILE",
     "active object, enabled, not kinematic: `<frame> <name> p x y z q x y z w v x y z w x y z`, position, "
     "rotation, velocity and angular velocity as hexadecimal floats (bit for bit), so `diff` of two runs' traces "
     "shows the first frame where they part (docs/portability.md); a file that cannot be opened exits 2, one "
     "that cannot be written whole makes the run fail",
     ""},
    {"--window", "WxH", "open the window with an inside of W x H pixels (default: fit the screen)",
     "each from 48 to 16384; without it the window has the size it had when the game last closed, when that "
     "still fits the screen, else the largest of the game's 3:5 shape that fits nine tenths of the screen's "
     "usable area (panels and taskbars left out), centred there",
     ""},
    {"--fullscreen", "", "start in full screen (F11 or Alt+Enter switches)",
     "without it (and without --window) the window starts in the mode it was in when the game last closed", ""},
    {"--log", "FILE|-", "where the full log goes: FILE, or - for stdout",
     "the rule is under \"The log\" below; without it a run started from a terminal writes its log into the "
     "data folder's `logs/` and shows only warnings and errors",
     ""},
    {"--show-fps", "", "show the frames per second and the frame time in the window's corner",
     "the frames presented per second and the mean time of a tick and its frame, in the bottom-left corner, "
     "renewed every half second (an idle screen shows about 2 fps: only the line itself changes)",
     ""},
    {"--startup-times", "", "print the start-up milestones' times on stderr",
     "when the start scene was loaded, the window opened, the first frame was presented and the first frame "
     "drawn by the renderer was presented, and at the end the last frame, the world ended, the store written "
     "and the game ended: `startup: <milestone> at <ms> ms (steady clock <s> s)`, the "
     "milliseconds counted from the program's static initialisation (after the dynamic loader), the steady "
     "clock's time (CLOCK_MONOTONIC) for a script that started the process to count from its own start "
     "(`scripts/first_frame.py`, `scripts/perf-start-exit`, docs/performance.md)",
     ""},
    {"--version", "", "print the game's name and version and stop", "", ""},
    {"--help", "", "print this list and stop", "", "-h"},
};

std::string spelled(const OptionInfo& o) {
  std::string s(o.name);
  if (!o.argument.empty()) s += " " + std::string(o.argument);
  return s;
}

// A table cell: '|' would end the cell.
std::string cell(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

const std::vector<OptionInfo>& optionTable() { return kOptions; }

const OptionInfo* findOption(std::string_view name) {
  for (const auto& o : kOptions) {
    if (o.name == name || (!o.alias.empty() && o.alias == name)) return &o;
  }
  return nullptr;
}

std::string helpText(const std::string& program) {
  size_t width = 0;
  for (const auto& o : kOptions) width = std::max(width, spelled(o).size());
  std::string out = "usage: " + program + " [OPTION]...\n" + "Plays the game in a window (the default) or headless.\n\n";
  for (const auto& o : kOptions) {
    std::string left = spelled(o);
    left.resize(width, ' ');
    out += "  " + left + "  " + std::string(o.summary) + "\n";
    if (!o.alias.empty()) out += "  " + std::string(o.alias) + std::string(width - o.alias.size(), ' ') + "  the same\n";
  }
  out += "\nA value follows its flag or an '=' (--seed=7).\n";
  out +=
      "Keys in a window: Esc back, P or Space pause, M sound on/off, F1 the keys, F11 or Alt+Enter full\n"
      "screen, F12 a screenshot. The input script, the log and the exit codes: docs/runner.md";
  return out;
}

std::string usageText(const std::string& program) {
  return "usage: " + program + " [OPTION]... (" + program + " --help lists them)";
}

std::string optionsMarkdown() {
  std::string out = "| Flag | Meaning |\n|---|---|\n";
  for (const auto& o : kOptions) {
    std::string flag = "`" + cell(spelled(o)) + "`";
    if (!o.alias.empty()) flag += ", `" + std::string(o.alias) + "`";
    std::string meaning(o.summary);
    if (!o.details.empty()) meaning += "; " + std::string(o.details);
    out += "| " + flag + " | " + cell(meaning) + " |\n";
  }
  return out;
}

}  // namespace engine
