// The swipe duel (see SwipeControl.h).
#include "controllers/SwipeControl.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Runs a two-sided kicking game on the ball this component sits on. update() sends the touches to
// playerKick() or opponentKick() according to turn, and either one clears returned, which shuts
// out input until Return() has put the ball back and passed the turn. start() must come first,
// since it records the spot the ball returns to and the swipe threshold.
constexpr int kScreenHeight = 800;  // logical pixels

}  // namespace

void SwipeControl::reflect(engine::Reflector& r) {
  engine::field(r, "power", power);
  engine::field(r, "canShoot", canShoot);
  engine::field(r, "isGameOver", isGameOver);
  engine::method(r, "DelayedKick", this, &SwipeControl::DelayedKick);
  engine::method(r, "Return", this, &SwipeControl::Return);
}

void SwipeControl::start() {
  time().setTimeScale(1.0f);
  // A fifth of the height: 800 * 20 / 100 gives 160 pixels.
  dragDistance = static_cast<float>((kScreenHeight * 20) / 100);
  physics().setGravity({0.0f, -20.0f, 0.0f});
  footballPos = transform().position();
}

void SwipeControl::update() {
  if (!returned || isGameOver) return;
  if (turn == 0) playerKick();
  else if (turn == 1) opponentKick();
}

void SwipeControl::playerKick() {
  using Phase = engine::Touch::Phase;
  const float H = static_cast<float>(kScreenHeight);
  for (const engine::Touch& t : input().touches()) {
    if (t.phase == Phase::Began) {
      if (world().isPointerOverUi(t.position)) {  // the back button, not a swipe
        // Remembered so that lifting this finger is not taken for the end of a swipe.
        uiFinger_ = t.fingerId;
        continue;
      }
      fp = lp = glm::vec3(t.position, 0.0f);
      engine::Debug::Log("began");
    } else if (t.phase == Phase::Ended) {
      if (t.fingerId == uiFinger_) {
        uiFinger_ = -1;
        continue;
      }
      lp = glm::vec3(t.position, 0.0f);
      engine::Debug::Log("ended");
      const float dx = lp.x - fp.x, dy = lp.y - fp.y;
      auto* body = getComponent<engine::Rigidbody>();
      // A swipe must pass the threshold on one axis. With power 1, dx 200 and dy 100 give a force
      // of (8.5, 10, 15), while dx 40 and dy 240 give (1.7, 10.2, 15).
      if (body && (std::fabs(dx) > dragDistance || std::fabs(dy) > dragDistance)) {
        if (std::fabs(dx) > std::fabs(dy)) {
          body->addForce({factor * (dx / H) * power, power * 10.0f, power * 15.0f}, engine::physics::Force);
        } else if (lp.y > fp.y) {
          body->addForce({factor * (dx / H) * power, factor * (dy / H) * power, power * 15.0f}, engine::physics::Force);
        }
      }
      // Short and downward swipes reach this point too: they add no force but still use up the
      // turn.
      canShoot = false;
      returned = false;
      isKickedPlayer = true;
      ++playerKicks;
      startRoutine(Return(), "Return");
      return;  // the turn is over: later touches of this frame wait for the next turn
    }
  }
}

void SwipeControl::opponentKick() {
  using Phase = engine::Touch::Phase;
  for (const engine::Touch& t : input().touches()) {
    if (t.phase == Phase::Ended || t.phase == Phase::Canceled) continue;
    startRoutine(DelayedKick(), "DelayedKick");
    isKickedOpponent = true;
    ++shotsTaken;
    // Blocks update() from the next frame on, so a finger that stays down starts only one kick.
    returned = false;
    startRoutine(Return(), "Return");
    return;
  }
}

engine::Routine SwipeControl::DelayedKick() {
  // Return() is started alongside this routine, so its five seconds include this delay.
  co_await engine::WaitSeconds{0.2f};
  oppKickDir = {random().range(-4.0f, 4.0f), random().range(5.0f, 10.0f), random().range(6.0f, 12.0f)};
  if (auto* body = getComponent<engine::Rigidbody>()) body->addForce(oppKickDir, engine::physics::Impulse);
}

engine::Routine SwipeControl::Return() {
  co_await engine::WaitSeconds{5.0f};
  if (auto* body = getComponent<engine::Rigidbody>()) {
    // Both velocities are cleared so that the ball rests at its start position instead of carrying
    // on from there.
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  transform().setPosition(footballPos);
  turn = turn == 1 ? 0 : 1;
  canShoot = true;
  returned = true;
}

}  // namespace game
