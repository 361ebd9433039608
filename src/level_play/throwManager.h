// The kick controller: on the player's ball in every level scene. Turns a press, drag and
// release on the ball into a target kick (a ballistic flight onto the target 1.2 s later) or a
// drag kick (a force from the drag's length and duration 1.4 s later), classifies each shot by
// the ball's first contact, keeps the level's score state, and runs the level's per-frame
// rules. Other components reach it through `instance`.
//
// Implementation is split by concern: throwManager.cpp (start, frame, press, release, kicks,
// ball reset, magic-ball meter), throwManagerOutcomes.cpp (contacts, scoring, lights, banners),
// throwManagerKeeper.cpp (keeper dives, crowd), throwManagerEndRules.cpp (win and failure
// rules, timer bar, end windows and buttons). The rules per level come from the level
// catalogue (core/LevelCatalogue.h).
//
// Contract:
//  - Everything runs on the main loop. update() is the frame's rules in this order: ignore the
//    selected character, the 19-point win, the failure rules, the magic-ball meter, the press
//    (or, without a press, the timer bar), the save marks, the release, the light rules.
//  - Contact handlers (onCollisionEnter, onTriggerEnter) run after the physics step that found
//    the contact, before this frame's update(), so the end rules see their counters at once.
//  - All waits are game time (seconds): nothing here moves on while the time scale is 0.
//  - Units: world metres; pointer positions in logical screen pixels; forces in newtons
//    applied over one fixed step.
//  - Authored references that are left empty are reported (Component::need, once per field)
//    and the step that needs them is skipped; the rest of the rule runs.
//  - The count-down, the continue-by-video offer, the opponent's score and window texts, the
//    record of a win, the coin and ring spawners and the opponent's turn are the match flow's,
//    reached only through level_play/MatchFlowHooks.h (its contract says which of them a scene
//    may lack). The offer is read every frame, before the kick's steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "level_play/Indicator.h"
#include "level_play/ScoreLights.h"
#include "menus/Sound.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/ui/UiComponents.h"

namespace engine {
class Rigidbody;
class Camera;
class Collider;
}  // namespace engine

namespace game {

class throwManager : public engine::Component {
  ENGINE_COMPONENT(throwManager)
 public:
  static inline engine::Ref<throwManager> instance;

  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  glm::vec3 InitialPos{0.0f};
  glm::vec3 Player_pos{0.0f};
  float FillAmount = 0.0f;
  float timerAmount = 1.0f;  // authored start value
  float startTime = 0.0f;
  float gravity = -9.81f;  // authored, negative
  float h = 2.0f;          // authored apex height
  int targetshowcount = 0;
  int targetcount = 0;  // authored start value
  int goalcounter = -1;
  int greencounter = 0;
  int redcounter = 0;
  int coin = 0;
  int level6_counter = 0;
  int outcounter = 0;

  engine::Ref<engine::Animator> netanim, player_anim, outanim, win_anim, lost_anim, pauseanim, ruskocatchAnim, beltocatchAnim,
      saveAnim, GoalAnim;
  // The miss banner of the levels where a ball in the net is a miss ("ismiss", closed 1.5 s
  // later with "ismissclose"); optional: a scene without one shows no banner for it.
  engine::Ref<engine::Animator> missanim;

  bool iswin = false, islost = false;
  bool iscontent = false, isamount_1 = false, iscontent_power = false;
  bool ispause = false;
  bool isScorebool = false;
  bool isSave = false, isGoal = false;
  bool istouchdown = false;
  bool redindic = false;
  bool ispole = false, isnet = false, issavebool = false, isout = false;
  bool isringtrigger = false;
  bool leftcatchbool = false, rightcatchbool = false;
  bool isdelaykick = false;
  bool isexcept_target = false;
  bool istarget = false, ismovetarget = false;
  bool isredcounter = false;
  bool iskick = false;
  bool isdrag = false;

  engine::Ref<engine::Text> targetText, wintargetText, losttargetText;
  engine::Ref<engine::Image> Content, timerContent;
  engine::Ref<engine::Transform> Player_Movement;
  engine::Ref<engine::GameObject> brokenPieces;
  engine::Ref<engine::GameObject> magicballParticle;
  engine::Ref<engine::GameObject> ruskocharacter, beltocharacter;
  engine::Ref<engine::GameObject> indicate_1, indicate_2, indicate_3;
  ScoreLights<Indicator> colorimage{*this, "score light index", "colorimage[].indic_image"};
  engine::Ref<engine::TrailRenderer> t_ren;
  glm::vec3 force{0.0f};
  // The kicking camera, authored: the drag kick's points are taken through its view and its
  // place, whichever camera shows the level (see KickView.h). Empty: the main camera.
  engine::Ref<engine::Camera> kickCamera;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void start() override;
  void update() override;
  void onMouseDrag() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;

