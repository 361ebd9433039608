// A menu panel's open and close buttons (see PanelSwitch.h).
#include "menus/PanelSwitch.h"

#include "platform/core/GameObject.h"

namespace game {

// Routes both panel buttons through showAll, which gives covered objects the opposite state to
// targets. Targets are set last, so an object in both lists ends in the state that targets
// receive.
void PanelSwitch::reflect(engine::Reflector& r) {
  engine::field(r, "targets", targets);
  engine::field(r, "covered", covered);
  engine::method(r, "Open", this, &PanelSwitch::Open);
  engine::method(r, "Close", this, &PanelSwitch::Close);
}

void PanelSwitch::Open() { showAll(true); }
void PanelSwitch::Close() { showAll(false); }

void PanelSwitch::showAll(bool open) {
  for (auto& t : covered)
    if (auto* o = t.get()) o->setActive(!open);
  for (auto& t : targets)
    if (auto* o = t.get()) o->setActive(open);
}

}  // namespace game
