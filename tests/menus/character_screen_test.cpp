// The "Character Selection" scene as authored, and the characters' looks in play: a tap on a
// character chooses it and returns home half a second later; the keeper, our kicker and the
// player's keeper in the shoot-outs wear the chosen character's kit, each opponent its own; every
// keeper wears number 1.
#include <string>

#include <gtest/gtest.h>
#include <glm/vec4.hpp>

#include "content/FootballerMeshes.h"
#include "controllers/Footballer.h"
#include "menus/CharacterLook.h"
#include "menus/Sound.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "support/SceneFixture.h"

namespace {

class CharacterScreen : public testing_support::GameScenes {
 protected:
  glm::vec4 colourOf(const std::string& path) { return object(path).getComponent<engine::MeshRenderer>()->color; }
  game::CharacterLook& look(const std::string& character) {
    return *object("CharacterSelection/" + character).getComponent<game::CharacterLook>();
  }
  bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
};

TEST_F(CharacterScreen, TappingTheSecondCharacterStoresItAndGoesHomeHalfASecondLater) {
  load("Character Selection");
  EXPECT_TRUE(shown("Rusko") && shown("Belto"));  // side by side
  EXPECT_TRUE(shown("Choose Rusko Chosen"));      // a fresh store: the first character
  tapButton("Choose Belto");
  EXPECT_EQ(game::Sound::instance->audiosound->clip, "click");  // effect 8
  EXPECT_EQ(world->prefs().getInt("PreferedModel"), 1);
  EXPECT_TRUE(shown("Choose Belto Chosen"));
  EXPECT_FALSE(shown("Choose Rusko Chosen"));
  tapButton("Choose Rusko");  // a second tap before leaving stores nothing
  EXPECT_EQ(world->prefs().getInt("PreferedModel"), 1);
  runFor(0.3f);
  EXPECT_EQ(world->scenes().activeSceneName(), "Character Selection");
  runFor(0.2f);
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
}

TEST_F(CharacterScreen, TheBackKeyAndTheBackButtonLeadHome) {
  load("Character Selection");
  pointer(engine::InputEvent::Kind::Back, {0, 0});
  frame();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
  load("Character Selection");
  tapButton("Back");
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
  EXPECT_FALSE(world->prefs().hasKey("PreferedModel"));
}

TEST_F(CharacterScreen, TheTwoCharactersLookApart) {
  load("Level 6");
  const auto& r = look("Rusko");
  const auto& b = look("Belto");
  EXPECT_NE(r.kitColor, b.kitColor);
  EXPECT_NE(r.skinColor, b.skinColor);
  EXPECT_NE(r.hairStyle, b.hairStyle);
  EXPECT_NE(r.build, b.build);
  EXPECT_NE(r.shape(), b.shape()) << "one body shape for both";
}

TEST_F(CharacterScreen, FiguresWearTheChosenCharactersLook) {
  for (int chosen : {0, 1}) {
    SCOPED_TRACE(chosen);
    restart();
    world->prefs().setInt("PreferedModel", chosen);
    load("Level 6");
    const auto& mine = look(chosen == 1 ? "Belto" : "Rusko");
    EXPECT_EQ(colourOf("Kicker Shirt"), mine.kitColor);
    EXPECT_EQ(colourOf("Kicker Shorts"), mine.shortsColor);
    EXPECT_EQ(colourOf("Kicker Head"), mine.skinColor);
    EXPECT_EQ(colourOf("Kicker Hair"), mine.hairColor);
    const std::string keeper = chosen == 1 ? "Belto" : "Rusko";
    EXPECT_TRUE(shown("CharacterSelection/" + keeper));
    // The keeper wears the character's keeper kit, so that he and the kicker differ on the pitch.
    EXPECT_EQ(colourOf(keeper + " Shirt"), mine.keeperKitColor);
    EXPECT_NE(mine.keeperKitColor, mine.kitColor);
  }
}

TEST_F(CharacterScreen, InTheShootOutsThePlayersKeeperFollowsTheChoiceAndEachOpponentWearsItsOwn) {
  world->prefs().setInt("PreferedModel", 1);
  load("Level 2");
  // the figures of the opponent's turn are dressed when they first appear
  for (const char* figure : {"Player Keeper", "Opponent Kicker", "Opp Rusko", "Opp Belto"}) object(figure).setActive(true);
  frame();
  EXPECT_EQ(colourOf("PK Shirt"), look("Belto").keeperKitColor);
  EXPECT_EQ(colourOf("Opp Rusko Shirt"), look("Rusko").kitColor);
  EXPECT_EQ(colourOf("Opp Belto Shirt"), look("Belto").kitColor);
}

// Whichever character is chosen, every keeper on the pitch (ours, and the player's in the
// shoot-outs) wears number 1 on his back; the others wear their own numbers.
TEST_F(CharacterScreen, EveryKeeperWearsNumberOne) {
  for (const char* scene : {"Level 2", "Level 6", "Level 15"}) {
    for (int chosen : {0, 1}) {
      SCOPED_TRACE(testing::Message() << scene << ", character " << chosen);
      restart();
      world->prefs().setInt("PreferedModel", chosen);
      load(scene);
      // the figures of a shoot-out's opponent turn are dressed when they first appear
      for (const char* figure : {"Player Keeper", "Opponent Kicker", "Opp Rusko", "Opp Belto"}) {
        if (engine::GameObject* o = world->findAny(figure)) o->setActive(true);
      }
      frame();
      int keepers = 0;
      for (game::Footballer* f : world->findObjectsOfType<game::Footballer>()) {
        const std::string& name = f->gameObject().name();
        engine::GameObject* number = f->part("Number");
        ASSERT_NE(number, nullptr) << name;
        EXPECT_EQ(number->getComponent<engine::MeshRenderer>()->mesh, game::figure::numberMeshName(f->number)) << name;
        if (!f->keeper) continue;
        ++keepers;
        EXPECT_EQ(f->number, 1) << name;
      }
      EXPECT_GE(keepers, 1);
    }
  }
}

}  // namespace
