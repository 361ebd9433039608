// The ads service: start-up of both ad SDKs, the load cycle of the three full-screen formats
// with their status lines, the banner, the video choice, the screen-leaving ad, the second
// network's notifications and the reward hand-off. SDK notifications arrive on the SDKs' own
// threads: the Bridge writes their status lines at once and posts all game work to the main
// thread. Depends on the engine's ad interfaces and main-thread queue, and on the wallet (for
// code 500 when no home screen's reward window is there to take it).
#include "ads/ZetrovaSdk.h"

#include <utility>

#include "core/Wallet.h"
#include "platform/ads/AdPlatform.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

using engine::Debug;
namespace ads = engine::ads;

namespace {

// A load that failed is asked for again after a wait that doubles with each failure in a row,
// in seconds of real time (an offer panel stops game time): 2, 4, 8, ... and at most 60.
constexpr float kFirstRetry = 2.0f;
constexpr float kLongestRetry = 60.0f;

float retryWait(int failuresInARow) {
  float wait = kFirstRetry;
  for (int i = 1; i < failuresInARow && wait < kLongestRetry; ++i) wait *= 2.0f;
  return wait < kLongestRetry ? wait : kLongestRetry;
}

}  // namespace

// The status lines of one full-screen format and the field that holds its ad.
struct ZetrovaSdk::Format {
  ads::FullScreenFormat kind;
  std::shared_ptr<ads::FullScreenAd>* slot;
  const char* request;
  const char* loadErrorPrefix;
  const char* noAd;
  const char* loaded;
  const char* opening;
  const char* closed;
  const char* impression;
  const char* click;
  const char* showErrorPrefix;
  const char* paid;
  Retry retry;  // its failed loads (main thread)
};

// The SDKs' listener and the target of every SDK handler. It may be called on any thread: it
// writes status lines at once and posts the rest to the main-thread queue, where the service
// is looked up by its weak handle (empty once the service is gone).
struct ZetrovaSdk::Bridge final : ads::InitializationListener, ads::LoadListener, ads::ShowListener {
  Bridge(engine::MainThreadQueue& queue, engine::Ref<ZetrovaSdk> service) : queue_(queue), service_(std::move(service)) {}

  // The status print: once now, on the calling thread; once more during the next frame.
  void status(const std::string& message) {
    engine::logLine(message);
    queue_.post("status line: " + message, [message] { engine::logLine(message); });
  }
  // Posts `f`, known as `name` in an error report, to run on the service on the main thread.
  template <class F>
  void onMain(std::string name, F f) {
    queue_.post(std::move(name), [service = service_, f = std::move(f)]() mutable {
      if (ZetrovaSdk* s = service.get()) f(*s);
    });
  }

  void OnInitializationComplete() override { Debug::Log("Second network initialization complete."); }
  void OnInitializationFailed(ads::InitializationError error, const std::string& message) override {
    Debug::Log("Second network initialization failed: ", ads::nameOf(error), " - ", message);
  }
  void OnAdLoaded(const std::string& placementId) override {
    onMain("second network ad loaded", [placementId](ZetrovaSdk& s) { s.secondNetworkLoaded(placementId); });
  }
  void OnAdFailedToLoad(const std::string& placementId, ads::LoadError error, const std::string&) override {
    onMain("second network load failed", [placementId, error](ZetrovaSdk& s) { s.secondNetworkLoadFailed(placementId, error); });
  }
  void OnShowFailure(const std::string& placementId, ads::ShowError error, const std::string&) override {
    onMain("second network show failed", [placementId, error](ZetrovaSdk& s) { s.secondNetworkShowFailed(placementId, error); });
  }
  void OnShowStart(const std::string&) override {}
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string& placementId, ads::ShowCompletionState state) override {
    onMain("second network show completed",
           [placementId, state](ZetrovaSdk& s) { s.secondNetworkCompleted(placementId, state); });
  }

 private:
  engine::MainThreadQueue& queue_;
  engine::Ref<ZetrovaSdk> service_;  // read on the main thread only
};

namespace {

std::string paidText(const char* sentence, const ads::AdValue& v) {
  return engine::concat(sentence, " (currency: ", v.currencyCode, ", value: ", static_cast<long long>(v.valueMicros));
}

}  // namespace

ZetrovaSdk::ZetrovaSdk() = default;
ZetrovaSdk::~ZetrovaSdk() = default;

