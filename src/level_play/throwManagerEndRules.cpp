// The level's end rules, checked by the kick controller every frame: the 19-point win, the
// failure by outs (or by the opponent in the race levels), the timer bar and 6-point win of the
// timer levels, the save marks and light rules of "Level 6" and of the five-light levels; the
// four end sequences (win window, win without texts, lost window, lost without texts) with
// their coin reward and penalty; the pause window and the window buttons. Depends on the engine
// (time scale, routines, scenes, the store, UI texts and images), the level catalogue, the
// wallet, and the match flow through its hooks: play started, the offer, the opponent's score
// and window texts, the record of a win.
#include <string>

#include "core/ComponentSteps.h"
#include "core/LevelCatalogue.h"
#include "core/PrefKeys.h"
#include "core/Wallet.h"
#include "level_play/MatchFlowHooks.h"
#include "level_play/throwManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

using engine::Debug;

// --- the end rules, in frame order ---

void throwManager::winAt19Rule() {
  if (applies(Rule::WinAt19NotBehind, scene())) {
    if (targetcount >= 19 && matchflow::opponentScore() <= targetcount && !iswin && !matchflow::offerUp()) {
      iswin = true;
      startRoutine(WinWindow(), "WinWindow");
    }
  } else if (targetcount >= 19) {
    Debug::Log("elseWIn");
    iswin = true;
    startWinWithoutText();
  }
}

void throwManager::failureRules() {
  if (applies(Rule::OutsOffer, scene())) {
    if (!matchflow::offerUp() && outcounter >= 5) {
      outcounter = 0;
      startOffer();
    }
  } else if (!matchflow::offerUp() && matchflow::opponentScore() >= 19 && targetcount <= matchflow::opponentScore()) {
    Debug::Log("ballLauncher ", matchflow::opponentScore());
    startOffer();
  }
}

// Runs only in frames in which the pointer did not go down.
void throwManager::timerBarRule() {
  if (matchflow::playStarted()) {
    Debug::Log("Level 9_countstart");
    timerAmount -= 0.02f * time().deltaTime();
    setFill(timerContent, "timerContent", timerAmount);
    if (timerAmount <= 0.0f && !matchflow::offerUp()) {
      timerAmount = 0.0f;
      startOffer();
    }
  }
  if (targetcount >= 6) startWinWithoutText();
}

void throwManager::level6SaveMarks() {
  if (level6_counter == 3) setShown(*this, indicate_3, "indicate_3", true);
  if (level6_counter == 2) setShown(*this, indicate_2, "indicate_2", true);
  if (level6_counter == 1) setShown(*this, indicate_1, "indicate_1", true);
}

void throwManager::lightRules() {
  const std::string& s = scene();
  if (applies(Rule::Level6Rules, s)) {
    if (matchflow::offerUp()) return;
    scheduleLightReset();
    if (level6_counter >= 3) {
      Debug::Log("failed 6");
      startOffer();
    } else if (greencounter >= 5 || (greencounter == 4 && redcounter >= 1)) {
      Debug::Log("cleared 6");
      startWinWithoutText();
    }
  } else if (applies(Rule::FiveLightRules, s)) {
    scheduleLightReset();
    if (targetcount >= 5) {
      startWinWithoutText();
    } else if (redcounter >= 4 && !matchflow::offerUp()) {
      startOffer();
    }
  }
}

// The light reset is scheduled every frame. Resets scheduled at the same game time (frames
// while the time scale is 0) fall due together and the first one does all there is to do, so
// one of them stands for all: the rest would only pile up while the game is stopped.
void throwManager::scheduleLightReset() {
  const double now = time().timePrecise();
  if (now == lastLightResetAt_) return;
  lastLightResetAt_ = now;
  startRoutine(Indichange(), "Indichange");
}

// Every rule that wins without texts may hold for many frames; the sequence is started once,
// which has the effect of the first of the sequences started every frame (the first one to
// finish stops game time, so the later ones never finish).
// The goals are kept as they read now: the light reset that falls due at the end of this frame
// clears them when this was the fifth light of the series (see greensAtWin()).
void throwManager::startWinWithoutText() {
  if (winWithoutTextStarted_) return;
  winWithoutTextStarted_ = true;
  greensAtWin_ = greencounter;
  startRoutine(WinWithout_Text(), "WinWithout_Text");
}

