// How the player wants the UI of a World to look and move: a scale for every text and the wish
// for less motion. The game sets these from its settings; the UI reads them as it lays out and
// animates. Depends on the UI system (the preferences live as long as it does).
//
//  - textScale multiplies every Text's font size when it is drawn (1 = as authored). A text
//    that no longer fits its rect at that size is drawn smaller, as large as fits (the
//    renderer fits it, render/TextFit.h), so a larger text never runs out of its box.
//  - reduceMotion: an Animator marked `decorative` (a window's pop, a banner's slide) sets the
//    position, rotation and scale of its tweens to their end values as soon as a state is
//    entered; its states, their timing, what they show and hide and every opacity fade are
//    unchanged, so nothing the game's rules see moves with the setting.
#pragma once

namespace engine {

class World;
class UiSystem;

struct UiPreferences {
  UiPreferences(World&, UiSystem&) {}
  float textScale = 1.0f;
  bool reduceMotion = false;
};

// The preferences of a World's UI (starting the World's UI system if it has not started).
UiPreferences& uiPreferences(World& world);

}  // namespace engine
