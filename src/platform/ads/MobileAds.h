// The primary mobile-ads SDK as the game sees it: banner, interstitial, rewarded and
// rewarded-interstitial ads, and the main-thread executor. An implementation is either the
// built-in test ad network (TestAdNetwork.h) or, on a phone, a thin binding to the real SDK
// (docs/ads.md says how one plugs in).
//
// Threads, as with a real SDK:
//  - Every operation here is called on the main thread.
//  - Completion handlers and ad events may be called on any thread, also the SDK's own worker
//    threads, at any time after the call that caused them. A handler must therefore touch no
//    game state itself: it posts that work to executor() (the engine's main-thread queue).
//  - Event handlers of an ad are set on the main thread before the ad is shown or loaded; the
//    SDK reads them only after that call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class MainThreadQueue;

namespace ads {

// What an ad load asks for. Empty: no keywords, extras or targeting. Every load takes a new one.
struct AdRequest {};

// A failure as the SDK reports it.
struct AdError {
  std::string message;
};

// A paid event: `valueMicros` in the SDK's unit (millionths of the currency), the ISO currency
// code, and how precise the value is.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
  int precision = 0;
};

// A reward earned by watching a rewarded format.
struct Reward {
  std::string type;
  double amount = 0.0;
};

// The initialisation status handed to the initialisation handler (the game does not read it).
struct InitializationStatus {
  bool ready = true;
};

// The events every ad of the SDK reports. Set them before the ad is shown (or, for a banner,
// loaded); an unset one is not called.
struct AdEvents {
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void(const AdValue&)> OnAdPaid;
};

enum class FullScreenFormat { Interstitial, Rewarded, RewardedInterstitial };

// A loaded interstitial, rewarded or rewarded-interstitial ad. Shown at most once; after it has
// been shown or destroyed CanShowAd() is false and Show() reports a failed show.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual FullScreenFormat format() const = 0;
  // Whether Show() would take the screen now.
  virtual bool CanShowAd() const = 0;
  // Takes the screen. `onReward` (rewarded formats; ignored for interstitials, may be empty)
  // is called, on any thread, when the viewer has earned the reward.
  virtual void Show(std::function<void(const Reward&)> onReward) = 0;
  // Releases the ad; it is never shown again.
  virtual void Destroy() = 0;

  AdEvents events;
};

// Answers a full-screen load: an ad, or an error, or (when the SDK has nothing to say) neither.
using LoadHandler = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

enum class AdSize { Banner };  // the standard 320 x 50 banner
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner view: made by CreateBanner, filled by LoadAd, then shown until hidden or destroyed.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
  AdEvents events;  // impression, click, opened, closed and paid (failed is not used)
};

class MobileAds {
 public:
  virtual ~MobileAds() = default;
  // Starts the SDK; `onComplete` is called once, on any thread, when it is ready.
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadHandler onLoaded) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadHandler onLoaded) = 0;
  virtual void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request, LoadHandler onLoaded) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  // The main-thread executor: actions posted to it run on the main thread during the next frame.
  virtual MainThreadQueue& executor() = 0;
};

}  // namespace ads
}  // namespace engine
