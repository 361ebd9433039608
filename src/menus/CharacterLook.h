// The look of one of the two characters: a small set of authored settings on the character's
// object (kit, shorts, socks, boots, skin and hair colours, a hair style, a body shape and a
// shirt number) that every figure wearing the character is dressed from: the keeper, our
// kicker, the opponent.
//
// Contract:
//  - On waking, the character's own figure (this object) is dressed.
//  - applyTo(figure) dresses every Footballer on the figure and below it, and builds it again:
//    its kit is kitColor, or keeperKitColor for a keeper's figure (gloves on); socks sockColor
//    (the keeper's in his kit); the body shape is bodyShape, or when that is empty the one for
//    `build` (below 0.95 slim, from 1.06 stocky, else regular). An unknown hair style builds
//    short hair with one warning (Footballer's). Dressing a figure again gives the same figure.
//  - A figure without a Footballer is left alone.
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
  glm::vec4 keeperKitColor{0.18f, 0.55f, 0.24f, 1.0f};
  glm::vec4 shortsColor{0.98f, 0.98f, 0.98f, 1.0f};
  glm::vec4 sockColor{0.85f, 0.18f, 0.18f, 1.0f};
  glm::vec4 bootColor{0.1f, 0.1f, 0.12f, 1.0f};
  glm::vec4 skinColor{0.88f, 0.67f, 0.41f, 1.0f};
  glm::vec4 hairColor{0.24f, 0.15f, 0.14f, 1.0f};
  std::string hairStyle = "short";  // "short", "mohawk", "long" or "bald"
  float build = 1.0f;               // the body's width, 1 = regular (used when bodyShape is empty)
  std::string bodyShape;            // "slim", "regular", "stocky", "tall" or "" (from build)
  int number = 10;                  // on the back of the shirt

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void applyTo(engine::GameObject& figure);
  // The body shape figures of this character are built in.
  std::string shape() const;
};

}  // namespace game
