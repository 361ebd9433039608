// The end of a mode: after the win of a mode's last level ("Level 15", "Level 30") the win
// window's NEXT opens this window instead of dropping straight to a list. It shows the mode's
// title, its star total counting up to "N / 45", and its fifteen levels, each with its number
// and its stars, popping in one after another; one button goes on (to the next mode's list, or
// the finished mode's list after the last mode) and one goes Home.
//
// Contract:
//  - Open(): shows the window (fires "isopen" on `window`), plays the win sound, stops game
//    time (the win window's NEXT has just started it again) and reads the mode's ratings from
//    the store (the keys of LoadNextLevel: `mode` + level index + "star1", 1 to 3; anything
//    else counts as none). A second Open() while open does nothing. It stores nothing.
//  - The count-up and the tiles run on unscaled time (the game is stopped).
//  - Next(): loads `nextScene` with the mode number set to `nextMode` (when 1 or 2), Home():
//    loads "Home"; both let game time run again, store "ModeNo" = the build index loaded (as
//    the scene buttons do) and play the button effect.
//  - A tile is an object whose Text child shows its level's number ("16" for the first of mode
//    2) and whose Image children, in order, are its three stars; tiles beyond fifteen are left
//    alone, missing ones skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class ModeComplete : public engine::Component {
  ENGINE_COMPONENT(ModeComplete)
 public:
  static constexpr int kLevelsPerMode = 15;
  static constexpr float kCountUpSeconds = 1.0f;  // the total counts up over this long
  static constexpr float kFirstTileAt = 0.2f;     // seconds after opening
  static constexpr float kTileEvery = 0.06f;
  static constexpr float kTilePop = 0.2f;

  // authored
  int mode = 1;                                        // the mode this level ends
  engine::Ref<engine::Animator> window;                // opened with "isopen"
  engine::Ref<engine::Text> total;                     // "N / 45"
  std::vector<engine::Ref<engine::GameObject>> tiles;  // level 1 .. 15 of the mode
  std::string nextScene = "Home";
  int nextMode = 0;

  void reflect(engine::Reflector& r) override;
  void update() override;

  void Open();
  void Next();
  void Home();

  bool isOpen() const { return openedAt_ >= 0.0f; }
  // The stars of the mode's levels as Open() read them, and their sum.
  const std::vector<int>& ratings() const { return ratings_; }
  int starTotal() const;
  // The total shown `t` seconds after opening, and the scale of tile `i` then.
  static int countedUp(int total, float t);
  static float tileScale(int i, float t);

 private:
  void leaveFor(const std::string& scene);
  void paintTiles();
  float openedAt_ = -1.0f;
  std::vector<int> ratings_;
};

}  // namespace game
