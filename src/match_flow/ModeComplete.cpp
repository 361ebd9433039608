// The end of a mode (see ModeComplete.h). Depends on the engine (scenes, time, the store, UI
// texts and images, animators), the store keys, the mode number (ModeScript) and the sounds
// (Sound).
#include "match_flow/ModeComplete.h"

#include <algorithm>
#include <cmath>

#include "core/PrefKeys.h"
#include "menus/ModeScript.h"
#include "menus/Sound.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

namespace {

const glm::vec4 kEarned{1.0f, 0.78f, 0.24f, 1.0f};  // gold
const glm::vec4 kUnearned{0.29f, 0.36f, 0.45f, 1.0f};

}  // namespace

void ModeComplete::reflect(engine::Reflector& r) {
  engine::field(r, "mode", mode);
  engine::field(r, "window", window);
  engine::field(r, "total", total);
  engine::field(r, "tiles", tiles);
  engine::field(r, "nextScene", nextScene);
  engine::field(r, "nextMode", nextMode);
  engine::method(r, "Open", this, &ModeComplete::Open);
  engine::method(r, "Next", this, &ModeComplete::Next);
  engine::method(r, "Home", this, &ModeComplete::Home);
}

// Gives 0 until Open() has filled the ratings.
int ModeComplete::starTotal() const {
  int sum = 0;
  for (int r : ratings_) sum += r;
  return sum;
}

// Rounds down, so the full total appears only once the whole second has passed: 31 stars at 0.5 s
// give 15.5, shown as 15.
int ModeComplete::countedUp(int totalStars, float t) {
  if (t <= 0.0f) return 0;
  if (t >= kCountUpSeconds) return totalStars;
  return static_cast<int>(std::floor(static_cast<float>(totalStars) * t / kCountUpSeconds));
}

// Tile i starts at 0.2 + 0.06 * i seconds and grows for 0.2 s, so neighbouring tiles overlap. The
// last of fifteen (i = 14) starts at 1.04 s and settles at 1.24 s.
float ModeComplete::tileScale(int i, float t) {
  const float u = (t - kFirstTileAt - kTileEvery * static_cast<float>(i)) / kTilePop;
  if (u <= 0.0f) return 0.0f;
  if (u >= 1.0f) return 1.0f;
  // Both halves give 1.15 at u = 0.7, so the scale does not jump where they meet.
  return u < 0.7f ? 1.15f * u / 0.7f : 1.15f - 0.15f * (u - 0.7f) / 0.3f;  // up to 1.15, back to 1
}

void ModeComplete::Open() {
  if (isOpen()) return;
  ratings_.assign(kLevelsPerMode, 0);
  for (int i = 0; i < kLevelsPerMode; ++i) {
    const int r = prefs().getInt(keys::star(mode, i));
    ratings_[static_cast<size_t>(i)] = r >= 1 && r <= 3 ? r : 0;
  }
  time().setTimeScale(0.0f);
  openedAt_ = time().unscaledTime();
  paintTiles();
  if (auto* anim = need(window, "window")) anim->SetTrigger("isopen");
  Sound::play(Effect::LevelWon);
  update();
}

void ModeComplete::paintTiles() {
  for (size_t i = 0; i < tiles.size() && i < ratings_.size(); ++i) {
    engine::GameObject* tile = tiles[i].get();
    if (!tile) continue;
    // Levels are numbered on across modes: in mode 2, tile index 4 shows (2 - 1) * 15 + 4 + 1 =
    // 20.
    const int level = (mode - 1) * kLevelsPerMode + static_cast<int>(i) + 1;
    int star = 0;
    for (engine::Transform* child : tile->transform().children()) {
      if (auto* number = child->gameObject().getComponent<engine::Text>()) number->setText(std::to_string(level));
      auto* image = child->gameObject().getComponent<engine::Image>();
      if (!image) continue;
      // `star` counts only children with an Image, so the number's Text child does not shift the
      // stars. With a rating of 2, images 0 and 1 turn gold and image 2 stays grey.
      image->color = star < ratings_[i] ? kEarned : kUnearned;
      ++star;
    }
  }
}

void ModeComplete::update() {
  if (!isOpen()) return;
  const float t = time().unscaledTime() - openedAt_;
  if (auto* text = total.get()) {
    text->setText(std::to_string(countedUp(starTotal(), t)) + " / " + std::to_string(3 * kLevelsPerMode));
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (engine::GameObject* tile = tiles[i].get()) {
      const float s = tileScale(static_cast<int>(i), t);
      tile->transform().setLocalScale({s, s, 1.0f});
    }
  }
}

void ModeComplete::Next() {
  // Any other value, such as the default 0, keeps the current mode number. It is set before the
  // load so that the next scene finds it.
  if (nextMode == 1 || nextMode == 2) ModeScript::modecounting = nextMode;
  leaveFor(nextScene);
}

void ModeComplete::Home() { leaveFor("Home"); }

void ModeComplete::leaveFor(const std::string& scene) {
  time().setTimeScale(1.0f);
  if (scenes().loadScene(scene)) prefs().setInt(keys::kModeNo, scenes().buildIndexOf(scene));
  Sound::play(Effect::Button);
}

}  // namespace game
