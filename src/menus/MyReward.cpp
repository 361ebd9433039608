// Home's bags, reward video, instruction window and exit question. Depends on the engine (the
// store, animators, UI texts, routines, quitting), the network reachability service, the ads
// service (ZetrovaSdk), the music player, Sound and the debug log.
#include "menus/MyReward.h"

#include "core/ComponentSteps.h"

#include <string>

#include "ads/ZetrovaSdk.h"
#include "core/PrefKeys.h"
#include "core/Wallet.h"
#include "menus/BGSoundScript.h"
#include "menus/Sound.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/lang/Language.h"
#include "platform/log/Log.h"
#include "platform/net/Network.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

using engine::Debug;

namespace {

// The ads service's hand-off of a finished home video: the home screen's window pays it and
// closes; false when there is none (the service then pays the coins itself).
bool payWatchedVideo() {
  MyReward* reward = MyReward::instance.get();
  if (!reward) return false;
  reward->CoinAdded();
  return true;
}

}  // namespace

void MyReward::reflect(engine::Reflector& r) {
  engine::field(r, "reward_anim", reward_anim);
  engine::field(r, "Tier1_anim", Tier1_anim);
  engine::field(r, "bag1text", bag1text);
  engine::field(r, "Bag1", Bag1);
  engine::field(r, "Bag2", Bag2);
  engine::field(r, "Bag3", Bag3);
  engine::field(r, "pnkbag_part", pnkbag_part);
  engine::field(r, "bluebag_part", bluebag_part);
  engine::field(r, "redbag_part", redbag_part);
  engine::field(r, "ExitWindow", ExitWindow);
  engine::field(r, "exitanim", exitanim);
  engine::field(r, "Instructanim", Instructanim);
  engine::field(r, "isreward", isreward);
  engine::method(r, "Tier_1", this, &MyReward::Tier_1);
  engine::method(r, "Tier_2", this, &MyReward::Tier_2);
  engine::method(r, "Tier_3", this, &MyReward::Tier_3);
  engine::method(r, "Reward2500", this, &MyReward::Reward2500);
  engine::method(r, "Close", this, &MyReward::Close);
  engine::method(r, "CoinAdded", this, &MyReward::CoinAdded);
  engine::method(r, "INstruction", this, &MyReward::INstruction);
  engine::method(r, "InstructClose", this, &MyReward::InstructClose);
  engine::method(r, "Exit", this, &MyReward::Exit);
  engine::method(r, "Yesbtn", this, &MyReward::Yesbtn);
  engine::method(r, "Nobtn", this, &MyReward::Nobtn);
}

void MyReward::start() {
  instance = ref<MyReward>();
  ZetrovaSdk::registerHandOff(ZetrovaSdk::kHomeRewardCode, payWatchedVideo);
  time().setTimeScale(1.0f);
  const int waiting = waitingBag();
  if (waiting != 0) offerAgain(waiting);
}

int MyReward::waitingBag() const {
  const int tier = prefs().getInt(keys::kOpenBag);
  return tier >= 1 && tier <= 3 ? tier : 0;
}

void MyReward::showTier(int tier) {
  const engine::Ref<engine::GameObject>* bags[] = {&Bag1, &Bag2, &Bag3};
  for (int b = 0; b < 3; ++b) {
    if (auto* bag = bags[b]->get()) bag->setActive(b == tier - 1);
  }
}

void MyReward::showParticles(int tier) {
  const engine::Ref<engine::GameObject>* parts[] = {&pnkbag_part, &bluebag_part, &redbag_part};
  if (auto* part = parts[tier - 1]->get()) part->setActive(true);
}

// A bag paid for in an earlier run (the game was closed before its card was claimed): its panel
// opens again at once, as it stood after the payment.
void MyReward::offerAgain(int tier) {
  isreward = true;
  showTier(tier);
  BGSoundScript::setVolume(0.18f);
  showParticles(tier);
  fire(*this, Tier1_anim, "Tier1_anim", "isrew_1");
}

void MyReward::Tier_1() { buyTier(1); }
void MyReward::Tier_2() { buyTier(2); }
void MyReward::Tier_3() { buyTier(3); }

