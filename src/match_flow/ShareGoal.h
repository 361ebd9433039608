// SHARE on the win window: 3 s of the instant replay of the level's best goal (or target hit,
// InstantReplay::bestShotAt) as an animated GIF, made by the engine (SceneManager::shareClip):
// saved in the user's pictures folder, or, in a browser, downloaded. The label under the button
// says where, that it was downloaded, or that it failed.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/scene/SceneManager.h"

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
  // The line under the button for what the engine did with the picture.
  static std::string saidOf(const engine::SharedClip& shared);
};

}  // namespace game
