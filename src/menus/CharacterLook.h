// The look of one of the two characters: a small set of authored settings on the character's
// object (kit, shorts, skin and hair colours, a hair style and a build) that every figure
// wearing the character is dressed from: the keeper, our kicker, the opponent.
//
// Contract:
//  - On waking, the character's own figure (this object) is dressed.
//  - applyTo(figure) dresses the figure's parts, found by the end of their names among the
//    figure's descendants: "...Shirt" takes kitColor, "...Legs" shortsColor, "...Head"
//    skinColor. The hair is an object "Hair" beside the head, made on first use: a cap for
//    "short", a crest for "mohawk", nothing for "bald" (an unknown style reads as "short",
//    with one warning). `build` widens the shirt and the legs (1 = as authored, clamped to
//    0.8..1.3). A figure is dressed once: dressing it again widens it again.
//  - A figure without a head gets no hair; a figure without the named parts is left alone.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterLook : public engine::Component {
  ENGINE_COMPONENT(CharacterLook)
 public:
  glm::vec4 kitColor{0.85f, 0.18f, 0.18f, 1.0f};
  glm::vec4 shortsColor{0.98f, 0.98f, 0.98f, 1.0f};
  glm::vec4 skinColor{0.88f, 0.67f, 0.41f, 1.0f};
  glm::vec4 hairColor{0.24f, 0.15f, 0.14f, 1.0f};
  std::string hairStyle = "short";  // "short", "mohawk" or "bald"
  float build = 1.0f;               // width of the shirt and the legs, 1 = as authored

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void applyTo(engine::GameObject& figure);

 private:
  bool warnedStyle_ = false;
};

}  // namespace game
