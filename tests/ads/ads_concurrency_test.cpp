// The reward hand-off under racing notifications: thousands of randomised schedules in which
// several threads deliver an ad's notifications (duplicated, out of order, stale ones of earlier
// ads, some during a scene change) while the main thread runs frames. Each finished video must
// pay exactly once. Run in the ThreadSanitizer build too (docs/ads.md).
#include <atomic>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ZetrovaSdk.h"
#include "core/PrefKeys.h"
#include "platform/ads/AdPlatform.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace {

namespace ads = engine::ads;

// SDKs whose notifications the test delivers itself, from its own threads. Every operation is
// called on the main thread and only records what it was asked.
class ScriptedAds final : public engine::AdPlatform, ads::MobileAds, ads::VideoNetwork {
 public:
  // The flag shown covers both a used and a destroyed ad, so CanShowAd() turns false after either
  // and never turns true again. One Ad object therefore serves one round.
  class Ad final : public ads::FullScreenAd {
   public:
    explicit Ad(ads::FullScreenFormat f) : format_(f) {}
    ads::FullScreenFormat format() const override { return format_; }
    bool CanShowAd() const override { return !shown; }
    // Nothing is notified from here. The reward callback is only stored, so Show must have run
    // before an event that calls onReward is raced.
    void Show(std::function<void(const ads::Reward&)> r) override {
      shown = true;
      onReward = std::move(r);
    }
    void Destroy() override { shown = true; }
    bool shown = false;
    std::function<void(const ads::Reward&)> onReward;

   private:
    ads::FullScreenFormat format_;
  };
  class Banner final : public ads::BannerView {
    void LoadAd(const ads::AdRequest&) override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
  };

  explicit ScriptedAds(engine::MainThreadQueue& q) : queue_(q) {}
  ads::MobileAds& primary() override { return *this; }
  ads::VideoNetwork& second() override { return *this; }

  // The callback is dropped, so the primary SDK never reports that it is initialised. The test
  // relies on the service asking for its rewarded ad all the same.
  void Initialize(std::function<void(const ads::InitializationStatus&)>) override {}
  void LoadInterstitial(const std::string&, const ads::AdRequest&, ads::LoadHandler) override {}
  // Each request replaces the handler before it, so a round always answers the newest one.
  void LoadRewarded(const std::string&, const ads::AdRequest&, ads::LoadHandler h) override { rewardedLoad = std::move(h); }
  void LoadRewardedInterstitial(const std::string&, const ads::AdRequest&, ads::LoadHandler) override {}
  std::shared_ptr<ads::BannerView> CreateBanner(const std::string&, ads::AdSize, ads::AdPosition) override {
    return std::make_shared<Banner>();
  }
  engine::MainThreadQueue& executor() override { return queue_; }

  bool isInitialized() const override { return true; }
  bool isSupported() const override { return true; }
  void Initialize(const std::string&, bool, std::shared_ptr<ads::InitializationListener>) override {}
  void Load(const std::string&, std::shared_ptr<ads::LoadListener> l) override { secondLoad = std::move(l); }
  // The listener of the previous round stays in secondShow until the next call, so the pointer
  // alone cannot prove a new show. The counter can.
  void Show(const std::string&, std::shared_ptr<ads::ShowListener> l) override {
    secondShow = std::move(l);
    ++secondShows;
  }

  ads::LoadHandler rewardedLoad;
  std::shared_ptr<ads::LoadListener> secondLoad;
  std::shared_ptr<ads::ShowListener> secondShow;
  int secondShows = 0;

 private:
  engine::MainThreadQueue& queue_;
};

// Runs `events` (each a notification) spread over `threads` threads in a shuffled order,
// while the main thread keeps running frames; one frame may load a scene.
void race(engine::World& world, std::vector<std::function<void()>> events, std::mt19937& rng, int threads, bool changeScene) {
  std::shuffle(events.begin(), events.end(), rng);
  std::vector<std::vector<std::function<void()>>> perThread(static_cast<size_t>(threads));
  for (size_t i = 0; i < events.size(); ++i) perThread[rng() % static_cast<size_t>(threads)].push_back(std::move(events[i]));
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  for (auto& list : perThread) {
    const unsigned seed = static_cast<unsigned>(rng());
    workers.emplace_back([&done, list = std::move(list), seed] {
      std::minstd_rand local(seed);
      for (const auto& e : list) {
        if (local() % 3 == 0) std::this_thread::yield();
        e();
      }
      ++done;
    });
  }
  bool loaded = !changeScene;
  while (done < threads) {
    if (!loaded && rng() % 2) {
      world.scenes().loadScene("Level");
      loaded = true;
    }
    world.tick(1.0f / 60.0f);
  }
  for (auto& w : workers) w.join();
  world.tick(1.0f / 60.0f);  // what the last notifications posted
}

