// Level completion: a win advances the cleared-level keys, keeps the final target count and
// raises the level's star rating by its group. Depends on the engine (scenes, the store), the
// level catalogue, the store keys, the kick controller, the opponent (BallLauncher) and the
// mode number (ModeScript).
#include "match_flow/LoadNextLevel.h"

#include <algorithm>

#include "core/LevelCatalogue.h"
#include "level_play/throwManager.h"
#include "match_flow/BallLauncher.h"
#include "menus/ModeScript.h"
#include "platform/core/GameObject.h"
#include "platform/lang/Language.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace game {

using engine::Debug;

namespace {

const char* starLine(int n) {
  switch (n) {
    case 1: return "onester ";
    case 2: return "twoster ";
    default: return "threester ";
  }
}

}  // namespace

// --- LoadNextLevel ---

void LoadNextLevel::reflect(engine::Reflector& r) { engine::field(r, "levelIndex", levelIndex); }

void LoadNextLevel::start() {
  instance = ref<LoadNextLevel>();
  const int cleared = prefs().getInt(keys::levelClearedCount(ModeScript::modecounting));
  const std::string& scene = scenes().activeSceneName();
  for (int a = 0; a <= cleared + 1; ++a) {
    if (scene == "level " + std::to_string(a)) {
      levelIndex = a - 1;
      Debug::Log("LevelNo ", levelIndex);
    }
  }
}

int LoadNextLevel::earnedStars(const std::string& scene, int margin, float fill, int greens) {
  if (inSet(LevelSet::OpponentLevels, scene)) {
    if (margin <= 0) return 0;
    if (margin <= 2) return 1;
    return margin == 3 ? 2 : 3;
  }
  if (inSet(LevelSet::MeterLevels, scene)) {
    if (fill >= 0.8f) return 3;
    return fill >= 0.4f ? 2 : 1;
  }
  if (inSet(LevelSet::GreenCountLevels, scene)) {
    if (greens >= 5) return 3;
    return greens == 4 ? 2 : 1;
  }
  return 0;
}

std::string LoadNextLevel::starReason(const std::string& scene, int stars) {
  if (inSet(LevelSet::OpponentLevels, scene)) {
    switch (stars) {
      case 3: return engine::shown("3 stars: won by 4 or more");
      case 2: return engine::shown("2 stars: won by 3 (by 4 or more for 3)");
      case 1: return engine::shown("1 star: won by 1 or 2 (by 3 for 2)");
      default: return engine::shown("No star: not ahead of the rival");
    }
  }
  if (inSet(LevelSet::MeterLevels, scene)) {
    switch (stars) {
      case 3: return engine::shown("3 stars: magic meter 80 % full or more");
      case 2: return engine::shown("2 stars: magic meter 40 % full (80 % for 3)");
      default: return engine::shown("1 star: magic meter under 40 % (40 % for 2)");
    }
  }
  if (inSet(LevelSet::GreenCountLevels, scene)) {
    switch (stars) {
      case 3: return engine::shown("3 stars: 5 goals in the winning series");
      case 2: return engine::shown("2 stars: 4 goals in the winning series (5 for 3)");
      default: return engine::shown("1 star: 3 goals or fewer in the series (4 for 2)");
    }
  }
  return "";
}

void LoadNextLevel::LevelCleared() {
  engine::PrefStore& store = prefs();
  const int mode = ModeScript::modecounting;
  const std::string countKey = keys::levelClearedCount(mode);

  const int highest = store.getInt(keys::kLevelCleared);
  const int index = scenes().activeSceneBuildIndex();
  const int count = store.getInt(countKey);
  // A mode's count also moves on when the level won is that mode's next one to clear: the
  // highest build index is shared by both modes, so a player who cleared a level of mode 2
  // first could otherwise never open mode 1 past its first level.
  const bool higher = highest < index;
  if (higher) store.setInt(keys::kLevelCleared, index);
  if (higher || levelIndex == count) store.setInt(countKey, count + 1);

  const throwManager& kicker = *throwManager::instance;
  store.setInt(keys::kTargetCount, kicker.targetcount);

  const std::string& scene = scenes().activeSceneName();
  if (inSet(LevelSet::OpponentLevels, scene)) {
    const int margin = store.getInt(keys::kTargetCount) - BallLauncher::instance->count_text;
    Debug::Log("AllStar ", margin);
    const int n = earnedStars(scene, margin, 0.0f, 0);
    starsOfThisWin_ = n;
    if (n > 0 && raiseRating(n)) Debug::Log(starLine(n), n);
  } else if (inSet(LevelSet::MeterLevels, scene)) {
    starsOfThisWin_ = earnedStars(scene, 0, kicker.FillAmount, 0);
    raiseRating(starsOfThisWin_);
  } else if (inSet(LevelSet::GreenCountLevels, scene)) {
    // The series that won, kept when the win rule fired, or the lights as they read now
    // (a win recorded without the kick controller's win sequence), whichever is more.
    const int greens = std::max(kicker.greensAtWin(), kicker.greencounter);
    const int n = earnedStars(scene, 0, 0.0f, greens);
    starsOfThisWin_ = n;
    if (raiseRating(n) && n == 3) Debug::Log("LevelIndex ", levelIndex);
  }
}

bool LoadNextLevel::raiseRating(int n) {
  const std::string key = keys::star(ModeScript::modecounting, levelIndex);
  if (prefs().getInt(key) >= n) return false;
  prefs().setInt(key, n);
  return true;
}

}  // namespace game
