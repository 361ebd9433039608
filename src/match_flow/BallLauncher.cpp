// The opponent's launcher: places, launches and scores the opponent's balls, paints its score
// lights and decides the shoot-out series. Depends on the level catalogue, the store keys, the
// kick controller, the count-down, the opponent's sensors (ColliderTarget, NetCollision,
// RedCollision, othergoalcounter), the offer (Pause), the record of a win (LoadNextLevel), the
// aim line, the sound effects, the character choice, and the engine's physics, UI and log.
#include "match_flow/BallLauncher.h"

#include <string>

#include "core/LevelCatalogue.h"
#include "core/PrefKeys.h"
#include "core/Wallet.h"
#include "level_play/KickMath.h"
#include "level_play/Line.h"
#include "level_play/throwManager.h"
#include "match_flow/ColliderTarget.h"
#include "match_flow/CountDown.h"
#include "match_flow/LoadNextLevel.h"
#include "match_flow/NetCollision.h"
#include "match_flow/Pause.h"
#include "match_flow/RedCollision.h"
#include "match_flow/othergoalcounter.h"
#include "menus/CharacterSelections.h"
#include "menus/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace game {

using engine::Debug;

// Carries an opponent ball from order to score and, in shoot-out levels, a series to its result.
// instanceBall hangs a copy of the template at the spawn spot, and DelayLaunch, found by its
// registered name, sends it on an arc 0.8 s later. From then on each physics step polls that
// ball's hit flags and adds them to count_text, which is also written to the store for the win
// window. The series result comes instead from the light counters shared with the kick controller,
// NetCollision, RedCollision and othergoalcounter, so those must be reset together.
void BallLauncher::reflect(engine::Reflector& r) {
  engine::field(r, "ballTemplate", ballTemplate);
  engine::field(r, "ballpos", ballpos);
  engine::field(r, "target", target);
  engine::field(r, "h", h);
  engine::field(r, "gravity", gravity);
  engine::field(r, "pos", pos);
  engine::field(r, "win_othertext", win_othertext);
  engine::field(r, "lost_othertext", lost_othertext);
  engine::field(r, "other_colorimage", other_colorimage.items());
  engine::field(r, "otherplayertext", otherplayertext);
  engine::field(r, "goalObject", goalObject);
  engine::field(r, "isdecissive", isdecissive);
  engine::field(r, "rusko", rusko);
  engine::field(r, "belto", belto);
  engine::field(r, "rusko_kickanim", rusko_kickanim);
  engine::field(r, "belto_anim", belto_anim);
  engine::method(r, "DelayLaunch", this, &BallLauncher::DelayLaunch);
  engine::method(r, "instanceBall", this, &BallLauncher::instanceBall);
}

// --- scene start ---

void BallLauncher::start() {
  instance = ref<BallLauncher>();
  iswinlost_bool = false;
  // Each level scene is a new match: the miss count shared by the miss surfaces starts at 0.
  RedCollision::other_redcounter = 0;
  RedCollision::isred = false;
  const std::string& s = scenes().activeSceneName();
  if (applies(Rule::LauncherFreesAimLine, s)) {
    if (auto* line = Line::instance.get()) line->islinestop = false;
  }
  if (applies(Rule::OpponentModelShown, s)) showOpponentModel();
  showScore();
  // Drawn once here and not redrawn by instanceBall, so in the race set one ball after another
  // comes from the same spot.
  renpos = random().range(0, static_cast<int>(pos.size()));
}

// Returns -1 when there is no selection; callers act on 0 and 1 only, so other values change no
// model and fire no kick.
int BallLauncher::chosenCharacter() const {
  if (auto* chooser = CharacterSelections::character.get()) return chooser->selectionIndex;
  return -1;
}

void BallLauncher::showOpponentModel() {
  const int chosen = chosenCharacter();
  if (chosen < 0) {
    warnMissing("CharacterSelections.character");
    return;
  }
  auto setShown = [this](const engine::Ref<engine::GameObject>& model, const char* name, bool on) {
    if (auto* o = need(model, name)) o->setActive(on);
  };
  if (chosen == 0) {
    setShown(rusko, "rusko", true);
    setShown(belto, "belto", false);
  } else if (chosen == 1) {
    setShown(belto, "belto", true);
    setShown(rusko, "rusko", false);
  }
}

// --- ordering and launching a ball ---

