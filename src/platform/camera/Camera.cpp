// Camera component (see Camera.h).
#include "platform/camera/Camera.h"

#include "platform/core/GameObject.h"

namespace engine {

void Camera::reflect(Reflector& r) {
  field(r, "fieldOfView", fieldOfView);
  field(r, "nearClipPlane", nearClipPlane);
  field(r, "farClipPlane", farClipPlane);
  field(r, "backgroundColor", backgroundColor);
  field(r, "lensShift", lensShift);
}

CameraParams Camera::params() const {
  CameraParams p;
  p.position = transform().position();
  p.rotation = transform().rotation();
  p.fieldOfView = fieldOfView;
  p.nearPlane = nearClipPlane;
  p.farPlane = farClipPlane;
  p.lensShift = lensShift;
  return p;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const { return worldToScreen(params(), world); }
glm::vec3 Camera::screenToWorldPoint(const glm::vec3& s) const { return screenToWorld(params(), s); }
// The engine:: is needed: unqualified, the name would find this one-argument member, which hides
// the free function.
Ray Camera::screenPointToRay(const glm::vec2& s) const { return engine::screenPointToRay(params(), s); }

}  // namespace engine
