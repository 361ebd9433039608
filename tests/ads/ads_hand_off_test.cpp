// The continue-by-video hand-off (code 600) in a level scene: the primary video is chosen over
// the second network's, the pause window's VideoBtnClick() runs once after the close, and a
// level left while the video ran is not continued (nor is the next level's window).
#include <memory>

#include "ads/ZetrovaSdk.h"
#include "match_flow/flow_fixture.h"
#include "platform/ads/TestAdNetwork.h"

namespace {

class AdsHandOff : public flow_testing::FlowScene {
 protected:
  engine::TestAdNetwork* net = nullptr;
  game::ZetrovaSdk* ads = nullptr;

  // The service as the start scene leaves it: on a kept object, started, every ad loaded.
  void startAds() {
    auto n = std::make_unique<engine::TestAdNetwork>(world->mainThread());
    net = n.get();
    world->setAds(std::move(n));
    ads = &world->createObject("Ads Service").addComponent<game::ZetrovaSdk>();
    frame();
    ASSERT_TRUE(runUntil([&] { return ads->isVideoAdsAvailable() && ads->secondNetworkVideoLoaded(); }));
  }
  void closeTheAd() {
    simulate(5.1f);
    ASSERT_TRUE(net->closeShowing()) << "the close button is up after 5 s";
    simulate(0.1f);
  }
};

TEST_F(AdsHandOff, TheContinueVideoIsThePrimaryOneAndRestoresTheLevelOnce) {
  startAds();
  play("Level 6");
  world->time().setTimeScale(0.0f);  // the offer panel is open
  log.clear();
  pause().YesVideo();
  EXPECT_EQ(ads->pendingVideoCode(), 600);
  simulate(0.1f);
  EXPECT_EQ(log.count("Rewarded ad opening."), 2) << "the primary video, not the second network's";
  EXPECT_EQ(log.count("Levelcounter 0"), 0) << "nothing is handed off before the close";
  closeTheAd();
  EXPECT_EQ(log.count("Levelcounter 0"), 1) << "VideoBtnClick ran once";
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(ads->pendingVideoCode(), 0);
  EXPECT_EQ(log.count("Requesting Rewarded ad."), 2) << "a new rewarded ad is requested";
  EXPECT_TRUE(ads->secondNetworkVideoLoaded()) << "the second network's video was not used";
  simulate(3.0f);
  EXPECT_EQ(log.count("Levelcounter 0"), 1);
}

TEST_F(AdsHandOff, ALevelLeftWhileTheVideoRanIsNotContinued) {
  startAds();
  play("Level 6");
  world->time().setTimeScale(0.0f);
  pause().YesVideo();
  simulate(1.0f);
  // The scene changes under the video (the ad stays up: it belongs to the surviving service).
  // The flow scenes keep their "Stage" across loads for the music player on it; a level of the
  // game does not, so its pause window goes with it: the old Stage is ended here. The new
  // level's components start only once the ad has closed (the game is suspended under it).
  engine::GameObject& oldStage = pause().transform().root().gameObject();
  ASSERT_TRUE(world->scenes().loadScene("Level 6"));
  simulate(0.5f);
  world->destroy(oldStage);
  simulate(0.1f);
  EXPECT_TRUE(net->showing());
  EXPECT_EQ(game::Pause::instance.get(), nullptr) << "the new level has not started under the ad";
  closeTheAd();
  EXPECT_EQ(log.count("Levelcounter 0"), 0) << "the new level's pause window is not the one that asked";
  EXPECT_TRUE(log.diagnosticContains("the level that asked for the video is gone"));
  EXPECT_EQ(ads->pendingVideoCode(), 0);
  EXPECT_EQ(timeScale(), 1.0f);
  // The new level's own offer is answered as usual.
  ASSERT_TRUE(runUntil([&] { return ads->isVideoAdsAvailable(); }));
  pause().YesVideo();
  simulate(0.1f);
  closeTheAd();
  EXPECT_EQ(log.count("Levelcounter 0"), 1);
}

}  // namespace