void ZetrovaSdk::reflect(engine::Reflector& r) {
  engine::field(r, "bannerAdUnitId", bannerAdUnitId);
  engine::field(r, "interstitialAdUnitId", interstitialAdUnitId);
  engine::field(r, "rewardedAdUnitId", rewardedAdUnitId);
  engine::field(r, "rewardedInterstitialAdUnitId", rewardedInterstitialAdUnitId);
  engine::field(r, "secondNetworkGameId", secondNetworkGameId);
  engine::method(r, "RequestBannerAd", this, &ZetrovaSdk::RequestBannerAd);
  engine::method(r, "DestroyBannerAd", this, &ZetrovaSdk::DestroyBannerAd);
  engine::method(r, "HideBannerAds", this, &ZetrovaSdk::HideBannerAds);
  engine::method(r, "ShowBannerAds", this, &ZetrovaSdk::ShowBannerAds);
  engine::method(r, "RequestAndLoadInterstitialAd", this, &ZetrovaSdk::RequestAndLoadInterstitialAd);
  engine::method(r, "ShowInterstitialAd", this, &ZetrovaSdk::ShowInterstitialAd);
  engine::method(r, "DestroyInterstitialAd", this, &ZetrovaSdk::DestroyInterstitialAd);
  engine::method(r, "RequestAndLoadRewardedAd", this, &ZetrovaSdk::RequestAndLoadRewardedAd);
  engine::method(r, "ShowRewardedAd", this, &ZetrovaSdk::ShowRewardedAd);
  engine::method(r, "RequestAndLoadRewardedInterstitialAd", this, &ZetrovaSdk::RequestAndLoadRewardedInterstitialAd);
  engine::method(r, "ShowRewardedInterstitialAd", this, &ZetrovaSdk::ShowRewardedInterstitialAd);
  engine::method(r, "ShowSecondNetworkRewardedAd", this, &ZetrovaSdk::ShowSecondNetworkRewardedAd);
  engine::method(r, "ShowVideoAds", this, &ZetrovaSdk::ShowVideoAds);
  engine::method(r, "adsCall", this, &ZetrovaSdk::adsCall);
  engine::method(r, "ShowZetrovaVideoAdsToContinue", this, &ZetrovaSdk::ShowZetrovaVideoAdsToContinue);
}

// --- creation and start-up ------------------------------------------------------------------

void ZetrovaSdk::awake() {
  Debug::Log("===== ZetrovaSdk Awake");
  // One service per run: a copy made while the first one lives removes itself at once.
  for (ZetrovaSdk* other : world().findObjectsOfType<ZetrovaSdk>(true)) {
    if (other != this && other->alive() && world().isKeptAcrossLoads(other->gameObject())) {
      engine::warn("a second ads service on '" + gameObject().name() + "' removes itself; the first one serves");
      gameObject().setActive(false);
      world().destroy(gameObject());
      return;
    }
  }
  world().dontDestroyOnLoad(gameObject());
  world().ads().hostScreen(gameObject());
  formats_[0] =
      std::make_unique<Format>(Format{ads::FullScreenFormat::Interstitial, &interstitialAd, "Requesting Interstitial ad.",
                                      "Interstitial ad failed to load with error: ", "Interstitial ad failed to load.",
                                      "Interstitial ad loaded.", "Interstitial ad opening.", "Interstitial ad closed.",
                                      "Interstitial ad recorded an impression.", "Interstitial ad recorded a click.",
                                      "Interstitial ad failed to show with error: ", "Interstitial ad received a paid event."});
  formats_[1] = std::make_unique<Format>(Format{ads::FullScreenFormat::Rewarded, &rewardedAd, "Requesting Rewarded ad.",
                                                "Rewarded ad failed to load with error: ", "Rewarded ad failed to load.",
                                                "Rewarded ad loaded.", "Rewarded ad opening.", "Rewarded ad closed.",
                                                "Rewarded ad recorded an impression.", "Rewarded ad recorded a click.",
                                                "Rewarded ad failed to show with error: ", "Rewarded ad received a paid event."});
  formats_[2] = std::make_unique<Format>(
      Format{ads::FullScreenFormat::RewardedInterstitial, &rewardedInterstitialAd, "Requesting Rewarded Interstitial ad.",
             "Rewarded interstitial ad failed to load with error: ", "Rewarded interstitial ad failed to load.",
             "Rewarded interstitial ad loaded.", "Rewarded interstitial ad opening.", "Rewarded interstitial ad closed.",
             "Rewarded interstitial ad recorded an impression.", "Rewarded interstitial ad recorded a click.",
             "Rewarded interstitial ad failed to show with error: ", "Rewarded interstitial ad received a paid event."});
}

