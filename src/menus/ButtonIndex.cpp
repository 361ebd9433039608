// Shows the preview's play button of one level. Depends on the level list (LevelSelect).
#include "menus/ButtonIndex.h"

#include "menus/LevelSelect.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace game {

// Makes one entry of LevelSelect's `btnlist` active and the rest inactive. `start` publishes the
// component, and `btnIndex` looks the list up afresh on each call. Both of its checks return
// before the loop, so a rejected index leaves the buttons as they were.
void ButtonIndex::reflect(engine::Reflector& r) { engine::method(r, "btnIndex", this, &ButtonIndex::btnIndex); }

void ButtonIndex::start() { instance = ref<ButtonIndex>(); }

void ButtonIndex::btnIndex(int index) {
  LevelSelect* list = LevelSelect::instance.get();
  if (!list) {
    engine::warn("ButtonIndex: no level list on screen; no play button is shown");
    return;
  }
  if (index < 0 || index >= static_cast<int>(list->btnlist.size())) {
    engine::warn(engine::concat("ButtonIndex: no play button for level ", index, " (", list->btnlist.size(), " buttons)"));
    return;
  }
  for (size_t i = 0; i < list->btnlist.size(); ++i) {
    if (auto* play = list->btnlist[i].get()) play->setActive(static_cast<int>(i) == index);
  }
}

}  // namespace game
