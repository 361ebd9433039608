// Light: the scene's directional light (sun) and its ambient colour. Depends on the engine core.
//
// Contract:
//  - The light travels along its object's forward axis (transform().forward()), so rotate the
//    object to aim it: a pitch of 90 degrees shines straight down.
//  - The frame builder uses the first Light, in object creation order, that is enabled on an
//    active object; with none, the frame keeps the renderer's default light.
//  - Colours are linear RGB in 0..1 (the alpha of a colour written with four numbers is unused).
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  glm::vec4 color{1.0f};                      // of the directional light
  float intensity = 1.0f;                     // multiplies `color`
  glm::vec4 ambient{0.35f, 0.35f, 0.35f, 1.0f};  // light that reaches everything, unshadowed

  void reflect(Reflector& r) override;
};

}  // namespace engine
