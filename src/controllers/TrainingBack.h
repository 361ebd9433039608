// The back handler of the training scenes: the back key, or a tap on the HUD's back button
// (Back), leaves for `backScene`: the training list from a mini-game, home from the list.
// Depends on the engine core and scenes.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class TrainingBack : public engine::Component {
  ENGINE_COMPONENT(TrainingBack)
 public:
  std::string backScene = "Training";

  void reflect(engine::Reflector& r) override;
  void update() override;
  void Back();
  // For the training list's buttons: opens that mini-game's scene.
  void Open(std::string scene);
};

}  // namespace game
