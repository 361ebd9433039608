// The level catalogue: the scene-name lists of every level rule, in one place.
#include "core/LevelCatalogue.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace game {

namespace {

using List = std::initializer_list<std::string_view>;

bool among(std::string_view scene, List names) { return std::find(names.begin(), names.end(), scene) != names.end(); }
template <size_t N>
bool among(std::string_view scene, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), scene) != std::end(names);
}

constexpr std::string_view kRace[] = {"Level 1", "Level 3", "Level 21"};
constexpr std::string_view kShootOut[] = {"Level 2", "Level 9", "Level 15", "Level 16"};
constexpr std::string_view kRaceSet[] = {"Level 1", "Level 3", "Level 4", "Level 21", "Level 22"};
constexpr std::string_view kKeeper[] = {"Level 2",  "Level 6",  "Level 8",  "Level 9", "Level 10",
                                        "Level 11", "Level 12", "Level 15", "Level 16"};
constexpr std::string_view kTimer[] = {"Level 7", "Level 8", "Level 9", "Level 10", "Level 11", "Level 12"};
constexpr std::string_view kFiveLight[] = {"Level 8", "Level 10", "Level 11", "Level 12"};
constexpr std::string_view kMagicBall[] = {"Practise", "Level 1",  "Level 3",  "Level 4",  "Level 5",  "Level 7",
                                           "Level 13", "Level 14", "Level 17", "Level 18", "Level 19", "Level 20",
                                           "Level 21", "Level 22", "Level 23", "Level 24", "Level 25", "Level 26",
                                           "Level 27", "Level 28", "Level 29", "Level 30"};
constexpr std::string_view kMeter[] = {"Level 4",  "Level 5",  "Level 7",  "Level 13", "Level 14", "Level 17",
                                       "Level 18", "Level 19", "Level 20", "Level 22", "Level 23", "Level 24",
                                       "Level 25", "Level 26", "Level 27", "Level 28", "Level 29", "Level 30"};
constexpr std::string_view kGreenCount[] = {"Level 6", "Level 8", "Level 10", "Level 11", "Level 12"};
constexpr std::string_view kRing[] = {"Level 4", "Level 17", "Level 22"};

}  // namespace

bool isLevelScene(std::string_view scene) {
  if (scene == "Practise") return true;
  constexpr std::string_view prefix = "Level ";
  // substr clips to the length of the name, so a name shorter than the prefix simply compares
  // unequal.
  if (scene.substr(0, prefix.size()) != prefix) return false;
  std::string_view n = scene.substr(prefix.size());
  // At most two characters keep v below 100, so it cannot overflow. The zero test refuses "Level
  // 07", which would otherwise pass as a second spelling of "Level 7".
  if (n.empty() || n.size() > 2 || n[0] == '0') return false;
  int v = 0;
  for (char c : n) {
    if (c < '0' || c > '9') return false;
    // For "Level 21", v becomes 2, then 2 * 10 + 1 = 21; "Level 31" gets through this loop too and
    // fails the range test below.
    v = v * 10 + (c - '0');
  }
  return v >= 1 && v <= 30;
}

bool inSet(LevelSet set, std::string_view s) {
  switch (set) {
    case LevelSet::RaceLevels: return among(s, kRace);
    case LevelSet::ShootOutLevels: return among(s, kShootOut);
    case LevelSet::OpponentLevels: return among(s, kRace) || among(s, kShootOut);
    case LevelSet::RaceSet: return among(s, kRaceSet);
    case LevelSet::WideRaceSet: return among(s, kRaceSet) || s == "Practise";
    case LevelSet::KeeperLevels: return among(s, kKeeper);
    case LevelSet::TimerLevels: return among(s, kTimer);
    case LevelSet::FiveLightLevels: return among(s, kFiveLight);
    case LevelSet::MagicBallLevels: return among(s, kMagicBall);
    case LevelSet::MeterLevels: return among(s, kMeter);
    case LevelSet::GreenCountLevels: return among(s, kGreenCount);
    case LevelSet::RingLevels: return among(s, kRing);
  }
  // Reached only by a value outside the enumerators, since each of them has a case that returns.
  // With no default case, a compiler can warn when a new enumerator is left out.
  return false;
}

