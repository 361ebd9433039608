/*
 * Checks that the camera projection functions agree with each other, without a renderer. A world
 * point goes through worldToScreen and is then recovered by screenToWorld, hit by the ray from
 * screenPointToRay, or compared with the viewProjection result. Expected values assume a 480 by
 * 800 screen, and the z of a screen point is its depth along the camera's forward axis.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/camera/CameraMath.h"

using namespace engine;

namespace {
CameraParams pitchCamera() {
  CameraParams c;
  c.position = {0.0f, 2.0f, -6.0f};
  c.rotation = glm::quat(glm::radians(glm::vec3(12.0f, 5.0f, 0.0f)));
  return c;
}
}  // namespace

TEST(CameraMath, CentreOfScreenLooksAlongForward) {
  CameraParams c;  // at origin, looking +z
  glm::vec3 s = worldToScreen(c, {0.0f, 0.0f, 10.0f});
  EXPECT_NEAR(s.x, 240.0f, 1e-3);
  EXPECT_NEAR(s.y, 400.0f, 1e-3);
  EXPECT_NEAR(s.z, 10.0f, 1e-4);
  // Right and up in the world are right and up on the screen (origin bottom-left).
  glm::vec3 r = worldToScreen(c, {1.0f, 1.0f, 10.0f});
  EXPECT_GT(r.x, 240.0f);
  EXPECT_GT(r.y, 400.0f);
}

TEST(CameraMath, ScreenAndWorldRoundTrip) {
  CameraParams c = pitchCamera();
  const glm::vec3 points[] = {{0.0f, 0.11f, 0.0f}, {3.5f, 1.0f, 28.0f}, {-4.0f, 0.0f, 12.0f}};
  for (const auto& p : points) {
    glm::vec3 s = worldToScreen(c, p);
    glm::vec3 back = screenToWorld(c, s);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << s.x << "," << s.y;
  }
}

TEST(CameraMath, RayThroughProjectedPointHitsIt) {
  CameraParams c = pitchCamera();
  glm::vec3 p{1.0f, 0.5f, 15.0f};
  glm::vec3 s = worldToScreen(c, p);
  Ray ray = screenPointToRay(c, {s.x, s.y});
  // The direction has unit length, so this dot product gives the ray parameter nearest to p, and
  // the distance checked next is how far the ray misses it.
  float t = glm::dot(p - ray.origin, ray.direction);
  EXPECT_NEAR(glm::distance(ray.at(t), p), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST(CameraMath, ClipSpaceAgreesWithScreenProjection) {
  CameraParams c = pitchCamera();
  glm::vec3 p{2.0f, 1.0f, 9.0f};
  glm::vec4 clip = viewProjection(c) * glm::vec4(p, 1.0f);
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  glm::vec3 s = worldToScreen(c, p);
  EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 480.0f, s.x, 1e-2f);
  EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 800.0f, s.y, 1e-2f);
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
}
