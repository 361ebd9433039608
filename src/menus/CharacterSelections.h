// The chosen character ("PreferedModel") shown among the character models (the children of
// this object); level components read it through `character`.
//
// Contract: on creation `character` is published, `selectionIndex` is read from "PreferedModel"
// and the children become `models`: all shown on "Character Selection", all hidden elsewhere,
// then models[selectionIndex] is shown (a stored index outside the models shows the first
// model and reads as 0, with one warning: see ModelChoice.h). Select(i) (a character button) plays effect 8, shows model i and confirms; only the
// first Confirm of the scene stores "PreferedModel" and loads "Home" 0.5 s of game time later.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class CharacterSelections : public engine::Component {
  ENGINE_COMPONENT(CharacterSelections)
 public:
  static inline engine::Ref<CharacterSelections> character;
  std::vector<engine::Ref<engine::GameObject>> models;
  int selectionIndex = 0;
  bool isConfirm = false;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void Select(int index);
  void Confirm(int index);
  void onDown();

 private:
  engine::Routine backHome();
  bool warnedIndex_ = false;
};

}  // namespace game
