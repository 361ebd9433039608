#include "platform/ads/TestAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/ads/AdScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace engine {

using namespace ads;

namespace {

// What a filled ad reports as paid: a fixed test value, in millionths of a US dollar.
constexpr int64_t kTestValueMicros = 1500;
constexpr double kRewardAmount = 10.0;

// Fill and Nothing both give no error, so the caller must tell them apart by whether there is an
// ad.
std::optional<AdError> loadError(LoadAnswer a) {
  if (a == LoadAnswer::NoFill) return AdError{"No fill."};
  if (a == LoadAnswer::Error) return AdError{"Network error."};
  return std::nullopt;
}

// Skips an empty handler, since invoking an empty std::function throws std::bad_function_call.
template <class F, class... Args>
void call(const F& f, Args&&... args) {
  if (f) f(std::forward<Args>(args)...);
}

}  // namespace

// --- the primary SDK's ads ---------------------------------------------------------------

class TestAdNetwork::Ad final : public FullScreenAd, public std::enable_shared_from_this<Ad> {
 public:
  // Keeps its own copy of the settings, taken when the load is asked for.
  Ad(TestAdNetwork& net, FullScreenFormat format, const TestFullScreenSettings& s) : net_(net), format_(format), s_(s) {}
  FullScreenFormat format() const override { return format_; }
  // Does not look at showing_, so Show() can still be refused after this returned true, when
  // another ad is up.
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  // A refusal before shown_ is set leaves the ad usable: one turned away because another ad is up
  // can be shown later. A showFails failure comes after it and uses the ad up.
  void Show(std::function<void(const Reward&)> onReward) override {
    // Queued jobs hold self, so the ad outlives a caller that drops it before its events were
    // delivered. The handlers are read from events when the job runs, not when it is queued.
    auto self = shared_from_this();
    auto fail = [&](std::string message) {
      net_.primaryWorker_.at(net_.now_, [self, message] { call(self->events.OnAdFullScreenContentFailed, AdError{message}); });
    };
    if (destroyed_) return fail("The ad was destroyed.");
    if (shown_) return fail("The ad has already been shown.");
    if (net_.showing_) return fail("Another full-screen ad is showing.");
    shown_ = true;
    if (s_.showFails) return fail("The ad could not be shown.");
    Showing s;
    s.ad = self;
    // An interstitial drops the callback, which also makes updateScreen() word its count-down as a
    // close and not as a reward.
    if (format_ != FullScreenFormat::Interstitial) s.onReward = std::move(onReward);
    s.kind = format_ == FullScreenFormat::Interstitial ? "ADVERTISEMENT"
             : format_ == FullScreenFormat::Rewarded   ? "REWARDED VIDEO"
                                                       : "REWARDED AD";
    // Both times are still counted from the opening here; present() turns them into clock times.
    s.closableAt = s_.closableAfter;
    s.viewerClosesAt = s_.viewerClosesAt;
    net_.present(std::move(s));
    net_.primaryWorker_.at(net_.now_, [self] {
      call(self->events.OnAdFullScreenContentOpened);
      call(self->events.OnAdImpressionRecorded);
      call(self->events.OnAdPaid, AdValue{kTestValueMicros, "USD", 3});
    });
  }
  // An ad already on screen stays there until it is closed or ends; the flag stops later shows.
  void Destroy() override { destroyed_ = true; }
  void clicked() {
    auto self = shared_from_this();
    net_.primaryWorker_.at(net_.now_, [self] { call(self->events.OnAdClicked); });
  }

