// The breakables button: each press shows a random number of the breakable objects (the
// children of this object, first ones first) or hides them all, alternately. Depends on the
// engine core, the world's random generator, the UI pointer test and the debug log.
#include "match_flow/Destructor.h"

#include <string>

#include "core/SpawnDraw.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace game {

void Destructor::reflect(engine::Reflector& r) {
  engine::field(r, "maxdest", maxdest);
  engine::method(r, "Button_des", this, &Destructor::Button_des);
  engine::method(r, "ChangeCounter", this, &Destructor::ChangeCounter);
  engine::method(r, "Call_destructor", this, &Destructor::Call_destructor);
  engine::method(r, "Disable", this, &Destructor::Disable);
}

void Destructor::awake() {
  instance = ref<Destructor>();
  destrarray = spawn::directChildren(gameObject());
  Disable();
}

void Destructor::Button_des() {
  engine::Debug::Log("Button ", world().isPointerOverUi());
  ChangeCounter();
}

void Destructor::ChangeCounter() {
  counter += 1;
  Call_destructor(counter);
  if (counter > 1) {
    counter = 0;
    engine::Debug::Log("Counter22222 ", counter);
    Call_destructor(0);
  }
}

void Destructor::Call_destructor(int dis_count) {
  if (dis_count == 2) {
    isEnabeldest = false;
    Disable();
  } else if (dis_count == 1) {
    engine::Debug::Log("Counter ", counter);
    if (isEnabeldest) return;
    isEnabeldest = true;
    int n = random().range(1, maxdest);
    const int have = static_cast<int>(destrarray.size());
    if (n > have) {
      engine::warn(gameObject().name() + ": " + std::to_string(n) + " breakables to show but it has only " +
                   std::to_string(have) + " children; showing " + std::to_string(have));
      n = have;
    }
    for (int i = 0; i < n; ++i) {
      if (auto* o = destrarray[static_cast<size_t>(i)].get()) o->setActive(true);
      engine::Debug::Log("111111 ", counter);
    }
  }
}

void Destructor::Disable() { spawn::hideAll(destrarray); }

}  // namespace game
