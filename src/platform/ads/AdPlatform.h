// The advertising platform of a World: the two ad SDKs the game's ads service drives, and the
// engine's side of showing their full-screen ads.
//
// Contract:
//  - primary() and second() live as long as the platform; the World owns the platform and
//    destroys it (joining any SDK threads) before anything else it owns.
//  - hostScreen(owner) is called by the object that survives scene loads and owns the place
//    where full-screen ads are drawn; an SDK that draws its own screen (a phone's) ignores it.
//  - frame(unscaledTime) is called by the World once per frame on the main thread, right
//    before the main-thread queue drains, with the run's unscaled game-loop clock.
#pragma once

#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoNetwork.h"

namespace engine {

class GameObject;

class AdPlatform {
 public:
  virtual ~AdPlatform() = default;
  virtual ads::MobileAds& primary() = 0;
  virtual ads::VideoNetwork& second() = 0;
  virtual void hostScreen(GameObject& owner) { (void)owner; }
  virtual void frame(double unscaledTime) { (void)unscaledTime; }
};

}  // namespace engine
