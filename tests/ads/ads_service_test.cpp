// The ads service against the built-in test ad network, set up per case: start-up, the load
// cycles and their status lines, the banner, the video choice, the screen-leaving ad, the second
// network, the reward hand-off (code 500 pays 500 coins when no home screen is there) and the
// ad screen.
#include <thread>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

#include "ads/AdsFixture.h"

namespace {

using ads_testing::AdsFixture;
using engine::ads::LoadAnswer;
using engine::ads::TestAdSettings;
using AdsService = AdsFixture;

// With the three primary full-screen formats unfilled, the service can only get a video from the
// second network. Its settings keep their defaults, and callers adjust them as needed.
TestAdSettings onlySecondNetwork() {
  TestAdSettings s;
  s.interstitial.load = LoadAnswer::NoFill;
  s.rewarded.load = LoadAnswer::NoFill;
  s.rewardedInterstitial.load = LoadAnswer::NoFill;
  return s;
}

TEST_F(AdsService, StartsBothNetworksAndLoadsEveryFullScreenFormat) {
  startService();
  const std::vector<std::string> first = {"===== ZetrovaSdk Awake", "===== ZetrovaSdk Start", "Requesting Interstitial ad.",
                                          "Requesting Rewarded ad.", "Requesting Rewarded Interstitial ad."};
  // Only one frame has run, so each request line is here once. Its repeat belongs to the next
  // frame.
  ASSERT_EQ(log.lines(), first);
  EXPECT_FALSE(ads->isVideoAdsAvailable());
  ASSERT_TRUE(runUntil([&] { return ready() && ads->secondNetworkVideoLoaded(); }));
  // The last load may have been reported in the frame that ended the wait, so a few more frames
  // let the repeats of its line arrive.
  simulate(0.1f);
  for (const char* line : {"Initialization complete.", "Interstitial ad loaded.", "Rewarded ad loaded.",
                           "Rewarded interstitial ad loaded.", "Requesting Rewarded ad."}) {
    EXPECT_EQ(count(line), 2) << line;
  }
  // The second network's lines are printed once, without the repeat that the primary's status
  // lines get.
  EXPECT_EQ(count("Second network initialization complete."), 1);
  EXPECT_FALSE(ads->hasBanner());
  EXPECT_EQ(game::ZetrovaSdk::instance.get(), ads);
}

// The status print: once at once, on the calling thread, and once more during the next frame.
TEST_F(AdsService, EveryStatusLineComesAgainDuringTheNextFrame) {
  std::vector<std::pair<std::string, std::thread::id>> lines;
  startService();
  // The sink writes into a local vector, so it is taken out again before the lines are read and
  // the vector goes away.
  engine::setLogSink([&](std::string_view l) { lines.emplace_back(std::string(l), std::this_thread::get_id()); });
  const auto main = std::this_thread::get_id();
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  // The wait ends as soon as the ads are ready, which can be before the second copy is printed.
  // This frame brings it.
  frame();
  engine::setLogSink({});
  int loaded = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].first != "Rewarded ad loaded.") continue;
    ++loaded;
    // For the first copy loaded is 1, so the thread must not be the main one. For the second it is
    // 2, so it must be.
    EXPECT_EQ(lines[i].second == main, loaded == 2) << "the first copy comes from the network's thread";
  }
  EXPECT_EQ(loaded, 2);
  // A line printed on the main thread: its second copy only after a frame.
  log.clear();
  engine::LogCapture cap;
  ads->ShowInterstitialAd();  // shown: nothing printed by the service itself
  // Showing and then destroying leaves the service without an interstitial, so the next show
  // request takes the not-ready path. The capture is cleared first, so only that request's lines
  // are counted.
  ads->DestroyInterstitialAd();
  frame();
  cap.clear();
  ads->ShowInterstitialAd();
  EXPECT_EQ(cap.count("Interstitial ad is not ready yet."), 1);
  frame();
  EXPECT_EQ(cap.count("Interstitial ad is not ready yet."), 2);
}

