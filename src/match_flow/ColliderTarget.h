// The opponent's ball: classifies the contacts of each opponent ball (targets and moving targets
// in the race levels; net, player-keeper and posts in the shoot-out levels), orders the next ball
// in the race set and hands the turn back to the player in the shoot-out levels.
//
// Contract:
//  - Sits on the launcher's `ballTemplate`, so every copy carries one; awake() publishes
//    `instance` (the newest ball's component) and clears `isothertarget`.
//  - onCollisionEnter decides by the other object's tag ("target", "movetarget", "Net",
//    "Player", "pole"); the first deciding contact of the net, keeper or a post wins, later ones
//    change nothing. A light index outside the launcher's lights is skipped with a warning.
//  - update() runs the pending respawn (race set, after the count-down) and counts the
//    opponent's goal into the launcher's `count_text` (once per ball).
//  - Timed routines wait game time: DelayColliderTrigger() and DelayBoolFalse() 3 s,
//    DelayFalse() and Delay_Switchcam() 2.5 s. The ball object is never destroyed: 2.5 s after
//    its deciding contact it is hidden from view and loses its collider, and stays in the scene.
//  - The launcher (`BallLauncher::instance`) and the count-down are part of every scene with an
//    opponent ball and are used through `->`; the turn cameras only where they are needed.
#pragma once

#include <string>

#include "menus/Sound.h"
#include "platform/core/Component.h"

namespace game {

class ColliderTarget : public engine::Component {
  ENGINE_COMPONENT(ColliderTarget)
 public:
  static inline engine::Ref<ColliderTarget> instance;

 private:
  bool isinstanceball = false;
  bool isUpdate = false;
  bool isNet_or_Target = false;

 public:
  engine::Ref<engine::GameObject> brokenPieces;  // authored: shards shown at a hit target
  bool isothertarget = false;
  bool isotherScore = false;

 private:
  bool isothertext = false;
  bool isotherUpdate = false;

 public:
  bool is_oppgoal = false;
  bool ismovetarget = false;

 private:
  bool isnet = false;
  bool ispole = false;
  bool isplayer = false;

 public:
  void reflect(engine::Reflector& r) override;
  void awake() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& c) override;

  engine::Routine DelayColliderTrigger();
  engine::Routine DelayFalse();
  engine::Routine Delay_Switchcam();

  // Read by tests and tools: whether a respawn is pending, and the first contact flags.
  bool respawnPending() const { return isUpdate; }
  bool touchedNet() const { return isnet; }
  bool touchedPole() const { return ispole; }
  bool touchedKeeper() const { return isplayer; }

 private:
  engine::Routine DelayBoolFalse();
  void shardStep(engine::GameObject& touched);
  void respawnStep();
  void goalCountStep();
  void onNet();
  void onKeeper();
  void onPole();
  void hideBall();
  void playSound(Effect n);
  const std::string& scene() const;
};

}  // namespace game
