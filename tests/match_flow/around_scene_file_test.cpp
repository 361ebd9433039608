// The components around the kick as scene files name them: every one is registered under its
// name and takes its authored fields from a scene file.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "core/CoinSpawner.h"
#include "core/GameComponents.h"
#include "level_play/Line.h"
#include "level_play/magicball.h"
#include "level_play/travel2.h"
#include "match_flow/CamSwitch.h"
#include "match_flow/CountDown.h"
#include "match_flow/Destructor.h"
#include "match_flow/RingSpawn.h"
#include "menus/Sound.h"
#include "menus/SoundControl.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

TEST(AroundSceneFile, EveryComponentLoadsWithItsAuthoredFields) {
  LogCapture log;
  World world;
  ComponentRegistry registry;
  // Both sets of component types go into the registry before the library loads a scene, because
  // the scene file refers to components by their registered names.
  registerEngineComponents(registry);
  game::registerGameComponents(registry);
  game::registerGameContent();
  SceneLibrary library(std::string(FOOTBALL_TEST_DATA) + "/around", registry);
  ASSERT_FALSE(library.readBuildList());
  library.install(world);
  auto err = world.scenes().loadNow("Level 2");
  ASSERT_FALSE(err) << *err;
  // The fields are read after one frame, so a value that a component overwrote while starting up
  // would fail the checks below.
  world.tick(1.0f / 60.0f);

  EXPECT_EQ(game::Sound::instance->audioclip.size(), 11u);
  EXPECT_EQ(game::Sound::instance->audioclip[3], "kick");
  EXPECT_EQ(game::RingSpawn::instance->maxRing, 3);
  EXPECT_TRUE(game::RingSpawn::instance->ForceSpawnAll);
  EXPECT_EQ(game::CoinSpawner::instance->maxCoin, 4);
  EXPECT_EQ(game::Destructor::instance->maxdest, 2);
  // A reference in the file must have resolved to an object of the loaded scene; the name of that
  // object shows that it is the right one.
  EXPECT_EQ(game::CountDown::instance->count_down->name(), "CountText");
  auto& cams = *game::CamSwitch::instance;
  EXPECT_TRUE(cams.is_cam1);
  EXPECT_EQ(cams.cam2->name(), "Keeper Camera");
  EXPECT_EQ(cams.Line_renderer_false->name(), "AimLine");
  EXPECT_TRUE(cams.cam2Anim);
  // Asserted rather than expected, because the next line goes through the instance.
  ASSERT_TRUE(game::Line::instance);
  EXPECT_TRUE(game::Line::instance->lineRenderer);
  // The effect is looked up by type in the world, and the check for null must stop the test before
  // its fields are read.
  auto* effect = world.findObjectOfType<game::magicball>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->target.size(), 1u);
  EXPECT_FLOAT_EQ(effect->smoothing, 4.0f);
  EXPECT_FLOAT_EQ(world.findObjectOfType<game::travel2>()->moveSpeed, 1.5f);
  EXPECT_EQ(world.findObjectOfType<game::SoundControl>()->Off, "round");
}