TEST_F(AdsService, BannerIsAbsentUntilRequestedAndThenAStripTopRight) {
  startService();
  log.clear();
  // Without a requested banner these three calls must do nothing, and above all must not create
  // one.
  ads->HideBannerAds();
  ads->ShowBannerAds();
  ads->DestroyBannerAd();
  simulate(1.0f);
  EXPECT_FALSE(ads->hasBanner());
  EXPECT_FALSE(screen().bannerShown());
  ads->RequestBannerAd();
  simulate(1.0f);
  EXPECT_EQ(count("Requesting Banner ad."), 2);
  EXPECT_EQ(count("Banner ad loaded."), 2);
  EXPECT_EQ(count("Banner ad recorded an impression."), 2);
  EXPECT_EQ(count("Banner ad received a paid event. (currency: USD, value: 150"), 2);
  ASSERT_TRUE(screen().bannerShown());
  auto rect = world.find("Ad Banner")->getComponent<engine::Image>()->screenRect();
  // The rect holds x, y, width and height with y growing upwards, so these sums are the right and
  // top edges. They must meet the corner of the 480 by 800 screen.
  EXPECT_FLOAT_EQ(rect->x + rect->z, 480.0f);
  EXPECT_FLOAT_EQ(rect->y + rect->w, 800.0f);
  // Hiding keeps the banner, so showing it again needs no new request. Destroying it comes last
  // because it ends that.
  ads->HideBannerAds();
  frame();
  EXPECT_FALSE(screen().bannerShown());
  ads->ShowBannerAds();
  frame();
  EXPECT_TRUE(screen().bannerShown());
  ads->DestroyBannerAd();
  frame();
  EXPECT_FALSE(screen().bannerShown());
}

TEST_F(AdsService, ABannerThatFailsStaysEmpty) {
  TestAdSettings s;
  s.banner = LoadAnswer::NoFill;
  startService(s);
  ads->RequestBannerAd();
  simulate(1.0f);
  // One failure gives two lines, the direct print and its repeat in the next frame.
  EXPECT_EQ(count("Banner ad failed to load with error: No fill."), 2);
  EXPECT_FALSE(screen().bannerShown());
}

// A failed load prints its line (and is asked for again later: ads_reload_test.cpp).
TEST_F(AdsService, LoadFailuresPrintTheirLine) {
  struct Case {
    LoadAnswer answer;
    const char* rewardedLine;
    const char* interstitialLine;
  };
  for (const Case& c : {Case{LoadAnswer::NoFill, "Rewarded ad failed to load with error: No fill.",
                             "Interstitial ad failed to load with error: No fill."},
                        Case{LoadAnswer::Error, "Rewarded ad failed to load with error: Network error.",
                             "Interstitial ad failed to load with error: Network error."},
                        Case{LoadAnswer::Nothing, "Rewarded ad failed to load.", "Interstitial ad failed to load."}}) {
    engine::World w;
    engine::LogCapture cap;
    TestAdSettings s;
    s.rewarded.load = s.interstitial.load = s.rewardedInterstitial.load = c.answer;
    w.setAds(std::make_unique<engine::TestAdNetwork>(w.mainThread(), s));
    auto& sdk = w.createObject("Ads Service").addComponent<game::ZetrovaSdk>();
    for (int i = 0; i < 120; ++i) w.tick(kFrame);  // 2 s: the first answers, before any new request
    EXPECT_EQ(cap.count(c.rewardedLine), 2) << c.rewardedLine;
    EXPECT_EQ(cap.count(c.interstitialLine), 2) << c.interstitialLine;
    EXPECT_EQ(cap.count("Requesting Rewarded ad."), 2);
    EXPECT_FALSE(sdk.isInterstitalAvailable());
    EXPECT_TRUE(sdk.isVideoAdsAvailable()) << "the second network still fills";
  }
}

TEST_F(AdsService, ARewardedAdClosedEarlyStillHandsOff) {
  TestAdSettings s;
  // The viewer leaves after 1 s, before the reward is granted, and the 1.5 s below run past that
  // moment. The payment must therefore hang on the close and not on the reward.
  s.rewarded.viewerClosesAt = 1.0;
  startService(s);
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  log.clear();
  ads->ShowZetrovaVideoAdsToContinue(500);
  EXPECT_TRUE(screen().presenting());
  simulate(1.5f);
  EXPECT_FALSE(screen().presenting());
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(ads->pendingVideoCode(), 0);
  EXPECT_EQ(count("Rewarded ad granted a reward: 10"), 0) << "closed before the reward";
  EXPECT_EQ(count("Rewarded ad closed."), 2);
  EXPECT_EQ(count("Requesting Rewarded ad."), 2) << "a new rewarded ad is requested";
}

