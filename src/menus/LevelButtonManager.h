// One level button of a level list: its number, label, lock image and up to three stars.
//
// Contract: start() publishes `instance` (so `instance` is the button that started last) and,
// when `levelText` is set and empty, labels the button with its level's number (`levelNo` +
// `firstNumber`: 1 in mode 1's list, 16 in mode 2's, whose levels the game calls 16 to 30). The
// level list (LevelSelect) and the button-list menu (LevelManager) show the lock and stars
// through setStars() and the public fields.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class LevelButtonManager : public engine::Component {
  ENGINE_COMPONENT(LevelButtonManager)
 public:
  static inline engine::Ref<LevelButtonManager> instance;
  int levelNo = 0;                      // the level index the button stands for
  int firstNumber = 1;                  // the number of its list's first level
  engine::Ref<engine::Text> levelText;  // the button's label
  int unlocked = 0;                     // 1 = unlocked (button-list menu)
  engine::Ref<engine::GameObject> star1, star2, star3;
  engine::Ref<engine::GameObject> lockImage;
  int starcounting = 0;  // the number of stars shown

  void reflect(engine::Reflector& r) override;
  void start() override;

  // Shows the first `n` stars (n from 1 to 3) and hides the rest; any other n shows none.
  void setStars(int n);
  void showLock(bool shown);
};

}  // namespace game
