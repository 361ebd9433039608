// Painting and index warnings of the score lights (see ScoreLights.h).
#include "level_play/ScoreLights.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/UiComponents.h"

namespace game {

// Holds the parts of the score lights that don't depend on the template's light type: colour
// choice, painting and the warning text. A state other than red or green comes out white.
glm::vec4 lightColour(int state) {
  if (state == kLightRed) return {1, 0, 0, 1};
  if (state == kLightGreen) return {0, 1, 0, 1};
  return {1, 1, 1, 1};
}

std::string_view lightSprite(int state) {
  if (state == kLightRed) return "light_miss";
  if (state == kLightGreen) return "light_goal";
  return "circle";
}

namespace detail {

void paintImage(engine::Component& holder, const engine::Ref<engine::Image>& image, std::string_view field, int state) {
  if (auto* i = holder.need(image, field)) {
    i->color = lightColour(state);
    i->sprite = lightSprite(state);
  }
}

void warnLightOutside(engine::Component& holder, std::string_view row, int index, size_t size, std::string_view what) {
  engine::warn(engine::concat(holder.typeName(), " on '", holder.gameObject().name(), "': ", what, ": the ", row, " ", index,
                              " is outside its ", size, " lights; the light step is skipped"));
}

}  // namespace detail

}  // namespace game
