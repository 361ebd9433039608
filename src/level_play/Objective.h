// What the player must do to win a level, in a few words for the objective card shown under
// the count-down: taken from the level's rules in the level catalogue.
#pragma once

#include <string>
#include <string_view>

namespace game {

// The objective of the level scene `scene` ("Score 19 points", "Race your rival to 19",
// "Shoot-out: best of 5", ...); "" for a scene that is not a level.
std::string objectiveText(std::string_view scene);

}  // namespace game
