// The opponent's ball: what each contact of an opponent ball means (target hits in the race
// levels; goal, save or post in the shoot-out levels), the respawn of the next ball in the race
// set, the goal count and the hand-back of the turn. Depends on the level catalogue, the store
// keys, the launcher, the count-down, the turn cameras, the kick controller (banners, cheer),
// the sound effects, and the engine's physics, graphics and log.
#include "match_flow/ColliderTarget.h"

#include <string>

#include "core/LevelCatalogue.h"
#include "core/PrefKeys.h"
#include "core/Vibration.h"
#include "level_play/throwManager.h"
#include "match_flow/BallLauncher.h"
#include "match_flow/CamSwitch.h"
#include "match_flow/CountDown.h"
#include "match_flow/othergoalcounter.h"
#include "menus/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace game {

using engine::Debug;

void ColliderTarget::reflect(engine::Reflector& r) {
  engine::field(r, "brokenPieces", brokenPieces);
  engine::method(r, "DelayColliderTrigger", this, &ColliderTarget::DelayColliderTrigger);
  engine::method(r, "DelayFalse", this, &ColliderTarget::DelayFalse);
  engine::method(r, "Delay_Switchcam", this, &ColliderTarget::Delay_Switchcam);
}

const std::string& ColliderTarget::scene() const { return scenes().activeSceneName(); }

void ColliderTarget::awake() {
  instance = ref<ColliderTarget>();
  isothertarget = false;
}

// --- contacts ---

void ColliderTarget::onCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject) return;
  engine::GameObject& other = *c.gameObject;
  BallLauncher& launcher = *BallLauncher::instance;
  if (other.compareTag("target")) {
    other.setActive(false);
    if (!isotherScore && !isothertarget) {
      Debug::Log("otherscore ", isothertarget);
      isothertarget = true;
      isotherScore = true;
      prefs().setInt(keys::kWinOtherText, launcher.count_text);
    }
    shardStep(other);
  } else if (other.compareTag("movetarget")) {
    if (engine::Transform* parent = other.transform().parent()) {
      parent->gameObject().setActive(false);
    } else {
      engine::warn(engine::concat("ColliderTarget: the moving target '", other.name(), "' has no parent object to hide"));
    }
    if (!isotherScore && !ismovetarget) {
      ismovetarget = true;
      isotherScore = true;
      Debug::Log("otherscore ", ismovetarget);
      prefs().setInt(keys::kWinOtherText, launcher.count_text);
    }
    shardStep(other);
  } else if (other.compareTag("Net")) {
    if (!isnet && !ispole && !isplayer) onNet();
  } else if (other.compareTag("Player")) {
    if (!isplayer && !isnet && !ispole) onKeeper();
  } else if (other.compareTag("pole")) {
    if (!isplayer && !isnet && !ispole) onPole();
  }
}

void ColliderTarget::onNet() {
  isnet = true;
  const std::string& s = scene();
  if (inSet(LevelSet::WideRaceSet, s)) {
    startRoutine(DelayFalse(), "DelayFalse");
    startRoutine(DelayColliderTrigger(), "DelayColliderTrigger");
    isotherScore = true;
    return;
  }
  CamSwitch& cams = *CamSwitch::instance;
  if (!cams.is_cam2 || cams.is_cam1) return;
  isothertext = true;
  startRoutine(Delay_Switchcam(), "Delay_Switchcam");
  startRoutine(DelayFalse(), "DelayFalse");
  throwManager& kicker = *throwManager::instance;
  if (!is_oppgoal) {
    is_oppgoal = true;
    if (auto* anim = need(kicker.GoalAnim, "throwManager.GoalAnim"))
      anim->SetTrigger("isrivalgoal");  // the rival's own banner, not the player's "GOAL!"
  }
  kicker.startRoutine(kicker.Delay_Goal(), "Delay_Goal");
  BallLauncher::instance->setOtherLight(othergoalcounter::instance->other_goalcounter, 2, "a goal of the opponent");
  playSound(Effect::ShotMissed);
}

void ColliderTarget::onKeeper() {
  Debug::Log("PLayerSave");
  isplayer = true;
  throwManager& kicker = *throwManager::instance;
  kicker.HumanAnimCAll();
  playSound(Effect::ShotGood);
  vibrate(world(), Buzz::Save);  // the player's own save
  kicker.startRoutine(kicker.Delay_save(), "Delay_save");
  engine::Rigidbody& body = *BallLauncher::instance->ball;
  body.angularDrag = 3.0f;
  body.setDrag(body.drag);  // hands the new angular drag to the physics body
  startRoutine(DelayFalse(), "DelayFalse");
  if (!inSet(LevelSet::RaceSet, scene())) {
    startRoutine(Delay_Switchcam(), "Delay_Switchcam");
    BallLauncher::instance->setOtherLight(othergoalcounter::instance->other_goalcounter, 1, "a save");
  }
}