 private:
  TestAdNetwork& net_;
  FullScreenFormat format_;
  TestFullScreenSettings s_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class TestAdNetwork::Banner final : public BannerView, public std::enable_shared_from_this<Banner> {
 public:
  explicit Banner(TestAdNetwork& net) : net_(net) {}
  // The outcome is fixed from the settings at the call. A load that does not fill leaves loadedAt_
  // as it was, so a banner that had loaded earlier stays up.
  void LoadAd(const AdRequest&) override {
    auto self = shared_from_this();
    const double due = net_.loadStart() + net_.settings_.latency;
    const LoadAnswer a = net_.settings_.banner;
    // Stored ahead of time and compared with the clock in onScreen(). Asked for at 1.0 with a
    // latency of 0.5, the banner appears from 1.5.
    if (a == LoadAnswer::Fill) loadedAt_ = due;
    net_.primaryWorker_.at(due, [self, a] {
      if (a == LoadAnswer::Fill) {
        call(self->OnBannerAdLoaded);
        call(self->events.OnAdImpressionRecorded);
        call(self->events.OnAdPaid, AdValue{kTestValueMicros / 10, "USD", 3});
      } else {
        // The fallback text serves LoadAnswer::Nothing, for which loadError() has no error.
        call(self->OnBannerAdLoadFailed, loadError(a).value_or(AdError{"No ad to show."}));
      }
    });
  }
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  void Destroy() override { destroyed_ = true; }
  bool onScreen(double now) const { return visible_ && !destroyed_ && loadedAt_ && now >= *loadedAt_; }

 private:
  TestAdNetwork& net_;
  std::optional<double> loadedAt_;
  // Starts true, so a banner appears once loaded without a call to Show().
  bool visible_ = true;
  bool destroyed_ = false;
};

// --- the primary SDK ----------------------------------------------------------------------

class TestAdNetwork::Primary final : public MobileAds {
 public:
  explicit Primary(TestAdNetwork& net) : net_(net) {}
  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override {
    // The first call fixes the completion time. Later calls reuse it, and their callback is due at
    // once if that time has passed.
    if (!initialisedAt_) initialisedAt_ = net_.now_ + net_.settings_.initialisationLatency;
    net_.primaryWorker_.at(*initialisedAt_, [onComplete = std::move(onComplete)] { call(onComplete, InitializationStatus{}); });
  }
  void LoadInterstitial(const std::string&, const AdRequest&, LoadHandler onLoaded) override {
    load(FullScreenFormat::Interstitial, net_.settings_.interstitial, std::move(onLoaded));
  }
  void LoadRewarded(const std::string&, const AdRequest&, LoadHandler onLoaded) override {
    load(FullScreenFormat::Rewarded, net_.settings_.rewarded, std::move(onLoaded));
  }
  void LoadRewardedInterstitial(const std::string&, const AdRequest&, LoadHandler onLoaded) override {
    load(FullScreenFormat::RewardedInterstitial, net_.settings_.rewardedInterstitial, std::move(onLoaded));
  }
  std::shared_ptr<BannerView> CreateBanner(const std::string&, AdSize, AdPosition) override {
    auto b = std::make_shared<Banner>(net_);
    // Held weakly: the caller's pointer keeps the banner alive, and a newly created banner takes
    // the place of the previous one on screen.
    net_.banner_ = b;
    return b;
  }
  MainThreadQueue& executor() override { return net_.executor_; }

  // A load waits for the initialisation when one is under way.
  double loadStart() const { return initialisedAt_ ? std::max(net_.now_, *initialisedAt_) : net_.now_; }

