// The chosen character ("PreferedModel") shown among the character models (the children of
// this object); level components read it through `character`.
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
};

// The chosen ball ("PreferedBall") shown among the ball models of a level scene.
class Ball_select : public engine::Component {
  ENGINE_COMPONENT(Ball_select)
 public:
  static inline engine::Ref<Ball_select> instance;
  std::vector<engine::Ref<engine::GameObject>> models;
  int selectionIndex = -1;

  void awake() override;
};

}  // namespace game
