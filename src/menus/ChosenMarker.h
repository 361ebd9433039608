// A marker shown while a stored choice has one value: the "CHOSEN" badge under the chosen
// character. Each frame `marker` is shown exactly when the stored int `key` equals `value`.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ChosenMarker : public engine::Component {
  ENGINE_COMPONENT(ChosenMarker)
 public:
  std::string key;
  int value = 0;
  engine::Ref<engine::GameObject> marker;

  void reflect(engine::Reflector& r) override;
  void start() override { update(); }
  void update() override;
};

}  // namespace game
