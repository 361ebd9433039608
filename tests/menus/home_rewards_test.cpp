// Home's reward bags, video reward and exit question (MyReward), in a small "Home" built in
// code with recording animators, and the back key of the menu screens (levle_page) on the
// authored scenes: once per press, and never losing a paid bag.
#include <string>

#include <gtest/gtest.h>

#include "menus/BGSoundScript.h"
#include "menus/MyReward.h"
#include "menus/Sound.h"
#include "menus/levle_page.h"
#include "platform/audio/AudioSource.h"
#include "platform/net/Network.h"
#include "support/SceneFixture.h"

namespace {

using game::MyReward;

// The scene builder is a lambda that fills the fixture's pointers, so a reload of "Home" runs it
// again and leaves them on the new objects. The tests call the reward methods directly and read
// the results from recorded triggers, active flags, the store and the log.
class HomeRewards : public testing_support::SceneFixture {
 protected:
  MyReward* reward = nullptr;
  engine::Animator* coinsWindow = nullptr;
  engine::Animator* bagPanel = nullptr;
  engine::Animator* exitAnim = nullptr;
  engine::Text* message = nullptr;
  engine::GameObject* bags[3] = {};
  engine::GameObject* particles[3] = {};
  engine::GameObject* exitWindow = nullptr;
  int loads = 0;  // how often "Home" was built

  void SetUp() override {
    SceneFixture::SetUp();
    // Reachability is a process-wide override, so it is set before the scene is built and cleared
    // again in TearDown; otherwise it would carry over into later tests.
    engine::net::forceReachable(true);
    loadScene("Home", [&] {
      ++loads;
      auto& sound = newObject("Sound");
      sound.addComponent<engine::AudioSource>();
      // Eleven entries make the clip indexes 0 to 10 valid.
      sound.addComponent<game::Sound>().audioclip = std::vector<std::string>(11, "click");
      coinsWindow = &triggerRecorder("Coins Window", {"isreward", "isreward_close"});
      bagPanel = &triggerRecorder("Bag Panel", {"isrew_1"});
      exitAnim = &triggerRecorder("Exit Anim", {"exit_in", "exit_out"});
      message = &newObject("Message").addComponent<engine::Text>();
      exitWindow = &newObject("Exit Window");
      exitWindow->setActive(false);
      auto& r = newObject("MyReward").addComponent<MyReward>();
      r.reward_anim = coinsWindow->ref<engine::Animator>();
      r.Tier1_anim = bagPanel->ref<engine::Animator>();
      r.exitanim = exitAnim->ref<engine::Animator>();
      r.bag1text = message->ref<engine::Text>();
      r.ExitWindow = exitWindow->ref();
      // Pointers to the fields let one loop wire a bag and its particles under the same index: i =
      // 1 fills Bag2 and bluebag_part. Bags start shown and particles hidden, so a test can see a
      // tier hide the other bags and start its own particles.
      engine::Ref<engine::GameObject>* bagFields[] = {&r.Bag1, &r.Bag2, &r.Bag3};
      engine::Ref<engine::GameObject>* partFields[] = {&r.pnkbag_part, &r.bluebag_part, &r.redbag_part};
      for (int i = 0; i < 3; ++i) {
        bags[i] = &newObject("Bag" + std::to_string(i + 1));
        particles[i] = &newObject("Particles " + std::to_string(i + 1));
        particles[i]->setActive(false);
        *bagFields[i] = bags[i]->ref();
        *partFields[i] = particles[i]->ref();
      }
      newObject("Page").addComponent<game::levle_page>();
      reward = &r;
    });
    // One frame lets the components start before a test calls them.
    frame();
  }
  void TearDown() override { engine::net::forceReachable(std::nullopt); }

