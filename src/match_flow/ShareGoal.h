// SHARE on the win window: 3 s of the instant replay of the level's best goal (or target hit,
// InstantReplay::bestShotAt) saved as an animated GIF in the user's pictures folder by the
// engine (SceneManager::shareClip); the label under the button says where, or that it failed.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class ShareGoal : public engine::Component {
  ENGINE_COMPONENT(ShareGoal)
 public:
  // The GIF starts this long into the replay: the last full-speed second, then the slow part.
  static constexpr float kIntoReplaySeconds = 1.0f;

  engine::Ref<engine::Text> where;  // authored: the line under the button

  void reflect(engine::Reflector& r) override;
  void Share();
};

}  // namespace game
