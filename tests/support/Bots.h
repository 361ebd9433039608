// The levels' bots (tests/data/bots/<bot>.txt) for tests that play them after something else:
// a bot's script with its times moved on, and the way into a level through the menus.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The bot's events, their times later by `by` seconds; comments and blank lines left out.
inline std::string shiftedBot(const std::string& bot, double by) {
  std::ifstream in(std::filesystem::path(FOOTBALL_TEST_DATA) / "bots" / (bot + ".txt"));
  std::ostringstream s;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    double t = 0;
    words >> t;
    std::string rest;
    std::getline(words, rest);
    s << t + by << rest << "\n";
  }
  return s.str();
}

}  // namespace testing_support
