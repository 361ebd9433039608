// Shot outcomes: what the ball touched first decides the shot (out zone, ring, net, post,
// target, moving target, keeper's hands, another ball, ring rim, breakable), and each outcome
// updates the points, the score lights, the counters and flags, plays its sound and banner and
// starts the ball reset. Also the painting and clearing of the score lights and the banners.
// Depends on the engine (contacts, UI images, animators, the store), the level catalogue,
// Sound, the score lights, and the match flow's coin and ring spawners through its hooks.
#include <string>

#include "core/ComponentSteps.h"
#include "core/LevelCatalogue.h"
#include "core/PrefKeys.h"
#include "core/Vibration.h"
#include "level_play/MatchFlowHooks.h"
#include "level_play/throwManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

using engine::Debug;

// --- the ball enters a trigger volume: the out zone, a ring's opening ---

void throwManager::onTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "backcol" && !shotDecided()) outZone();
  if (tag == "ring" && !isringtrigger && !hitPostOrNet()) ringOpening();
}

void throwManager::outZone() {
  const std::string& s = scene();
  Debug::Log("backcol");
  isout = true;
  isamount_1 = false;
  ++outcounter;
  Debug::Log("outCounter ", outcounter);
  playSound(Effect::ShotMissed);
  startRoutine(DelayReset(), "DelayReset");
  fire(*this, outanim, "outanim", "isout");
  startRoutine(Delay_out(), "Delay_out");
  hideEffectUnless(applies(Rule::OutKeepsMagicBallEffect, s));
  if (applies(Rule::OutTurnsLightRed, s)) {
    if (!redindic && markRed(true)) Debug::Log("redcounter ", redcounter);
    prefs().setInt(keys::kWinText, targetcount);
  } else if (applies(Rule::OutPlacesRings, s)) {
    placeRings();
  }
}

void throwManager::ringOpening() {
  isringtrigger = true;
  setShown(*this, magicballParticle, "magicballParticle", true);
  Debug::Log("ring");
}

// --- the ball collides: the first matching outcome, then the goal and breakable checks ---

void throwManager::onCollisionEnter(const engine::Collision& c) {
  const std::string tag = c.gameObject->tag();
  const std::string& s = scene();

  if (tag == "Net" && applies(Rule::NetIsMiss, s) && !shotStruck()) {
    netMiss();
  } else if (tag == "pole" && !shotDecided()) {
    postHit();
  } else if (tag == "target" && !shotStruck()) {
    targetHit(c);
  } else if (tag == "movetarget" && !shotStruck()) {
    movingTargetHit(c);
  } else if (tag == "catch" && !hitPostOrNet() && !issavebool) {
    keeperSave();
  } else if (tag == "ball") {
    otherBallHit();
  } else if (tag == "ringcol") {
    ringRimHit();
  }

  // A goal: in the keeper levels a ball in the net scores. Only the inside of the net carries
  // the tag "Net" (the goal prefab's outer faces are untagged), and a shot already out (over
  // the bar or wide, through an out zone) is not a goal as well: it never counts red and green.
  if (applies(Rule::NetIsGoal, s) && tag == "Net" && !isGoal && !hitPostOrNet() && !issavebool && !isout) {
    goalScored();
  }
  if (applies(Rule::BreakableTurnsLightRed, s) && tag == "dest") breakableHit();
}

void throwManager::netMiss() {
  const std::string& s = scene();
  Debug::Log("Level6");
  playSound(Effect::ShotMissed);
  putPlayerBack();
  startRoutine(DelayReset(), "DelayReset");
  fire(*this, netanim, "netanim", "isnet");
  // Where the net is no goal, the player sees the miss once per shot.
  if (auto* banner = missanim.get(); banner && !missShown_ && !inSet(LevelSet::KeeperLevels, s)) {
    missShown_ = true;
    banner->SetTrigger("ismiss");
    startRoutine(Delay_miss(), "Delay_miss");
  }
  setTrailTime(0.0f);
  isamount_1 = false;
  setShown(*this, magicballParticle, "magicballParticle", false);
  if (applies(Rule::NetMissPlacesCoins, s)) placeCoins();
  if (inSet(LevelSet::RingLevels, s)) {
    Debug::Log("ring_Net");
    placeRings();
  }
}

