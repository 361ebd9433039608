// The objective card: a panel under the count-down that says what wins the level, shown from
// the scene's start until play starts ("Go"), so nobody meets a shoot-out unannounced.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiComponents.h"

namespace game {

class ObjectiveCard : public engine::Component {
  ENGINE_COMPONENT(ObjectiveCard)
 public:
  engine::Ref<engine::GameObject> card;  // the panel, shown while the count-down runs
  engine::Ref<engine::Text> text;        // its words

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;
};

}  // namespace game
