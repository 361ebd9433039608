// The reward bags' opening, card turn and claim, and the home screen's balances.
#include "menus/Coinearn.h"

#include <string>

#include "core/ComponentSteps.h"
#include "core/PrefKeys.h"
#include "core/Wallet.h"
#include "menus/BGSoundScript.h"
#include "menus/MyReward.h"
#include "menus/Sound.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

namespace {

// The family table's waits, by bag (index 0 is bag 1).
constexpr float kPrizeSideOff[3] = {1.0f, 0.5f, 0.5f};  // after the claim
// Indexed by bag number minus 1. The wait starts in `turnCard` for bags 2 and 3, and in
// `prizeSideOff` for bags 1 and 2. Bag 1's text routine therefore ends 1.0 + 1.6 = 2.6 s after the
// claim, while bag 2 runs its 0.5 s wait once in each place.
constexpr float kTextOff[3] = {1.6f, 0.5f, 0.5f};       // the text-hiding routine
// The null entry means bag 3 logs nothing; `textOff` tests for it before logging.
constexpr const char* kTextOffLog[3] = {"false1delay", "falsedelay", nullptr};

}  // namespace

void Coinearn::reflect(engine::Reflector& r) {
  engine::field(r, "cointext", cointext);
  engine::field(r, "cashText", cashText);
  engine::field(r, "bag_1_anim", bag_1_anim);
  engine::field(r, "bag_2_anim", bag_2_anim);
  engine::field(r, "bag_3_anim", bag_3_anim);
  engine::field(r, "btn1anim", btn1anim);
  engine::field(r, "flip1anim", flip1anim);
  engine::field(r, "btn2anim", btn2anim);
  engine::field(r, "flip2anim", flip2anim);
  engine::field(r, "btn3anim", btn3anim);
  engine::field(r, "flip3anim", flip3anim);
  engine::field(r, "card1", card1);
  engine::field(r, "flip1", flip1);
  engine::field(r, "card2", card2);
  engine::field(r, "flip2", flip2);
  engine::field(r, "card3", card3);
  engine::field(r, "flip3", flip3);
  engine::field(r, "particle", particle);
  engine::field(r, "footballText", footballText);
  engine::field(r, "cashImage", cashImage);
  engine::field(r, "footballText2", footballText2);
  engine::field(r, "cashImage2", cashImage2);
  engine::field(r, "footballText3", footballText3);
  engine::field(r, "cashImage3", cashImage3);
  engine::method(r, "Bag_1", this, &Coinearn::Bag_1);
  engine::method(r, "Bag_2", this, &Coinearn::Bag_2);
  engine::method(r, "Bag_3", this, &Coinearn::Bag_3);
  engine::method(r, "Flipbtn", this, &Coinearn::Flipbtn);
  engine::method(r, "Flipbtn2", this, &Coinearn::Flipbtn2);
  engine::method(r, "Flipbtn3", this, &Coinearn::Flipbtn3);
}

void Coinearn::awake() { instance = ref<Coinearn>(); }

// Uses `get()` rather than `need()`, so a label left unset is skipped without a warning. The
// balances are read again on each call, which is how a claimed prize reaches the label.
void Coinearn::update() {
  const Wallet wallet(prefs());
  if (auto* t = cointext.get()) t->setText(std::to_string(wallet.balance(Currency::Coin)));
  if (auto* t = cashText.get()) t->setText(std::to_string(wallet.balance(Currency::Cash)));
}

Coinearn::Bag Coinearn::bag(int n) {
  switch (n) {
    case 1:
      return {1,           {"bag_1_anim", "btn1anim", "flip1anim", "card1", "flip1", "footballText", "cashImage"},
              &bag_1_anim, &btn1anim,
              &flip1anim,  &card1,
              &flip1,      &footballText,
              &cashImage};
    case 2:
      return {2,           {"bag_2_anim", "btn2anim", "flip2anim", "card2", "flip2", "footballText2", "cashImage2"},
              &bag_2_anim, &btn2anim,
              &flip2anim,  &card2,
              &flip2,      &footballText2,
              &cashImage2};
    default:
      return {3,           {"bag_3_anim", "btn3anim", "flip3anim", "card3", "flip3", "footballText3", "cashImage3"},
              &bag_3_anim, &btn3anim,
              &flip3anim,  &card3,
              &flip3,      &footballText3,
              &cashImage3};
  }
}

void Coinearn::Bag_1() { open(1); }
void Coinearn::Bag_2() { open(2); }
void Coinearn::Bag_3() { open(3); }
void Coinearn::Flipbtn() { flip(1); }
void Coinearn::Flipbtn2() { flip(2); }
void Coinearn::Flipbtn3() { flip(3); }

// A bag opens only while its price is paid and its prize not claimed: a tap on it while the
// panel closes after the claim does nothing.
bool Coinearn::waiting(int n) {
  auto* reward = MyReward::instance.get();
  return reward && reward->waitingBag() == n;
}

