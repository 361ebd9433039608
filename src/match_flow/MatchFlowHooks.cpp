// What level play asks of the match flow (level_play/MatchFlowHooks.h), answered here, on the
// side that owns the count-down, the offer, the opponent, the level's completion, the spawners
// and the turn cameras.
#include "level_play/MatchFlowHooks.h"

#include "core/CoinSpawner.h"
#include "match_flow/BallLauncher.h"
#include "match_flow/CamSwitch.h"
#include "match_flow/CountDown.h"
#include "match_flow/LoadNextLevel.h"
#include "match_flow/Pause.h"
#include "match_flow/RingSpawn.h"

namespace game::matchflow {

bool playStarted() { return CountDown::instance->iscountStart; }

bool offerUp() {
  if (auto* pause = Pause::instance.get()) return pause->isvideo;
  return false;
}

void startOffer(engine::Component& asker) {
  Pause& pause = *Pause::instance;
  pause.isvideo = true;
  asker.startRoutine(pause.VideoButton(), "VideoButton");
}

int opponentScore() { return BallLauncher::instance->count_text; }

const engine::Ref<engine::Text>& opponentWindowText(bool winWindow) {
  BallLauncher& opponent = *BallLauncher::instance;
  return winWindow ? opponent.win_othertext : opponent.lost_othertext;
}

void recordWin() {
  if (auto* completion = LoadNextLevel::instance.get()) completion->LevelCleared();
}

void placeCoins(engine::Component& asker) {
  if (auto* coins = asker.need(CoinSpawner::instance, "CoinSpawner.instance")) {
    asker.startRoutine(coins->PosReset(), "PosReset");
  }
}

void placeRings(engine::Component& asker) {
  if (auto* rings = asker.need(RingSpawn::instance, "RingSpawn.instance")) {
    asker.startRoutine(rings->RingPosReset(), "RingPosReset");
  }
}

void toOpponentTurn() {
  CamSwitch& cams = *CamSwitch::instance;
  if (cams.is_cam1 && !cams.is_cam2) cams.toOpponentTurn();
}

}  // namespace game::matchflow
