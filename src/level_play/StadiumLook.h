// The look of a level's stadium, chosen by name in the scene file ("day", "dusk", "night",
// "indoor"; StadiumLooks.h has the table), on the root of the pitch. When the scene starts it
// paints the sky of every camera, sets the main light ("Sun", a child), shows the floodlight
// towers ("Floodlights") at night and the hall ("Hall") indoors, and colours every CrowdStand
// of the scene in `standColor` (each level list has its own), darkened as the look says;
// indoors the stands and their crowd are hidden.
// An unknown look is a warning naming the object and the look, and the scene gets "day".
// Depends on the engine core, the camera, the light and CrowdStand.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace game {

struct StadiumLookSpec;

class StadiumLook : public engine::Component {
  ENGINE_COMPONENT(StadiumLook)
 public:
  std::string look = "day";
  glm::vec4 standColor{0.23f, 0.29f, 0.37f, 1.0f};  // the seats, before the look's shade

  void reflect(engine::Reflector& r) override;
  void start() override;

  // The look in use once the scene has started (the default one for an unknown name).
  const StadiumLookSpec& applied() const;

 private:
  const StadiumLookSpec* applied_ = nullptr;
};

}  // namespace game
