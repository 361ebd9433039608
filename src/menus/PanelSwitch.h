// Opens and closes a panel of a menu screen: Open() shows every object of `targets` and hides
// those of `covered` (what the panel stands in for: the page below and its 3D models, which
// would show through the panel's open parts); Close() does the reverse. Used by the shop's
// "MORE BALLS" tab (the panel and the picker's ball models over the shop page).
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class PanelSwitch : public engine::Component {
  ENGINE_COMPONENT(PanelSwitch)
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::vector<engine::Ref<engine::GameObject>> covered;

  void reflect(engine::Reflector& r) override;
  void Open();
  void Close();

 private:
  void showAll(bool open);
};

}  // namespace game
