// The advertising service, as the level's pause and continue window sees it: the one object that
// shows the screen-leaving advertisement and the rewarded video. The service itself (its SDKs,
// its load and show cycle) is written by the ads work that comes next; this header declares what
// the level scenes call so that they build against it now.
//
// Contract:
//  - `instance` is the running service, set when the service starts; it is empty while no
//    scene carries the service. Callers test it (`if (auto* ads = ZetrovaSdk::instance.get())`)
//    and skip the call when it is empty.
//  - isVideoAdsAvailable(): whether a rewarded video can be shown now.
//  - ShowZetrovaVideoAdsToContinue(code): shows a rewarded video and remembers `code`; with code
//    600 the service calls `Pause::instance->VideoBtnClick()` once the video has ended.
//  - adsCall(): the advertisement shown when the player leaves a screen.
//  Everything runs on the main loop.
//
// Until the service is built the class is not registered, no scene can carry it and `instance`
// stays empty, so none of these bodies is ever reached; they exist only so that callers link.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ZetrovaSdk : public engine::Component {
  ENGINE_COMPONENT(ZetrovaSdk)
 public:
  static inline engine::Ref<ZetrovaSdk> instance;

  bool isVideoAdsAvailable() { return false; }
  void ShowZetrovaVideoAdsToContinue(int code) { (void)code; }
  void adsCall() {}
};

}  // namespace game
