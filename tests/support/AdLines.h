// Tells the ads service's lines in a run's debug log from the game's other lines: every run
// holds the service (it survives from the start scene), and its status lines come and go with
// the test ad network's timing. Tests that compare a whole log compare it without them.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

inline bool isAdsServiceLine(const std::string& l) {
  return l.rfind("===== ZetrovaSdk", 0) == 0 || l == "Initialization complete." || l.rfind("Second network", 0) == 0 ||
         l.find(" ad ") != std::string::npos || l.rfind("Requesting ", 0) == 0 ||
         l.rfind("Rewarded interstitial granded", 0) == 0;
}

inline std::vector<std::string> withoutAdsServiceLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    if (!isAdsServiceLine(l)) out.push_back(l);
  }
  return out;
}

}  // namespace testing_support
