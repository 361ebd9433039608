// The game's own scenes read the way the phone reads them: through the packaged reader (on
// Android the APK's assets; here SDL's reader opens the same names as files). Every scene of
// the build list, its prefabs and its pictures must pass the stricter asset-name rules.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "core/GameComponents.h"
#include "platform/core/World.h"
#include "platform/files/DataFiles.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Pictures.h"

TEST(PackagedScenes, EverySceneOfTheBuildListLoadsThroughThePackagedReader) {
  engine::LogCapture log;
  engine::ComponentRegistry registry;
  engine::registerEngineComponents(registry);
  game::registerGameComponents(registry);
  game::registerGameContent();
  engine::SceneLibrary library(engine::DataFiles::packaged(FOOTBALL_SCENES_DIR), registry);
  auto err = library.readBuildList();
  ASSERT_FALSE(err) << *err;
  ASSERT_GT(library.sceneNames().size(), 30u);
  for (const std::string& name : library.sceneNames()) {
    SCOPED_TRACE(name);
    engine::World world;
    library.install(world);
    err = world.scenes().loadNow(name);
    EXPECT_FALSE(err) << *err;
  }
  // The level lists show the level previews, which are pictures of the scenes.
  EXPECT_NE(engine::ui::picture("picture:level_01"), nullptr);
  EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
}