 private:
  void load(FullScreenFormat format, const TestFullScreenSettings& s, LoadHandler onLoaded) {
    const double due = loadStart() + net_.settings_.latency;
    const LoadAnswer answer = s.load[loads_[static_cast<size_t>(format)]++];
    std::shared_ptr<FullScreenAd> ad;
    if (answer == LoadAnswer::Fill) ad = std::make_shared<Ad>(net_, format, s);
    std::optional<AdError> err = loadError(answer);
    net_.primaryWorker_.at(due, [onLoaded = std::move(onLoaded), ad, err] { call(onLoaded, ad, err); });
  }
  TestAdNetwork& net_;
  std::optional<double> initialisedAt_;
  size_t loads_[3] = {0, 0, 0};  // loads asked for, by format (which answer comes next)
};

// Lets Banner, defined before Primary is complete, wait for the same initialisation as the
// full-screen loads.
double TestAdNetwork::loadStart() const { return primary_->loadStart(); }

// --- the second network -------------------------------------------------------------------

class TestAdNetwork::Second final : public VideoNetwork {
 public:
  explicit Second(TestAdNetwork& net) : net_(net) {}
  bool isInitialized() const override {
    return initialisedAt_ && !net_.settings_.second.initialisationFails && net_.now_ >= *initialisedAt_;
  }
  bool isSupported() const override { return net_.settings_.second.supported; }
  void Initialize(const std::string&, bool, std::shared_ptr<InitializationListener> listener) override {
    const auto& s = net_.settings_.second;
    if (!initialisedAt_) initialisedAt_ = net_.now_ + net_.settings_.initialisationLatency;
    const bool fails = s.initialisationFails || !s.supported;
    net_.secondWorker_.at(*initialisedAt_, [listener, fails] {
      if (!listener) return;
      if (fails)
        listener->OnInitializationFailed(InitializationError::InternalError,
                                         "The test network was set to fail its initialisation.");
      else listener->OnInitializationComplete();
    });
  }
  void Load(const std::string& placementId, std::shared_ptr<LoadListener> listener) override {
    const auto& s = net_.settings_.second;
    auto fail = [&](double due, LoadError e, std::string message) {
      net_.secondWorker_.at(due, [listener, placementId, e, message] {
        if (listener) listener->OnAdFailedToLoad(placementId, e, message);
      });
    };
    if (!initialisedAt_ || s.initialisationFails || !s.supported) {
      return fail(net_.now_, LoadError::InitializeFailed, "The network is not initialised.");
    }
    const double due = std::max(net_.now_, *initialisedAt_) + net_.settings_.latency;
    const LoadAnswer answer = s.load[loads_++];
    if (answer == LoadAnswer::Error) return fail(due, LoadError::InternalError, "Network error.");
    if (answer != LoadAnswer::Fill) return fail(due, LoadError::NoFill, "No fill for placement " + placementId + ".");
    loadedAt_[placementId] = due;
    net_.secondWorker_.at(due, [listener, placementId] {
      if (listener) listener->OnAdLoaded(placementId);
    });
  }
  void Show(const std::string& placementId, std::shared_ptr<ShowListener> listener) override {
    const auto& s = net_.settings_.second;
    auto fail = [&](ShowError e, std::string message) {
      net_.secondWorker_.at(net_.now_, [listener, placementId, e, message] {
        if (listener) listener->OnShowFailure(placementId, e, message);
      });
    };
    auto it = loadedAt_.find(placementId);
    if (!isInitialized()) return fail(ShowError::NotInitialized, "The network is not initialised.");
    if (it == loadedAt_.end() || net_.now_ < it->second)
      return fail(ShowError::NotReady, "Placement " + placementId + " is not ready.");
    if (net_.showing_) return fail(ShowError::AlreadyShowing, "Another ad is showing.");
    loadedAt_.erase(it);  // one show per load
    if (s.showFails) return fail(ShowError::VideoPlayerError, "The video could not be played.");
    Showing show;
    show.placement = placementId;
    show.listener = listener;
    show.kind = "REWARDED VIDEO";
    show.closableAt = s.closableAfter;
    show.viewerClosesAt = s.viewerClosesAt;
    net_.present(std::move(show));
    net_.secondWorker_.at(net_.now_, [listener, placementId] {
      if (listener) listener->OnShowStart(placementId);
    });
  }

