// Registers the scene components of this folder with the scene loader.
#include "core/CoinSpawner.h"
#include "match_flow/BallLauncher.h"
#include "match_flow/CamSwitch.h"
#include "match_flow/ColliderTarget.h"
#include "match_flow/CountDown.h"
#include "match_flow/DestAnim.h"
#include "match_flow/Destructor.h"
#include "match_flow/EndWindowSummary.h"
#include "match_flow/LoadNextLevel.h"
#include "match_flow/ModeComplete.h"
#include "match_flow/ModeStarsCounting.h"
#include "match_flow/NetCollision.h"
#include "match_flow/Pause.h"
#include "match_flow/RedCollision.h"
#include "match_flow/RingSpawn.h"
#include "match_flow/RivalKicker.h"
#include "match_flow/ShareGoal.h"
#include "match_flow/ValueLabel.h"
#include "match_flow/WatchAgain.h"
#include "match_flow/othergoalcounter.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void register_match_flow(engine::ComponentRegistry& registry) {
  // one registry.add<T>() line per component of this folder
  registry.add<CountDown>();
  registry.add<RivalKicker>();
  registry.add<WatchAgain>();
  registry.add<ShareGoal>();
  registry.add<ModeComplete>();
  registry.add<CamSwitch>();
  registry.add<othergoalcounter>();
  registry.add<BallLauncher>();
  registry.add<ColliderTarget>();
  registry.add<NetCollision>();
  registry.add<RedCollision>();
  registry.add<RingSpawn>();
  registry.add<CoinSpawner>();
  registry.add<Destructor>();
  registry.add<DestAnim>();
  registry.add<LoadNextLevel>();
  registry.add<ModeStarsCounting>();
  registry.add<Pause>();
  registry.add<ValueLabel>();
  registry.add<EndWindowSummary>();
}

}  // namespace game
