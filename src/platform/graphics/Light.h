// Light: the scene's directional light (sun) and its ambient colour. Depends on the engine core.
//
// Contract:
//  - The light travels along its object's forward axis (transform().forward()), so rotate the
//    object to aim it: a pitch of 90 degrees shines straight down.
//  - The frame builder uses the first Light, in object creation order, that is enabled on an
//    active object; with none, the frame keeps the renderer's default light.
//  - A Light with `shadowOnly` adds no light: it only casts a soft extra shadow from its
//    direction (floodlights around a pitch at night). Every such Light enabled on an active
//    object counts; the first Light without it lights the frame as above.
//  - Colours are linear RGB in 0..1 (the alpha of a colour written with four numbers is unused).
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  bool onlyDrawn() const override { return true; }
  glm::vec4 color{1.0f};                         // of the directional light
  float intensity = 1.0f;                        // multiplies `color`
  glm::vec4 ambient{0.35f, 0.35f, 0.35f, 1.0f};  // light that reaches everything, unshadowed
  bool shadowOnly = false;                       // casts an extra soft shadow only (see above)
  float shadowStrength = 1.0f;                   // 0..1: how dark that extra shadow is

  void reflect(Reflector& r) override;
};

}  // namespace engine