void BallLauncher::instanceBall() {
  const std::string& s = scenes().activeSceneName();
  const bool raceSet = inSet(LevelSet::RaceSet, s);
  engine::GameObject* spot = nullptr;
  if (raceSet) {
    if (renpos < 0 || renpos >= static_cast<int>(pos.size())) {
      engine::warn(engine::concat("BallLauncher on '", gameObject().name(), "': spawn spot ", renpos, " is outside pos (",
                                  pos.size(), " spots); no ball is ordered"));
      return;
    }
    spot = need(pos[static_cast<size_t>(renpos)], "pos[]");
    if (!spot) return;
  } else {
    Debug::Log("InstanceBall");
    spot = need(ballpos, "ballpos");
    if (!spot) return;
  }
  engine::GameObject& copy = world().instantiate(ballTemplate->gameObject(), spot->transform().position(), glm::quat(1, 0, 0, 0));
  auto* body = copy.getComponent<engine::Rigidbody>();
  if (!body) throw engine::MissingReference("the copy of ballTemplate has no rigid body");
  ball = body->ref<engine::Rigidbody>();
  body->setUseGravity(false);
  isredbool = false;
  invoke("DelayLaunch", 0.8f);
  startRoutine(KickSound(), "KickSound");
  if (!raceSet) {
    showOpponentModel();
    startRoutine(rusko_kick(), "rusko_kick");
  }
  ColliderTarget::instance->is_oppgoal = false;
}

void BallLauncher::DelayLaunch() {
  launch();
  ColliderTarget::instance->isotherScore = false;
}

void BallLauncher::launch() {
  physics().setGravity({0.0f, gravity, 0.0f});
  engine::Rigidbody& body = *ball;
  body.setUseGravity(true);
  body.setVelocity(kick::ballisticLaunch(body.position(), aimPoint(), h, gravity).velocity);
  // Added on top of the arc's velocity, so the flight is also pushed along the launcher's backward
  // axis, by an amount that depends on the ball's mass.
  body.addForce(-transform().forward() * 20.0f, engine::physics::Force);
}

glm::vec3 BallLauncher::aimPoint() {
  if (target.empty()) throw engine::MissingReference("BallLauncher.target has no aim points");
  const int k = random().range(0, static_cast<int>(target.size()));
  return target[static_cast<size_t>(k)]->position();
}

engine::Routine BallLauncher::KickSound() {
  co_await engine::WaitSeconds{0.5f};
  Sound::play(Effect::Kick);
}

engine::Routine BallLauncher::rusko_kick() {
  co_await engine::WaitSeconds{0.2f};
  const int chosen = chosenCharacter();
  auto fire = [this](const engine::Ref<engine::Animator>& anim, const char* name, const char* trigger) {
    if (auto* a = need(anim, name)) a->SetTrigger(trigger);
  };
  if (chosen == 1) fire(belto_anim, "belto_anim", "isbeltokick");
  else if (chosen == 0) fire(rusko_kickanim, "rusko_kickanim", "isruskokick");
}

// --- each physics step ---

void BallLauncher::fixedUpdate() {
  if (!CountDown::instance->iscountStart) return;
  scoreStep();
  const std::string& s = scenes().activeSceneName();
  if (!inSet(LevelSet::ShootOutLevels, s)) return;
  if (isdecissive) decisiveStep();
  // Starts one more check on each step, so many wait at the same time, and each judges the
  // counters as they stand when it wakes. The iswin and islost flags in delay_lastindicheck keep
  // later ones from repeating the win or the offer.
  if (!iswinlost_bool) startRoutine(Delay_WInLost(), "Delay_WInLost");
}

// Each flag is cleared before its points are added, since this runs every physics step and one hit
// would otherwise score again and again. Both flags in one step add up: a score of 2 becomes 2 + 1
// + 4 = 7.
void BallLauncher::scoreStep() {
  engine::Rigidbody* body = ball.get();
  if (!body) return;
  auto* hits = body->gameObject().getComponent<ColliderTarget>();
  if (!hits) return;
  if (hits->isothertarget) {
    hits->isothertarget = false;
    addScore(1);
  }
  if (hits->ismovetarget) {
    hits->ismovetarget = false;
    Debug::Log("Move ", ColliderTarget::instance->isothertarget);
    addScore(4);
  }
}

void BallLauncher::addScore(int points) {
  count_text += points;
  prefs().setInt(keys::kWinOtherText, count_text);
  Debug::Log("countext ", prefs().getInt(keys::kWinOtherText));
  showScore();
}

void BallLauncher::showScore() {
  if (auto* text = need(otherplayertext, "otherplayertext")) text->setText(std::to_string(count_text));
}

