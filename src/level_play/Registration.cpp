// Registers the scene components of this folder with the scene loader.
#include "level_play/CrowdStand.h"
#include "level_play/Human.h"
#include "level_play/InstantReplay.h"
#include "level_play/InstantReplaySwitch.h"
#include "level_play/Line.h"
#include "level_play/MagicMeterTip.h"
#include "level_play/ObjectiveCard.h"
#include "level_play/ScoreLightsRow.h"
#include "level_play/StadiumLook.h"
#include "level_play/TargetScript.h"
#include "level_play/magicball.h"
#include "level_play/throwManager.h"
#include "level_play/travel2.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void register_level_play(engine::ComponentRegistry& registry) {
  // one registry.add<T>() line per component of this folder
  registry.add<throwManager>();
  registry.add<InstantReplay>();
  registry.add<InstantReplaySwitch>();
  registry.add<Human>();
  registry.add<Line>();
  registry.add<MagicMeterTip>();
  registry.add<ObjectiveCard>();
  registry.add<ScoreLightsRow>();
  registry.add<magicball>();
  registry.add<TargetScript>();
  registry.add<travel2>();
  registry.add<CrowdStand>();
  registry.add<StadiumLook>();
}

}  // namespace game
