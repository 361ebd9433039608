// The game's single front for advertising: it keeps one ad of each full-screen format loaded,
// shows the screen-leaving ad (adsCall) and the rewarded video (ShowZetrovaVideoAdsToContinue),
// and hands a finished video to whoever registered for its request code: 500, the home
// screen's reward window (MyReward::CoinAdded), 600, the pause window (Pause::VideoBtnClick, to
// continue a lost level). It knows neither window. Every event of the primary SDK is a status
// line in the debug log, written twice (at once, and again during the next frame).
//
// Contract:
//  - The service lives in the start scene; awake() keeps its object across scene loads, so it
//    exists once per run. start() publishes `instance`, starts both SDKs and loads the three
//    full-screen formats and the second network's video. Callers test `instance` first
//    (`if (auto* ads = ZetrovaSdk::instance.get())`).
//  - Every public operation runs on the main thread. SDK notifications may arrive on any
//    thread: they write their status line at once and post everything else to the engine's
//    main-thread queue, where it runs during the next frame update.
//  - A load that fails is asked for again after 2 s, doubling with each failure in a row up to
//    60 s (real time); an ad whose show failed, and a second-network video that was skipped or
//    failed, load anew. So a video comes back after a bad moment (docs/ads.md).
//  - A reward is handed off at most once per shown video: a notification repeated, late, or
//    for an ad that is no longer the current one pays nothing. When the window that asked is
//    gone (the scene changed while the video ran) see registerHandOff and docs/ads.md.
//  - The ad-unit ids and the game id are authored settings of the service's object.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoNetwork.h"
#include "platform/core/Component.h"

namespace game {

class ZetrovaSdk : public engine::Component {
  ENGINE_COMPONENT(ZetrovaSdk)
 public:
  static inline engine::Ref<ZetrovaSdk> instance;

  // Settings, authored on the service's object.
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string rewardedInterstitialAdUnitId;
  std::string secondNetworkGameId;

  ZetrovaSdk();
  ~ZetrovaSdk() override;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  // Banner (no game code calls these; scene controls may).
  void RequestBannerAd();
  void DestroyBannerAd();
  void HideBannerAds();
  void ShowBannerAds();
  // Full-screen formats.
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  void ShowSecondNetworkRewardedAd();
  // What the game's windows call.
  bool isVideoAdsAvailable();
  void ShowVideoAds();
  bool isInterstitalAvailable();
  void adsCall();
  void ShowZetrovaVideoAdsToContinue(int a);

  // State, for tests and the scene's controls.
  int pendingVideoCode() const { return video; }
  bool secondNetworkVideoLoaded() const { return isSecondNetworkRewardedLoaded; }
  bool videoOver() const { return isVideoOver; }
  bool hasBanner() const { return bannerView != nullptr; }

  // The request codes of the two windows that ask for a video.
  static constexpr int kHomeRewardCode = 500;
  static constexpr int kContinueLevelCode = 600;

  // What a finished video gives. A window that asks for videos under a request code registers
  // its hand-off for that code when it starts; the last one registered for a code holds for the
  // rest of the run. The service runs it on the main thread right after a video asked for under
  // the code has ended, with the time scale back at 1, and it answers whether its window was
  // there to take the reward. When nothing took it (the scene changed while the video ran), the
  // home screen's coins go straight into the saved balance, so a watched video is still paid, and
  // a level's continue is dropped with a warning, since there is no level left to continue.
  using HandOff = std::function<bool()>;
  static void registerHandOff(int code, HandOff handOff);

 private:
  struct Bridge;  // the SDKs' listener: thread-safe, posts to the main thread
  struct Format;  // one full-screen format's status lines and slot
  // The failed loads in a row of one format (or of the second network's placement) and the
  // load asked for again after the wait, while it waits. Main thread only.
  struct Retry {
    int failures = 0;
    engine::RoutineHandle pending{};
  };

  bool isPrimaryVideoAvailable();
  engine::ads::AdRequest CreateAdRequest();
  void PrintStatus(const std::string& message);
  void HandleInitCompleteAction(const engine::ads::InitializationStatus& status);
  void WatchVideoSuccesfull();

  void load(Format& f);
  void loaded(Format& f, std::shared_ptr<engine::ads::FullScreenAd> ad);
  void loadFailed(Format& f);
  void retryLater(Retry& r, std::function<void()> loadAgain);
  void cancel(Retry& r);
  engine::Routine afterRetryWait(Retry& r, std::function<void()> loadAgain);
  void closed(Format& f);
  void secondNetworkLoaded(const std::string& placementId);
  void secondNetworkCompleted(const std::string& placementId, engine::ads::ShowCompletionState state);
  void secondNetworkLoadFailed(const std::string& placementId, engine::ads::LoadError error);
  void secondNetworkShowFailed(const std::string& placementId, engine::ads::ShowError error);
  void loadSecondNetworkAgain();
  engine::ads::MobileAds& primarySdk();
  engine::ads::VideoNetwork& secondSdk();

  std::string secondNetworkRewardedId = "Rewarded_Android";
  bool isSecondNetworkRewardedLoaded = false;
  bool isVideoOver = false;
  std::shared_ptr<engine::ads::BannerView> bannerView;
  std::shared_ptr<engine::ads::FullScreenAd> interstitialAd;
  std::shared_ptr<engine::ads::FullScreenAd> rewardedAd;
  std::shared_ptr<engine::ads::FullScreenAd> rewardedInterstitialAd;
  int video = 0;

  std::shared_ptr<Bridge> bridge_;
  std::unique_ptr<Format> formats_[3];
  bool secondNetworkShowing_ = false;              // a second-network show was asked for and has not ended
  Retry secondNetworkRetry_;                       // its failed loads
  static inline std::map<int, HandOff> handOffs_;  // by request code; main thread only
};

}  // namespace game
