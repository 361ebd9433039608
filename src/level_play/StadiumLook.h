// The look of a level's stadium, chosen by name in the scene file ("day", "dusk", "night",
// "indoor"; StadiumLooks.h has the table), on the root of the pitch. When the scene starts it
// paints the sky of every camera, sets the main light ("Sun", a child), shows the floodlight
// towers ("Floodlights") at night and the hall ("Hall") indoors, and colours every CrowdStand
// of the scene in `standColor` (each level list has its own), darkened as the look says, with
// the home fans' shirts and the boards in `teamColor`; indoors the stadium's stands and their
// crowd are hidden, and only the hall's own small stand shows. It all happens when the scene's objects awake, so the stands are built in these
// colours whatever order the scene lists them in.
// An unknown look is a warning naming the object and the look, and the scene gets "day".
// Depends on the engine core, the camera, the light and CrowdStand.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace game {

struct StadiumLookPlan;

class StadiumLook : public engine::Component {
  ENGINE_COMPONENT(StadiumLook)
 public:
  std::string look = "day";
  glm::vec4 standColor{0.23f, 0.29f, 0.37f, 1.0f};  // the seats, before the look's shade
  glm::vec4 teamColor{0.1f, 0.3f, 0.65f, 1.0f};     // half of the shirts, and the boards

  void reflect(engine::Reflector& r) override;
  void awake() override;

  // The look in use once the scene has started (the default one for an unknown name).
  const StadiumLookPlan& applied() const;

 private:
  const StadiumLookPlan* applied_ = nullptr;
};

}  // namespace game