TEST_F(AdsService, AWatchedRewardedAdPaysOnceAfterItsCloseButton) {
  startService();
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  world.time().setTimeScale(0.0f);  // the offer stops game time; the count-down does not
  log.clear();
  ads->ShowZetrovaVideoAdsToContinue(500);
  simulate(1.0f);
  EXPECT_FALSE(world.find("Ad Close"));
  EXPECT_EQ(world.find("Ad Countdown")->getComponent<engine::Text>()->text, "Reward in 4");
  simulate(4.1f);
  ASSERT_TRUE(world.find("Ad Close"));
  EXPECT_EQ(count("Rewarded ad granted a reward: 10"), 2);
  EXPECT_EQ(coins(), 0) << "the hand-off waits for the close";
  tap("Ad Close");
  frame();
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  simulate(10.0f);
  EXPECT_EQ(coins(), 500);
  const std::vector<std::string> order = {"Rewarded ad opening.",
                                          "Rewarded ad recorded an impression.",
                                          "Rewarded ad received a paid event. (currency: USD, value: 1500",
                                          "Rewarded ad granted a reward: 10",
                                          "Rewarded ad closed.",
                                          "Requesting Rewarded ad.",
                                          "Rewarded ad loaded."};
  int at = 0;
  for (const auto& line : order) {
    int i = log.indexOf(line, at);
    EXPECT_GE(i, at) << line << " in order";
    at = i < 0 ? at : i;
  }
}

TEST_F(AdsService, AnAdNotClosedEndsByItselfAfterItsLength) {
  TestAdSettings s;
  // Nobody taps the close button here. At 5.9 s the ad is still up, and at 6.2 s it has ended by
  // itself and pays like a closed one.
  s.adLength = 6.0;
  startService(s);
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  ads->ShowZetrovaVideoAdsToContinue(500);
  simulate(5.9f);
  EXPECT_TRUE(screen().presenting());
  simulate(0.3f);
  EXPECT_FALSE(screen().presenting());
  EXPECT_EQ(coins(), 500);
}

TEST_F(AdsService, TheAdScreenTakesTheInputAndSuspendsTheGame) {
  startService();
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  int updates = 0;
  auto& game = world.createObject("Game").addComponent<testing_support::Probe>();
  game.onUpdate = [&](testing_support::Probe&) { ++updates; };
  engine::audioOf(world);  // the game has sound
  frame();
  ads->adsCall();
  ASSERT_TRUE(screen().presenting());
  EXPECT_TRUE(world.suspended());
  const int updatesBefore = updates;
  frame();
  EXPECT_TRUE(engine::audioOf(world).held());
  EXPECT_FALSE(engine::listenerPaused(world)) << "the game's own sound setting is not touched";
  bool gameSawPress = false;
  world.input().queue({engine::InputEvent::Kind::PointerDown, {240, 400}});
  world.input().queue({engine::InputEvent::Kind::Back, {}});
  for (int i = 0; i < 3; ++i) {
    frame();
    gameSawPress =
        gameSawPress || world.input().getMouseButtonDown() || world.input().backPressed() || world.input().touchCount() > 0;
  }
  world.input().queue({engine::InputEvent::Kind::PointerUp, {240, 400}});
  frame();
  EXPECT_FALSE(gameSawPress);
  EXPECT_TRUE(world.isPointerOverUi({240, 400}));
  simulate(3.1f);
  EXPECT_EQ(updates, updatesBefore) << "the game does not run under the ad";
  tap("Ad Close");
  EXPECT_FALSE(screen().presenting());
  EXPECT_FALSE(world.suspended());
  EXPECT_GT(updates, updatesBefore);
  EXPECT_FALSE(engine::audioOf(world).held());
  simulate(0.5f);
  EXPECT_EQ(count("Interstitial ad closed."), 2);
  EXPECT_EQ(count("Requesting Interstitial ad."), 4) << "the next interstitial is requested";
  EXPECT_EQ(coins(), 0);
}

