// A figure that wears one of the characters' looks: our kicker and the player's keeper wear
// the chosen character's, each opponent figure its own character's.
//
// Contract: when the scene starts, the figure (this object) is dressed (CharacterLook::applyTo)
// in looks[i]: i is the chosen character (CharacterSelections::character, else the stored
// "PreferedModel") when `followSelection`, else 0. An i that names none of the looks dresses it
// in looks[0]; an empty list, or an empty entry, leaves the figure as authored with one
// warning.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class CharacterLook;

class WearsLook : public engine::Component {
  ENGINE_COMPONENT(WearsLook)
 public:
  std::vector<engine::Ref<CharacterLook>> looks;  // by character index
  bool followSelection = true;

  void reflect(engine::Reflector& r) override;
  void start() override;

  // The index of the look the figure wears (before any fallback).
  int wanted() const;
};

}  // namespace game
