// The level's three cameras handed to the camera switcher.
#include "menus/CamSelect.h"

#include "controllers/SwitchCamera.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

// Collects this object's children in order and passes the first three, with their audio listeners,
// to the camera switcher. The list is filled before the switcher is looked up, so `CharacterList`
// is complete even when there is none.
void CamSelect::start() {
  isSelection = true;
  index = prefs().getInt(keys::kCarSelected);
  CharacterList.clear();
  for (engine::Transform* child : transform().children()) CharacterList.push_back(child->gameObject().ref());
  auto* sw = SwitchCamera::instance.get();
  if (!sw) {
    warnMissing("SwitchCamera.instance");
    return;
  }
  auto child = [this](size_t i) -> engine::GameObject* {
    if (i < CharacterList.size()) return CharacterList[i].get();
    warnMissing("camera child " + std::to_string(i));
    return nullptr;
  };
  // A camera without a listener gives an empty reference, with no warning of its own.
  auto listenerOf = [](engine::GameObject* o) {
    auto* l = o ? o->getComponent<engine::AudioListener>() : nullptr;
    return l ? l->ref<engine::AudioListener>() : engine::Ref<engine::AudioListener>();
  };
  // Each child is looked up once and reused for its listener below. With two children, child(2)
  // warns about "camera child 2" and gives null.
  engine::GameObject* cams[3] = {child(0), child(1), child(2)};
  sw->MainCamera = cams[0] ? cams[0]->ref() : engine::Ref<engine::GameObject>();
  sw->cameraOne = cams[1] ? cams[1]->ref() : engine::Ref<engine::GameObject>();
  sw->cameraTwo = cams[2] ? cams[2]->ref() : engine::Ref<engine::GameObject>();
  engine::Debug::Log("cameselect", CharacterList.size());
  sw->MainCameraAudioLis = listenerOf(cams[0]);
  sw->cameraOneAudioLis = listenerOf(cams[1]);
  sw->cameraTwoAudioLis = listenerOf(cams[2]);
}

}  // namespace game
