// The objective card's words, from the level catalogue's sets and rules.
#include "level_play/Objective.h"

#include "core/LevelCatalogue.h"
#include "platform/lang/Language.h"

namespace game {

std::string objectiveText(std::string_view scene) {
  if (inSet(LevelSet::ShootOutLevels, scene)) return engine::shown("Shoot-out: best of 5");
  if (inSet(LevelSet::RaceLevels, scene)) return engine::shown("Race your rival to 19");
  if (applies(Rule::Level6Rules, scene)) return engine::shown("Score 5 goals before 3 saves");
  if (applies(Rule::FiveLightRules, scene)) return engine::shown("Score 5 goals before time runs out");
  if (applies(Rule::TimerBar, scene)) return engine::shown("Score 6 points before time runs out");
  if (inSet(LevelSet::MagicBallLevels, scene) || inSet(LevelSet::KeeperLevels, scene) || scene == "Practise")
    return engine::shown("Score 19 points");
  return "";
}

}  // namespace game
