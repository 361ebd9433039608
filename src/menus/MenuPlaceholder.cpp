// Stand-in handlers for the mode screen, the level lists and the win window's NEXT button.
// Depends on the scene manager (loading by name), the mode number (ModeScript) and the log.
#include "menus/MenuPlaceholder.h"

#include <charconv>

#include "menus/ModeScript.h"
#include "platform/core/Reflect.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace game {

namespace {

constexpr int kLevelsPerMode = 15;

// N for a scene named exactly "Level N" with 1 <= N <= 30, else 0.
int levelNumber(std::string_view scene) {
  constexpr std::string_view prefix = "Level ";
  if (scene.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = scene.substr(prefix.size());
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return 0;
  return n >= 1 && n <= 2 * kLevelsPerMode ? n : 0;
}

int modeOfLevel(int n) { return n <= kLevelsPerMode ? 1 : 2; }

}  // namespace

void MenuPlaceholder::reflect(engine::Reflector& r) {
  engine::method(r, "LoadScene", this, &MenuPlaceholder::LoadScene);
  engine::method(r, "ChooseMode", this, &MenuPlaceholder::ChooseMode);
  engine::method(r, "NextLevel", this, &MenuPlaceholder::NextLevel);
}

void MenuPlaceholder::LoadScene(const std::string& name) { scenes().loadScene(name); }

void MenuPlaceholder::ChooseMode(int mode) {
  if (mode != 1 && mode != 2) {
    engine::warn("MenuPlaceholder: no mode " + std::to_string(mode) + "; the mode stays " +
                 std::to_string(ModeScript::modecounting));
    return;
  }
  ModeScript::modecounting = mode;
  scenes().loadScene(mode == 1 ? "LevelMode1" : "LevelMode2");
}

void MenuPlaceholder::NextLevel() {
  scenes().loadScene(nextLevelAfter(scenes().activeSceneName()));
}

std::string MenuPlaceholder::nextLevelAfter(std::string_view activeScene) {
  const int n = levelNumber(activeScene);
  if (n == 0) return "Home";
  const int lastOfMode = modeOfLevel(n) * kLevelsPerMode;
  if (n == lastOfMode) return "Home";
  return "Level " + std::to_string(n + 1);
}

}  // namespace game
