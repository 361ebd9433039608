// The shop's ball models and its buy-and-equip operations.
//
// Contract:
//  - On creation `selectionIndex` is read from "PreferedBall", `character` is published and the
//    children become `models`: all shown in "Shop", all hidden elsewhere (logging "false" for
//    each), then models[selectionIndex] is shown (a stored index outside the models shows the
//    first one and reads as 0, with one warning; in "Shop", where all are shown, it is kept
//    as it is without a warning: the MORE BALLS list has a ball the page does not sell).
//  - Select_Cash_____(i) (an entry of the ball list): a ball not owned is bought when the stored
//    "cash" holds its price (its ownership key stored, the markers redrawn, the price paid);
//    otherwise "Does not have enough cash" opens the shop's refusal window. In every case
//    "equipped" = i, effect 8 and the equipped markers are redrawn, so a ball that could not
//    be bought is recorded as "equipped" without being equipped. An owned ball is equipped
//    for nothing. A position outside the list changes nothing but "equipped".
//  - Select_Cash20 / Select_Cash100 / Select_Cash200: balls 0, 1 and 2 at the fixed prices
//    25, 100 and 200. They buy the ball for real (its ownership key is stored) and charge
//    nothing when it is owned already; then "equipped" is set to the ball as above.
//  - Select(i) records the index and confirms; Confirm(i) acts once: the time scale goes back
//    to 1.
#pragma once

#include <vector>

#include "menus/ModelChoice.h"
#include "platform/core/Component.h"

namespace game {

class BallSelection : public engine::Component {
  ENGINE_COMPONENT(BallSelection)
 public:
  static inline engine::Ref<BallSelection> character;
  ModelList models;
  int selectionIndex = 0;
  bool isConfirm = false;

  void reflect(engine::Reflector& r) override;
  void awake() override;

  void Select_Cash_____(int index);
  void Select_Cash20(int index);
  void Select_Cash100(int index);
  void Select_Cash200(int index);
  void Select(int index);
  void Confirm(int index);
  void onDown();

 private:
  // The fixed-price purchase of ball `ball` for `price` cash; `logLine` is logged on success.
  void buyFixed(int ball, int price, const char* logLine);
  engine::Routine confirmDelay();
  int counter_1 = 0;  // fixed-price 25 purchases; not read
  bool warnedIndex_ = false;
};

}  // namespace game
