// The mode screen and the two level lists on the authored scenes: unlocks and stars from the
// store, the preview panel with its picture and play button, the win window's NEXT, each mode
// unlocking on its own, and the one object the mode screen keeps across loads.
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match_flow/LoadNextLevel.h"
#include "menus/LevelButtonManager.h"
#include "menus/LevelSelect.h"
#include "menus/ModeScript.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

using game::ModeScript;

class LevelLists : public testing_support::GameScenes {
 protected:
  void TearDown() override { ModeScript::modecounting = 0; }

  engine::PrefStore& prefs() { return world->prefs(); }
  std::string scene() const { return world->scenes().activeSceneName(); }

  // Opens a mode's list the way a player does: the mode screen's card.
  void openList(int mode) {
    load("Mode");
    tapButton("Mode " + std::to_string(mode));
    frame();  // the list's components start
    ASSERT_EQ(scene(), "LevelMode" + std::to_string(mode));
  }
  engine::GameObject& levelButton(int number) { return object("Level Button " + std::to_string(number)); }
  bool interactable(int number) { return levelButton(number).getComponent<engine::Button>()->interactable; }
  bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
  // Whether the level button's child of that name is shown.
  bool shownOn(int number, const std::string& child) {
    for (engine::Transform* c : levelButton(number).transform().children()) {
      if (c->gameObject().name() == child) return c->gameObject().activeInHierarchy();
    }
    throw std::runtime_error("level button " + std::to_string(number) + " has no " + child);
  }
  int starsShown(int number) {
    int n = 0;
    for (int k = 1; k <= 3; ++k) n += shownOn(number, "Star " + std::to_string(k));
    return n;
  }
};

TEST_F(LevelLists, AFreshStoreOpensOnlyTheFirstLevelAndSeedsTheModesCount) {
  openList(1);
  EXPECT_EQ(ModeScript::modecounting, 1);
  EXPECT_TRUE(interactable(1));
  for (int b = 2; b <= 15; ++b) EXPECT_FALSE(interactable(b)) << b;
  EXPECT_FALSE(shownOn(1, "Lock"));
  EXPECT_TRUE(shownOn(2, "Lock"));
  ASSERT_TRUE(prefs().hasKey("1Levelclearedcount"));
  EXPECT_EQ(prefs().getInt("1Levelclearedcount"), 0);
  EXPECT_EQ(lines("Interactablefalse"), 15);
  EXPECT_EQ(lines("INtereactable"), 1);
}

TEST_F(LevelLists, TheClearedCountUnlocksAndTheStoredRatingsShowAsStars) {
  struct Rating {
    int index, stored, stars;
  };
  const Rating ratings[] = {{0, 3, 3}, {1, 1, 1}, {2, 2, 2}, {3, 4, 0}};
  prefs().setInt("1Levelclearedcount", 3);
  for (const Rating& r : ratings) prefs().setInt("1" + std::to_string(r.index) + "star1", r.stored);
  prefs().setInt("21star1", 3);  // mode 2's keys are not mode 1's
  openList(1);
  for (const Rating& r : ratings) {
    SCOPED_TRACE(r.index);
    EXPECT_TRUE(interactable(r.index + 1));
    EXPECT_FALSE(shownOn(r.index + 1, "Lock")) << "a rating out of range still unlocks";
    EXPECT_EQ(starsShown(r.index + 1), r.stars);
  }
  for (int b = 5; b <= 15; ++b) {
    EXPECT_FALSE(interactable(b)) << b;
    EXPECT_TRUE(shownOn(b, "Lock")) << b;
  }
}

TEST_F(LevelLists, ModeTwoReadsItsOwnKeysAndItsNextWinWritesThem) {
  prefs().setInt("2Levelclearedcount", 1);
  prefs().setInt("20star1", 2);
  openList(2);
  EXPECT_EQ(ModeScript::modecounting, 2);
  EXPECT_TRUE(interactable(2));
  EXPECT_FALSE(interactable(3));
  EXPECT_EQ(starsShown(1), 2);

  tapButton("Level Button 2");
  simulate(0.3f);  // the preview opens
  EXPECT_EQ(object("Preview Title").getComponent<engine::Text>()->text,
            "LEVEL 17");  // the level it plays, as the game numbers it
  tapButton("Play Level 17");
  frame();
  ASSERT_EQ(scene(), "Level 17");
  game::LoadNextLevel::instance->LevelCleared();
  EXPECT_EQ(prefs().getInt("2Levelclearedcount"), 2);
  EXPECT_FALSE(prefs().hasKey("1Levelclearedcount"));
}

