// Target drag (see Drag.h).
#include "controllers/Drag.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/CoinSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiComponents.h"

namespace game {

namespace {

constexpr int kScreenHeight = 800;       // logical pixels
constexpr float kShortestSwipe = 1e-4f;  // s: a swipe in no time is counted as this long

}  // namespace

void Drag::reflect(engine::Reflector& r) {
  engine::field(r, "targetText", targetText);
  engine::method(r, "Returnball", this, &Drag::Returnball);
}

void Drag::onEnable() {
  instance = ref<Drag>();
  isLine = true;
  // Ten percent of the screen height: 800 * 10 / 100 = 80 pixels.
  dragdistance = static_cast<float>((kScreenHeight * 10) / 100);
  startpos = transform().position();
}

void Drag::update() {
  if (!returned) return;
  engine::Input& in = input();
  if (in.getMouseButtonDown()) {
    // A touch that starts on the user interface (the back button) is not a swipe.
    pressed_ = !world().isPointerOverUi(in.pressPosition());
    starttime = time().time();
    firstpos = glm::vec3(in.pressPosition(), 0.0f);
  }
  if (!in.getMouseButtonUp()) return;
  if (!pressed_) return;  // a release without a press of its own
  pressed_ = false;
  isLine = false;
  endtime = time().time();
  lastpos = glm::vec3(in.releasePosition(), 0.0f);
  engine::Debug::Log("lastpos", lastpos);
  const float dx = lastpos.x - firstpos.x, dy = lastpos.y - firstpos.y;
  // The distances are signed and tested per axis, so a swipe of dx = -100 and dy = 20 does not
  // kick.
  if (!(dx > dragdistance || dy > dragdistance)) return;
  // For dx = 40, dy = 100 in 0.2 s, T is 0.4: x becomes 100, y 250, and z is 107.7 / 0.4 = 269,
  // raised to its minimum of 320.
  const float T = std::max(2.0f * (endtime - starttime), kShortestSwipe);
  glm::vec3 f;
  f.x = std::clamp(dx / T, -200.0f, 400.0f);
  f.y = dy / T;
  if (f.y > 300.0f) f.y = 300.0f;
  if (f.y < 200.0f) f.y = 200.0f;
  f.z = glm::length(glm::vec2(dx, dy)) / T;
  if (f.z > 400.0f) f.z = 400.0f;
  if (f.z < 320.0f) f.z = 320.0f;
  engine::Debug::Log("ForceY>> ", f);
  engine::Debug::Log("ForceXXX ", f);
  if (auto* body = getComponent<engine::Rigidbody>()) body->addForce(f, engine::physics::Force);
  inAir = true;
  returned = false;
  startRoutine(BringBackLostBall(), "BringBackLostBall");
}

engine::Routine Drag::BringBackLostBall() {
  co_await engine::WaitSeconds{kLostBallSeconds};
  // Skipped when the ball is already back or a return is running. Returnball adds its own wait of
  // 3 s, so an untouched ball is back about 8 + 3 = 11 s after the kick.
  if (inAir && !returning_) co_await Returnball();
}

void Drag::fixedUpdate() {
  if (!inAir) return;
  if (lastpos.x < 150.0f) {
    WindSpeed = glm::vec3(static_cast<float>(random().range(-5, -2)), 0.0f, 0.0f);
  } else if (lastpos.x > 220.0f) {
    engine::Debug::Log("X>150 ", lastpos.x);
  }
}

void Drag::onCollisionEnter(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject;
  if (!other) return;
  if (other->compareTag("target")) {
    startRoutine(Returnball(), "Returnball");
    ++targetcount;
    if (engine::Text* text = need(targetText, "targetText")) text->text = "Count : " + std::to_string(targetcount);
    other->setActive(false);
    if (CoinSpawner* coins = CoinSpawner::instance.get()) startRoutine(coins->PosReset(), "PosReset");
  }
  if (other->compareTag("Net") || other->compareTag("Pole")) startRoutine(Returnball(), "Returnball");
}

engine::Routine Drag::Returnball() {
  returning_ = true;
  // The ball keeps moving during this wait, and returned is still false, so no new kick can start.
  co_await engine::WaitSeconds{3.0f};
  returning_ = false;
  if (auto* body = getComponent<engine::Rigidbody>()) {
    // Both velocities are cleared before the move; otherwise the ball would drift or spin away
    // from its start position.
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  transform().setPosition(startpos);
  WindSpeed = glm::vec3(static_cast<float>(random().range(2, 4)), 0.0f, 0.0f);
  inAir = false;
  isLine = true;
  returned = true;
  engine::Debug::Log("ballpos ", transform().position());
}

}  // namespace game