void ColliderTarget::onPole() {
  ispole = true;
  startRoutine(DelayColliderTrigger(), "DelayColliderTrigger");
  const std::string& s = scene();
  if (!inSet(LevelSet::RaceSet, s)) startRoutine(Delay_Switchcam(), "Delay_Switchcam");
  startRoutine(DelayFalse(), "DelayFalse");
  if (!inSet(LevelSet::WideRaceSet, s)) {
    BallLauncher::instance->setOtherLight(othergoalcounter::instance->other_goalcounter, 1, "a post hit");
  }
}

void ColliderTarget::shardStep(engine::GameObject& touched) {
  if (auto* pieces = need(brokenPieces, "brokenPieces")) {
    engine::GameObject& copy = world().instantiate(*pieces, touched.transform().position(), touched.transform().rotation());
    world().destroy(copy, 2.0f);
  }
  startRoutine(DelayFalse(), "DelayFalse");
  startRoutine(DelayColliderTrigger(), "DelayColliderTrigger");
}

// --- each frame ---

void ColliderTarget::update() {
  respawnStep();
  goalCountStep();
}

void ColliderTarget::respawnStep() {
  if (!isUpdate || !CountDown::instance->iscountStart) return;
  isinstanceball = false;
  BallLauncher& launcher = *BallLauncher::instance;
  const int spot = random().range(0, static_cast<int>(launcher.pos.size()));
  if (!inSet(LevelSet::RaceSet, scene())) return;
  if (spot >= static_cast<int>(launcher.pos.size())) {
    engine::warn("ColliderTarget: the launcher has no spawn spots (pos); no next ball");
    isUpdate = false;
    return;
  }
  engine::GameObject& at = *launcher.pos[static_cast<size_t>(spot)];
  engine::GameObject& copy =
      world().instantiate(launcher.ballTemplate->gameObject(), at.transform().position(), glm::quat(1, 0, 0, 0));
  auto* body = copy.getComponent<engine::Rigidbody>();
  if (!body) throw engine::MissingReference("the copy of ballTemplate has no rigid body");
  launcher.ball = body->ref<engine::Rigidbody>();
  body->setUseGravity(false);
  launcher.invoke("DelayLaunch", 0.8f);
  isUpdate = false;
}

void ColliderTarget::goalCountStep() {
  if (!isothertext || isotherUpdate) return;
  isotherUpdate = true;
  BallLauncher& launcher = *BallLauncher::instance;
  launcher.count_text += 1;
  launcher.showScore();
  prefs().setInt(keys::kWinOtherText, launcher.count_text);
  Debug::Log("countText ", launcher.count_text);
}

// --- timed routines ---

engine::Routine ColliderTarget::DelayColliderTrigger() {
  co_await engine::WaitSeconds{3.0f};
  if (auto* sphere = gameObject().getComponent<engine::SphereCollider>()) sphere->setEnabled(false);
  else warnMissing("SphereCollider");
  if (!isinstanceball && !isNet_or_Target) {
    isinstanceball = true;
    isNet_or_Target = true;
    startRoutine(DelayBoolFalse(), "DelayBoolFalse");
    isUpdate = true;
  }
}

engine::Routine ColliderTarget::DelayBoolFalse() {
  co_await engine::WaitSeconds{3.0f};
  isNet_or_Target = false;
}

void ColliderTarget::hideBall() {
  if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
  else warnMissing("MeshRenderer");
  if (auto* sphere = gameObject().getComponent<engine::SphereCollider>()) sphere->setEnabled(false);
  else warnMissing("SphereCollider");
}

engine::Routine ColliderTarget::DelayFalse() {
  co_await engine::WaitSeconds{2.5f};
  hideBall();
}

engine::Routine ColliderTarget::Delay_Switchcam() {
  // Every decided opponent's kick comes here: the hint to dive no longer applies.
  if (CamSwitch* cams = CamSwitch::instance.get()) cams->opponentKickDecided();
  co_await engine::WaitSeconds{2.5f};
  if (CamSwitch* cams = need(CamSwitch::instance, "CamSwitch.instance")) cams->toPlayerTurn();
  isnet = false;
  ispole = false;
  isplayer = false;
}

// --- plumbing ---

void ColliderTarget::playSound(Effect n) { Sound::play(n); }

}  // namespace game
