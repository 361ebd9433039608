// Settings of the built-in test ad network: what each format answers, how long loads take and
// how long an ad stays on screen. Read from the JSON file given with the runner's `--ads FILE`
// (docs/runner.md shows every key); the defaults are a good connection where everything fills.
// Times are seconds of the run's unscaled game-loop clock, so headless runs repeat exactly.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ads/VideoNetwork.h"

namespace engine::ads {

// How a load is answered: an ad; an error "No fill."; an error "Network error."; or, for the
// primary SDK's full-screen formats, neither an ad nor an error.
enum class LoadAnswer { Fill, NoFill, Error, Nothing };

// Answers given in turn, one per request, the last one for every request after: "nofill" then
// "fill" is a network that fails once and fills from then on. Read from the settings as one
// answer or a list of them.
template <class T>
struct Answers {
  std::vector<T> first;  // the answers of the first requests, in order
  T then{};              // every request after them

  Answers(T always = {}) : then(always) {}  // NOLINT: one answer stands for "always"
  // The answer of request number `n` (0 for the first).
  T operator[](size_t n) const { return n < first.size() ? first[n] : then; }
  bool operator==(const T& always) const { return first.empty() && then == always; }
};

struct TestFullScreenSettings {
  Answers<LoadAnswer> load = LoadAnswer::Fill;
  bool showFails = false;                // Show() reports "failed to show" instead of taking the screen
  double closableAfter = 3.0;            // the close button appears (rewarded: the reward is earned)
  std::optional<double> viewerClosesAt;  // the viewer closes the ad this long after it opened
};

struct TestSecondNetworkSettings {
  bool supported = true;
  bool initialisationFails = false;
  Answers<LoadAnswer> load = LoadAnswer::Fill;  // Nothing reads as NoFill here
  bool showFails = false;
  double closableAfter = 5.0;
  std::optional<double> viewerClosesAt;
  // How a show that ran to its end (or was closed after closableAfter) completes, show by show.
  Answers<ShowCompletionState> end = ShowCompletionState::Completed;
};

struct TestAdSettings {
  double latency = 0.5;  // from a load request to its answer
  double initialisationLatency = 0.2;
  double adLength = 8.0;  // an ad that is not closed ends by itself after this long
  TestFullScreenSettings interstitial{LoadAnswer::Fill, false, 3.0, std::nullopt};
  TestFullScreenSettings rewarded{LoadAnswer::Fill, false, 5.0, std::nullopt};
  TestFullScreenSettings rewardedInterstitial{LoadAnswer::Fill, false, 5.0, std::nullopt};
  LoadAnswer banner = LoadAnswer::Fill;
  TestSecondNetworkSettings second;
};

// Parses the settings' JSON text; an error text naming the key on failure. Unknown keys are
// refused so that a misspelt setting is not silently ignored.
std::variant<TestAdSettings, std::string> parseTestAdSettings(std::string_view jsonText);
std::variant<TestAdSettings, std::string> readTestAdSettings(const std::filesystem::path& file);

}  // namespace engine::ads