void ZetrovaSdk::start() {
  if (!formats_[0]) return;  // a removed second copy
  Debug::Log("===== ZetrovaSdk Start");
  instance = ref<ZetrovaSdk>();
  bridge_ = std::make_shared<Bridge>(primarySdk().executor(), ref<ZetrovaSdk>());
  primarySdk().Initialize([bridge = bridge_](const ads::InitializationStatus&) {
    // The status is not looked at.
    bridge->status("Initialization complete.");
  });
  RequestAndLoadInterstitialAd();
  RequestAndLoadRewardedAd();
  RequestAndLoadRewardedInterstitialAd();
  ads::VideoNetwork& second = secondSdk();
  if (!second.isInitialized() && second.isSupported()) second.Initialize(secondNetworkGameId, false, bridge_);
  second.Load(secondNetworkRewardedId, bridge_);
}

void ZetrovaSdk::onDestroy() {
  if (instance.get() == this) instance.reset();
}

ads::MobileAds& ZetrovaSdk::primarySdk() { return world().ads().primary(); }
ads::VideoNetwork& ZetrovaSdk::secondSdk() { return world().ads().second(); }

ads::AdRequest ZetrovaSdk::CreateAdRequest() { return ads::AdRequest{}; }

void ZetrovaSdk::PrintStatus(const std::string& message) {
  if (bridge_) bridge_->status(message);
  else engine::logLine(message);  // before start(): no SDK to queue on yet
}

void ZetrovaSdk::HandleInitCompleteAction(const ads::InitializationStatus&) { PrintStatus("Initialization complete."); }

// --- the full-screen formats -----------------------------------------------------------------

void ZetrovaSdk::load(Format& f) {
  if (!bridge_) return;  // not started
  cancel(f.retry);       // asked for now: a waiting one would load twice
  PrintStatus(f.request);
  if (f.kind == ads::FullScreenFormat::Interstitial && interstitialAd) interstitialAd->Destroy();
  auto onLoaded = [bridge = bridge_, fp = &f](std::shared_ptr<ads::FullScreenAd> ad, std::optional<ads::AdError> error) {
    if (error || !ad) {
      bridge->status(error ? fp->loadErrorPrefix + error->message : std::string(fp->noAd));
      bridge->onMain(fp->noAd, [fp](ZetrovaSdk& s) { s.loadFailed(*fp); });
      return;
    }
    bridge->status(fp->loaded);
    bridge->onMain(fp->loaded, [fp, ad](ZetrovaSdk& s) { s.loaded(*fp, ad); });
  };
  const std::string& unit = f.kind == ads::FullScreenFormat::Interstitial ? interstitialAdUnitId
                            : f.kind == ads::FullScreenFormat::Rewarded   ? rewardedAdUnitId
                                                                          : rewardedInterstitialAdUnitId;
  switch (f.kind) {
    case ads::FullScreenFormat::Interstitial: primarySdk().LoadInterstitial(unit, CreateAdRequest(), onLoaded); break;
    case ads::FullScreenFormat::Rewarded: primarySdk().LoadRewarded(unit, CreateAdRequest(), onLoaded); break;
    case ads::FullScreenFormat::RewardedInterstitial:
      primarySdk().LoadRewardedInterstitial(unit, CreateAdRequest(), onLoaded);
      break;
  }
}

// Main thread: stores the ad and subscribes its six handlers. The handlers run on the SDK's
// threads; the close action is posted back here and runs once per ad.
void ZetrovaSdk::loaded(Format& f, std::shared_ptr<ads::FullScreenAd> ad) {
  *f.slot = ad;
  f.retry.failures = 0;
  auto handled = std::make_shared<bool>(false);  // this ad's close has run; main thread only
  std::shared_ptr<Bridge> b = bridge_;
  Format* fp = &f;
  ads::AdEvents& e = ad->events;
  e.OnAdFullScreenContentOpened = [b, fp] { b->status(fp->opening); };
  e.OnAdFullScreenContentClosed = [b, fp, handled] {
    b->status(fp->closed);
    b->onMain(fp->closed, [fp, handled](ZetrovaSdk& s) {
      if (*handled) return;
      *handled = true;
      s.closed(*fp);
    });
  };
  e.OnAdImpressionRecorded = [b, fp] { b->status(fp->impression); };
  e.OnAdClicked = [b, fp] { b->status(fp->click); };
  e.OnAdFullScreenContentFailed = [b, fp, handled](const ads::AdError& err) {
    b->status(fp->showErrorPrefix + err.message);
    // The ad cannot be shown again: the format loads anew, so that a video is there next time.
    b->onMain(fp->showErrorPrefix, [fp, handled](ZetrovaSdk& s) {
      if (*handled) return;
      *handled = true;
      s.load(*fp);
    });
  };
  e.OnAdPaid = [b, fp](const ads::AdValue& v) { b->status(paidText(fp->paid, v)); };
}

