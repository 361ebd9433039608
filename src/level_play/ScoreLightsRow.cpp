// The score lights' row hides itself where the level's rules never light it.
#include "level_play/ScoreLightsRow.h"

#include "core/LevelCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace game {

bool levelLightsScoreLights(std::string_view scene) {
  return inSet(LevelSet::KeeperLevels, scene) || !applies(Rule::PostNoRedLight, scene);
}

void ScoreLightsRow::start() {
  if (!levelLightsScoreLights(scenes().activeSceneName())) gameObject().setActive(false);
}

}  // namespace game
