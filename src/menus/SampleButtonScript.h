// One row of the ball list picker: its buy, watch-video and equip buttons, its name, price and
// picture, and its equipped and owned markers. Filled by CreateScrollList; no behaviour of its own.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiComponents.h"

namespace game {

class SampleButtonScript : public engine::Component {
  ENGINE_COMPONENT(SampleButtonScript)
 public:
  engine::Ref<engine::Button> scorebutton;  // buy
  engine::Ref<engine::Text> PowerLabel;     // the ball's name
  engine::Ref<engine::Text> scoreLabel;     // the price
  engine::Ref<engine::Image> BallImage;     // the picture
  engine::Ref<engine::GameObject> Equiped;  // equipped marker
  engine::Ref<engine::GameObject> owned;    // owned marker
  engine::Ref<engine::Button> watchVideo;   // grant by video
  engine::Ref<engine::Button> ownedtoBall;  // equip

  void reflect(engine::Reflector& r) override;
};

}  // namespace game