// The press that closes an ad reaches nothing under it: neither the game's button that lies
// under the close button (the level's pause button) nor the game's own reading of the pointer,
// until it is released. Also a press held on the ad while it ends by itself.
TEST_F(AdsService, ThePressThatClosesAnAdReachesNothingUnderIt) {
  for (bool byItsEnd : {false, true}) {
    SCOPED_TRACE(byItsEnd ? "the ad ends by itself under a held press" : "the close button is tapped");
    engine::World w;
    TestAdSettings s;
    s.adLength = 6.0;
    auto n = std::make_unique<engine::TestAdNetwork>(w.mainThread(), s);
    engine::TestAdNetwork& network = *n;
    w.setAds(std::move(n));
    auto& sdk = w.createObject("Ads Service").addComponent<game::ZetrovaSdk>();
    // The game: a pause button where the ad's close button will be, and a reader of the pointer.
    auto& hud = w.createObject("HUD");
    hud.addComponent<engine::Canvas>();
    hud.addComponent<engine::RectTransform>().stretch();
    auto& button = engine::AdScreen::element(hud, "Pause", {1.0f, 1.0f}, {-36, -32}, {52, 52});
    engine::AdScreen::paint(button, engine::AdScreen::rgb(0x37474F), "round", true);
    int pauses = 0;
    button.addComponent<engine::Button>().addListener([&] { ++pauses; });
    int pointerSeen = 0;
    auto& game = w.createObject("Game").addComponent<testing_support::Probe>();
    game.onUpdate = [&](testing_support::Probe& p) {
      const engine::Input& in = p.input();
      pointerSeen += in.getMouseButtonDown() + in.getMouseButton() + in.getMouseButtonUp() + in.touchCount();
    };
    auto tick = [&](float seconds) {
      for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) w.tick(kFrame);
    };
    tick(1.0f);
    ASSERT_TRUE(sdk.isInterstitalAvailable());
    sdk.adsCall();
    const glm::vec2 x{448, 770};  // the close button's centre, over the pause button
    if (byItsEnd) {
      tick(5.5f);
      w.input().queue({engine::InputEvent::Kind::PointerDown, x});
      tick(1.0f);  // the ad ends at 6 s, the press still held
      ASSERT_FALSE(network.showing());
      w.input().queue({engine::InputEvent::Kind::PointerUp, x});
      tick(0.1f);
    } else {
      tick(3.5f);
      ASSERT_TRUE(w.find("Ad Close"));
      w.input().queue({engine::InputEvent::Kind::PointerDown, x});
      w.input().queue({engine::InputEvent::Kind::PointerUp, x});
      tick(0.1f);
      ASSERT_FALSE(network.showing()) << "the tap closed the ad";
    }
    EXPECT_EQ(pauses, 0) << "the pause button under the ad was not pressed";
    EXPECT_EQ(pointerSeen, 0) << "the game saw nothing of the press";
    // The next tap is the game's.
    w.input().queue({engine::InputEvent::Kind::PointerDown, x});
    w.input().queue({engine::InputEvent::Kind::PointerUp, x});
    tick(0.1f);
    EXPECT_EQ(pauses, 1);
    EXPECT_GT(pointerSeen, 0);
  }
}

// The video choice: primary first, then the second network, else the not-ready line.
TEST_F(AdsService, TheVideoChoiceTriesThePrimaryFirst) {
  startService();
  ASSERT_TRUE(runUntil([&] { return ready() && ads->secondNetworkVideoLoaded(); }));
  log.clear();
  ads->ShowZetrovaVideoAdsToContinue(500);
  simulate(0.1f);
  // The opening line belongs to the primary's rewarded ad, so it shows which network was chosen
  // although both had a video ready.
  EXPECT_EQ(count("Rewarded ad opening."), 2);
  // The ad is still up after 0.1 s, so the code must still be waiting for its close.
  EXPECT_EQ(ads->pendingVideoCode(), 500);
  EXPECT_TRUE(ads->secondNetworkVideoLoaded());
}

