// The level preview's play button: shows the play button of the level whose preview opens.
//
// Contract: btnIndex(index) shows `LevelSelect::instance->btnlist[index]` and hides every other
// play button of the list, so the preview's play button always starts the level it shows. An
// index outside the list is a warning; without a level list on screen it is a warning too.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ButtonIndex : public engine::Component {
  ENGINE_COMPONENT(ButtonIndex)
 public:
  static inline engine::Ref<ButtonIndex> instance;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void btnIndex(int index);
};

}  // namespace game
