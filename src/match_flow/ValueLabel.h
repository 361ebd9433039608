// The label of a value in a window ("POINTS" over the points): shown only while the value's
// text has something to show. The level-end windows are shared by the end sequences that
// write their points and those that write none; without this a window of the second kind
// would show a heading over nothing.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class ValueLabel : public engine::Component {
  ENGINE_COMPONENT(ValueLabel)
 public:
  engine::Ref<engine::Text> value;        // authored: the value's text
  engine::Ref<engine::GameObject> label;  // authored: the label shown with it

  void reflect(engine::Reflector& r) override;
  void update() override;
};

}  // namespace game
