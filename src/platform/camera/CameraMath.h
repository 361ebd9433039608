// Camera maths shared by the renderer, the input layer and the game: view and projection
// matrices, and conversions between the logical screen and the world.
//
// Conventions (the whole engine): world axes +X right, +Y up, +Z forward; a camera looks along
// its local +Z with +Y up. The logical screen is 480 x 800 pixels, origin bottom-left.
// Depth values are distances along the camera's forward axis, in metres.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline constexpr float kScreenWidth = 480.0f;
inline constexpr float kScreenHeight = 800.0f;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 at(float t) const { return origin + direction * t; }
};

struct CameraParams {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;                      // vertical, degrees
  float nearPlane = 0.3f;                         // metres
  float farPlane = 1000.0f;                       // metres
  glm::vec2 screen{kScreenWidth, kScreenHeight};  // logical pixels
  // Moves the picture on the screen without turning the camera, in screen sizes (y = -0.1:
  // everything drawn a tenth of the screen's height lower). Every screen <-> world conversion
  // follows it, so a screen point still means the ray through what is drawn there.
  glm::vec2 lensShift{0.0f};
  float aspect() const { return screen.x / screen.y; }
  bool operator==(const CameraParams&) const = default;
};

// World -> view space (x right, y up, z forward, in metres).
glm::mat4 viewMatrix(const CameraParams& cam);
// View space -> GL clip space (depth -1..1); includes the flip of z for GL's conventions.
glm::mat4 projectionMatrix(const CameraParams& cam);
// Both together: world -> clip.
glm::mat4 viewProjection(const CameraParams& cam);

// (x, y) in logical pixels, z = depth in front of the camera (negative when behind).
glm::vec3 worldToScreen(const CameraParams& cam, const glm::vec3& world);
// (x, y) in logical pixels and z = depth in front of the camera -> world point.
glm::vec3 screenToWorld(const CameraParams& cam, const glm::vec3& screenAndDepth);
// Ray from the near plane through the screen point.
Ray screenPointToRay(const CameraParams& cam, const glm::vec2& screenPoint);

}  // namespace engine
