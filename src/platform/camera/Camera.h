// A camera component: the view the world is shown through, and the conversions between the
// logical screen (480 x 800, origin bottom-left) and the world for input and aiming.
// The main camera is World::mainCamera(): the first active, enabled camera tagged
// "MainCamera" (else the first active camera). The renderer draws through the main camera.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/camera/CameraMath.h"
#include "platform/core/Component.h"

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;                             // vertical, degrees
  float nearClipPlane = 0.3f;                            // metres
  float farClipPlane = 1000.0f;                          // metres
  glm::vec4 backgroundColor{0.45f, 0.68f, 0.92f, 1.0f};  // sky colour behind everything
  glm::vec2 lensShift{0.0f};                             // the picture moved, in screen sizes

  void reflect(Reflector& r) override;

  CameraParams params() const;
  // (x, y) logical pixels, z depth in front of the camera.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  // (x, y) logical pixels and z = depth in front of the camera.
  glm::vec3 screenToWorldPoint(const glm::vec3& screenAndDepth) const;
  Ray screenPointToRay(const glm::vec2& screenPoint) const;
};

}  // namespace engine
