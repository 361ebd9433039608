// Level completion: what a win means for the player's progress. `LoadNextLevel` sits in every
// level scene; the win sequences call `LoadNextLevel::instance->LevelCleared()`, which advances
// the highest cleared level and the current mode's cleared-level count, keeps the final target
// count, and rates the level with one to three stars by the level's group (the mode screens'
// totals of those ratings are ModeStarsCounting's).
//
// Contract:
//  - Everything lasting goes to the preference store at once (keys in core/PrefKeys.h): the
//    components keep no copy of it. The mode number is ModeScript::modecounting.
//  - LoadNextLevel::start() publishes `instance`; LevelCleared() may be called any time after
//    (by the kick controller's and the opponent's win sequences) and reads the active scene, the
//    kick controller (`throwManager::instance`: targetcount, greencounter, FillAmount) and, in
//    the opponent levels, the opponent's score (`BallLauncher::instance`). Those are part of
//    every level scene; an empty one is reported by the engine and ends the call.
//  - Ratings only ever rise; "Levelcleared" only ever rises. A win advances the current mode's
//    count by one when its build index is above "Levelcleared", or when the level is the mode's
//    next to clear (`levelIndex` equals the count), so each mode unlocks on its own.
//  - Stars by group (game::LevelSet): opponent levels by the margin over the opponent (1 or 2:
//    one star, 3: two, 4 or more: three, 0 or less: none); meter levels by the magic-ball
//    meter's fill f (f >= 0.8: three, 0.4 <= f < 0.8: two, below: one); green-count levels by
//    the goals g (5 or more: three, 4: two, else one), where g is the larger of the goals kept
//    when the win rule fired (throwManager::greensAtWin()) and the current `greencounter`
//    (the light reset clears the lights in the frame the winning series' last light is
//    marked); every other scene: none.
#pragma once

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/Component.h"

namespace game {

class LoadNextLevel : public engine::Component {
  ENGINE_COMPONENT(LoadNextLevel)
 public:
  static inline engine::Ref<LoadNextLevel> instance;
  // The level's position in its mode, from 0: the number of its button on the level list
  // (authored; both build the level's star key from it).
  int levelIndex = 0;

  // Names (or name endings) of the progress keys written here.
  static inline const std::string level_clearedcount{"Levelclearedcount"};
  static inline const std::string level_Cleared{keys::kLevelCleared};
  static inline const std::string targetcount_set{keys::kTargetCount};
  static inline const std::string star{"star1"};

  void reflect(engine::Reflector& r) override;
  void start() override;
  // Records a win of the active level scene.
  void LevelCleared();

  // The rating a win earns in `scene` (0: none), from the kick controller's and the opponent's
  // state as LevelCleared() reads it.
  static int earnedStars(const std::string& scene, int margin, float fill, int greens);
  // Why a win in `scene` earned `stars`, in the words of earnedStars' rule, with what the next
  // star needs ("2 stars: won by 3 (by 4 or more for 3)"); empty where a level earns none.
  static std::string starReason(const std::string& scene, int stars);

  // The stars this level's win earned (0 before the win, or where the level earns none),
  // whatever the stored rating was: the win window shows them.
  int starsOfThisWin() const { return starsOfThisWin_; }

 private:
  // Stores `n` under the level's star key unless the stored rating is at least `n`; true when
  // it stored.
  bool raiseRating(int n);
  int starsOfThisWin_ = 0;
};

}  // namespace game