TEST_F(AdsService, NothingReadyPrintsNotReadyAndKeepsTheCode) {
  TestAdSettings s = onlySecondNetwork();
  s.second.load = LoadAnswer::NoFill;
  startService(s);
  simulate(0.8f);  // every load has failed; none is asked for again before 2.7 s
  log.clear();
  ads->adsCall();
  simulate(0.5f);
  EXPECT_TRUE(log.lines().empty()) << "adsCall with nothing ready shows and logs nothing";
  EXPECT_FALSE(screen().presenting());
  ads->ShowZetrovaVideoAdsToContinue(500);
  simulate(0.5f);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Reward based video ad is not ready yet"});
  EXPECT_EQ(ads->pendingVideoCode(), 500);
}

// A skipped video pays nothing, and it is used up: it is not offered until the network has
// loaded a new one.
TEST_F(AdsService, ASkippedSecondNetworkVideoHandsNothingOffAndLoadsAnew) {
  TestAdSettings s = onlySecondNetwork();
  s.second.end = engine::ads::ShowCompletionState::Skipped;
  startService(s);
  ASSERT_TRUE(runUntil([&] { return ads->secondNetworkVideoLoaded(); }));
  ads->ShowZetrovaVideoAdsToContinue(500);
  ASSERT_TRUE(screen().presenting());
  EXPECT_EQ(world.find("Ad Kind")->getComponent<engine::Text>()->text, "REWARDED VIDEO");
  simulate(8.1f);
  EXPECT_FALSE(screen().presenting());
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(ads->secondNetworkVideoLoaded()) << "the skipped video is not offered again";
  EXPECT_FALSE(ads->isVideoAdsAvailable());
  EXPECT_EQ(ads->pendingVideoCode(), 500);
  EXPECT_EQ(count("Second network rewarded ad completed."), 0);
  EXPECT_TRUE(runUntil([&] { return ads->secondNetworkVideoLoaded(); }, 1.0f)) << "a new one loads";
}

TEST_F(AdsService, AScreenLeavingAdFallsBackToTheSecondNetworksVideo) {
  startService(onlySecondNetwork());
  ASSERT_TRUE(runUntil([&] { return ads->secondNetworkVideoLoaded(); }));
  // Completed while no code is pending: only the flag is cleared and a new load asked for.
  ads->adsCall();
  ASSERT_TRUE(screen().presenting());
  simulate(5.1f);
  tap("Ad Close");
  frame();
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(ads->secondNetworkVideoLoaded());
  EXPECT_EQ(count("Second network rewarded ad completed."), 1);
  EXPECT_TRUE(ads->videoOver()) << "no hand-off ran, so nothing cleared it";
  // The completion itself asks for the next load, so no further call is needed before the video is
  // available again.
  ASSERT_TRUE(runUntil([&] { return ads->secondNetworkVideoLoaded(); }, 2.0f)) << "loaded again";
  // A code still pending from an earlier unanswered request is answered by the next video.
  ads->ShowZetrovaVideoAdsToContinue(500);  // shows it at once
  simulate(5.1f);
  tap("Ad Close");
  frame();
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(ads->pendingVideoCode(), 0);
  // This time a code was pending, so the hand-off ran and cleared the flag that the first video
  // had left set.
  EXPECT_FALSE(ads->videoOver());
}

TEST_F(AdsService, AVideoWithoutACodeHandsNothingOff) {
  startService();
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  // This shows a video without setting a code. Its end raises the flag, but no payment belongs to
  // it.
  ads->ShowVideoAds();
  simulate(9.0f);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(ads->videoOver()) << "stays set until the next hand-off";
  // The first video is used up, so the second request needs the ad that was requested after its
  // close.
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  ads->ShowZetrovaVideoAdsToContinue(500);
  simulate(9.0f);
  // Only the video with a code pays: two videos were watched and the total is 500, not 1000.
  EXPECT_EQ(coins(), 500);
  EXPECT_FALSE(ads->videoOver());
}

// A failed show answers nothing (the code stays), and the format loads anew: the failed ad
// cannot be shown again.
TEST_F(AdsService, AFailedShowAnswersNothingAndLoadsTheFormatAnew) {
  TestAdSettings s;
  s.rewarded.showFails = true;
  startService(s);
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  log.clear();
  ads->ShowZetrovaVideoAdsToContinue(500);
  simulate(2.0f);
  EXPECT_EQ(count("Rewarded ad failed to show with error: The ad could not be shown."), 2);
  EXPECT_EQ(count("Requesting Rewarded ad."), 2) << "loaded anew";
  EXPECT_EQ(count("Rewarded ad loaded."), 2);
  EXPECT_EQ(ads->pendingVideoCode(), 500);
  EXPECT_FALSE(screen().presenting());
  EXPECT_EQ(coins(), 0);
}

