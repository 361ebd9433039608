// The ball placer (see Projectile.h).
#include "controllers/Projectile.h"

#include "controllers/Ball.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Creates one ball from a template at the throw point on start and moves that same ball back there
// on request. start() fills the references to the copy, its body and the spot, and
// ResetBallPositon() depends on them, so a reset does nothing useful until start() has succeeded.
void Projectile::reflect(engine::Reflector& r) {
  engine::field(r, "targetpoints", targetpoints);
  engine::field(r, "throwPoint", throwPoint);
  engine::field(r, "ball", ball);
  engine::field(r, "timeTillHit", timeTillHit);
  engine::field(r, "isThrows", isThrows);
  engine::method(r, "ResetBallPositon", this, &Projectile::ResetBallPositon);
}

void Projectile::start() {
  instance = ref<Projectile>();
  engine::Transform* at = need(throwPoint, "throwPoint");
  engine::GameObject* templ = need(ball, "ball");
  if (!at || !templ) return;
  engine::GameObject& copy = world().instantiate(*templ, at->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy.setActive(true);
  bulletInstance = copy.ref();
  if (auto* body = copy.getComponent<engine::Rigidbody>()) rigid = body->ref<engine::Rigidbody>();
  if (Ball* first = world().findObjectOfType<Ball>()) b = first->ref<Ball>();
  // The spot is static: with several of these components, the last to start decides where every
  // reset goes.
  pos = throwPoint;
  if (engine::Rigidbody* body = rigid.get()) body->setKinematic(false);
}

void Projectile::ResetBallPositon() {
  engine::Rigidbody* body = need(rigid, "rigid");
  if (body) body->setKinematic(false);
  engine::GameObject* placed = need(bulletInstance, "bulletInstance");
  engine::Transform* at = pos.get();
  if (!placed || !at) return;
  placed->transform().setPosition(at->position());
  // Back on its stand, the ball stands still: a reset that left it moving would send it off again.
  if (body) {
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
}

}  // namespace game
