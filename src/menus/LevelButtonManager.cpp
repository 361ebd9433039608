// A level button's label, lock and stars. Depends on the engine core and the UI text.
#include "menus/LevelButtonManager.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

namespace game {

void LevelButtonManager::reflect(engine::Reflector& r) {
  engine::field(r, "levelNo", levelNo);
  engine::field(r, "firstNumber", firstNumber);
  engine::field(r, "levelText", levelText);
  engine::field(r, "unlocked", unlocked);
  engine::field(r, "star1", star1);
  engine::field(r, "star2", star2);
  engine::field(r, "star3", star3);
  engine::field(r, "lockImage", lockImage);
}

void LevelButtonManager::start() {
  instance = ref<LevelButtonManager>();
  if (auto* label = levelText.get(); label && label->text.empty()) label->setText(std::to_string(levelNo + firstNumber));
}

void LevelButtonManager::setStars(int n) {
  const bool valid = n >= 1 && n <= 3;
  starcounting = valid ? n : 0;
  const engine::Ref<engine::GameObject>* stars[] = {&star1, &star2, &star3};
  for (int k = 0; k < 3; ++k) {
    // Stars past the count are switched off, so a later call with a lower n also works: 2 hides
    // star3, and 4 counts as 0 and hides all three.
    if (auto* s = stars[k]->get()) s->setActive(k < starcounting);
  }
}

void LevelButtonManager::showLock(bool shown) {
  if (auto* lock = lockImage.get()) lock->setActive(shown);
}

}  // namespace game