void MyReward::buyTier(int tier) {
  if (isreward) return;
  isreward = true;
  showTier(tier);
  if (tier == 1) Debug::Log("Tier 1");

  const int price = kTierPrice[tier - 1];
  const int balance = Wallet(prefs()).balance(Currency::Coin);
  if (balance >= price) {
    startRoutine(tierDelay(tier), "Tier" + std::to_string(tier) + "_delay");
    Sound::play(Effect::Button);
    BGSoundScript::setVolume(0.18f);
    showParticles(tier);
    return;
  }
  if (tier == 1) Debug::Log("Tier 1 else");
  if (auto* text = need(bag1text, "bag1text"))
    text->setText(engine::fill(engine::shown("coins  {0}"), {std::to_string(price - balance)}));
  fire(*this, reward_anim, "reward_anim", "isreward");
}

engine::Routine MyReward::tierDelay(int tier) {
  co_await engine::WaitSeconds{1.0f};
  Debug::Log("sufficient");
  // The price is taken from the balance as it stands now; nothing else spends on this screen
  // in the meantime, so it still holds the price. The bag waits in the store from the same
  // commit on, so a game closed before the claim offers it again at the next start.
  engine::PrefStore::Batch payment(prefs());
  if (!Wallet(prefs()).trySpend(Currency::Coin, kTierPrice[tier - 1])) {
    // Not reachable through Home's buttons; a bag that was not paid for is not opened.
    engine::warn("MyReward: the coins of tier " + std::to_string(tier) + " were no longer there; no bag");
    isreward = false;
    BGSoundScript::setVolume(1.0f);
    co_return;
  }
  prefs().setInt(keys::kOpenBag, tier);
  fire(*this, Tier1_anim, "Tier1_anim", "isrew_1");
}

bool MyReward::bagWaiting() const { return waitingBag() != 0; }

void MyReward::Reward2500() {
  ZetrovaSdk* ads = ZetrovaSdk::instance.get();
  if (isNetworkConnectivity() && ads && ads->isVideoAdsAvailable()) {
    ads->ShowZetrovaVideoAdsToContinue(ZetrovaSdk::kHomeRewardCode);
    return;
  }
  Close();
}

void MyReward::Close() {
  isreward = false;
  fire(*this, reward_anim, "reward_anim", "isreward_close");
}

void MyReward::CoinAdded() {
  isreward = false;
  Sound::play(Effect::CoinsCredited);
  Wallet(prefs()).add(Currency::Coin, kVideoCoins);
  Close();
}

void MyReward::INstruction() {
  Sound::play(Effect::Button);
  fire(*this, Instructanim, "Instructanim", "isInstruct");
}

void MyReward::InstructClose() {
  Sound::play(Effect::Button);
  fire(*this, Instructanim, "Instructanim", "isinstructclose");
  screenLeavingAd();
}

void MyReward::Exit() {
  Debug::Log("Exit");
  if (auto* window = need(ExitWindow, "ExitWindow")) window->setActive(true);
  Sound::play(Effect::Button);
  fire(*this, exitanim, "exitanim", "exit_in");
}

void MyReward::Yesbtn() {
  world().quit();
  Sound::play(Effect::Button);
}

void MyReward::Nobtn() {
  startRoutine(Delayfalseexit(), "Delayfalseexit");
  fire(*this, exitanim, "exitanim", "exit_out");
  Sound::play(Effect::Button);
  screenLeavingAd();
}

engine::Routine MyReward::Delayfalseexit() {
  // Hiding the window at once would leave the exit_out trigger no time to show, so it stays active
  // for half a second.
  co_await engine::WaitSeconds{0.5f};
  if (auto* window = need(ExitWindow, "ExitWindow")) window->setActive(false);
}

bool MyReward::isNetworkConnectivity() const { return engine::net::internetReachable(); }

void MyReward::screenLeavingAd() {
  ZetrovaSdk* ads = ZetrovaSdk::instance.get();
  if (isNetworkConnectivity() && ads) ads->adsCall();
}

}  // namespace game