void throwManager::postHit() {
  const std::string& s = scene();
  ispole = true;
  isout = true;
  ++outcounter;
  Debug::Log("outCounter ", outcounter);
  playSound(Effect::ShotMissed);
  isamount_1 = false;
  hideEffectUnless(applies(Rule::PostOrTargetKeepsEffect, s));
  fire(*this, outanim, "outanim", "isout");
  startRoutine(Delay_out(), "Delay_out");
  startRoutine(DelayReset(), "DelayReset");
  isScorebool = true;
  if (!applies(Rule::PostNoRedLight, s) && !redindic) {
    markRed(true);
    Debug::Log("red ", redcounter);
  }
}

void throwManager::targetHit(const engine::Collision& c) {
  istarget = true;
  playSound(Effect::ShotGood);
  HumanAnimCAll();
  prefs().setInt(keys::kWinText, targetcount);
  Debug::Log("isamount", isamount_1);
  if (!isScorebool) {
    hideEffectUnless(applies(Rule::PostOrTargetKeepsEffect, scene()));
    if (isamount_1 || isringtrigger) {
      scoreShot(3);
      isamount_1 = false;
      iscontent_power = true;
      FillAmount = -1.0f;
    } else {
      scoreShot(1);
    }
  }
  showBrokenPieces(c.transform->position());
  showTargetCount();
  startRoutine(DelayReset(), "DelayReset");
  iscontent = true;
  c.gameObject->setActive(false);
  placeCoins();
  if (inSet(LevelSet::RingLevels, scene())) {
    Debug::Log("ring_Target");
    placeRings();
  }
  putPlayerBack();
}

void throwManager::movingTargetHit(const engine::Collision& c) {
  ismovetarget = true;
  isScorebool = true;
  Debug::Log("movetarget");
  targetcount += 4;
  targetshowcount = 4;
  HumanAnimCAll();
  playSound(Effect::ShotGood);
  prefs().setInt(keys::kWinText, targetcount);
  showBrokenPieces(c.transform->position());
  showTargetCount();
  startRoutine(DelayReset(), "DelayReset");
  iscontent = true;
  if (engine::Transform* parent = c.transform->parent()) {
    parent->gameObject().setActive(false);
  } else {
    engine::warn(engine::concat("the moving target '", c.gameObject->name(), "' has no parent to hide"));
  }
  placeCoins();
  Debug::Log("ring_movetarget");
  if (inSet(LevelSet::RingLevels, scene())) placeRings();
  putPlayerBack();
  Debug::Log(Player_pos);
}

void throwManager::keeperSave() {
  isSave = true;
  playSound(Effect::ShotMissed);
  vibrate(world(), Buzz::Save);
  issavebool = true;
  fire(*this, saveAnim, "saveAnim", "isSave");
  ++level6_counter;
  Debug::Log("outcounter ", level6_counter);
  startRoutine(Delay_save(), "Delay_save");
  startRoutine(DelayReset(), "DelayReset");
  if (!isredcounter && markRed(false)) Debug::Log("Save ", redcounter);
}

void throwManager::otherBallHit() {
  startRoutine(DelayReset(), "DelayReset");
  isamount_1 = false;
}

void throwManager::ringRimHit() {
  startRoutine(DelayReset(), "DelayReset");
  playSound(Effect::ShotMissed);
  ++outcounter;
  Debug::Log("outCounter ", outcounter);
  Debug::Log("ringcol");
}

void throwManager::goalScored() {
  Debug::Log("GOAL");
  isnet = true;
  isGoal = true;
  playSound(Effect::ShotGood);
  vibrate(world(), Buzz::Goal);
  HumanAnimCAll();
  if (isamount_1) {
    scoreShot(3);
    iscontent_power = true;
  } else {
    scoreShot(1);
  }
  showTargetCount();
  startRoutine(DelayReset(), "DelayReset");
  iscontent = true;
  Indicator* light = currentLight("the goal's green light");
  if (light) light->color_int = kLightGreen;
  fire(*this, GoalAnim, "GoalAnim", "isgoal");
  startRoutine(Delay_Goal(), "Delay_Goal");
  GoalIndiacte();
  if (light) {
    ++greencounter;
    Debug::Log("greencounter ", greencounter);
  }
}

