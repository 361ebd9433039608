// Stand-in button handlers for the mode screen, the two level lists and the win window's NEXT
// button, until the real menus are written (they replace this component and its scenes).
//
// Contract: every method is a button handler, called on the main loop from a Button's onClick.
// - LoadScene(name): loads the scene `name` (by build-list name) at the end of the frame.
// - ChooseMode(mode): sets `ModeScript::modecounting` to 1 or 2 and loads that mode's level
//   list ("LevelMode1" / "LevelMode2"); any other number is warned about and changes nothing.
// - NextLevel(): loads the level after the active one in its mode. Mode 1 holds "Level 1" ..
//   "Level 15", mode 2 "Level 16" .. "Level 30"; each level belongs to one mode, so the active
//   scene decides (a run started straight in a level has `modecounting` 0 and still moves on).
//   After a mode's last level ("Level 15", "Level 30"), and from any scene that is not a
//   mode's level ("Practise"), it loads "Home".
// nextLevelAfter() is the pure rule behind NextLevel(), exposed for tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class MenuPlaceholder : public engine::Component {
  ENGINE_COMPONENT(MenuPlaceholder)
 public:
  void reflect(engine::Reflector& r) override;

  void LoadScene(const std::string& name);
  void ChooseMode(int mode);
  void NextLevel();

  // The scene NextLevel() loads when `activeScene` is the active scene.
  static std::string nextLevelAfter(std::string_view activeScene);
};

}  // namespace game
