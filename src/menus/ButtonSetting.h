// The released level number of the button-list menu: the highest level number a player may
// open there, kept under "Level".
//
// Contract: `releasedLevelStatic` is 1 until a ButtonSetting is created while "Level" is
// stored; then it reads "Level". ButtonNextLevel() releases `releasedLevel`: it stores
// "Level" = releasedLevel, unless a higher number is stored already (a replay of an early
// level never locks later ones again).
#pragma once

#include "platform/core/Component.h"

namespace game {

class ButtonSetting : public engine::Component {
  ENGINE_COMPONENT(ButtonSetting)
 public:
  static inline int releasedLevelStatic = 1;
  int releasedLevel = 0;  // the number this button releases

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void ButtonNextLevel();
};

}  // namespace game