// --- end sequences ---

engine::Routine throwManager::WinWindow() {
  co_await engine::WaitSeconds{1.0f};
  time().setTimeScale(0.0f);
  coin += kWinCoins;
  playSound(Effect::LevelWon);
  fire(*this, win_anim, "win_anim", "iswin");
  HumanAnimCAll();  // the crowd cheers the win too
  const std::string points = std::to_string(prefs().getInt(keys::kWinText));
  setText(wintargetText, "wintargetText", points);
  Debug::Log("Winn ", points);
  showOpponentWindowText(true, std::to_string(prefs().getInt(keys::kWinOtherText)));
  engine::PrefStore::Batch win(prefs());  // the coins and the level's record, saved together
  Wallet wallet(prefs());
  wallet.add(Currency::Coin, kWinCoins);
  Debug::Log("coinThrowManager ", wallet.balance(Currency::Coin));
  matchflow::recordWin();
}

engine::Routine throwManager::WinWithout_Text() {
  co_await engine::WaitSeconds{0.9f};
  time().setTimeScale(0.0f);
  fire(*this, win_anim, "win_anim", "iswin");
  HumanAnimCAll();  // the crowd cheers the win too
  playSound(Effect::LevelWon);
  engine::PrefStore::Batch win(prefs());  // the level's record and the coins, saved together
  matchflow::recordWin();
  Debug::Log("Lost");
  coin += kWinCoins;
  Wallet(prefs()).add(Currency::Coin, kWinCoins);
}

void throwManager::LostWindow() {
  time().setTimeScale(0.0f);
  setText(losttargetText, "losttargetText", std::to_string(prefs().getInt(keys::kWinText)));
  playSound(Effect::LevelLost);
  showOpponentWindowText(false, std::to_string(prefs().getInt(keys::kWinOtherText)));
  fire(*this, lost_anim, "lost_anim", "islost");
  Wallet wallet(prefs());
  Debug::Log("CoinsBefore ", wallet.balance(Currency::Coin));
  if (wallet.trySpend(Currency::Coin, kLossCoins)) {
    coinsLost_ = kLossCoins;
    Debug::Log("Lost ", wallet.balance(Currency::Coin));
  }
}

engine::Routine throwManager::LostWithout_Text() {
  co_await engine::WaitSeconds{0.9f};
  time().setTimeScale(0.0f);
  fire(*this, lost_anim, "lost_anim", "islost");
  playSound(Effect::LevelLost);
  Wallet wallet(prefs());
  if (wallet.trySpend(Currency::Coin, kLossCoins)) {
    coinsLost_ = kLossCoins;
    Debug::Log("LostWithoutText ", wallet.balance(Currency::Coin));
  }
}

// --- the pause window and the window buttons ---

void throwManager::PauseAnimation() {
  if (ispause) return;
  ispause = true;
  time().setTimeScale(0.0f);
  fire(*this, pauseanim, "pauseanim", "ispauseanim");
}

void throwManager::Continue() {
  if (!ispause) return;
  ispause = false;
  time().setTimeScale(1.0f);
  fire(*this, pauseanim, "pauseanim", "ispauseclose");
}

void throwManager::Next() {
  time().setTimeScale(1.0f);
  if (iswin) Wallet(prefs()).add(Currency::Coin, kWinCoins);
}

void throwManager::Retry() {
  time().setTimeScale(1.0f);
  Debug::Log("Retry ", time().timeScale());
  scenes().loadScene(scenes().activeSceneName());
}

void throwManager::Home() {
  scenes().loadScene("Home");
  time().setTimeScale(1.0f);
}

// --- the offer ---

void throwManager::startOffer() {
  offerRequested_ = true;
  matchflow::startOffer(*this);
}

void throwManager::showOpponentWindowText(bool winWindow, const std::string& text) {
  setText(matchflow::opponentWindowText(winWindow), winWindow ? "BallLauncher.win_othertext" : "BallLauncher.lost_othertext",
          text);
}

}  // namespace game