// Main thread: the format's close action, once for each stored ad (a repeated or late close of
// an ad already handled changes nothing).
void ZetrovaSdk::closed(Format& f) {
  switch (f.kind) {
    case ads::FullScreenFormat::Interstitial: RequestAndLoadInterstitialAd(); break;
    case ads::FullScreenFormat::Rewarded:
      isVideoOver = true;
      if (video == kHomeRewardCode || video == kContinueLevelCode) WatchVideoSuccesfull();
      RequestAndLoadRewardedAd();
      break;
    case ads::FullScreenFormat::RewardedInterstitial: RequestAndLoadRewardedInterstitialAd(); break;
  }
}

// Main thread: a load that failed (an error, or no ad) is asked for again after a wait that
// grows with each failure in a row, so that one bad moment does not end the format for the run.
void ZetrovaSdk::loadFailed(Format& f) {
  retryLater(f.retry, [this, fp = &f] { load(*fp); });
}

void ZetrovaSdk::retryLater(Retry& r, std::function<void()> loadAgain) {
  ++r.failures;
  cancel(r);
  r.pending = startRoutine(afterRetryWait(r, std::move(loadAgain)), "loadAgain");
}

void ZetrovaSdk::cancel(Retry& r) {
  if (r.pending) stopRoutine(r.pending);
  r.pending = {};
}

engine::Routine ZetrovaSdk::afterRetryWait(Retry& r, std::function<void()> loadAgain) {
  co_await engine::WaitRealtime{retryWait(r.failures)};
  r.pending = {};
  loadAgain();
}

void ZetrovaSdk::RequestAndLoadInterstitialAd() { load(*formats_[0]); }
void ZetrovaSdk::RequestAndLoadRewardedAd() { load(*formats_[1]); }
void ZetrovaSdk::RequestAndLoadRewardedInterstitialAd() { load(*formats_[2]); }

void ZetrovaSdk::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->CanShowAd()) interstitialAd->Show(nullptr);
  else PrintStatus("Interstitial ad is not ready yet.");
}

void ZetrovaSdk::DestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->Destroy();
}

void ZetrovaSdk::ShowRewardedAd() {
  if (!rewardedAd) return PrintStatus("Rewarded ad is not ready yet.");
  rewardedAd->Show(
      [b = bridge_](const ads::Reward& r) { b->status("Rewarded ad granted a reward: " + engine::toText(r.amount)); });
}

void ZetrovaSdk::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) return;
  rewardedInterstitialAd->Show(
      [b = bridge_](const ads::Reward& r) { b->status("Rewarded interstitial granded a reward: " + engine::toText(r.amount)); });
}

// --- the banner ------------------------------------------------------------------------------

void ZetrovaSdk::RequestBannerAd() {
  if (!bridge_) return;
  PrintStatus("Requesting Banner ad.");
  if (bannerView) bannerView->Destroy();
  bannerView = primarySdk().CreateBanner(bannerAdUnitId, ads::AdSize::Banner, ads::AdPosition::TopRight);
  std::shared_ptr<Bridge> b = bridge_;
  bannerView->OnBannerAdLoaded = [b] { b->status("Banner ad loaded."); };
  bannerView->OnBannerAdLoadFailed = [b](const ads::AdError& e) {
    b->status("Banner ad failed to load with error: " + e.message);
  };
  bannerView->events.OnAdImpressionRecorded = [b] { b->status("Banner ad recorded an impression."); };
  bannerView->events.OnAdClicked = [b] { b->status("Banner ad recorded a click."); };
  bannerView->events.OnAdFullScreenContentOpened = [b] { b->status("Banner ad opening."); };
  bannerView->events.OnAdFullScreenContentClosed = [b] { b->status("Banner ad closed."); };
  bannerView->events.OnAdPaid = [b](const ads::AdValue& v) { b->status(paidText("Banner ad received a paid event.", v)); };
  bannerView->LoadAd(CreateAdRequest());
}

void ZetrovaSdk::DestroyBannerAd() {
  if (bannerView) bannerView->Destroy();
}
void ZetrovaSdk::HideBannerAds() {
  if (bannerView) bannerView->Hide();
}
void ZetrovaSdk::ShowBannerAds() {
  if (bannerView) bannerView->Show();
}

