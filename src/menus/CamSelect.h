// Hands the level's cameras to the camera switcher: the first three children of this object
// are the main camera, camera one and camera two, each with its audio listener.
//
// Contract: when the scene starts, `isSelection` is set, `index` is read from "carselected"
// (not used further), `CharacterList` becomes every child in order, "cameselect" is logged with
// its length, and SwitchCamera::instance gets children 0, 1 and 2 as MainCamera, cameraOne and
// cameraTwo and their AudioListeners as the three listeners. A child that is not there (fewer
// than three) leaves its fields empty, with one warning; no switcher in the scene, one warning.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class CamSelect : public engine::Component {
  ENGINE_COMPONENT(CamSelect)
 public:
  static inline engine::Ref<CamSelect> instance;  // not set by the component
  std::vector<engine::Ref<engine::GameObject>> CharacterList;
  bool isSelection = false;

  void start() override;

 private:
  int index = 0;  // the stored "carselected"; not used further
};

}  // namespace game