bool applies(Rule rule, std::string_view s) {
  switch (rule) {
    case Rule::MagicBallShownAtStart:
      return among(s, {"Level 8", "Level 9", "Level 10", "Level 11", "Level 12", "Level 15", "Level 16"});
    case Rule::IgnoreSelectedCharacter: return among(s, kKeeper);
    case Rule::AimLocalMinus04_0_16: return among(s, {"Level 1", "Level 21"});
    case Rule::AimWorldPosition:
      return among(s, {"Practise", "Level 23", "Level 24", "Level 25", "Level 28", "Level 29", "Level 30"});
    case Rule::AimLocalPlus35_0_28: return !applies(Rule::AimLocalMinus04_0_16, s) && !applies(Rule::AimWorldPosition, s);
    case Rule::DragForce110:
      return among(s, {"Level 2", "Level 8", "Level 9", "Level 10", "Level 11", "Level 12", "Level 15", "Level 16"});
    case Rule::DragForce100: return s == "Level 3";
    case Rule::MeterReleaseOnDragKick: return among(s, {"Practise", "Level 1", "Level 3", "Level 4", "Level 21", "Level 22"});
    case Rule::StartsCatchRoutine:
      return among(
          s, {"Level 2", "Level 5", "Level 6", "Level 8", "Level 9", "Level 10", "Level 11", "Level 12", "Level 15", "Level 16"});
    case Rule::CatchRoutineDoesNothing:
      return among(
          s, {"Practise", "Level 1", "Level 3", "Level 4", "Level 5", "Level 7", "Level 13", "Level 14", "Level 21", "Level 22"});
    case Rule::RingsAtBallReset: return s == "Level 17";
    case Rule::OpponentTurnAtBallReset: return among(s, kShootOut);
    case Rule::OutKeepsMagicBallEffect:
      return among(s, {"Level 2", "Level 6", "Level 8", "Level 9", "Level 10", "Level 11", "Level 15", "Level 16"});
    case Rule::OutTurnsLightRed: return among(s, kKeeper);
    case Rule::OutPlacesRings: return among(s, kRing);
    case Rule::NetIsMiss:
      return !among(s, {"Level 6", "Level 8", "Level 9", "Level 10", "Level 11", "Level 12", "Level 15", "Level 16"});
    case Rule::NetIsGoal: return among(s, kKeeper);
    case Rule::NetMissPlacesCoins:
      return among(s, {"Practise", "Level 1", "Level 3", "Level 4", "Level 17", "Level 18", "Level 21", "Level 22", "Level 23",
                       "Level 26", "Level 28"});
    case Rule::PostOrTargetKeepsEffect: return among(s, {"Level 6", "Level 8", "Level 9", "Level 10", "Level 11", "Level 12"});
    case Rule::PostNoRedLight:
      return among(s, {"Practise", "Level 1", "Level 3", "Level 4", "Level 21", "Level 22", "Level 23", "Level 26", "Level 27"});
    case Rule::BreakableTurnsLightRed: return among(s, {"Level 10", "Level 12"});
    case Rule::AimLineNear: return s == "Practise";
    case Rule::WinAt19NotBehind: return among(s, kRace);
    case Rule::OutsOffer: return !among(s, kRace);
    case Rule::TimerBar: return among(s, kTimer);
    case Rule::Level6Rules: return s == "Level 6";
    case Rule::FiveLightRules: return among(s, kFiveLight);
    case Rule::LostWithoutText: return among(s, {"Level 6", "Level 7", "Level 8", "Level 9", "Level 10", "Level 11", "Level 12"});
    case Rule::ContinueRefillsTimerOnly: return s == "Level 7";
    case Rule::StartsOnSecondCamera: return among(s, {"Level 15", "Level 16"});
    case Rule::KeepsCharacterSelection: return among(s, {"Level 6", "Level 8", "Level 9", "Level 10", "Level 11", "Level 12"});
    case Rule::CountDownShowsCharacter: return among(s, kShootOut);
    case Rule::OpponentFirstBallAfterCountDown: return among(s, kRace);
    case Rule::OpponentPicksRandomSpot: return among(s, kRaceSet);
    case Rule::OpponentModelShown:
      return !among(s, {"Level 1", "Level 3", "Level 4", "Level 7", "Level 17", "Level 18", "Level 19", "Level 21", "Level 22",
                        "Level 23", "Level 25", "Level 26", "Level 27", "Level 28", "Level 30"});
    case Rule::LauncherFreesAimLine: return s == "Level 15";
  }
  return false;
}

float dragForceFactor(std::string_view scene) {
  if (applies(Rule::DragForce110, scene)) return 110.0f;
  if (applies(Rule::DragForce100, scene)) return 100.0f;
  return 125.0f;
}

}  // namespace game
