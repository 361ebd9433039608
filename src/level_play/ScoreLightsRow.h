// The row of the player's score lights on the HUD: shown only in the levels whose rules ever
// light it (the keeper levels, and the levels where a post hit turns the shot's light red), so
// that five white dots never stand on a screen where nothing will colour them.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace game {

// Whether any rule of the level scene `scene` colours the player's score lights.
bool levelLightsScoreLights(std::string_view scene);

class ScoreLightsRow : public engine::Component {
  ENGINE_COMPONENT(ScoreLightsRow)
 public:
  void start() override;
};

}  // namespace game
