// Rewarded videos keep coming back: a failed load is asked for again after a wait that doubles
// (2, 4, 8, ... at most 60 s of real time), a used or failed video loads anew (a skipped
// second-network video too), and the WATCH VIDEO buttons show disabled while no video can be
// shown. The test ad network scripts its answers one request at a time.
#include <optional>

#include "ads/WatchVideoButton.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/net/Network.h"
#include "platform/ui/UiComponents.h"

#include "ads/AdsFixture.h"

namespace {

using ads_testing::AdsFixture;
using engine::ads::Answers;
using engine::ads::LoadAnswer;
using engine::ads::ShowCompletionState;
using engine::ads::TestAdSettings;
using AdsReload = AdsFixture;

TestAdSettings onlyRewarded(Answers<LoadAnswer> rewarded) {
  TestAdSettings s;
  s.interstitial.load = s.rewardedInterstitial.load = s.second.load = LoadAnswer::NoFill;
  s.rewarded.load = std::move(rewarded);
  return s;
}

// A load that keeps failing is asked for again 2, 4, 8, 16, 32 s after each failure, then every
// 60 s; the first request is at start, every answer 0.5 s after its request (0.2 s later for the
// first: the SDK's initialisation).
TEST_F(AdsReload, AFailedLoadIsAskedForAgainAfterAWaitThatDoubles) {
  startService(onlyRewarded(LoadAnswer::NoFill));
  const double requestsAt[] = {0.0, 2.7, 7.2, 15.7, 32.2, 64.7, 125.2};
  int asked = 1;
  for (double at : requestsAt) {
    if (at == 0.0) continue;
    simulate(static_cast<float>(at - 0.1 - world.time().unscaledTimePrecise()));
    EXPECT_EQ(count("Requesting Rewarded ad."), 2 * asked) << "before " << at << " s";
    simulate(0.2f);
    ++asked;
    EXPECT_EQ(count("Requesting Rewarded ad."), 2 * asked) << "after " << at << " s";
  }
  EXPECT_FALSE(ads->isVideoAdsAvailable());
}

TEST_F(AdsReload, ALoadThatFailedOnceGivesAVideoAfterTheWaitAndTheWaitStartsAgainAfter) {
  Answers<LoadAnswer> answers(LoadAnswer::Fill);
  answers.first = {LoadAnswer::Error, LoadAnswer::Nothing, LoadAnswer::Fill, LoadAnswer::NoFill};
  startService(onlyRewarded(answers));
  simulate(3.0f);
  EXPECT_EQ(count("Rewarded ad failed to load with error: Network error."), 2);
  EXPECT_FALSE(ads->isVideoAdsAvailable());
  ASSERT_TRUE(runUntil([&] { return ads->isVideoAdsAvailable(); }, 5.0f)) << "the third request fills, 4 s after the second";
  EXPECT_EQ(count("Rewarded ad failed to load."), 2);
  // Watched and closed, the next load fails: its wait is 2 s again, not 8.
  ads->ShowZetrovaVideoAdsToContinue(500);
  simulate(5.1f);
  ASSERT_TRUE(net->closeShowing());
  EXPECT_TRUE(runUntil([&] { return count("Rewarded ad failed to load with error: No fill.") == 2; }, 1.0f));
  log.clear();
  simulate(1.9f);
  EXPECT_EQ(count("Requesting Rewarded ad."), 0);
  EXPECT_TRUE(runUntil([&] { return ads->isVideoAdsAvailable(); }, 1.0f));
  EXPECT_EQ(coins(), 500);
}

// A request asked for by hand while a retry waits replaces it: one load, not two.
TEST_F(AdsReload, ARequestWhileARetryWaitsReplacesIt) {
  Answers<LoadAnswer> answers(LoadAnswer::Fill);
  answers.first = {LoadAnswer::NoFill};
  startService(onlyRewarded(answers));
  simulate(1.0f);
  ads->RequestAndLoadRewardedAd();
  simulate(3.0f);
  EXPECT_EQ(count("Requesting Rewarded ad."), 4) << "the start's and the hand's, no retry";
  EXPECT_EQ(count("Rewarded ad loaded."), 2);
  EXPECT_TRUE(ads->isVideoAdsAvailable());
}

// One skipped second-network video used to leave the video offered but dead for the rest of the
// run (the network had used it up). It loads anew, and the next one is watched and paid.
TEST_F(AdsReload, AfterASkippedSecondNetworkVideoTheNextOneIsShownAndPays) {
  TestAdSettings s = onlyRewarded(LoadAnswer::NoFill);
  s.second.load = LoadAnswer::Fill;
  s.second.end = Answers<ShowCompletionState>(ShowCompletionState::Completed);
  s.second.end.first = {ShowCompletionState::Skipped};
  startService(s);
  ASSERT_TRUE(runUntil([&] { return ads->secondNetworkVideoLoaded(); }));
  ads->ShowZetrovaVideoAdsToContinue(500);
  simulate(8.1f);
  EXPECT_FALSE(screen().presenting());
  EXPECT_EQ(coins(), 0) << "skipped: nothing paid";
  EXPECT_FALSE(ads->isVideoAdsAvailable());
  ASSERT_TRUE(runUntil([&] { return ads->isVideoAdsAvailable(); }, 1.0f));
  ads->ShowZetrovaVideoAdsToContinue(500);
  EXPECT_TRUE(screen().presenting()) << "the new video shows";
  simulate(8.1f);
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(count("Second network rewarded ad completed."), 1);
}

// The second network: a failed load is asked for again after the wait; a failed show loads
// anew; a show refused because another ad is up keeps the video.
TEST_F(AdsReload, TheSecondNetworksFailedLoadIsAskedForAgain) {
  TestAdSettings s = onlyRewarded(LoadAnswer::NoFill);
  s.second.load = Answers<LoadAnswer>(LoadAnswer::Fill);
  s.second.load.first = {LoadAnswer::Error};
  startService(s);
  simulate(2.5f);
  EXPECT_FALSE(ads->secondNetworkVideoLoaded());
  EXPECT_TRUE(runUntil([&] { return ads->secondNetworkVideoLoaded(); }, 1.0f)) << "asked again 2 s after the failure";
}

TEST_F(AdsReload, TheSecondNetworksFailedShowLoadsAnew) {
  TestAdSettings s = onlyRewarded(LoadAnswer::NoFill);
  s.second.load = LoadAnswer::Fill;
  s.second.showFails = true;
  startService(s);
  ASSERT_TRUE(runUntil([&] { return ads->secondNetworkVideoLoaded(); }));
  ads->ShowZetrovaVideoAdsToContinue(500);
  simulate(0.1f);
  EXPECT_FALSE(ads->secondNetworkVideoLoaded()) << "the failed show used it up";
  EXPECT_FALSE(ads->isVideoAdsAvailable());
  EXPECT_TRUE(runUntil([&] { return ads->secondNetworkVideoLoaded(); }, 1.0f)) << "loaded anew";
  EXPECT_EQ(ads->pendingVideoCode(), 500) << "nothing was answered";
}

TEST_F(AdsReload, AShowRefusedWhileAnotherAdIsUpKeepsTheSecondNetworksVideo) {
  startService();
  ASSERT_TRUE(runUntil([&] { return ready() && ads->secondNetworkVideoLoaded(); }));
  ads->ShowInterstitialAd();
  ads->ShowSecondNetworkRewardedAd();  // refused: the interstitial is up
  simulate(0.1f);
  EXPECT_TRUE(ads->secondNetworkVideoLoaded());
}

// The WATCH VIDEO button is enabled exactly while a tap can show a video (and, for the home
// screen's, while the internet is reachable).
TEST_F(AdsReload, TheWatchVideoButtonShowsWhetherItCanWork) {
  Answers<LoadAnswer> answers(LoadAnswer::Fill);
  answers.first = {LoadAnswer::NoFill};
  startService(onlyRewarded(answers));
  auto& panel = world.createObject("Offer Yes");
  auto& button = panel.addComponent<engine::Button>();
  panel.addComponent<game::WatchVideoButton>();
  auto& home = world.createObject("Watch Video");
  auto& homeButton = home.addComponent<engine::Button>();
  auto& homeState = world.createObject("Watch Video State").addComponent<game::WatchVideoButton>();
  homeState.button = homeButton.ref<engine::Button>();
  homeState.needsNetwork = true;
  engine::net::forceReachable(true);
  simulate(1.0f);
  EXPECT_FALSE(button.interactable) << "the first load failed: no video";
  EXPECT_FALSE(homeButton.interactable);
  ASSERT_TRUE(runUntil([&] { return ads->isVideoAdsAvailable(); }, 3.0f));
  simulate(0.3f);
  EXPECT_TRUE(button.interactable) << "the retry filled";
  EXPECT_TRUE(homeButton.interactable);
  engine::net::forceReachable(false);
  simulate(0.3f);
  EXPECT_TRUE(button.interactable) << "the level's offer does not ask for the network";
  EXPECT_FALSE(homeButton.interactable) << "the home screen's video needs it";
  engine::net::forceReachable(std::nullopt);
}

// --- the settings that script the test network -------------------------------------------------

TEST(TestAdSettings, AnswersComeOneARequestAndTheLastRepeats) {
  auto r = engine::ads::parseTestAdSettings(
      R"({"rewarded": {"load": ["nofill", "error", "fill"]}, "secondNetwork": {"load": "error", "end": ["skipped", "completed"]}})");
  ASSERT_TRUE(std::holds_alternative<TestAdSettings>(r)) << std::get<std::string>(r);
  const TestAdSettings& s = std::get<TestAdSettings>(r);
  const LoadAnswer expected[] = {LoadAnswer::NoFill, LoadAnswer::Error, LoadAnswer::Fill, LoadAnswer::Fill};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(s.rewarded.load[i], expected[i]) << "request " << i;
  EXPECT_EQ(s.interstitial.load[0], LoadAnswer::Fill);
  EXPECT_EQ(s.second.load[5], LoadAnswer::Error);
  EXPECT_EQ(s.second.end[0], ShowCompletionState::Skipped);
  EXPECT_EQ(s.second.end[1], ShowCompletionState::Completed);
  EXPECT_EQ(s.second.end[9], ShowCompletionState::Completed);
  struct Bad {
    const char* json;
    const char* says;
  };
  for (const Bad& b : {Bad{R"({"rewarded": {"load": []}})", "rewarded.load must not be an empty list"},
                       Bad{R"({"rewarded": {"load": ["fill", 3]}})", "rewarded.load must be"},
                       Bad{R"({"secondNetwork": {"end": ["done"]}})", "secondNetwork.end must be"}}) {
    auto bad = engine::ads::parseTestAdSettings(b.json);
    ASSERT_TRUE(std::holds_alternative<std::string>(bad)) << b.json;
    EXPECT_NE(std::get<std::string>(bad).find(b.says), std::string::npos) << std::get<std::string>(bad);
  }
}

}  // namespace