TEST(AdsConcurrency, EachFinishedVideoPaysExactlyOnce) {
  engine::LogCapture quiet;  // the status lines of thousands of videos
  engine::World world;
  world.scenes().setBuildList({"Level"});
  world.scenes().setLoader([](engine::World& w, const std::string&) -> std::optional<std::string> {
    w.createObject("Level ground");
    return std::nullopt;
  });
  // The reference is taken before ownership moves to the world. It stays valid because the
  // platform is not replaced during the test.
  auto owned = std::make_unique<ScriptedAds>(world.mainThread());
  ScriptedAds& sdk = *owned;
  world.setAds(std::move(owned));
  auto& service = world.createObject("Ads Service").addComponent<game::ZetrovaSdk>();
  // The first frame runs the service's start, which hands over the load handler and the listener
  // that the rounds answer.
  world.tick(1.0f / 60.0f);
  ASSERT_TRUE(sdk.rewardedLoad && sdk.secondLoad);

  // The seed is fixed, but runs can still differ: race() draws a number per frame until its scene
  // is loaded, and workers that finish first cut those draws short.
  std::mt19937 rng(20261224);
  // These lists keep finished ads and listeners alive, so that a late notification still has an
  // object to arrive at.
  std::vector<std::shared_ptr<ScriptedAds::Ad>> oldAds;
  std::vector<std::shared_ptr<ads::ShowListener>> oldShows;
  constexpr int kRounds = 2000;
  int paid = 0;
  for (int round = 0; round < kRounds; ++round) {
    const bool primaryRound = rng() % 2 == 0;
    std::vector<std::function<void()>> events;
    // Stale notifications of earlier videos, which must pay nothing.
    if (!oldAds.empty()) {
      // This round's ad joins the list only further down, so the one picked here always belongs to
      // an earlier round.
      auto old = oldAds[rng() % oldAds.size()];
      events.push_back([old] { old->events.OnAdFullScreenContentClosed(); });
    }
    if (!oldShows.empty()) {
      auto old = oldShows[rng() % oldShows.size()];
      events.push_back([old] { old->OnShowComplete("Rewarded_Android", ads::ShowCompletionState::Completed); });
    }

    if (primaryRound) {
      // The rewarded ad loads on another thread; once it is stored, the player asks for it.
      auto ad = std::make_shared<ScriptedAds::Ad>(ads::FullScreenFormat::Rewarded);
      // The handler runs off the main thread, but the join means only the load crosses threads
      // here. The race itself starts later.
      std::thread([h = sdk.rewardedLoad, ad] { h(ad, std::nullopt); }).join();
      // The load becomes visible to the main thread through a frame, so a few are allowed before
      // giving up.
      for (int i = 0; i < 3 && !service.isVideoAdsAvailable(); ++i) world.tick(1.0f / 60.0f);
      ASSERT_TRUE(service.isVideoAdsAvailable()) << "round " << round;
      service.ShowZetrovaVideoAdsToContinue(500);
      ASSERT_TRUE(ad->shown) << "round " << round << ": the primary ad is tried first";
      // One to three closes for one video: with three, a payment per close would give 1500 coins
      // instead of 500.
      const int closes = 1 + static_cast<int>(rng() % 3);
      for (int i = 0; i < closes; ++i) events.push_back([ad] { ad->events.OnAdFullScreenContentClosed(); });
      events.push_back([ad] { ad->events.OnAdFullScreenContentOpened(); });
      events.push_back([ad] { ad->events.OnAdImpressionRecorded(); });
      events.push_back([ad] { ad->events.OnAdPaid(ads::AdValue{1500, "USD", 3}); });
      // The reward's own amount of 10 must not reach the coins. Only the code 500 decides the
      // payment.
      events.push_back([ad] { ad->onReward(ads::Reward{"coins", 10}); });
      oldAds.push_back(ad);
    } else {
      std::thread([l = sdk.secondLoad] { l->OnAdLoaded("Rewarded_Android"); }).join();
      // No primary ad can be chosen here: the last one was already shown and its newer request is
      // unanswered. The service has to fall through to the second network.
      for (int i = 0; i < 3 && !service.secondNetworkVideoLoaded(); ++i) world.tick(1.0f / 60.0f);
      ASSERT_TRUE(service.isVideoAdsAvailable()) << "round " << round;
      const int shows = sdk.secondShows;
      service.ShowZetrovaVideoAdsToContinue(500);
      ASSERT_EQ(sdk.secondShows, shows + 1) << "round " << round;
      auto show = sdk.secondShow;
      const int completes = 1 + static_cast<int>(rng() % 3);
      for (int i = 0; i < completes; ++i) {
        events.push_back([show] { show->OnShowComplete("Rewarded_Android", ads::ShowCompletionState::Completed); });
      }
      events.push_back([show] { show->OnShowStart("Rewarded_Android"); });
      // A completion that names another placement is mixed in as noise beside the real ones.
      events.push_back([show] { show->OnShowComplete("Other_Placement", ads::ShowCompletionState::Completed); });
      oldShows.push_back(show);
    }
    // Two to four threads, with a scene change allowed in about one round in four.
    race(world, std::move(events), rng, 2 + static_cast<int>(rng() % 3), rng() % 4 == 0);
    ++paid;
    // The total is checked after every round, so a missed or doubled payment stops the test where
    // it happened. After the third round it must be exactly 1500.
    ASSERT_EQ(world.prefs().getInt(game::keys::kCoin), 500 * paid) << "round " << round;
    // Code and flag must both be cleared, or the next round would start with a hand-off half done.
    ASSERT_EQ(service.pendingVideoCode(), 0) << "round " << round;
    ASSERT_FALSE(service.videoOver()) << "round " << round;
  }
  EXPECT_EQ(game::ZetrovaSdk::instance.get(), &service) << "the service survived the scene changes";
}

}  // namespace
