// The ball list picker's row (see SampleButtonScript.h).
#include "menus/SampleButtonScript.h"

#include "platform/core/GameObject.h"

namespace game {

// Exposes the row's references by name through reflection and does nothing else. Each string is
// the name its field is known by, so renaming a member need not change it.
void SampleButtonScript::reflect(engine::Reflector& r) {
  engine::field(r, "scorebutton", scorebutton);
  engine::field(r, "PowerLabel", PowerLabel);
  engine::field(r, "scoreLabel", scoreLabel);
  engine::field(r, "BallImage", BallImage);
  engine::field(r, "Equiped", Equiped);
  engine::field(r, "owned", owned);
  engine::field(r, "watchVideo", watchVideo);
  engine::field(r, "ownedtoBall", ownedtoBall);
}

}  // namespace game
