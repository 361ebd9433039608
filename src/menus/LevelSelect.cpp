// The level list of the chosen mode: unlocks, stars, the preview panel and its play button.
// Depends on the engine (scenes, the store, UI, animators), the store keys, the mode number
// (ModeScript), the level buttons (LevelButtonManager), Sound (effect 8) and the debug log.
#include "menus/LevelSelect.h"

#include "core/PrefKeys.h"
#include "menus/LevelButtonManager.h"
#include "menus/ModeScript.h"
#include "menus/Sound.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

using engine::Debug;

void LevelSelect::reflect(engine::Reflector& r) {
  engine::field(r, "levelanim", levelanim);
  engine::field(r, "imagelist", imagelist);
  engine::field(r, "characterSuffixes", characterSuffixes);
  engine::field(r, "btnlist", btnlist);
  engine::field(r, "levelimagechange", levelimagechange);
  engine::field(r, "isclose", isclose);
  engine::method(r, "LevelAniamtion", this, &LevelSelect::LevelAniamtion);
  engine::method(r, "PlayerLevel", this, &LevelSelect::PlayerLevel);
  engine::method(r, "btnTouch", this, &LevelSelect::btnTouch);
  engine::method(r, "closeBtn", this, &LevelSelect::closeBtn);
}

void LevelSelect::start() {
  const auto& children = transform().children();
  // Everything is locked first, so the loop below only has to open buttons.
  for (engine::Transform* child : children) {
    if (auto* button = child->gameObject().getComponent<engine::Button>()) button->interactable = false;
    Debug::Log("Interactablefalse");
  }
  instance = ref<LevelSelect>();

  const std::string countKey = keys::levelClearedCount(ModeScript::modecounting);
  if (!prefs().hasKey(countKey)) prefs().setInt(countKey, 0);
  const int cleared = prefs().getInt(countKey);
  // The bound includes the count itself, which keeps the next uncleared level playable: 0 cleared
  // opens child 0, and 3 cleared opens children 0 to 3. The second test stops at the last child
  // once all the levels are cleared.
  for (int i = 0; i <= cleared && i < static_cast<int>(children.size()); ++i) {
    Debug::Log("INtereactable");
    if (auto* button = children[static_cast<size_t>(i)]->gameObject().getComponent<engine::Button>()) {
      button->interactable = true;
    }
    showStars(i);
  }
}

void LevelSelect::showStars(int levelIndex) {
  const int rating = prefs().getInt(keys::star(ModeScript::modecounting, levelIndex));
  Debug::Log(keys::starNoMode(levelIndex), " ", prefs().getInt(keys::starNoMode(levelIndex)));
  // Buttons are matched by levelNo across the whole world, not by child position, so levelNo has
  // to agree with the child's index. If several share the number, all of them are updated.
  for (LevelButtonManager* b : world().findObjectsOfType<LevelButtonManager>()) {
    if (b->levelNo != levelIndex) continue;
    b->showLock(false);
    b->setStars(rating);
  }
  Debug::Log("countformode ", prefs().getInt(keys::kCountForMode));
  Debug::Log("starcounter ", prefs().getInt(keys::kStarCounter));
}

void LevelSelect::LevelAniamtion(int level) {
  Debug::Log("LevelAnimation ", level);
  if (auto* anim = need(levelanim, "levelanim")) anim->SetTrigger("isopen");
  Debug::Log("LevelOPen ", level);
  Sound::play(Effect::Button);
  PlayerLevel(level);
  if (isclose) {
    Debug::Log("isclose ", isclose);
    if (auto* last = LevelButtonManager::instance.get()) {
      if (auto* play = playButton(last->levelNo)) play->setActive(false);
    }
  }
}

void LevelSelect::PlayerLevel(int level) {
  if (level < 0 || level >= static_cast<int>(imagelist.size())) {
    engine::warn(engine::concat("LevelSelect: no preview picture for level ", level, " (", imagelist.size(), " pictures)"));
    return;
  }
  if (auto* picture = need(levelimagechange, "levelimagechange")) {
    const int character = prefs().getInt(keys::kPreferedModel);
    const bool known = character >= 0 && character < static_cast<int>(characterSuffixes.size());
    picture->sprite = imagelist[static_cast<size_t>(level)] + (known ? characterSuffixes[static_cast<size_t>(character)] : "");
  }
}

void LevelSelect::btnTouch(int level) {
  Debug::Log("out ", level);
  // The number goes to the scene loader as it is, so it must be a scene's build index, not a
  // position in this list.
  scenes().loadScene(level);
}

void LevelSelect::closeBtn() {
  isclose = true;
  Debug::Log("close ", isclose);
  if (auto* anim = need(levelanim, "levelanim")) anim->SetTrigger("isclose");
}

engine::GameObject* LevelSelect::playButton(int level) {
  if (level < 0 || level >= static_cast<int>(btnlist.size())) {
    engine::warn(engine::concat("LevelSelect: no play button for level ", level, " (", btnlist.size(), " buttons)"));
    return nullptr;
  }
  return btnlist[static_cast<size_t>(level)].get();
}

}  // namespace game