// Each level button opens the preview of its level: its picture, and the one play button that
// starts that level (by build index: "Level N" is N + 5), also after the panel was closed.
TEST_F(LevelLists, ThePreviewShowsTheLevelsPictureAndPlaysThatLevel) {
  prefs().setInt("1Levelclearedcount", 14);
  openList(1);
  auto& preview = *object("Preview Window").getComponent<engine::Animator>();
  auto& picture = *object("Preview Picture").getComponent<engine::Image>();
  for (int level : {3, 1, 15}) {
    SCOPED_TRACE(level);
    tapButton("Level Button " + std::to_string(level));
    EXPECT_TRUE(runUntil([&] { return preview.isInState("Open"); }, 1.0f));
    EXPECT_EQ(picture.sprite, "picture:level_" + std::string(level < 10 ? "0" : "") + std::to_string(level));
    EXPECT_EQ(object("Preview Title").getComponent<engine::Text>()->text, "LEVEL " + std::to_string(level));
    for (int other = 1; other <= 15; ++other) {
      EXPECT_EQ(shown("Play Level " + std::to_string(other)), other == level) << other;
    }
    tapButton("Preview Close");
    EXPECT_TRUE(runUntil([&] { return preview.isInState("Closed"); }, 1.0f));
  }
  EXPECT_TRUE(game::LevelSelect::instance->isclose);
  tapButton("Level Button 9");
  simulate(0.3f);
  tapButton("Play Level 9");
  EXPECT_EQ(scene(), "Level 9");
  EXPECT_EQ(world->scenes().activeSceneBuildIndex(), 14);
  EXPECT_EQ(lines("out 14"), 1);
  EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
}

// The preview shows the footballer the player chose: the picture of the level made with the
// stored character; a stored choice the list does not know shows the first character's.
TEST_F(LevelLists, ThePreviewShowsTheChosenCharacter) {
  struct Case {
    int stored;
    const char* picture;
  };
  for (const Case& c : {Case{0, "picture:level_04"}, Case{1, "picture:level_04_belto"}, Case{7, "picture:level_04"},
                        Case{-1, "picture:level_04"}}) {
    SCOPED_TRACE(c.stored);
    restart();
    prefs().setInt("PreferedModel", c.stored);
    prefs().setInt("1Levelclearedcount", 14);
    openList(1);
    tapButton("Level Button 4");
    simulate(0.3f);
    EXPECT_EQ(object("Preview Picture").getComponent<engine::Image>()->sprite, c.picture);
  }
}

// Every preview names a picture made from its level, and every picture is there and decodes,
// one for each character; the second character's is a picture of its own.
TEST_F(LevelLists, EveryLevelHasItsPreviewPicture) {
  for (int mode : {1, 2}) {
    restart();
    load("LevelMode" + std::to_string(mode));
    const auto& pictures = game::LevelSelect::instance->imagelist;
    ASSERT_EQ(pictures.size(), 15u);
    for (int i = 0; i < 15; ++i) {
      const int level = (mode - 1) * 15 + i + 1;
      const std::string& name = pictures[static_cast<size_t>(i)];
      EXPECT_EQ(name, "picture:level_" + std::string(level < 10 ? "0" : "") + std::to_string(level));
      const engine::ui::Picture* pic = engine::ui::picture(name);
      ASSERT_NE(pic, nullptr) << name;
      EXPECT_EQ(pic->width * 5, pic->height * 3) << name << ": the screen's 3 : 5";
      ASSERT_EQ(game::LevelSelect::instance->characterSuffixes, (std::vector<std::string>{"", "_belto"}));
      const engine::ui::Picture* second = engine::ui::picture(name + "_belto");
      ASSERT_NE(second, nullptr) << name << "_belto";
      ASSERT_EQ(second->rgba.size(), pic->rgba.size()) << name << "_belto";
      int differ = 0;
      for (size_t p = 0; p < pic->rgba.size(); p += 4)
        if (std::abs(pic->rgba[p] - second->rgba[p]) + std::abs(pic->rgba[p + 2] - second->rgba[p + 2]) > 60) ++differ;
      EXPECT_GT(differ, 300) << name << ": the second character's picture shows the first character";
    }
  }
  EXPECT_EQ(engine::ui::picture("picture:../build"), nullptr) << "a name never leaves the folder";
}

