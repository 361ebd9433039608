// The title of a level list's preview window: "LEVEL 4" for the button numbered 4.
//
// Contract: Show(levelIndex) sets `title` to `prefix` followed by levelIndex + `firstNumber`
// (the number on the level button, whose index counts from 0: 1 in mode 1's list, 16 in mode
// 2's, whose levels the game calls 16 to 30). The level buttons call it beside
// LevelSelect.LevelAniamtion with the same index. An empty `title` is a warning, once.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class LevelTitle : public engine::Component {
  ENGINE_COMPONENT(LevelTitle)
 public:
  engine::Ref<engine::Text> title;
  std::string prefix = "LEVEL ";
  int firstNumber = 1;  // the number of the list's first level

  void reflect(engine::Reflector& r) override;
  void Show(int levelIndex);
};

}  // namespace game
