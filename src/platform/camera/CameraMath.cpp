// Camera maths: matrices and screen <-> world conversions (see CameraMath.h). Depends on GLM.
#include "platform/camera/CameraMath.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 viewMatrix(const CameraParams& cam) {
  glm::mat4 world = glm::translate(glm::mat4(1.0f), cam.position) * glm::mat4_cast(cam.rotation);
  return glm::inverse(world);
}

glm::mat4 projectionMatrix(const CameraParams& cam) {
  glm::mat4 p = glm::perspective(glm::radians(cam.fieldOfView), cam.aspect(), cam.nearPlane, cam.farPlane);
  // The shift offsets the normalised device coordinates by 2 x shift (clip w is -z in GL).
  p[2][0] = -2.0f * cam.lensShift.x;
  p[2][1] = -2.0f * cam.lensShift.y;
  // GL looks down -z; our view space looks down +z.
  return p * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
}

glm::mat4 viewProjection(const CameraParams& cam) { return projectionMatrix(cam) * viewMatrix(cam); }

glm::vec3 worldToScreen(const CameraParams& cam, const glm::vec3& world) {
  glm::vec3 v = glm::vec3(viewMatrix(cam) * glm::vec4(world, 1.0f));
  float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  float depth = v.z;
  // Points on the camera plane have no projection; keep them finite.
  float d = std::fabs(depth) < 1e-6f ? 1e-6f : depth;
  float ndcX = v.x / (d * tanHalf * cam.aspect()) + 2.0f * cam.lensShift.x;
  float ndcY = v.y / (d * tanHalf) + 2.0f * cam.lensShift.y;
  return {(ndcX * 0.5f + 0.5f) * cam.screen.x, (ndcY * 0.5f + 0.5f) * cam.screen.y, depth};
}

glm::vec3 screenToWorld(const CameraParams& cam, const glm::vec3& p) {
  float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  float ndcX = p.x / cam.screen.x * 2.0f - 1.0f - 2.0f * cam.lensShift.x;
  float ndcY = p.y / cam.screen.y * 2.0f - 1.0f - 2.0f * cam.lensShift.y;
  glm::vec3 view{ndcX * p.z * tanHalf * cam.aspect(), ndcY * p.z * tanHalf, p.z};
  return cam.position + cam.rotation * view;
}

Ray screenPointToRay(const CameraParams& cam, const glm::vec2& s) {
  glm::vec3 nearPoint = screenToWorld(cam, {s.x, s.y, cam.nearPlane});
  glm::vec3 farPoint = screenToWorld(cam, {s.x, s.y, cam.nearPlane + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