// Compares the scores once, on the first step that finds the attempt counter above 0, then disarms
// itself. A side needs more than 3 points and the lead: 4 to 2 for the player opens the win
// window, 4 to 5 starts the offer. At 4 to 4 or 3 to 2 neither happens, and the series goes on to
// the light check, which is held back while isdecissive is set.
void BallLauncher::decisiveStep() {
  if (othergoalcounter::instance->other_goalcounter <= 0) return;
  isdecissive = false;
  throwManager& kicker = *throwManager::instance;
  const int t = kicker.targetcount;
  const int c = count_text;
  auto hideGoal = [this] {
    if (auto* goal = need(goalObject, "goalObject")) goal->setActive(false);
  };
  if (t > 3 && c < t) {
    // Set before fixedUpdate reaches its own test, so no further result checks are scheduled from
    // this step on.
    iswinlost_bool = true;
    Debug::Log("Decissive");
    hideGoal();
    kicker.startRoutine(kicker.WinWindow(), "WinWindow");
  }
  if (c > 3 && t < c) {
    Debug::Log("else_desissive ", isdecissive);
    hideGoal();
    startOffer();
  }
}

void BallLauncher::startOffer() { startRoutine(Pause::instance->VideoButton(), "VideoButton"); }

// --- the series result ---

engine::Routine BallLauncher::Delay_WInLost() {
  co_await engine::WaitSeconds{5.1f};
  // The counter restarts at -1 and is used as a light index, so a value above 3 means the fifth
  // light has been reached.
  if (!isdecissive && othergoalcounter::instance->other_goalcounter > 3) {
    startRoutine(delay_lastindicheck(), "delay_lastindicheck");
  }
}

engine::Routine BallLauncher::delay_lastindicheck() {
  co_await engine::WaitSeconds{0.5f};
  throwManager& kicker = *throwManager::instance;
  NetCollision& net = *NetCollision::instance;
  Debug::Log("redThrow ", kicker.redcounter);
  Debug::Log("otherRed ", RedCollision::other_redcounter);
  Debug::Log("otherGreen ", net.other_greencounter);
  Debug::Log("greenThrow", kicker.greencounter);
  if (net.other_greencounter < kicker.greencounter && !kicker.iswin) {
    Debug::Log("WinWindow");
    Debug::Log("greenWin", kicker.greencounter);
    Debug::Log("greenlost", net.other_greencounter);
    kicker.iswin = true;
    startRoutine(WinWindow(), "WinWindow");
  } else if (RedCollision::other_redcounter < kicker.redcounter && !kicker.islost) {
    kicker.islost = true;
    startOffer();
  } else if (RedCollision::other_redcounter == kicker.redcounter || net.other_greencounter == kicker.greencounter) {
    Debug::Log("EqualsTo ");
    kicker.newSeries();
    newOpponentSeries(OpponentLights::Cleared);
  }
}

void BallLauncher::newOpponentSeries(OpponentLights lights) {
  if (auto* attempts = othergoalcounter::instance.get()) attempts->other_goalcounter = -1;
  if (auto* net = NetCollision::instance.get()) net->other_greencounter = 0;
  RedCollision::other_redcounter = 0;
  if (lights == OpponentLights::Kept) return;
  if (auto* launcher = instance.get()) launcher->other_colorimage.reset("othercolorimage");
}

engine::Routine BallLauncher::WinWindow() {
  co_await engine::WaitSeconds{0.6f};
  time().setTimeScale(0.0f);
  engine::PrefStore::Batch win(prefs());  // the level's record and the coins, saved together
  LoadNextLevel::instance->LevelCleared();
  Sound::play(Effect::LevelWon);
  throwManager& kicker = *throwManager::instance;
  kicker.coin += kWinCoins;
  Wallet(prefs()).add(Currency::Coin, kWinCoins);
  win.commit();
  Debug::Log("coin ", kicker.coin);
  if (auto* goal = need(goalObject, "goalObject")) goal->setActive(false);
  if (auto* text = need(kicker.wintargetText, "throwManager.wintargetText")) {
    text->setText(std::to_string(prefs().getInt(keys::kWinText)));
  }
  if (auto* text = need(win_othertext, "win_othertext")) {
    text->setText(std::to_string(prefs().getInt(keys::kWinOtherText)));
  }
  if (auto* anim = need(kicker.win_anim, "throwManager.win_anim")) anim->SetTrigger("iswin");
  Debug::Log("coinBallLauncher ", kicker.coin);
}

// --- the opponent's lights ---

void BallLauncher::Other_GoalIndicate() {
  // Unlike the player's lights in GoalIndiacte, no save or goal flag has to agree; a red or green
  // state is enough.
  other_colorimage.repaint(othergoalcounter::instance->other_goalcounter,
                           [](int state) { return state == kLightRed || state == kLightGreen; });
}

void BallLauncher::setOtherLight(int index, int state, const char* what) {
  OtherIndicator* light = other_colorimage.checked(index, what);
  if (!light) return;
  // The state must be stored before the repaint, which reads it. The repaint goes by the attempt
  // counter, not by the index given here.
  light->other_color_int = state;
  Other_GoalIndicate();
}

}  // namespace game
