// The counters line of a training scene's HUD: what the scene's mini-game has counted so far,
// and what to do next, read each frame from the scene's controller. `game` names the
// mini-game: "curve", "targets", "duel", "flick", "throw" or "fling".
// Depends on the engine core, UI text and the controllers of this folder.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class TrainingHud : public engine::Component {
  ENGINE_COMPONENT(TrainingHud)
 public:
  std::string game;
  engine::Ref<engine::Text> counter;  // the counters
  engine::Ref<engine::Text> prompt;   // what to do now (may be empty)

  void reflect(engine::Reflector& r) override;
  void update() override;

  // The two lines for the scene as it is now (counters, prompt).
  std::pair<std::string, std::string> lines() const;
};

}  // namespace game