// --- the second network ------------------------------------------------------------------------

void ZetrovaSdk::ShowSecondNetworkRewardedAd() {
  if (!bridge_) return;
  secondNetworkShowing_ = true;
  secondSdk().Show(secondNetworkRewardedId, bridge_);
}

void ZetrovaSdk::secondNetworkLoaded(const std::string& placementId) {
  if (placementId != secondNetworkRewardedId) return;
  isSecondNetworkRewardedLoaded = true;
  secondNetworkRetry_.failures = 0;
}

// The placement's video was used or is gone: it is not offered until a new one has loaded.
void ZetrovaSdk::loadSecondNetworkAgain() {
  cancel(secondNetworkRetry_);
  isSecondNetworkRewardedLoaded = false;
  secondSdk().Load(secondNetworkRewardedId, bridge_);
}

// Main thread: a failed load is asked for again after a growing wait, unless the network
// cannot serve at all on this device (not initialised).
void ZetrovaSdk::secondNetworkLoadFailed(const std::string& placementId, ads::LoadError error) {
  if (placementId != secondNetworkRewardedId || error == ads::LoadError::InitializeFailed) return;
  retryLater(secondNetworkRetry_, [this] { loadSecondNetworkAgain(); });
}

// Main thread: a show that failed because another ad is on screen leaves the video as it was;
// any other failure found it gone or used it up, so it loads again.
void ZetrovaSdk::secondNetworkShowFailed(const std::string& placementId, ads::ShowError error) {
  secondNetworkShowing_ = false;
  if (placementId == secondNetworkRewardedId && error != ads::ShowError::AlreadyShowing) loadSecondNetworkAgain();
}

// Main thread: a show's end counts once, and only for a show this service asked for.
void ZetrovaSdk::secondNetworkCompleted(const std::string& placementId, ads::ShowCompletionState state) {
  if (placementId != secondNetworkRewardedId || !secondNetworkShowing_) return;
  secondNetworkShowing_ = false;
  if (state != ads::ShowCompletionState::Completed) {
    loadSecondNetworkAgain();  // skipped: nothing is paid, and the video is used up
    return;
  }
  isVideoOver = true;
  if (video == kHomeRewardCode || video == kContinueLevelCode) WatchVideoSuccesfull();
  Debug::Log("Second network rewarded ad completed.");
  loadSecondNetworkAgain();
}

// --- what the windows call ---------------------------------------------------------------------

bool ZetrovaSdk::isPrimaryVideoAvailable() { return rewardedAd && rewardedAd->CanShowAd(); }

bool ZetrovaSdk::isVideoAdsAvailable() { return isPrimaryVideoAvailable() || isSecondNetworkRewardedLoaded; }

bool ZetrovaSdk::isInterstitalAvailable() { return interstitialAd && interstitialAd->CanShowAd(); }

void ZetrovaSdk::ShowVideoAds() {
  if (isPrimaryVideoAvailable()) ShowRewardedAd();
  else if (isSecondNetworkRewardedLoaded) ShowSecondNetworkRewardedAd();
  else Debug::Log("Reward based video ad is not ready yet");
}

void ZetrovaSdk::ShowZetrovaVideoAdsToContinue(int a) {
  video = a;
  ShowVideoAds();
}

void ZetrovaSdk::adsCall() {
  if (!instance) return;
  if (isInterstitalAvailable()) ShowInterstitialAd();
  else if (isSecondNetworkRewardedLoaded) ShowSecondNetworkRewardedAd();
  else if (rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd()) ShowRewardedInterstitialAd();
}

void ZetrovaSdk::registerHandOff(int code, HandOff handOff) { handOffs_[code] = std::move(handOff); }

// The reward hand-off, right after a video has ended, to whoever registered for its code. The
// window that asked may be gone (the scene changed while the video ran): see registerHandOff.
// Either way the code is answered and cleared: it pays once.
void ZetrovaSdk::WatchVideoSuccesfull() {
  time().setTimeScale(1.0f);
  auto registered = handOffs_.find(video);
  const bool taken = registered != handOffs_.end() && registered->second();
  if (!taken && video == kHomeRewardCode) {
    Wallet(prefs()).add(Currency::Coin, kVideoCoins);
  } else if (!taken && video == kContinueLevelCode) {
    engine::warn("the level that asked for the video is gone; there is nothing to continue");
  }
  video = 0;
  isVideoOver = false;
}

}  // namespace game
