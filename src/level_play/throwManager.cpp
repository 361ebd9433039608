// The kick controller's start, its frame, the press / drag / release of the pointer, the two
// kinds of kick (a ballistic launch onto a target, a force from the drag), the ball reset and
// the magic-ball meter. Depends on the engine (input, camera, physics, routines, trail, UI,
// animators), the level catalogue, the kick's arithmetic (KickMath), the components around the
// kick (Line, TargetScript, Sound, BGSoundScript, CharacterSelections) and the match flow
// through its hooks (play started, the opponent's turn).
#include "level_play/throwManager.h"

#include <algorithm>

#include "core/ComponentSteps.h"
#include "core/LevelCatalogue.h"
#include "core/Vibration.h"
#include "level_play/KickMath.h"
#include "level_play/KickView.h"
#include "level_play/Line.h"
#include "level_play/MatchFlowHooks.h"
#include "level_play/TargetScript.h"
#include "menus/BGSoundScript.h"
#include "menus/CharacterSelections.h"
#include "menus/Sound.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"

namespace game {

using engine::Debug;

namespace {

// Throws instead of returning null, so callers can chain straight into the camera without a test.
engine::Camera& mainCamera(const engine::World& world) {
  engine::Camera* cam = world.mainCamera();
  if (!cam) throw engine::MissingReference("there is no main camera");
  return *cam;
}

}  // namespace

void throwManager::reflect(engine::Reflector& r) {
  using engine::field;
  using engine::method;
  field(r, "timerAmount", timerAmount);
  field(r, "gravity", gravity);
  field(r, "h", h);
  field(r, "targetcount", targetcount);
  field(r, "netanim", netanim);
  field(r, "player_anim", player_anim);
  field(r, "outanim", outanim);
  field(r, "win_anim", win_anim);
  field(r, "lost_anim", lost_anim);
  field(r, "pauseanim", pauseanim);
  field(r, "ruskocatchAnim", ruskocatchAnim);
  field(r, "beltocatchAnim", beltocatchAnim);
  field(r, "saveAnim", saveAnim);
  field(r, "GoalAnim", GoalAnim);
  field(r, "missanim", missanim);
  field(r, "targetText", targetText);
  field(r, "wintargetText", wintargetText);
  field(r, "losttargetText", losttargetText);
  field(r, "Content", Content);
  field(r, "timerContent", timerContent);
  field(r, "Player_Movement", Player_Movement);
  field(r, "brokenPieces", brokenPieces);
  field(r, "magicballParticle", magicballParticle);
  field(r, "ruskocharacter", ruskocharacter);
  field(r, "beltocharacter", beltocharacter);
  field(r, "indicate_1", indicate_1);
  field(r, "indicate_2", indicate_2);
  field(r, "indicate_3", indicate_3);
  field(r, "colorimage", colorimage.items());
  field(r, "kickCamera", kickCamera);

  method(r, "DelayReset", this, &throwManager::DelayReset);
  method(r, "GoalIndiacte", this, &throwManager::GoalIndiacte);
  method(r, "HumanAnimCAll", this, &throwManager::HumanAnimCAll);
  method(r, "Delay_save", this, &throwManager::Delay_save);
  method(r, "Delay_Goal", this, &throwManager::Delay_Goal);
  method(r, "Delay_out", this, &throwManager::Delay_out);
  method(r, "Indichange", this, &throwManager::Indichange);
  method(r, "Delay_catchAnimation", this, &throwManager::Delay_catchAnimation);
  method(r, "WinWindow", this, &throwManager::WinWindow);
  method(r, "WinWithout_Text", this, &throwManager::WinWithout_Text);
  method(r, "LostWindow", this, &throwManager::LostWindow);
  method(r, "LostWithout_Text", this, &throwManager::LostWithout_Text);
  method(r, "PauseAnimation", this, &throwManager::PauseAnimation);
  method(r, "Next", this, &throwManager::Next);
  method(r, "Continue", this, &throwManager::Continue);
  method(r, "Retry", this, &throwManager::Retry);
  method(r, "Home", this, &throwManager::Home);
  method(r, "targetCheck", this, &throwManager::targetCheck);
}

void throwManager::awake() { goalcounter = -1; }

void throwManager::start() {
  goalcounter = -1;
  instance = ref<throwManager>();
  time().setTimeScale(1.0f);

  t_ren = engine::Ref<engine::TrailRenderer>();
  if (auto* trail = getComponent<engine::TrailRenderer>()) t_ren = trail->ref<engine::TrailRenderer>();
  istouchdown = false;

  InitialPos = transform().position();
  if (!applies(Rule::MagicBallShownAtStart, scene())) setShown(*this, magicballParticle, "magicballParticle", false);

  showTargetCount();
  isexcept_target = false;

  if (auto* player = need(Player_Movement, "Player_Movement")) Player_pos = player->position();
  BGSoundScript::setVolume(0.357f);
}

void throwManager::update() {
  const std::string& s = scene();
  engine::Input& in = input();

  if (applies(Rule::IgnoreSelectedCharacter, s)) ignoreSelectedCharacter();
  winAt19Rule();
  failureRules();
  if (inSet(LevelSet::MagicBallLevels, s)) magicBallMeter();
  if (in.getMouseButtonDown()) {
    pressStep();
  } else if (applies(Rule::TimerBar, s)) {
    timerBarRule();
  }
  if (applies(Rule::Level6Rules, s)) level6SaveMarks();
  // Comes after the press step, so a press and a release that fall in the same frame are handled
  // in that order.
  if (in.getMouseButtonUp()) releaseStep();
  lightRules();
}

// Index 1 picks beltocharacter and every other index picks ruskocharacter. It runs each frame, so
// a changed selection is picked up, and the isIgnored test keeps an already registered pair from
// being registered again. Without a figure or either collider nothing happens.
void throwManager::ignoreSelectedCharacter() {
  const int index = CharacterSelections::character->selectionIndex;
  const engine::Ref<engine::GameObject>& figure = index == 1 ? beltocharacter : ruskocharacter;
  auto* ball = getComponent<engine::Collider>();
  auto* body = need(figure, index == 1 ? "beltocharacter" : "ruskocharacter");
  auto* other = body ? body->getComponent<engine::Collider>() : nullptr;
  if (ball && other && !physics().isIgnored(*ball, *other)) physics().ignoreCollision(*ball, *other);
}

// --- press, drag, release ---

void throwManager::recordDragStart() {
  startTime = time().time();
  // The start point is taken at one and a half times the ball's depth, while dragKick takes its
  // end point at the ball's own depth. With a ball depth of 10 that is 15 here and 10 there, so
  // the two points differ in depth even when the pointer has not moved.
  startPos = pointerWorld(ballDepth() * 1.5f);
  // Lifts the freeze that DelayReset leaves on the ball. With it still in place, neither the
  // launch velocity nor the drag force could move the body.
  if (auto* rb = body()) rb->setConstraints(0);
}

// Reacts to a press anywhere on the screen, not just on the ball. When the press turns into an
// accepted drag, onMouseDrag records the start point and time again.
void throwManager::pressStep() {
  recordDragStart();
  if (isdelaykick) {
    Debug::Log("LineTrue ", true);
    if (auto* line = Line::instance.get()) line->islinestop = false;
  }
}

// Only the first accepted call of a drag records anything, because isdrag then turns the later
// ones away. Without that guard the start point and time would follow the pointer and the drag
// would have almost no length.
void throwManager::onMouseDrag() {
  if (isdrag || dragBeforeGo_) return;
  // A drag that begins before "Go" counts for nothing, also once play has started: it ends
  // with its release and kicks nothing.
  if (!matchflow::playStarted()) {
    dragBeforeGo_ = true;
    return;
  }
  isdrag = true;
  recordDragStart();
}

void throwManager::releaseStep() {
  // Cleared before the tests below, so a refused release also ends the ignored drag and the next
  // one can count.
  dragBeforeGo_ = false;
  if (!matchflow::playStarted() || !isdrag || world().isPointerOverUi()) return;
  // The ray goes through the point where the pointer was let go, also when it moved on
  // within the same frame.
  const engine::Ray ray = mainCamera(world()).screenPointToRay(input().releasePosition());
  // Cleared before the ray is cast, so a release that hits no collider still ends the drag,
  // without a kick.
  isdrag = false;
  auto hit = physics().raycast(ray);
  if (!hit) return;

  // From the release, the run-up starts at once, the kick trigger fires at 0.65 s and the sound
  // plays at 1.0 s. The ball leaves at 1.2 s for a target kick or 1.4 s for a drag kick, so these
  // waits have to be tuned together.
  startRoutine(kickAnimation(), "kickAnimation");
  startRoutine(kickSound(), "kickSound");
  // The kicker sets off at once, so the wait before the ball leaves is his approach.
  if (auto* kicker = player_anim.get()) kicker->SetTrigger("isrunup");

  isexcept_target = false;
  for (TargetScript* target : world().findObjectsOfType<TargetScript>()) {
    // Targets are matched by object name, not by identity, so objects sharing a name count as the
    // same target. Setting isdelaykick makes the test fail for the remaining targets, so one
    // release schedules targetCheck at most once.
    if (target->gameObject().name() == hit->gameObject->name() && !isdelaykick) {
      isdelaykick = true;
      isexcept_target = true;
      invoke("targetCheck", 1.2f);
    }
  }
  // Also reached by a release over a target while isdelaykick is still set from an earlier one,
  // since the loop above then takes up no target.
  if (!isexcept_target) {
    Debug::Log("ExceptTarget ", false);
    startRoutine(dragKick(), "dragKick");
  }
}

engine::Routine throwManager::kickAnimation() {
  co_await engine::WaitSeconds{0.65f};
  if (!iskick) {
    iskick = true;
    fire(*this, player_anim, "player_anim", "iskick");
  }
}

engine::Routine throwManager::kickSound() {
  co_await engine::WaitSeconds{1.0f};
  playSound(Effect::Kick);
  vibrate(world(), Buzz::Kick);
}

// --- the target kick ---

void throwManager::targetCheck() {
  Debug::Log("Invoke");
  // The ray is cast anew through the pointer's present position, 1.2 s after the release. The
  // target aimed at is therefore the one under the pointer now, which can differ from the one
  // released over.
  const engine::Ray ray = mainCamera(world()).screenPointToRay(input().mousePosition());
  auto hit = physics().raycast(ray);
  if (!hit) return;

  isexcept_target = false;
  const std::string& s = scene();
  for (TargetScript* target : world().findObjectsOfType<TargetScript>()) {
    if (target->gameObject().name() != hit->gameObject->name()) continue;
    isexcept_target = true;
    // A ball reset during the 1.2 s wait clears isdelaykick, and the pending launch is then
    // dropped.
    if (!isdelaykick) continue;
    Debug::Log("delyInvoke ", true);
    const engine::Transform& t = target->transform();
    // The first rule that applies decides the aim. A target at local position (1, 2, 0) is aimed
    // at as (0.6, 2, 16) under the first rule and as (4.5, 2, 28) in the last branch, while the
    // middle branch uses the world position with no offset.
    if (applies(Rule::AimLocalMinus04_0_16, s)) {
      Debug::Log("Level 23");
      launch(t.localPosition() + glm::vec3(-0.4f, 0.0f, 16.0f));
    } else if (applies(Rule::AimWorldPosition, s)) {
      Debug::Log("Practise");
      launch(t.position());
    } else {
      launch(t.localPosition() + glm::vec3(3.5f, 0.0f, 28.0f));
      Debug::Log("Launch");
    }
    Debug::Log("J ", t.position());
  }
}

void throwManager::launch(const glm::vec3& pos) {
  // Sets the gravity of the whole physics system, not just the ball's. It must be the value given
  // to ballisticLaunch below, or the flight would leave the computed arc and miss pos.
  physics().setGravity({0.0f, gravity, 0.0f});
  engine::Rigidbody* rb = body();
  if (!rb) throw engine::MissingReference("the ball has no rigid body");
  rb->setUseGravity(true);
  // Replaces whatever velocity the ball had, so the arc depends only on its position, the aimed
  // point, h and gravity.
  rb->setVelocity(kick::ballisticLaunch(rb->position(), pos, h, gravity).velocity);
  rb->addForce(-transform().forward() * 1.0f, engine::physics::Force);
}

// --- the drag kick ---

engine::Routine throwManager::dragKick() {
  co_await engine::WaitSeconds{1.4f};
  // Limits a shot to one drag force. A second release during the wait starts another routine,
  // which finds the flag set and leaves; DelayReset clears it for the next shot.
  if (istouchdown) co_return;
  istouchdown = true;
  setTrailTime(0.3f);

  // The end point and the elapsed time are both read after the wait, so a release 0.3 s after the
  // drag began is timed as about 1.7 s.
  endPos = pointerWorld(ballDepth());
  force = kick::dragForce(startPos, endPos, time().time() - startTime);
  const std::string& s = scene();
  if (auto* rb = body()) rb->addForce(force * dragForceFactor(s), engine::physics::Force);

  startRoutine(kickAnimation(), "kickAnimation");
  if (applies(Rule::MeterReleaseOnDragKick, s) && iscontent_power) {
    // Lets magicBallMeter drain again, which a full meter had stopped. iscontent_power stays set
    // for one more second.
    isamount_1 = false;
    Debug::Log("iscontent");
    startRoutine(delayContentpower(), "delayContentpower");
  }
  if (applies(Rule::StartsCatchRoutine, s)) startRoutine(Delay_catchAnimation(), "Delay_catchAnimation");
  // The counter starts at -1, so the first drag kick brings it to 0. Target kicks do not pass
  // through here.
  ++goalcounter;
}

// --- the ball reset ---

engine::Routine throwManager::DelayReset() {
  // Every outcome of a shot starts a reset (a ball resting against the net starts one per
  // contact). The first one to run ends the shot; the others belong to that finished shot and
  // leave alone whatever shot the player has started since.
  const int shot = shotsReset_;
  co_await engine::WaitSeconds{1.5f};
  if (shot != shotsReset_) co_return;
  ++shotsReset_;
  missShown_ = false;
  transform().setPosition(InitialPos);
  iscontent = isGoal = isdelaykick = leftcatchbool = rightcatchbool = istouchdown = false;
  redindic = ispole = isnet = issavebool = isout = istarget = ismovetarget = false;
  isredcounter = iskick = isdrag = false;
  lightWarned_ = false;
  setTrailTime(0.7f);
  if (isringtrigger) {
    isringtrigger = false;
    setShown(*this, magicballParticle, "magicballParticle", false);
  }
  if (auto* line = Line::instance.get()) line->islinestop = false;
  if (auto* rb = body()) rb->setConstraints(engine::physics::FreezeAll);
  const std::string& s = scene();
  if (applies(Rule::RingsAtBallReset, s)) placeRings();
  isScorebool = false;
  if (applies(Rule::OpponentTurnAtBallReset, s)) matchflow::toOpponentTurn();
}

// --- the magic-ball meter ---

void throwManager::magicBallMeter() {
  if (!matchflow::playStarted()) return;
  const float dt = time().deltaTime();
  if (iscontent) {
    // At 0.12 per second an empty meter fills in about 8.3 s of play. The drain below, at 0.01 per
    // second, takes 100 s to empty a full one.
    FillAmount += 0.12f * dt;
    setFill(Content, "Content", FillAmount);
    if (FillAmount >= 1.0f) {
      FillAmount = 1.0f;
      startRoutine(delaymagicballpart(), "delaymagicballpart");
      // Keeps a full meter from draining once iscontent is cleared, until a drag kick sets this
      // back to false.
      isamount_1 = true;
      Debug::Log("magicball ", true);
    }
  } else if (!isamount_1) {
    FillAmount -= 0.01f * dt;
    setFill(Content, "Content", FillAmount);
    if (FillAmount <= 0.0f) FillAmount = 0.0f;
  }
}

engine::Routine throwManager::delaymagicballpart() {
  co_await engine::WaitSeconds{1.0f};
  setShown(*this, magicballParticle, "magicballParticle", true);
}

engine::Routine throwManager::delayContentpower() {
  co_await engine::WaitSeconds{1.0f};
  iscontent_power = false;
}

// --- plumbing ---

void throwManager::playSound(Effect n) {
  if (auto* sound = need(Sound::instance, "Sound.instance")) sound->PlaySound(static_cast<int>(n));
}

void throwManager::setText(const engine::Ref<engine::Text>& text, const char* fieldName, const std::string& value) {
  if (auto* t = need(text, fieldName)) t->setText(value);
}

void throwManager::setFill(const engine::Ref<engine::Image>& image, const char* fieldName, float amount) {
  // Clamped here because callers may pass a value that has just run past an end, as timerBarRule
  // does before it sets timerAmount back to 0.
  if (auto* i = need(image, fieldName)) i->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void throwManager::setTrailTime(float seconds) {
  // Uses get instead of need, since the trail is looked up in start and not authored, and a ball
  // without one is no error to report.
  if (auto* trail = t_ren.get()) trail->setTime(seconds);
}

const engine::Camera& throwManager::kickingCamera() const {
  if (const engine::Camera* cam = kickCamera.get()) return *cam;
  return mainCamera(world());
}

glm::vec3 throwManager::pointerWorld(float depth) const {
  const engine::Camera& kicking = kickingCamera();
  const glm::vec2 p =
      kick::toKickingView(mainCamera(world()).params(), kicking.params(), transform().position(), input().mousePosition());
  return kicking.screenToWorldPoint({p.x, p.y, depth});
}

float throwManager::ballDepth() const { return transform().position().z - kickingCamera().transform().position().z; }

// Null when the ball has no rigid body. The press, drag and reset steps then skip their physics
// part, while launch throws.
engine::Rigidbody* throwManager::body() const { return getComponent<engine::Rigidbody>(); }

const std::string& throwManager::scene() const { return scenes().activeSceneName(); }

}  // namespace game