// A preview, once drawn, lives in its texture only: the decoded pixels are dropped once they
// are uploaded, and a picture asked for again is decoded again.
TEST_F(LevelLists, ADrawnPreviewKeepsNoDecodedCopy) {
  openList(1);
  tapButton("Level Button 1");
  simulate(0.3f);
  const std::string name = object("Preview Picture").getComponent<engine::Image>()->sprite;
  ASSERT_EQ(name, "picture:level_01");
  const int width = engine::ui::picture(name)->width;  // decoded now (others may be kept too)
  const size_t kept = engine::ui::picturesKept();
  std::vector<std::string> uploaded;
  engine::setSpriteTextures(*world, [&](std::string_view sprite, int w, int h, const uint8_t* rgba) {
    if (sprite == name) {
      EXPECT_EQ(w, width);
      EXPECT_GT(h, 0);
      EXPECT_NE(rgba, nullptr);
    }
    uploaded.emplace_back(sprite);
    return engine::render::TextureHandle{7};
  });
  std::vector<engine::render::UiItem> items;
  engine::collectUi(*world, items);
  ASSERT_EQ(std::count(uploaded.begin(), uploaded.end(), name), 1) << "the preview is drawn, uploaded once";
  EXPECT_EQ(engine::ui::picturesKept(), kept - 1) << "the preview uploaded is not kept decoded";
  items.clear();
  engine::collectUi(*world, items);
  EXPECT_EQ(std::count(uploaded.begin(), uploaded.end(), name), 1) << "its texture is kept";
  const engine::ui::Picture* again = engine::ui::picture(name);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width, width) << "decoded again on asking";
}

// The win window's NEXT moves on through its mode: to the next level, and after a mode's last
// level to the mode's end (its window, tests/match_flow/mode_complete_test.cpp).
TEST_F(LevelLists, NextAfterAWinOpensTheNextLevelAndAfterTheLastTheModesEnd) {
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    restart();
    load("Level " + std::to_string(n));
    const auto* next = object("Win Next").getComponent<engine::Button>();
    ASSERT_NE(next, nullptr);
    int target = -1;
    bool modeEnd = false;
    for (const auto& call : next->onClick) {
      if (call.method == "SceneChange") target = call.intArg;
      if (call.method == "Open") modeEnd = true;
    }
    if (n == 15 || n == 30) {
      EXPECT_EQ(target, -1) << "the mode's last level leaves through its end window";
      EXPECT_TRUE(modeEnd);
    } else {
      EXPECT_EQ(world->scenes().nameOf(target), "Level " + std::to_string(n + 1));
      EXPECT_FALSE(modeEnd);
    }
  }

  restart();
  play("Level 4");
  kicker().targetcount = 19;
  auto* window = object("Win Window").getComponent<engine::Animator>();
  ASSERT_TRUE(runUntil([&] { return window->isInState("Open"); }, 3.0f));
  const int coins = prefs().getInt("coin");
  tapButton("Win Next");
  EXPECT_EQ(scene(), "Level 5");
  EXPECT_EQ(prefs().getInt("coin"), coins + 400);
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_EQ(prefs().getInt("Level"), 5) << "NEXT releases the level on the quick-play list";
  EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
}

// The highest won build index is shared by both modes: a player who wins "Level 16" first still
// opens mode 1 level by level.
TEST_F(LevelLists, EachModeUnlocksOnItsOwn) {
  ModeScript::modecounting = 2;
  load("Level 16");
  game::LoadNextLevel::instance->LevelCleared();
  ASSERT_EQ(prefs().getInt("2Levelclearedcount"), 1);

  for (int n : {1, 2}) {
    ModeScript::modecounting = 1;
    load("Level " + std::to_string(n));
    game::LoadNextLevel::instance->LevelCleared();
    EXPECT_EQ(prefs().getInt("1Levelclearedcount"), n);
  }
  load("Level 1");  // a replay of a cleared level opens nothing more
  game::LoadNextLevel::instance->LevelCleared();
  EXPECT_EQ(prefs().getInt("1Levelclearedcount"), 2);
  EXPECT_EQ(prefs().getInt("Levelcleared"), world->scenes().buildIndexOf("Level 16"));

  openList(1);
  EXPECT_TRUE(interactable(3));
  EXPECT_FALSE(interactable(4));
}

// Every visit to the mode screen resets the mode; only the first one keeps its object.
TEST_F(LevelLists, TheModeScreenKeepsOneObjectHoweverOftenItIsVisited) {
  for (int visit = 0; visit < 3; ++visit) {
    openList(visit % 2 + 1);
    EXPECT_EQ(ModeScript::modecounting, visit % 2 + 1);
    load("Mode");
    EXPECT_EQ(ModeScript::modecounting, 0);
    load("Home");
  }
  EXPECT_EQ(world->findObjectsOfType<ModeScript>().size(), 1u);
}

TEST_F(LevelLists, ModeCardsShowEachModesStarsAndClearedCount) {
  prefs().setInt("Mode1", 7);
  prefs().setInt("Mode2", 2);
  prefs().setInt("1Levelclearedcount", 4);
  prefs().setInt("2Levelclearedcount", 21);  // more than the mode has levels
  load("Mode");
  frame();
  auto text = [&](const std::string& path) { return object(path).getComponent<engine::Text>()->text; };
  EXPECT_EQ(text("Mode 1 Stars"), "7");
  EXPECT_EQ(text("Mode 2 Stars"), "2");
  EXPECT_EQ(text("Mode 1 Cleared"), "4");
  EXPECT_EQ(text("Mode 2 Cleared"), "15");
}

}  // namespace
