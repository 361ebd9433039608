// Click to move (see cube.h).
#include "controllers/cube.h"

#include <glm/geometric.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace game {

// Stores the point that a click's ray hits, then moves there frame by frame until `ismove` drops;
// a click that hits nothing keeps the current target.
void cube::reflect(engine::Reflector& r) { engine::field(r, "speed", speed); }

void cube::update() {
  if (input().getMouseButtonDown()) {
    if (engine::Camera* cam = world().mainCamera()) {
      if (auto hit = physics().raycast(cam->screenPointToRay(input().pressPosition()), 1000.0f)) {
        target = hit->point;
        ismove = true;
        lookatTarget = target - transform().position();
        engine::Debug::Log("hit ", lookatTarget);
      }
    }
  }
  if (!ismove) return;
  const glm::vec3 here = transform().position();
  const glm::vec3 to = target - here;
  const float step = speed * time().deltaTime();
  const float left = glm::length(to);
  // Within one step it lands on the target, which avoids overshooting and a division by zero when
  // already there. At speed 10 and a frame of 0.02 s, a step is 0.2.
  transform().setPosition(left <= step ? target : here + to / left * step);
  const glm::vec3 rest = target - transform().position();
  if (glm::dot(rest, rest) < 1e-10f) ismove = false;
}

}  // namespace game
