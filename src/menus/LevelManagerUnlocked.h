// A button of the button-list menu that opens once its level number has been released
// (ButtonSetting's number), and the menu's mode star text.
//
// Contract: start() publishes `instance` and locks the button (not interactable, overlay
// `image` shown) when the released number is below `level`, else unlocks it (interactable,
// overlay hidden). Each frame `modestartext` shows the stored "countformode" and the value is
// logged as "modestars ". Level_Select(name) remembers the name and loads that scene.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelManagerUnlocked : public engine::Component {
  ENGINE_COMPONENT(LevelManagerUnlocked)
 public:
  static inline engine::Ref<LevelManagerUnlocked> instance;
  int level = 0;                     // this button's level number
  engine::Ref<engine::Image> image;  // the lock overlay
  engine::Ref<engine::Text> modestartext;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;
  void Level_Select(const std::string& _level);

 private:
  std::string LevelString;  // the last scene name requested
};

}  // namespace game