void Coinearn::open(int n) {
  if (!waiting(n)) return;
  const Bag b = bag(n);
  fire(*this, *b.bag, b.names[0], ("isbag" + std::to_string(n) + "open").c_str());
  startRoutine(after(0.5f, b, &Coinearn::raiseButton));
  Sound::play(Effect::BagTapped);
  startRoutine(after(0.6f, b, &Coinearn::openSound));
  counter = 0;
  setShown(*this, particle, "particle", true);
  startRoutine(after(1.2f, b, &Coinearn::showText));
}

void Coinearn::flip(int n) {
  if (!waiting(n)) return;  // claimed already: nothing until the next bag is paid for
  const Bag b = bag(n);
  const int before = counter++;
  if (before == 0) {
    turnCard(b);
  } else {
    claim(b);
  }
}

void Coinearn::turnCard(const Bag& b) {
  engine::Debug::Log("counter 1");
  startRoutine(after(1.2f, b, &Coinearn::showPrizeImage));
  // The prize side is switched on now and the hidden side only goes off 0.5 s later, so both
  // images are enabled in between.
  imageOn(*b.prizeSide, b.names[4], true);
  startRoutine(after(0.5f, b, &Coinearn::cardTurned));
  startRoutine(after(0.5f, b, &Coinearn::hiddenSideOff));
  // Bag 1 is left out because `cardTurned` hides its text in the same step that triggers the flip.
  if (b.number != 1) startRoutine(after(kTextOff[b.number - 1], b, &Coinearn::textOff));
}

void Coinearn::claim(const Bag& b) {
  Sound::play(Effect::CashClaimed);
  engine::Debug::Log("counter 2");
  {
    engine::PrefStore::Batch prize(prefs());  // the cash and the end of the bag's wait together
    Wallet(prefs()).add(Currency::Cash, kPrize[static_cast<size_t>(b.number - 1)]);
    prefs().setInt(keys::kOpenBag, 0);
  }
  startRoutine(after(0.5f, b, &Coinearn::prizeImageOff));
  auto* reward = MyReward::instance.get();
  if (reward) {
    fire(*this, reward->Tier1_anim, "MyReward.Tier1_anim", "isrew1close");
  } else {
    warnMissing("MyReward.instance");
  }
  imageOn(*b.hiddenSide, b.names[3], true);
  startRoutine(after(kPrizeSideOff[b.number - 1], b, &Coinearn::prizeSideOff));
  startRoutine(after(0.5f, b, &Coinearn::cardClosed));
  fire(*this, *b.button, b.names[1], "isupbtnclose");
  fire(*this, *b.bag, b.names[0], "isbagclose");
  setShown(*this, particle, "particle", false);
  if (reward) reward->isreward = false;
  BGSoundScript::setVolume(1.0f);
}

// Takes `b` by value because the routine outlives the caller's local Bag; a reference would dangle
// once the wait suspends. The pointers inside the copy still lead to this component's fields.
engine::Routine Coinearn::after(float seconds, Bag b, void (Coinearn::*act)(const Bag&)) {
  co_await engine::WaitSeconds{seconds};
  (this->*act)(b);
}

void Coinearn::raiseButton(const Bag& b) { fire(*this, *b.button, b.names[1], "isupbtn"); }
void Coinearn::openSound(const Bag&) { Sound::play(Effect::BagOpens); }
void Coinearn::showText(const Bag& b) { setShown(*this, *b.text, b.names[5], true); }
void Coinearn::showPrizeImage(const Bag& b) { setShown(*this, *b.prizeImage, b.names[6], true); }

void Coinearn::cardTurned(const Bag& b) {
  fire(*this, *b.card, b.names[2], "isflip1");
  if (b.number == 1) setShown(*this, *b.text, b.names[5], false);
}

void Coinearn::hiddenSideOff(const Bag& b) { imageOn(*b.hiddenSide, b.names[3], false); }
void Coinearn::prizeImageOff(const Bag& b) { setShown(*this, *b.prizeImage, b.names[6], false); }

// Chains a second wait for bags 1 and 2, so their text goes off after the prize side does. For bag
// 2 this repeats the hide that `turnCard` started.
void Coinearn::prizeSideOff(const Bag& b) {
  imageOn(*b.prizeSide, b.names[4], false);
  if (b.number != 3) startRoutine(after(kTextOff[b.number - 1], b, &Coinearn::textOff));
}

void Coinearn::cardClosed(const Bag& b) { fire(*this, *b.card, b.names[2], "isflipclose"); }

void Coinearn::textOff(const Bag& b) {
  if (const char* line = kTextOffLog[b.number - 1]) engine::Debug::Log(line);
  setShown(*this, *b.text, b.names[5], false);
}

// Switches only the Image component and leaves the object itself active, unlike `show`. An empty
// reference and an object without an Image give different warnings.
void Coinearn::imageOn(engine::Ref<engine::GameObject>& o, const char* field, bool on) {
  auto* p = need(o, field);
  if (!p) return;
  if (auto* image = p->getComponent<engine::Image>()) image->setEnabled(on);
  else warnMissing(std::string(field) + " Image");
}

}  // namespace game
