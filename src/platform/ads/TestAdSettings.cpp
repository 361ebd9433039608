#include "platform/ads/TestAdSettings.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine::ads {
namespace {

using nlohmann::json;

// Carries an error message up to parseTestAdSettings(), which catches it; callers outside see a
// returned string instead.
struct Bad {
  std::string message;
};

// Must run before an object's keys are read: it is also the check that j is an object at all.
void onlyKeys(const json& j, const std::string& where, std::initializer_list<std::string_view> keys) {
  if (!j.is_object()) throw Bad{where + " must be an object"};
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || key == k;
    if (!known) throw Bad{"unknown key '" + key + "' in " + where};
  }
}

// The type is tested first because get<double>() on a non-number throws the library's own
// exception, which the catch for Bad would miss. 0 passes, while -0.5 and the string "3" are
// refused.
double seconds(const json& j, const std::string& key) {
  if (!j.is_number() || j.get<double>() < 0.0) throw Bad{key + " must be a number of seconds >= 0"};
  return j.get<double>();
}

bool flag(const json& j, const std::string& key) {
  if (!j.is_boolean()) throw Bad{key + " must be true or false"};
  return j.get<bool>();
}

LoadAnswer answer(const json& j, const std::string& key) {
  if (j == "fill") return LoadAnswer::Fill;
  if (j == "nofill") return LoadAnswer::NoFill;
  if (j == "error") return LoadAnswer::Error;
  if (j == "nothing") return LoadAnswer::Nothing;
  throw Bad{key + " must be \"fill\", \"nofill\", \"error\" or \"nothing\" (or a list of them)"};
}

ShowCompletionState ending(const json& j, const std::string& key) {
  if (j == "completed") return ShowCompletionState::Completed;
  if (j == "skipped") return ShowCompletionState::Skipped;
  if (j == "unknown") return ShowCompletionState::Unknown;
  throw Bad{key + " must be \"completed\", \"skipped\" or \"unknown\" (or a list of them)"};
}

// One answer for every request, or a non-empty list: one per request in turn, the last for
// every request after.
template <class T, class Read>
Answers<T> answers(const json& j, const std::string& key, Read read) {
  if (!j.is_array()) return Answers<T>(read(j, key));
  if (j.empty()) throw Bad{key + " must not be an empty list"};
  Answers<T> out(read(j.back(), key));
  for (size_t i = 0; i + 1 < j.size(); ++i) out.first.push_back(read(j[i], key));
  return out;
}

void readFullScreen(const json& j, const std::string& name, TestFullScreenSettings& out) {
  onlyKeys(j, name, {"load", "showFails", "closableAfter", "viewerClosesAt"});
  if (j.contains("load")) out.load = answers<LoadAnswer>(j["load"], name + ".load", answer);
  if (j.contains("showFails")) out.showFails = flag(j["showFails"], name + ".showFails");
  if (j.contains("closableAfter")) out.closableAfter = seconds(j["closableAfter"], name + ".closableAfter");
  if (j.contains("viewerClosesAt")) out.viewerClosesAt = seconds(j["viewerClosesAt"], name + ".viewerClosesAt");
}

void readSecond(const json& j, TestSecondNetworkSettings& out) {
  const std::string name = "secondNetwork";
  onlyKeys(j, name, {"supported", "initialisationFails", "load", "showFails", "closableAfter", "viewerClosesAt", "end"});
  if (j.contains("supported")) out.supported = flag(j["supported"], name + ".supported");
  if (j.contains("initialisationFails")) out.initialisationFails = flag(j["initialisationFails"], name + ".initialisationFails");
  if (j.contains("load")) out.load = answers<LoadAnswer>(j["load"], name + ".load", answer);
  if (j.contains("showFails")) out.showFails = flag(j["showFails"], name + ".showFails");
  if (j.contains("closableAfter")) out.closableAfter = seconds(j["closableAfter"], name + ".closableAfter");
  if (j.contains("viewerClosesAt")) out.viewerClosesAt = seconds(j["viewerClosesAt"], name + ".viewerClosesAt");
  if (j.contains("end")) out.end = answers<ShowCompletionState>(j["end"], name + ".end", ending);
}

}  // namespace

std::variant<TestAdSettings, std::string> parseTestAdSettings(std::string_view jsonText) {
  json j = json::parse(jsonText, nullptr, false);
  if (j.is_discarded()) return std::string("the ad settings are not valid JSON");
  TestAdSettings s;
  try {
    onlyKeys(j, "the ad settings",
             {"latency", "initialisationLatency", "adLength", "interstitial", "rewarded", "rewardedInterstitial", "banner",
              "secondNetwork"});
    if (j.contains("latency")) s.latency = seconds(j["latency"], "latency");
    if (j.contains("initialisationLatency"))
      s.initialisationLatency = seconds(j["initialisationLatency"], "initialisationLatency");
    if (j.contains("adLength")) s.adLength = seconds(j["adLength"], "adLength");
    if (j.contains("interstitial")) readFullScreen(j["interstitial"], "interstitial", s.interstitial);
    if (j.contains("rewarded")) readFullScreen(j["rewarded"], "rewarded", s.rewarded);
    if (j.contains("rewardedInterstitial"))
      readFullScreen(j["rewardedInterstitial"], "rewardedInterstitial", s.rewardedInterstitial);
    if (j.contains("banner")) {
      onlyKeys(j["banner"], "banner", {"load"});
      if (j["banner"].contains("load")) s.banner = answer(j["banner"]["load"], "banner.load");
    }
    if (j.contains("secondNetwork")) readSecond(j["secondNetwork"], s.second);
  } catch (const Bad& bad) {
    return bad.message;
  }
  return s;
}

// An empty file can be opened but yields empty text, so it is reported as invalid JSON and not as
// unreadable.
std::variant<TestAdSettings, std::string> readTestAdSettings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read the ad settings " + file.string();
  std::stringstream text;
  text << in.rdbuf();
  auto r = parseTestAdSettings(text.str());
  if (auto* err = std::get_if<std::string>(&r)) return file.string() + ": " + *err;
  return r;
}

}  // namespace engine::ads
