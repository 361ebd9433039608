// The menu screens' page handler: the back key, scene buttons by build index and the button
// that opens the publisher's store page.
//
// Contract:
//  - While `backKey` is set, the back key acts once per press (the frame it goes down; holding it does nothing more):
//    on "Home" it asks MyReward for the exit question, unless a reward window is open; then a
//    refused bag's window reloads "Home", while a paid bag whose card is not claimed yet keeps
//    the screen (the bag is not lost). On "LevelMode1" and "LevelMode2" it loads "Mode"; on
//    every other screen it sets the music's volume to 1 and loads "Home".
//  - Without `backKey` (a level's HUD), the back key taps the first of `backButtons` that a tap
//    could click now (shown, interactable, not covered): in a level RESUME while the pause window
//    is open, else the pause button; nothing while an end window or an offer covers both.
//  - SceneChange(buildIndex): loads that scene, stores "ModeNo" = buildIndex, lets game time
//    run (time scale 1) and plays effect 8.
//  - MoreGames(): opens `storeUrl` (a setting of the scene) in the platform's browser.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class levle_page : public engine::Component {
  ENGINE_COMPONENT(levle_page)
 public:
  std::string storeUrl;  // the publisher's store page
  bool backKey = true;   // answers the back key (a level's HUD, which only borrows SceneChange, does not)
  std::vector<engine::Ref<engine::Button>> backButtons;  // without backKey: what the back key taps

  void reflect(engine::Reflector& r) override;
  void update() override;

  void SceneChange(int scene);
  void MoreGames();

 private:
  void back();
};

}  // namespace game
