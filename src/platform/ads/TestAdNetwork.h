// The built-in test ad network: one implementation of both ad SDKs that behaves as a real one
// does on a phone, so that the game's ads service runs for real on desktops and in tests.
//  - Loads are answered after `latency` seconds, on a worker thread of the network; the
//    primary SDK and the second network have a worker each, and every notification (load
//    answers, initialisation, full-screen events, rewards, show results) arrives on one.
//  - Loads asked for before the primary SDK's initialisation completed are accepted and
//    answered `latency` after it completes.
//  - A shown ad takes the screen through the AdScreen hosted on the ads service's object: the
//    count-down, the close button once the ad may be closed, the end after `adLength`.
//  - What fills, fails or is skipped is set by TestAdSettings (the runner's `--ads FILE`), for
//    every load or show alike or one after the other ("nofill" once, then "fill").
// Every time counts on the run's unscaled game-loop clock as given to frame(), and worker
// jobs run only inside frame(), so a headless run repeats exactly from its seed and input.
// Depends on the main-thread queue (the executor), the AdScreen and the scene list (for the
// level a card shows).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdPlatform.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/core/Ref.h"

namespace engine {

class MainThreadQueue;

class TestAdNetwork final : public AdPlatform {
 public:
  TestAdNetwork(MainThreadQueue& executor, ads::TestAdSettings settings = {});
  ~TestAdNetwork() override;

  ads::MobileAds& primary() override;
  ads::VideoNetwork& second() override;
  void hostScreen(GameObject& owner) override;
  void frame(double unscaledTime) override;

  const ads::TestAdSettings& settings() const { return settings_; }
  // The full-screen ad on screen now, if any (main thread).
  bool showing() const { return showing_.has_value(); }
  // Closes the ad on screen as its close button does (main thread); false when none is up or
  // it may not be closed yet.
  bool closeShowing();
  // The screen hosted by hostScreen(), or null.
  AdScreen* screen() const { return screen_.get(); }

  class Primary;
  class Second;
  class Ad;
  class Banner;

 private:
  friend class Primary;
  friend class Second;
  friend class Ad;
  friend class Banner;

  // An ad on screen: a primary full-screen ad or the second network's video.
  struct Showing {
    std::shared_ptr<Ad> ad;  // primary; null for the second network
    std::function<void(const ads::Reward&)> onReward;
    std::string placement;  // second network
    std::shared_ptr<ads::ShowListener> listener;
    std::string kind;
    double openedAt = 0.0, closableAt = 0.0, endsAt = 0.0;
    std::optional<double> viewerClosesAt;
    bool closable = false;
  };
  double loadStart() const;
  void present(Showing s);
  void finish(bool byViewer);
  void updateScreen();
  std::string levelForCard();

  MainThreadQueue& executor_;
  ads::TestAdSettings settings_;
  std::unique_ptr<Primary> primary_;
  std::unique_ptr<Second> second_;
  ads::AdWorker primaryWorker_;
  ads::AdWorker secondWorker_;
  Ref<AdScreen> screen_;
  std::vector<std::string> levels_;  // scene names a card may show
  std::optional<Showing> showing_;
  std::weak_ptr<Banner> banner_;
  double now_ = 0.0;
  uint64_t shows_ = 0;
  size_t secondShowsEnded_ = 0;  // the second network's shows that ended (which end comes next)
};

}  // namespace engine
