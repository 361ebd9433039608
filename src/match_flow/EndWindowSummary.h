// The middle of a level-end window: what the level's end meant. When the window's panel opens,
// it shows the points scored (the window's own points text, filled with the kick controller's
// points when the end sequence wrote none), the coins won or lost ("+400", "-400", or "0"
// when a loss found too few coins to pay) and, in the win window, the NEXT button's label with
// the coins NEXT adds on top ("NEXT +400" after a win that sets the kick controller's `iswin`,
// "NEXT" after the wins whose NEXT pays nothing) and the three stars of the rating, the earned
// ones gold and popping in one after another, the rest grey, with a line that says why
// (LoadNextLevel::starReason: "3 stars: won by 4 or more"). Information
// only: it reads the kick controller (`throwManager::instance`) and the level's record
// (`LoadNextLevel::instance`) and stores nothing. The rival's points, which the end sequences
// write in every level, are shown only in the levels where a rival plays (LevelSet::
// OpponentLevels); elsewhere their text is emptied, and with it goes their label. Animates in unscaled time (the windows open
// with the game stopped).
#pragma once

#include <array>

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class EndWindowSummary : public engine::Component {
  ENGINE_COMPONENT(EndWindowSummary)
 public:
  // authored
  engine::Ref<engine::GameObject> panel;                 // the window's panel: shown while the window is open
  engine::Ref<engine::Text> points;                      // the window's points text
  engine::Ref<engine::Text> coins;                       // the coins line
  engine::Ref<engine::Text> next;                        // the NEXT button's label (win window only)
  engine::Ref<engine::Text> rivalPoints;                 // the rival's points: emptied where no rival plays
  std::array<engine::Ref<engine::GameObject>, 3> stars;  // win window only; empty in the lost one
  engine::Ref<engine::Text> starReason;                  // why the stars were earned (LoadNextLevel::starReason)
  bool win = true;                                       // the win window (false: the lost window)

  static constexpr float kFirstStarAt = 0.35f;  // seconds after the window opens
  static constexpr float kStarEvery = 0.3f;
  static constexpr float kStarPop = 0.25f;  // seconds a star takes to grow to its size

  void reflect(engine::Reflector& r) override;
  void update() override;

  // The number of stars shown earned (0 until the window opened).
  int starsShown() const { return earned_; }
  // The scale of star `i` (0..2) `t` seconds after the window opened, for `earned` stars:
  // unearned stars stand at full size at once; earned ones grow in turn, overshooting a little.
  static float starScale(int i, int earned, float t);

 private:
  void fill();
  bool open_ = false;
  float openedAt_ = 0.0f;
  int earned_ = 0;
};

}  // namespace game