 private:
  TestAdNetwork& net_;
  std::optional<double> initialisedAt_;
  std::map<std::string, double> loadedAt_;  // placement -> when its video is ready
  size_t loads_ = 0;                        // loads answered so far (which answer comes next)
};

// --- the network --------------------------------------------------------------------------

TestAdNetwork::TestAdNetwork(MainThreadQueue& executor, TestAdSettings settings)
    : executor_(executor),
      settings_(std::move(settings)),
      primary_(std::make_unique<Primary>(*this)),
      second_(std::make_unique<Second>(*this)) {}

// Defined here because destroying the unique_ptr members needs Primary and Second to be complete
// types.
TestAdNetwork::~TestAdNetwork() = default;

MobileAds& TestAdNetwork::primary() { return *primary_; }
VideoNetwork& TestAdNetwork::second() { return *second_; }

void TestAdNetwork::hostScreen(GameObject& owner) {
  if (screen_) return;
  GameObject& o = owner.world().createObject("Ad Screen", &owner.transform());
  screen_ = o.addComponent<AdScreen>().ref<AdScreen>();
  levels_.clear();
  for (const std::string& name : owner.world().scenes().buildList()) {
    // rfind() from position 0 can match only at the start, which makes this a prefix test.
    if (name.rfind("Level ", 0) == 0) levels_.push_back(name);
  }
}

// present() counts the show first, so the first ad uses shows_ = 1. With five levels the indexes
// run 1, 3, 0, 2, 4. Without levels the card gets an empty name.
std::string TestAdNetwork::levelForCard() {
  if (levels_.empty()) return {};
  // A different level on each ad of the run, in a fixed order, so runs repeat.
  const std::string& name = levels_[static_cast<size_t>((shows_ * 7 + 4) % levels_.size())];
  std::string upper;
  // Changes ASCII letters only; other bytes, such as those of UTF-8 sequences, pass through as
  // they are.
  for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper;
}

void TestAdNetwork::present(Showing s) {
  s.openedAt = now_;
  s.closableAt += now_;
  s.endsAt = now_ + std::max(settings_.adLength, 0.0);
  if (s.viewerClosesAt) *s.viewerClosesAt += now_;
  const std::string kind = s.kind;
  std::weak_ptr<Ad> ad = s.ad;
  showing_ = std::move(s);
  ++shows_;
  if (AdScreen* screen = screen_.get()) {
    screen->present(
        AdCard{kind, levelForCard()}, [this] { closeShowing(); },
        [this, ad] {
          if (auto a = ad.lock()) a->clicked();
          else if (showing_ && showing_->listener) {
            auto l = showing_->listener;
            std::string p = showing_->placement;
            secondWorker_.at(now_, [l, p] { l->OnShowClick(p); });
          }
        });
  }
  updateScreen();
}

// Refuses until frame() has marked the ad closable, so a close through here never counts as a
// skip.
bool TestAdNetwork::closeShowing() {
  if (!showing_ || !showing_->closable) return false;
  finish(true);
  return true;
}

void TestAdNetwork::finish(bool byViewer) {
  Showing s = std::move(*showing_);
  showing_.reset();
  if (AdScreen* screen = screen_.get()) screen->dismiss();
  if (s.ad) {
    primaryWorker_.at(now_, [ad = s.ad] { call(ad->events.OnAdFullScreenContentClosed); });
  } else if (s.listener) {
    // A video the viewer closed before it could be closed was skipped; one watched far enough,
    // or to its end, completes as the settings say.
    const ShowCompletionState ran = settings_.second.end[secondShowsEnded_++];
    const ShowCompletionState state = byViewer && !s.closable ? ShowCompletionState::Skipped : ran;
    secondWorker_.at(now_, [l = s.listener, p = s.placement, state] { l->OnShowComplete(p, state); });
  }
}

void TestAdNetwork::updateScreen() {
  AdScreen* screen = screen_.get();
  if (!screen || !showing_) return;
  const Showing& s = *showing_;
  // A second-network show counts as rewarded through its listener, as it has no onReward.
  const bool rewarded = s.onReward || s.listener;
  // Rounds up, so 2.1 seconds left reads "3". The small subtraction keeps floating-point noise
  // just above 2 from reading "3" too.
  auto whole = [](double t) { return std::to_string(static_cast<int>(std::ceil(std::max(t, 0.0) - 1e-9))); };
  std::string text;
  if (!s.closable) text = rewarded ? "Reward in " + whole(s.closableAt - now_) : "Close in " + whole(s.closableAt - now_);
  else text = rewarded ? "Reward earned" : "Ends in " + whole(s.endsAt - now_);
  const double length = s.endsAt - s.openedAt;
  // An ad of zero length counts as fully played, which avoids dividing by zero.
  screen->setCountdown(text, s.closable, length > 0.0 ? static_cast<float>((now_ - s.openedAt) / length) : 1.0f);
}

void TestAdNetwork::frame(double unscaledTime) {
  now_ = unscaledTime;
  if (showing_) {
    Showing& s = *showing_;
    // Tested before the end, so one long frame that passes both times still earns the reward. If
    // adLength is shorter than closableAfter, the ad ends without one.
    if (!s.closable && now_ >= s.closableAt) {
      s.closable = true;
      if (s.onReward) primaryWorker_.at(now_, [f = s.onReward] { f(Reward{"reward", kRewardAmount}); });
    }
    // Does not wait for closable: with closableAfter 5 and viewerClosesAt 2, a second-network
    // video is closed at 2 and reported as skipped. The viewer's close also wins over an end
    // reached in the same frame.
    if (s.viewerClosesAt && now_ >= *s.viewerClosesAt) finish(true);
    else if (now_ >= s.endsAt) finish(false);
    else updateScreen();
  }
  if (AdScreen* screen = screen_.get()) {
    auto b = banner_.lock();
    screen->setBanner(b && b->onScreen(now_));
  }
  // Run last, so that rewards and closes queued above at now_ are already due in this frame.
  primaryWorker_.advance(now_);
  secondWorker_.advance(now_);
}

}  // namespace engine
