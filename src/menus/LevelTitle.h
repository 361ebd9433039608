// The title of a level list's preview window: "LEVEL 4" for the button numbered 4.
//
// Contract: Show(levelIndex) sets `title` to `prefix` followed by levelIndex + 1 (the number on
// the level button, whose index counts from 0). The level buttons call it beside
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

  void reflect(engine::Reflector& r) override;
  void Show(int levelIndex);
};

}  // namespace game
