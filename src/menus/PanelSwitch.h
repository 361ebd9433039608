// Opens and closes a panel of a menu screen: Open() shows every object of `targets`, Close()
// hides them. Used by the shop's "MORE BALLS" tab (the panel and the picker's ball models).
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class PanelSwitch : public engine::Component {
  ENGINE_COMPONENT(PanelSwitch)
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;

  void reflect(engine::Reflector& r) override;
  void Open();
  void Close();

 private:
  void showAll(bool on);
};

}  // namespace game
