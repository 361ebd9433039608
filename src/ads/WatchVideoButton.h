// A WATCH VIDEO button that shows whether it can work: interactable while the ads service has a
// rewarded video to show (and, with `needsNetwork`, while the internet is reachable, as the home
// screen's video asks), shown disabled otherwise, so that a tap never silently does nothing. The
// service loads a spent or failed video again, and the button comes back when one is ready.
//
// Contract:
//  - Governs the Button `button` names, or the one on its own object when `button` is not set
//    (the offer panel's "Offer Yes" carries it; the home screen's "Watch Video" is named by one
//    beside the reward window); without a Button it warns once and does nothing.
//  - Looks again when it is shown and then every quarter second of real time, so it follows the
//    service also while the offer panel holds the game's time scale at 0.
//  - The button's own handler is unchanged: a tap on it while enabled does what it always did.
// Depends on the ads service, the engine's UI button and the network reachability.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiComponents.h"

namespace game {

class WatchVideoButton : public engine::Component {
  ENGINE_COMPONENT(WatchVideoButton)
 public:
  engine::Ref<engine::Button> button;  // the button governed; empty: the one on this object
  bool needsNetwork = false;           // the video is offered only with the internet reachable

  void reflect(engine::Reflector& r) override;
  void onEnable() override;
  void update() override;

  // Whether a tap could show a video now.
  bool videoReady() const;

 private:
  void refresh();
  double nextLook_ = 0.0;  // unscaled time of the next look
};

}  // namespace game