  // Whether this controller has started a continue-by-video offer in this scene.
  bool offerRequested() const { return offerRequested_; }
  // The goals of the series that won: `greencounter` as it read when the win-without-texts
  // sequence was started (0 before). The light reset may clear `greencounter` in that very
  // frame, so the record of the win (0.9 s later) rates by this value.
  int greensAtWin() const { return greensAtWin_; }
  // The coins the lost window takes: kLossCoins once a loss was paid, 0 before (and after a
  // loss the wallet could not pay). Shown by the lost window; the wallet itself is the record.
  int coinsLost() const { return coinsLost_; }
  // Game seconds the lights of a full series stay on show after the light reset has ended the
  // series (its states are unlit at once): the last light of a series, the fifth green of a
  // win, is seen. Less than the ball reset's 1.5 s, so they are clear before the next shot.
  static constexpr float kFullSeriesShown = 1.0f;

  // --- operations other components use ---
  engine::Routine DelayReset();
  void launch(const glm::vec3& pos);
  void GoalIndiacte();
  void HumanAnimCAll();
  engine::Routine Delay_save();
  engine::Routine Delay_Goal();
  engine::Routine Delay_out();
  engine::Routine Indichange();
  engine::Routine showLightsCleared();
  // How a new series shows its cleared lights: white at once (continuing by video, a drawn
  // shoot-out), or, for the light reset that ends a full series, each logged "NOtWhite" and
  // left on show kFullSeriesShown longer.
  enum class SeriesLights { ClearedAtOnce, ClearedAMomentLater };
  // A new series of lights for the player: no shot of it kicked yet, no goals, no misses, every
  // light unlit.
  void newSeries(SeriesLights lights = SeriesLights::ClearedAtOnce);
  // Keeper
  engine::Routine Delay_catchAnimation();
  engine::Routine DelayLeftCatchanim();
  engine::Routine DelayRightCatchanim();
  engine::Routine DelayBackCatchanim();
  // End windows and buttons
  engine::Routine WinWindow();
  engine::Routine WinWithout_Text();
  void LostWindow();
  engine::Routine LostWithout_Text();
  void PauseAnimation();
  void Next();
  void Continue();
  void Retry();
  void Home();

 private:
  // The frame's steps.
  void ignoreSelectedCharacter();
  void pressStep();
  void releaseStep();
  void recordDragStart();  // press steps 1 to 3
  void targetCheck();      // 1.2 s after a release over a target (called by name)
  engine::Routine kickAnimation();
  engine::Routine kickSound();
  engine::Routine dragKick();
  engine::Routine delaymagicballpart();
  engine::Routine delayContentpower();
  void magicBallMeter();
  // End rules, in frame order.
  void winAt19Rule();
  void failureRules();
  void timerBarRule();
  void level6SaveMarks();
  void lightRules();
  void scheduleLightReset();
  void startWinWithoutText();
  // The match flow (see the banner and MatchFlowHooks.h).
  void startOffer();                                                     // records the request, then matchflow::startOffer
  void showOpponentWindowText(bool winWindow, const std::string& text);  // win_/lost_othertext
  // Keeper: fires the dive trigger of side 'L', 'R' or 'B' on the selected character.
  void fireDive(char side);
  // The outcomes of a shot, by what the ball touched (see onTriggerEnter, onCollisionEnter).
  void outZone();
  void ringOpening();
  void netMiss();
  void postHit();
  void targetHit(const engine::Collision& c);
  void movingTargetHit(const engine::Collision& c);
  void keeperSave();
  void otherBallHit();
  void ringRimHit();
  void goalScored();
  void breakableHit();
  // What the shot has met so far, as its flags say: the guards of the outcomes. A post, or a
  // goal's net; then also a target or a moving target; then also a save or an out.
  bool hitPostOrNet() const { return ispole || isnet; }
  bool shotStruck() const { return hitPostOrNet() || istarget || ismovetarget; }
  bool shotDecided() const { return shotStruck() || issavebool || isout; }
  // Outcome helpers.
  bool markRed(bool setRedindic);  // true when a light was turned red
  void scoreShot(int points);
  void hideEffectUnless(bool keep);
  // The current light, or null when the index names none (warned once per shot).
  Indicator* currentLight(const char* what);
  void showTargetCount();
  void placeCoins();
  void placeRings();
  void putPlayerBack();
  void showBrokenPieces(const glm::vec3& at);
  // Plumbing.
  void playSound(Effect n);
  void setText(const engine::Ref<engine::Text>& text, const char* field, const std::string& value);
  void setFill(const engine::Ref<engine::Image>& image, const char* field, float amount);
  void setTrailTime(float seconds);
  // The pointer as a world point at `depth` in front of the kicking camera, its screen point
  // carried into the kicking camera's view first.
  glm::vec3 pointerWorld(float depth) const;
  float ballDepth() const;  // ball z - kicking camera z
  const engine::Camera& kickingCamera() const;
  engine::Rigidbody* body() const;
  const std::string& scene() const;

  bool offerRequested_ = false;
  bool winWithoutTextStarted_ = false;
  int greensAtWin_ = 0;       // greencounter when the win without texts started
  int coinsLost_ = 0;         // see coinsLost()
  bool lightWarned_ = false;  // a light outside the list was reported this shot
  bool missShown_ = false;    // the miss banner was shown for this shot
  engine::Routine Delay_miss();
  bool dragBeforeGo_ = false;       // the pointer held on the ball was pressed before "Go"
  int shotsReset_ = 0;              // ball resets that have run (shots ended)
  double lastLightResetAt_ = -1.0;  // game time of the last scheduled light reset
};

}  // namespace game
