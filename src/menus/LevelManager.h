// The button-list level menu: level buttons built from a list of entries, each with its own
// unlock key, laid out in a grid under `spacer`.
//
// Contract:
//  - start(): for each entry p of `levelList`, in order, a copy of the `levelButtons` template
//    is made under `spacer` at the next cell of the grid (`columns` a row, `cellSize` apart,
//    from the spacer's top-left corner) and labelled p.levelText. When "Level" + label reads 1
//    the entry is unlocked (unLocked 1, interactable, no lock). The copy shows its lock exactly
//    when p.islock is set and is interactable exactly when p.isInteractable is set; a tap loads
//    the scene "Level" + the label at the time of the tap (labels are " 1" .. " 30", so
//    "Level 1" .. "Level 30"); star k shows when "LevleStar" + k + label reads 1 and the
//    button is unlocked. A copy that carries a LevelManagerUnlocked is given its position + 1
//    as its level number. Afterwards "Level" + label = unlocked is stored for every object
//    tagged "LevelButtons" with a LevelButtonManager.
//  - loadLevels(name) loads that scene; gameOverStar() writes the star thresholds that each
//    entry's "Level" + label + "_score" reaches to the debug log, and changes nothing.
// A template without a LevelButtonManager is a warning; its entries get no button.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace game {

// One entry of the button-list menu.
struct Level {
  std::string levelText;  // label and key part
  int unLocked = 0;
  bool isInteractable = false;
  int score1 = 0, score2 = 0, score3 = 0;  // star thresholds (debug log only)
  bool islock = true;

  void reflect(engine::Reflector& r) {
    engine::field(r, "levelText", levelText);
    engine::field(r, "unLocked", unLocked);
    engine::field(r, "isInteractable", isInteractable);
    engine::field(r, "score1", score1);
    engine::field(r, "score2", score2);
    engine::field(r, "score3", score3);
    engine::field(r, "islock", islock);
  }
};

class LevelManager : public engine::Component {
  ENGINE_COMPONENT(LevelManager)
 public:
  engine::Ref<engine::GameObject> levelButtons;  // the button template
  engine::Ref<engine::Transform> spacer;         // parent of the created buttons
  std::vector<Level> levelList;
  int columns = 5;                   // grid cells a row
  glm::vec2 cellSize{88.0f, 96.0f};  // pixels from one cell to the next

  void reflect(engine::Reflector& r) override;
  void start() override;

  void loadLevels(const std::string& value);
  void gameOverStar();

 private:
  void place(engine::GameObject& button, int position) const;
};

}  // namespace game
