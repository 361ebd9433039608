// The opponent: places and launches the opponent's ball, keeps the opponent's score and its row
// of score lights, and in the shoot-out levels decides the series.
//
// Contract:
//  - start() publishes `instance` (the scene's launcher). Level scenes that can show the win or
//    lost window carry one (its `win_othertext` / `lost_othertext`), also where no opponent plays.
//  - instanceBall() may be called at any time from the main loop (the count-down's end in the
//    race levels, the opponent's turn of the shoot-out levels): it copies `ballTemplate` at the
//    spawn spot with gravity off, and DelayLaunch() (called by name 0.8 s later) launches it.
//  - fixedUpdate() (each physics step, after the count-down) counts the ball component's target
//    hits into `count_text`, runs the decisive phase and schedules the result check in the
//    shoot-out levels. All waits are game time (seconds); nothing moves on at time scale 0.
//  - Other components read and write `count_text`, `otherplayertext`, `other_colorimage`, `ball`,
//    `ballTemplate`, `pos`, `isredbool`, `win_othertext` and `lost_othertext` directly.
//  - Units: metres, seconds; `gravity` is the world's downward acceleration (negative), `h` the
//    launch's apex above the ball's start. The launch needs gravity < 0, h >= 0 and aim points
//    not above the apex; `target` (and `pos` in the race set) must not be empty: an empty list
//    is warned about and the step skipped.
//  - A light index outside `other_colorimage` (see setOtherLight) skips that light step with a
//    warning; the rest of the outcome runs.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "level_play/ScoreLights.h"
#include "match_flow/OtherIndicator.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/ui/UiComponents.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BallLauncher : public engine::Component {
  ENGINE_COMPONENT(BallLauncher)
 public:
  engine::Ref<engine::Rigidbody> ball;                 // the newest opponent ball (run time)
  engine::Ref<engine::Rigidbody> ballTemplate;         // authored: the ball, with its ColliderTarget
  engine::Ref<engine::GameObject> ballpos;             // authored: spawn spot outside the race set
  std::vector<engine::Ref<engine::Transform>> target;  // authored: aim points
  float h = 3.0f;                                      // authored: apex height (m)
  float gravity = -9.81f;                              // authored: gravity of the launch (m/s^2)
  std::vector<engine::Ref<engine::GameObject>> pos;    // authored: spawn spots in the race set
  int renpos = 0;                                      // drawn at scene start
  engine::Ref<engine::Text> win_othertext;             // authored
  engine::Ref<engine::Text> lost_othertext;            // authored
  static inline engine::Ref<BallLauncher> instance;
  // Authored: one light per attempt.
  ScoreLights<OtherIndicator> other_colorimage{*this, "opponent's light", "other_colorimage[].other_indic_image"};
  engine::Ref<engine::Text> otherplayertext;     // authored
  int count_text = 0;                            // the opponent's score
  engine::Ref<engine::GameObject> goalObject;    // authored
  bool isdecissive = false;                      // authored: the decisive phase is armed
  engine::Ref<engine::GameObject> rusko;         // authored: model of the first character
  engine::Ref<engine::GameObject> belto;         // authored: model of the second character
  engine::Ref<engine::Animator> rusko_kickanim;  // authored
  engine::Ref<engine::Animator> belto_anim;      // authored

 private:
  bool iswinlost_bool = false;

 public:
  bool isredbool = false;  // the miss sensor has reacted to the current ball

  void reflect(engine::Reflector& r) override;
  void start() override;
  void fixedUpdate() override;

  void instanceBall();
  void DelayLaunch();
  void launch();
  void Other_GoalIndicate();
  // A new series for the opponent: no attempt of it made yet, no goals, no misses (each count
  // whose holder is in the scene). With Cleared the launcher's lights go unlit and white too,
  // "othercolorimage" logged once a light; with Kept ("Level 6", which shows none) they stay.
  enum class OpponentLights { Kept, Cleared };
  static void newOpponentSeries(OpponentLights lights);
  engine::Routine KickSound();
  engine::Routine WinWindow();
  engine::Routine Delay_WInLost();

  // Sets the light at `index` to `state` (1 red, 2 green) and repaints the lights. An index
  // outside the list skips the step with a warning naming `what` (the outcome that asked).
  void setOtherLight(int index, int state, const char* what);
  // Shows `count_text` on `otherplayertext`.
  void showScore();

 private:
  // One of the aim points, drawn at random.
  glm::vec3 aimPoint();
  engine::Routine rusko_kick();
  engine::Routine delay_lastindicheck();
  void showOpponentModel();
  void scoreStep();
  void decisiveStep();
  void addScore(int points);
  void startOffer();
  int chosenCharacter() const;
};

}  // namespace game
