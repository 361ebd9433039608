// Drag over the ground and fling (see test.h).
#include "controllers/test.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Slides the object along under the pointer while the button is held, then pushes it on release.
// update starts the drag when the pointer's ray hits this object and keeps `move` set until the
// ray hits nothing or onMouseUp clears it. With a camera and a body present, onMouseUp also
// applies two impulses along the camera's axes.
void test::update() {
  engine::Camera* cam = world().mainCamera();
  if (!cam) return;
  auto hit = physics().raycast(cam->screenPointToRay(input().mousePosition()), 500.0f);
  if (!hit) {
    move = false;
    return;
  }
  if (hit->gameObject == &gameObject() && input().getMouseButton() && !world().isPointerOverUi()) move = true;
  if (!move) return;
  const glm::vec3 to{hit->point.x, 2.0f, hit->point.z};
  // A frame of 0.01 s or longer gives a factor of 1 and lands on the point; 0.005 s goes half way.
  transform().setPosition(glm::mix(transform().position(), to, std::clamp(time().deltaTime() * 100.0f, 0.0f, 1.0f)));
  engine::Debug::Log("test");
}

void test::onMouseUp() {
  move = false;
  engine::Camera* cam = world().mainCamera();
  auto* body = getComponent<engine::Rigidbody>();
  if (!cam || !body) return;
  body->addForce(cam->transform().right() * input().getAxis("Mouse X") * 15.0f, engine::physics::Impulse);
  body->addForce(cam->transform().up() * input().getAxis("Mouse Y") * 20.0f, engine::physics::Impulse);
  ++flings;
}

}  // namespace game
