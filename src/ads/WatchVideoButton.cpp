// The WATCH VIDEO button's enabled look (see WatchVideoButton.h). Depends on the ads service,
// the UI button, the network reachability and the engine's clocks.
#include "ads/WatchVideoButton.h"

#include "ads/ZetrovaSdk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/Network.h"

namespace game {

namespace {

constexpr double kLookEvery = 0.25;  // seconds of real time between looks

}  // namespace

void WatchVideoButton::reflect(engine::Reflector& r) {
  engine::field(r, "button", button);
  engine::field(r, "needsNetwork", needsNetwork);
}

void WatchVideoButton::onEnable() { refresh(); }

void WatchVideoButton::update() {
  if (time().unscaledTimePrecise() >= nextLook_) refresh();
}

bool WatchVideoButton::videoReady() const {
  if (needsNetwork && !engine::net::internetReachable()) return false;
  ZetrovaSdk* ads = ZetrovaSdk::instance.get();
  return ads && ads->isVideoAdsAvailable();
}

void WatchVideoButton::refresh() {
  nextLook_ = time().unscaledTimePrecise() + kLookEvery;
  engine::Button* governed = button ? button.get() : gameObject().getComponent<engine::Button>();
  if (!governed) return warnMissing("button");
  governed->interactable = videoReady();
}

}  // namespace game
