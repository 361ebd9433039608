// Throw of the object under the pointer (see ballJava.h).
#include "controllers/ballJava.h"

#include <glm/geometric.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void ballJava::reflect(engine::Reflector& r) { engine::field(r, "factor", factor); }

void ballJava::start() {
  initialpos = transform().position();
  engine::Debug::Log("initialpos ", initialpos);
}

glm::vec3 ballJava::pointerInWorld() const {
  engine::Camera* cam = world().mainCamera();
  if (!cam) return transform().position();
  const glm::vec2 p = input().mousePosition();
  const float depth = (transform().position().z - cam->transform().position().z) * 1.5f;
  return cam->screenToWorldPoint({p.x, p.y, depth});
}

void ballJava::onMouseDown() {
  pressed_ = !world().isPointerOverUi(input().pressPosition());
  if (!pressed_) return;
  startTime = time().time();
  startPos = pointerInWorld();
  com = transform().position();  // the body's centre of mass: our bodies have it at their origin
}

void ballJava::onMouseUp() {
  if (!pressed_) return;  // a release without a press of its own
  pressed_ = false;
  const glm::vec3 end = pointerInWorld();
  const float dt = time().time() - startTime;
  if (!(dt > 0.0f)) return;  // pressed and released at one moment: no speed, no force
  const glm::vec3 d = end - startPos;
  const glm::vec3 f{d.x / dt * factor, d.y / dt * factor, glm::length(d) / dt * factor};
  engine::Debug::Log("force ", f);
  if (auto* body = getComponent<engine::Rigidbody>()) body->addForce(f, engine::physics::Force);
  ++throws;
}

}  // namespace game
