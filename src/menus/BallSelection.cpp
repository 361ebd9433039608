// The shop's ball models, and buying and equipping the balls of its list.
#include "menus/BallSelection.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/Wallet.h"
#include "menus/Equipped.h"
#include "menus/Purchasing.h"
#include "menus/Shop.h"
#include "menus/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/lang/Language.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {

constexpr const char* kNoCash = engine::shown("Does not have enough cash");

void refuseInShop(const char* message, int missing) {
  if (auto* shop = Shop::instance.get()) shop->refuse(message, Shop::Short::Cash, missing);
  else engine::warn(std::string("BallSelection: no Shop to show \"") + message + "\"");
}

// buyFixed can get here without a list, hence the silent null check.
void redrawEquipped() {
  if (auto* list = Equipped::instance.get()) list->Equipped_bll();
}

}  // namespace

void BallSelection::reflect(engine::Reflector& r) {
  engine::field(r, "selectionIndex", selectionIndex);
  engine::method(r, "Select_Cash_____", this, &BallSelection::Select_Cash_____);
  engine::method(r, "Select_Cash20", this, &BallSelection::Select_Cash20);
  engine::method(r, "Select_Cash100", this, &BallSelection::Select_Cash100);
  engine::method(r, "Select_Cash200", this, &BallSelection::Select_Cash200);
  engine::method(r, "Select", this, &BallSelection::Select);
  engine::method(r, "Confirm", this, &BallSelection::Confirm);
  engine::method(r, "onDown", this, &BallSelection::onDown);
}

void BallSelection::awake() {
  selectionIndex = prefs().getInt(keys::kPreferedBall);
  character = ref<BallSelection>();
  models = childModels(gameObject());
  const bool inShop = scenes().activeSceneName() == "Shop";
  for (auto& m : models) {
    m->setActive(inShop);
    if (!inShop) engine::Debug::Log("false");
  }
  // In the shop every model is on show, and the ball in play may be one of the MORE BALLS list
  // that the page does not sell (its NEON): nothing to show, nothing to warn about.
  if (inShop && !namesModel(models, selectionIndex)) return;
  selectionIndex = showChosenModel(models, selectionIndex, gameObject().name(), "PreferedBall", warnedIndex_);
}

void BallSelection::Select_Cash_____(int index) {
  engine::PrefStore::Batch oneChange(prefs());  // the price, the ball and the choice together
  auto* list = Equipped::instance.get();
  if (!list) {
    warnMissing("Equipped.instance");
    return;
  }
  for (int i = 0; i < list->count(); ++i) {
    engine::Debug::Log(" I : ", i);
    if (i != index) continue;
    Purchasing* p = list->entry(i);
    if (p && !p->owned()) {
      Wallet wallet(prefs());
      if (wallet.balance(Currency::Cash) < p->cashAmount) {
        engine::Debug::Log("!cash");
        refuseInShop(kNoCash, p->cashAmount - wallet.balance(Currency::Cash));
      } else {
        wallet.trySpend(Currency::Cash, p->cashAmount);
        prefs().setInt(keys::ballPurchase(p->PurchasingIndex), 1);
        engine::Debug::Log("..........", i, " ", prefs().getInt(keys::ballPurchase(i)));
        list->Purchased();
      }
    }
  }
  prefs().setInt(keys::kEquipped, index);
  Sound::play(Effect::Button);
  list->Equipped_bll();
}

void BallSelection::buyFixed(int ball, int price, const char* logLine) {
  engine::PrefStore::Batch oneChange(prefs());
  auto* list = Equipped::instance.get();
  Purchasing* p = list ? list->entry(ball) : nullptr;
  if (p && !p->owned()) {
    Wallet wallet(prefs());
    if (wallet.balance(Currency::Cash) >= price) {
      wallet.trySpend(Currency::Cash, price);
      prefs().setInt(keys::ballPurchase(p->PurchasingIndex), 1);
      if (ball == 0) {
        ++counter_1;
        engine::Debug::Log(prefs().getInt(keys::kPurchase));
      }
      if (ball == 2) Sound::play(Effect::Button);
      engine::Debug::Log(logLine);
      list->Purchased();
    } else {
      if (ball != 2) engine::Debug::Log("!cash");
      refuseInShop(kNoCash, price - wallet.balance(Currency::Cash));
    }
  }
  prefs().setInt(keys::kEquipped, ball);
  redrawEquipped();
}

// The number in the name is not the price: this one charges 25.
void BallSelection::Select_Cash20(int) { buyFixed(0, 25, "cash20"); }
void BallSelection::Select_Cash100(int) { buyFixed(1, 100, "cash100"); }
void BallSelection::Select_Cash200(int) { buyFixed(2, 200, "cash200"); }

void BallSelection::Select(int index) {
  selectionIndex = index;
  Confirm(index);
  engine::Debug::Log("index ", index);
}

// Nothing in this class clears isConfirm, so a second Select still changes selectionIndex but no
// longer touches the time scale.
void BallSelection::Confirm(int) {
  if (isConfirm) return;
  isConfirm = true;
  engine::Debug::Log("cnfrm");
  // Set before the routine starts, because its wait runs on game time and would not advance at
  // scale 0.
  time().setTimeScale(1.0f);
  startRoutine(confirmDelay());
}

void BallSelection::onDown() {}

engine::Routine BallSelection::confirmDelay() { co_await engine::WaitSeconds{0.5f}; }

}  // namespace game
