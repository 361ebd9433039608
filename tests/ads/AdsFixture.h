// A World with the ads service on a kept object and the built-in test ad network set up per
// test, plus helpers to run frames and to tap the ad screen's buttons.
#pragma once

#include <memory>
#include <string>

#include "ads/ZetrovaSdk.h"
#include "core/PrefKeys.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"
#include "support/WorldFixture.h"

namespace ads_testing {

class AdsFixture : public testing_support::WorldFixture {
 protected:
  engine::TestAdNetwork* net = nullptr;
  game::ZetrovaSdk* ads = nullptr;

  // Makes the network with `settings`, then the service; runs its first frame (start()).
  void startService(engine::ads::TestAdSettings settings = {}) {
    auto n = std::make_unique<engine::TestAdNetwork>(world.mainThread(), std::move(settings));
    net = n.get();
    world.setAds(std::move(n));
    auto& o = world.createObject("Ads Service");
    ads = &o.addComponent<game::ZetrovaSdk>();
    frame();
  }
  // Runs frames until `done` holds, at most `seconds`; false when it never did.
  template <class F>
  bool runUntil(F done, float seconds = 20.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  bool ready() { return ads->isVideoAdsAvailable() && ads->isInterstitalAvailable(); }
  int coins() { return world.prefs().getInt(game::keys::kCoin); }
  engine::AdScreen& screen() { return *net->screen(); }
  // A tap at the centre of the named object's screen rect, as a finger would give it.
  void tap(const std::string& name) {
    engine::GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name << " is not on screen";
    auto rect = o->getComponent<engine::Image>()->screenRect();
    ASSERT_TRUE(rect);
    glm::vec2 c{rect->x + rect->z / 2, rect->y + rect->w / 2};
    world.input().queue({engine::InputEvent::Kind::PointerDown, c});
    world.input().queue({engine::InputEvent::Kind::PointerUp, c});
    frame();
    frame();
  }
  // Every line that appears in the log, with how often.
  int count(const std::string& line) { return log.count(line); }
};

}  // namespace ads_testing