TEST_F(AdsService, ASecondShowRequestWhileOneIsUpPaysOnlyOnce) {
  startService();
  ASSERT_TRUE(runUntil([&] { return ready() && ads->secondNetworkVideoLoaded(); }));
  ads->ShowZetrovaVideoAdsToContinue(500);
  ads->ShowZetrovaVideoAdsToContinue(500);  // the primary ad is up: the second network refuses
  // The screen-leaving ad is asked for as well while the video is up, and must not cut in or add a
  // payment.
  ads->adsCall();
  // Twelve seconds leave room for a wrongly queued second ad to run and pay, which would make the
  // total 1000.
  simulate(12.0f);
  EXPECT_EQ(coins(), 500);
  EXPECT_FALSE(screen().presenting());
}

// The second network's start: unsupported, or failing to initialise.
TEST_F(AdsService, TheSecondNetworkMayBeUnsupportedOrFailToStart) {
  {
    TestAdSettings s;
    s.second.initialisationFails = true;
    startService(s);
    simulate(2.0f);
    EXPECT_EQ(
        count("Second network initialization failed: INTERNAL_ERROR - The test network was set to fail its initialisation."), 1);
    EXPECT_FALSE(ads->secondNetworkVideoLoaded());
    EXPECT_TRUE(ads->isVideoAdsAvailable()) << "the primary rewarded ad";
  }
  engine::World w;
  engine::LogCapture cap;
  TestAdSettings s;
  s.second.supported = false;
  w.setAds(std::make_unique<engine::TestAdNetwork>(w.mainThread(), s));
  auto& sdk = w.createObject("Ads Service").addComponent<game::ZetrovaSdk>();
  for (int i = 0; i < 120; ++i) w.tick(kFrame);
  EXPECT_FALSE(sdk.secondNetworkVideoLoaded());
  EXPECT_FALSE(cap.contains("Second network initialization complete."));
}

// Loads asked for before the primary SDK's initialisation completed wait for it.
TEST_F(AdsService, LoadsBeforeTheInitialisationAreAnsweredAfterIt) {
  TestAdSettings s;
  // The initialisation ends at 2.0 s and a load takes 0.5 s, so the ad may arrive at 2.5 s at the
  // earliest. It must be absent at 2.3 s and present at 2.7 s. A load that did not wait would have
  // been answered at 0.5 s.
  s.initialisationLatency = 2.0;
  s.latency = 0.5;
  startService(s);
  simulate(2.3f);
  EXPECT_EQ(count("Initialization complete."), 2);
  EXPECT_FALSE(log.contains("Rewarded ad loaded."));
  simulate(0.4f);
  EXPECT_EQ(count("Rewarded ad loaded."), 2);
}

TEST_F(AdsService, ItSurvivesSceneLoadsAndASecondCopyRemovesItself) {
  world.scenes().setBuildList({"A", "B"});
  world.scenes().setLoader([](engine::World& w, const std::string& name) -> std::optional<std::string> {
    w.createObject(name + " ground");
    // Every loaded scene brings a service of its own, as happens when a scene containing one is
    // entered again.
    w.createObject("Ads Service copy").addComponent<game::ZetrovaSdk>();
    return std::nullopt;
  });
  startService();
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  world.scenes().loadScene("B");
  simulate(1.0f);
  // The copy has to go and not the first service, because the first one holds the loaded ads and
  // any pending code.
  EXPECT_EQ(world.findObjectsOfType<game::ZetrovaSdk>().size(), 1u);
  EXPECT_EQ(game::ZetrovaSdk::instance.get(), ads);
  // One start line means the copy was removed before its own start could request a second set of
  // ads.
  EXPECT_EQ(count("===== ZetrovaSdk Start"), 1);
  EXPECT_TRUE(ads->isVideoAdsAvailable()) << "its ads were kept";
}

}  // namespace