void throwManager::breakableHit() {
  Debug::Log("Level 10");
  startRoutine(DelayReset(), "DelayReset");
  markRed(true);
}

// --- shared steps ---

bool throwManager::markRed(bool setRedindic) {
  if (isredcounter) return false;
  isredcounter = true;
  if (setRedindic) redindic = true;
  Indicator* light = currentLight("a red light");
  if (!light) return false;
  light->color_int = kLightRed;
  GoalIndiacte();
  ++redcounter;
  return true;
}

void throwManager::scoreShot(int points) {
  if (isScorebool) return;
  isScorebool = true;
  setTrailTime(0.0f);
  targetcount += points;
  prefs().setInt(keys::kWinText, targetcount);
  targetshowcount = points;
}

void throwManager::hideEffectUnless(bool keep) {
  if (!keep) setShown(*this, magicballParticle, "magicballParticle", false);
}

Indicator* throwManager::currentLight(const char* what) {
  if (Indicator* light = colorimage.find(goalcounter)) return light;
  if (!lightWarned_) {
    lightWarned_ = true;
    colorimage.warnOutside(goalcounter, what);
  }
  return nullptr;
}

void throwManager::showTargetCount() { setText(targetText, "targetText", std::to_string(targetcount)); }

void throwManager::placeCoins() { matchflow::placeCoins(*this); }

void throwManager::placeRings() { matchflow::placeRings(*this); }

void throwManager::putPlayerBack() {
  if (auto* player = need(Player_Movement, "Player_Movement")) player->setPosition(Player_pos);
}

void throwManager::showBrokenPieces(const glm::vec3& at) {
  engine::GameObject* pieces = need(brokenPieces, "brokenPieces");
  if (!pieces) return;
  engine::GameObject& copy = world().instantiate(*pieces, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  world().destroy(copy, 2.0f);
}

// --- score lights ---

void throwManager::GoalIndiacte() {
  colorimage.repaint(goalcounter,
                     [this](int state) { return state == kLightRed ? isSave || redindic : state == kLightGreen && isGoal; });
}

engine::Routine throwManager::Indichange() {
  co_await engine::WaitSeconds{1.2f};
  if (greencounter + redcounter < 5) co_return;
  // Resets are scheduled every frame, so one falls due in the very frame the fifth light is
  // marked: the series ends at once, its lights are shown cleared a moment later.
  newSeries(SeriesLights::ClearedAMomentLater);
}

void throwManager::newSeries(SeriesLights lights) {
  goalcounter = -1;
  greencounter = 0;
  redcounter = 0;
  if (lights == SeriesLights::ClearedAtOnce) {
    colorimage.reset();
    return;
  }
  colorimage.resetStates("NOtWhite");
  startRoutine(showLightsCleared(), "showLightsCleared");
}

engine::Routine throwManager::showLightsCleared() {
  co_await engine::WaitSeconds{kFullSeriesShown};
  colorimage.paintStates();  // a light of a series begun since shows as it is
}

// --- banners ---

engine::Routine throwManager::Delay_miss() {
  co_await engine::WaitSeconds{1.5f};
  if (auto* banner = missanim.get()) banner->SetTrigger("ismissclose");
}

engine::Routine throwManager::Delay_out() {
  co_await engine::WaitSeconds{1.5f};
  fire(*this, outanim, "outanim", "isoutclose");
}

engine::Routine throwManager::Delay_save() {
  co_await engine::WaitSeconds{1.0f};
  fire(*this, saveAnim, "saveAnim", "isSaveclose");
}

engine::Routine throwManager::Delay_Goal() {
  co_await engine::WaitSeconds{1.5f};
  Debug::Log("GoalAnim ", level6_counter);
  fire(*this, GoalAnim, "GoalAnim", "isgoalclose");
}

}  // namespace game
