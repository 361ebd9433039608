// The pause window's buttons and the continue-by-video offer: pausing and continuing, leaving
// for the mode screen, the same level or the home screen, the offer panel, declining (the lost
// window) and the restore after a watched video, level by level. Depends on the engine (time
// scale, routines, scenes, animators, UI), the level catalogue, the kick controller, the
// opponent (BallLauncher: its score and its series), Sound, the music player and the ads
// service.
#include "match_flow/Pause.h"

#include "core/ComponentSteps.h"

#include <string>

#include "ads/ZetrovaSdk.h"
#include "core/LevelCatalogue.h"
#include "level_play/throwManager.h"
#include "match_flow/BallLauncher.h"
#include "menus/BGSoundScript.h"
#include "menus/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"

namespace game {

using engine::Debug;

namespace {

// The level's pause window when it asked for a video to continue.
engine::Ref<Pause> videoAsker;

// The ads service's hand-off of a finished continue video: the level continues when the pause
// window that asked is still the level's; false when it is gone (the scene changed meanwhile).
bool continueAfterVideo() {
  Pause* pause = Pause::instance.get();
  if (!pause || videoAsker.get() != pause) return false;
  pause->VideoBtnClick();
  return true;
}

}  // namespace

void Pause::reflect(engine::Reflector& r) {
  engine::field(r, "VideoAnim", VideoAnim);
  engine::method(r, "PauseAnimation", this, &Pause::PauseAnimation);
  engine::method(r, "Continue", this, &Pause::Continue);
  engine::method(r, "Mode", this, &Pause::Mode);
  engine::method(r, "Retry", this, &Pause::Retry);
  engine::method(r, "Home", this, &Pause::Home);
  engine::method(r, "VideoButton", this, &Pause::VideoButton);
  engine::method(r, "YesVideo", this, &Pause::YesVideo);
  engine::method(r, "NoVideo", this, &Pause::NoVideo);
  engine::method(r, "VideoBtnClick", this, &Pause::VideoBtnClick);
}

void Pause::start() {
  instance = ref<Pause>();
  ZetrovaSdk::registerHandOff(ZetrovaSdk::kContinueLevelCode, continueAfterVideo);
}

// --- the pause window ---

void Pause::PauseAnimation() {
  throwManager& kicker = *throwManager::instance;
  if (kicker.ispause) return;
  kicker.ispause = true;
  time().setTimeScale(0.0f);
  fire(*this, kicker.pauseanim, "throwManager.pauseanim", "ispauseanim");
}

void Pause::Continue() {
  throwManager& kicker = *throwManager::instance;
  if (!kicker.ispause) return;
  kicker.ispause = false;
  time().setTimeScale(1.0f);
  Sound::play(Effect::Button);
  fire(*this, kicker.pauseanim, "throwManager.pauseanim", "ispauseclose");
}

void Pause::Mode() {
  scenes().loadScene("Mode");
  leaveAd();
}

void Pause::Retry() {
  time().setTimeScale(1.0f);
  Sound::play(Effect::Button);
  Debug::Log("Retry ", time().timeScale());
  scenes().loadScene(scenes().activeSceneName());
  leaveAd();
}

// The time scale is left as it is: the home screen sets it to 1 when it starts.
void Pause::Home() {
  scenes().loadScene("Home");
  Sound::play(Effect::Button);
  BGSoundScript::setVolume(1.0f);
  leaveAd();
}

void Pause::leaveAd() {
  if (auto* ads = ZetrovaSdk::instance.get()) ads->adsCall();
}

// --- the offer ---

engine::Routine Pause::VideoButton() {
  co_await engine::WaitSeconds{1.0f};
  time().setTimeScale(0.0f);
  fire(*this, VideoAnim, "VideoAnim", "isvideo");
}

void Pause::YesVideo() {
  auto* ads = ZetrovaSdk::instance.get();
  if (ads && ads->isVideoAdsAvailable()) {
    videoAsker = instance;
    ads->ShowZetrovaVideoAdsToContinue(ZetrovaSdk::kContinueLevelCode);
  } else {
    NoVideo();
  }
}

void Pause::NoVideo() {
  time().setTimeScale(1.0f);
  Sound::play(Effect::Button);
  fire(*this, VideoAnim, "VideoAnim", "isvideoclose");
  throwManager& kicker = *throwManager::instance;
  kicker.islost = false;
  if (applies(Rule::LostWithoutText, scenes().activeSceneName())) {
    startRoutine(kicker.LostWithout_Text(), "LostWithout_Text");
  } else {
    kicker.LostWindow();
  }
}

void Pause::VideoBtnClick() {
  time().setTimeScale(1.0f);
  Sound::play(Effect::Button);
  startRoutine(throwManager::instance->DelayReset(), "DelayReset");
  restoreLevel();
  isvideo = false;
  fire(*this, VideoAnim, "VideoAnim", "isvideoclose");
}

// --- what a watched video restores ---

void Pause::restoreLevel() {
  throwManager& kicker = *throwManager::instance;
  const std::string& scene = scenes().activeSceneName();
  auto showPoints = [&kicker] {
    if (auto* t = kicker.targetText.get()) t->setText(std::to_string(kicker.targetcount));
  };

  if (inSet(LevelSet::RaceLevels, scene)) {
    // One point ahead of the opponent.
    kicker.targetcount = BallLauncher::instance->count_text + 1;
    showPoints();
    Debug::Log("videoTarget ", isvideo);
  } else if (inSet(LevelSet::ShootOutLevels, scene)) {
    // One point ahead, and a new series of five for both sides.
    Debug::Log("Level2");
    kicker.targetcount = BallLauncher::instance->count_text + 1;
    showPoints();
    Debug::Log("Targetcount ", kicker.targetcount);
    kicker.newSeries();
    BallLauncher::newOpponentSeries(BallLauncher::OpponentLights::Cleared);
  } else if (inSet(LevelSet::FiveLightLevels, scene)) {
    kicker.newSeries();
    kicker.timerAmount = 1.0f;
  } else if (applies(Rule::ContinueRefillsTimerOnly, scene)) {
    kicker.timerAmount = 1.0f;
  } else if (applies(Rule::Level6Rules, scene)) {
    kicker.level6_counter = 0;
    Debug::Log("Levelcounter ", kicker.level6_counter);
    setShown(*this, kicker.indicate_1, "throwManager.indicate_1", false);
    setShown(*this, kicker.indicate_2, "throwManager.indicate_2", false);
    setShown(*this, kicker.indicate_3, "throwManager.indicate_3", false);
    kicker.newSeries();
    BallLauncher::newOpponentSeries(BallLauncher::OpponentLights::Kept);
  }
}

}  // namespace game
