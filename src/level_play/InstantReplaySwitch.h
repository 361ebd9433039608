// The pause window's switch of the instant replay (InstantReplay.h): its label says whether
// the replay is on, and Toggle() turns it on or off, remembered in the store
// (keys::kInstantReplay: written only when the switch is used, so a player who never touches
// it has no such key and the replay on).
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class InstantReplaySwitch : public engine::Component {
  ENGINE_COMPONENT(InstantReplaySwitch)
 public:
  engine::Ref<engine::Text> label;  // authored: "REPLAYS ON" or "REPLAYS OFF"

  void reflect(engine::Reflector& r) override;
  void start() override;
  void Toggle();

 private:
  void show();
};

}  // namespace game