  int coins() { return world->prefs().getInt("coin"); }
  void setCoins(int n) { world->prefs().setInt("coin", n); }
  void tier(int t) {
    if (t == 1) reward->Tier_1();
    if (t == 2) reward->Tier_2();
    if (t == 3) reward->Tier_3();
  }
  // The key is only queued here; the frame that follows is what delivers it to the page.
  void pressBack() {
    world->input().queue({engine::InputEvent::Kind::Back, {}});
    frame();
  }
};

TEST_F(HomeRewards, ATierIsBoughtWithItsPriceOrRefusedWithTheMissingAmount) {
  struct Case {
    int tier, balance;
    bool bought;
    const char* message;
  };
  const Case cases[] = {{1, 999, false, "coins  1"},  {1, 1000, true, ""}, {2, 2999, false, "coins  1"}, {2, 3000, true, ""},
                        {3, 4999, false, "coins  1"}, {3, 5000, true, ""}, {3, 0, false, "coins  5000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier << " with " << c.balance);
    reward->isreward = false;
    coinsWindow->ResetTrigger("isreward");
    bagPanel->ResetTrigger("isrew_1");
    message->setText("");
    for (auto* p : particles) p->setActive(false);
    setCoins(c.balance);

    tier(c.tier);
    EXPECT_TRUE(reward->isreward);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(bags[b]->activeSelf(), b == c.tier - 1) << "bag " << b + 1;
    EXPECT_EQ(coinsWindow->triggerSet("isreward"), !c.bought);
    EXPECT_EQ(message->text, c.message);
    EXPECT_EQ(particles[c.tier - 1]->activeSelf(), c.bought);

    simulate(0.9f);
    EXPECT_EQ(coins(), c.balance) << "nothing is taken before the bag opens";
    simulate(0.2f);
    EXPECT_EQ(coins(), c.bought ? c.balance - MyReward::kTierPrice[c.tier - 1] : c.balance);
    EXPECT_EQ(bagPanel->triggerSet("isrew_1"), c.bought);
  }
  EXPECT_EQ(lines("Tier 1"), 2);
  EXPECT_EQ(lines("Tier 1 else"), 1);
  EXPECT_EQ(lines("sufficient"), 3);
}

TEST_F(HomeRewards, ASecondTierPressWhileARewardIsOpenChangesNothing) {
  setCoins(10);
  reward->Tier_1();  // refused
  reward->Tier_2();
  // 1000 - 10 = 990 is still tier 1's message; tier 2 would have written 2990.
  EXPECT_EQ(message->text, "coins  990");
  EXPECT_TRUE(bags[0]->activeSelf());
  EXPECT_FALSE(bags[1]->activeSelf());

  reward->Close();
  EXPECT_FALSE(reward->isreward);
  EXPECT_TRUE(coinsWindow->triggerSet("isreward_close"));
  setCoins(5000);
  reward->Tier_1();  // bought
  // Half a second in, the price is not yet taken and the 5000 coins would still cover tier 3, so
  // only the open reward can turn that press away. The end balance is 5000 - 1000 = 4000.
  simulate(0.5f);
  reward->Tier_3();
  simulate(2.0f);
  EXPECT_EQ(coins(), 4000);
  EXPECT_TRUE(bags[0]->activeSelf());
  EXPECT_TRUE(reward->bagWaiting());
}

// Without an ads service (it is not in the game yet) the video button closes the window at
// once; a finished video pays 500 coins and closes it too.
TEST_F(HomeRewards, TheVideoButtonClosesWithoutAServiceAndAFinishedVideoPays500) {
  for (bool online : {true, false}) {
    engine::net::forceReachable(online);
    setCoins(100);
    reward->Tier_3();
    // Cleared after the tier press, so that a trigger left by the previous pass cannot satisfy the
    // check below.
    coinsWindow->ResetTrigger("isreward_close");
    reward->Reward2500();
    EXPECT_FALSE(reward->isreward);
    EXPECT_TRUE(coinsWindow->triggerSet("isreward_close"));
    EXPECT_EQ(coins(), 100);
  }
  // With 100 coins tier 2 is refused, which opens the window that the finished video then closes:
  // 100 + 500 = 600.
  reward->Tier_2();
  reward->CoinAdded();
  EXPECT_EQ(coins(), 600);
  EXPECT_FALSE(reward->isreward);
  EXPECT_FALSE(bagPanel->triggerSet("isrew_1")) << "the tier is not bought by the video";
}

TEST_F(HomeRewards, TheExitQuestionEndsTheGameOrHidesHalfASecondAfterNo) {
  reward->Exit();
  EXPECT_EQ(lines("Exit"), 1);
  EXPECT_TRUE(exitWindow->activeSelf());
  EXPECT_TRUE(exitAnim->triggerSet("exit_in"));
  reward->Nobtn();
  EXPECT_TRUE(exitAnim->triggerSet("exit_out"));
  // 0.45 s and then 0.55 s lie on either side of the half second the closing animation is given.
  simulate(0.45f);
  EXPECT_TRUE(exitWindow->activeSelf());
  simulate(0.1f);
  EXPECT_FALSE(exitWindow->activeSelf());
  EXPECT_FALSE(world->quitRequested());
  reward->Exit();
  reward->Yesbtn();
  EXPECT_TRUE(world->quitRequested());
}

// The back key on "Home": the exit question when no reward window is open; a refused bag's
// window reloads "Home"; a paid bag whose card is not claimed keeps the screen.
TEST_F(HomeRewards, TheBackKeyOnHomeAsksToExitAndNeverLosesAPaidBag) {
  pressBack();
  EXPECT_TRUE(exitWindow->activeSelf());
  EXPECT_EQ(lines("Exit"), 1);
  frame();
  frame();
  EXPECT_EQ(lines("Exit"), 1) << "one press, one question";

  setCoins(1000);
  reward->Tier_1();
  simulate(1.1f);
  ASSERT_TRUE(reward->bagWaiting());
  pressBack();
  frame();
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(reward->isreward);

  reward->isreward = false;  // the card was claimed (Coinearn ends the bag's wait with its prize)
  world->prefs().setInt("OpenBag", 0);
  setCoins(0);
  reward->Tier_1();  // refused: the coins window is open
  world->input().queue({engine::InputEvent::Kind::Back, {}});
  frame();  // the reload happens at the end of this frame
  frame();
  EXPECT_EQ(loads, 2) << "Home was loaded again";
  EXPECT_FALSE(MyReward::instance->isreward);
}

// Unlike the fixture above, this one runs on the authored scenes, with their real pages and
// buttons.
class MenuBackKey : public testing_support::GameScenes {};

// One press of the back key moves one screen back, however long it is held.
TEST_F(MenuBackKey, OnePressGoesOneScreenBack) {
  struct Case {
    const char* from;
    const char* to;
  };
  const Case cases[] = {{"LevelMode1", "Mode"}, {"LevelMode2", "Mode"}, {"Mode", "Home"}, {"Quick Play", "Home"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    restart();
    load(c.from);
    game::BGSoundScript::setVolume(0.2f);
    world->input().queue({engine::InputEvent::Kind::Back, {}});
    // A full second of frames follows the single press. If the press acted twice, "LevelMode1"
    // would run past "Mode" to "Home", and from "Home" the exit question would show up in the log.
    simulate(1.0f);
    EXPECT_EQ(world->scenes().activeSceneName(), c.to);
    EXPECT_EQ(lines("Exit"), 0);
  }
  // The streamed front() is evaluated only when the check fails, so it is never called on an empty
  // list.
  EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
}

TEST_F(MenuBackKey, ALevelDoesNotLeaveByTheBackKey) {
  load("Level 4");
  world->input().queue({engine::InputEvent::Kind::Back, {}});
  simulate(0.5f);
  EXPECT_EQ(world->scenes().activeSceneName(), "Level 4");
}

TEST_F(MenuBackKey, SceneButtonsGoByBuildIndexAndTheStorePageIsTheScenesSetting) {
  std::string opened;
  // The opener is replaced by one that records the address, so the test launches no browser.
  world->scenes().setUrlOpener([&](std::string_view url) { opened = url; });
  load("Home");
  // With time stopped the buttons must still respond, and Play must bring the scale back to 1.
  world->time().setTimeScale(0.0f);
  tapButton("More Games Button");
  EXPECT_EQ(opened, object("App").getComponent<game::levle_page>()->storeUrl);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(opened.rfind("https://", 0), 0u);
  tapButton("Play Button");
  EXPECT_EQ(world->scenes().activeSceneName(), "Mode");
  EXPECT_EQ(world->prefs().getInt("ModeNo"), 2);
  EXPECT_EQ(world->time().timeScale(), 1.0f);
}

}  // namespace
