// The button-list level menu. Depends on the engine (copies of a template, the store, UI
// buttons and layout), the store keys, the level buttons (LevelButtonManager), the released
// level lock (LevelManagerUnlocked) and the debug log.
#include "menus/LevelManager.h"

#include "core/PrefKeys.h"
#include "menus/LevelButtonManager.h"
#include "menus/LevelManagerUnlocked.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace game {

using engine::Debug;

// Builds a grid of level buttons from the authored entries and the unlock and star flags in the
// store. start() makes one pass over the entries to copy, place, label and wire each button, then
// a second pass over tagged objects to write the unlock states back. The label ties it together:
// it forms the store keys and also the name of the scene that a tap loads. The remaining methods
// load a named scene or log scores and leave the buttons alone.
void LevelManager::reflect(engine::Reflector& r) {
  engine::field(r, "levelButtons", levelButtons);
  engine::field(r, "spacer", spacer);
  engine::field(r, "levelList", levelList);
  engine::field(r, "columns", columns);
  engine::field(r, "cellSize", cellSize);
  engine::method(r, "loadLevels", this, &LevelManager::loadLevels);
  engine::method(r, "gameOverStar", this, &LevelManager::gameOverStar);
}

void LevelManager::start() {
  engine::GameObject* templ = need(levelButtons, "levelButtons");
  engine::Transform* parent = need(spacer, "spacer");
  if (!templ || !parent) return;

  int position = 0;
  for (Level& p : levelList) {
    engine::GameObject& copy = world().instantiate(*templ, parent);
    auto* b = copy.getComponent<LevelButtonManager>();
    if (!b) {
      warnMissing("levelButtons' LevelButtonManager");
      world().destroy(copy);
      continue;
    }
    place(copy, position);
    if (auto* label = b->levelText.get()) label->setText(p.levelText);

    // The store can only open an entry here: any value but 1 leaves the authored fields as they
    // are, so an entry authored as unlocked stays so. The entry in levelList itself is changed,
    // since p is a reference.
    if (prefs().getInt(keys::levelUnlocked(p.levelText)) == 1) {
      p.unLocked = 1;
      p.isInteractable = true;
      p.islock = false;
    }
    b->unlocked = p.unLocked;
    b->showLock(p.islock);
    if (auto* button = copy.getComponent<engine::Button>()) {
      button->interactable = p.isInteractable;
      // The listener holds a Ref and looks the button up again at the tap, because a raw pointer
      // could outlive the button. The label " 7" loads "Level 7".
      engine::Ref<LevelButtonManager> self = b->ref<LevelButtonManager>();
      button->addListener([this, self] {
        const auto* label = self.get() ? self->levelText.get() : nullptr;
        scenes().loadScene("Level" + (label ? label->text : std::string()));
      });
    }
    const engine::Ref<engine::GameObject>* stars[] = {&b->star1, &b->star2, &b->star3};
    for (int k = 1; k <= 3; ++k) {
      // Stars are only switched on here, so those not earned keep the state they have in the
      // template.
      if (prefs().getInt(keys::levelStar(k, p.levelText)) == 1 && b->unlocked == 1) {
        if (auto* star = stars[k - 1]->get()) star->setActive(true);
      }
    }
    if (auto* lock = copy.getComponent<LevelManagerUnlocked>()) lock->level = position + 1;
    ++position;
  }

  // This runs after the loop so that it sees the final unlocked values. An entry authored as
  // unlocked is thereby stored as 1, and tagged buttons that were not made above are saved too.
  for (engine::GameObject* tagged : world().findGameObjectsWithTag("LevelButtons")) {
    auto* b = tagged->getComponent<LevelButtonManager>();
    if (!b) continue;
    const auto* label = b->levelText.get();
    prefs().setInt(keys::levelUnlocked(label ? label->text : std::string()), b->unlocked);
  }
}

void LevelManager::place(engine::GameObject& button, int position) const {
  auto* rect = button.getComponent<engine::RectTransform>();
  // Zero columns would divide by zero below, so the copy then stays where the template put it.
  if (!rect || columns <= 0) return;
  rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
  rect->pivot = {0.0f, 1.0f};
  // Anchors and pivot sit at the top-left corner, so y goes negative as rows go down. With 5
  // columns and cells of 88 by 96, position 7 is column 2 of row 1, at (176, -96).
  rect->anchoredPosition = {static_cast<float>(position % columns) * cellSize.x,
                            -static_cast<float>(position / columns) * cellSize.y};
}

void LevelManager::loadLevels(const std::string& value) { scenes().loadScene(value); }

void LevelManager::gameOverStar() {
  for (const Level& p : levelList) {
    const int score = prefs().getInt(keys::levelScore(p.levelText));
    // The thresholds are tested one by one, not as a ladder: a score of 250 against 100, 200 and
    // 300 logs the first two lines.
    if (score >= p.score1) Debug::Log("Star 1 Active....................................", p.score1);
    if (score >= p.score2) Debug::Log("Star 2 Active....................................");
    if (score >= p.score3) Debug::Log("Star 3 Active....................................");
  }
}

}  // namespace game
