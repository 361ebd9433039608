// Scene files: objects, fields, references, prefabs, the build list, and refusals.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;
using testing_support::Probe;

namespace training {
// A second component type whose scene name is the same as the test probe's.
class Probe : public engine::Component {
  ENGINE_COMPONENT(Probe)
};
}  // namespace training

namespace {

class SceneLoader : public testing_support::WorldFixture {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("scenes-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ComponentRegistry registry;
  std::unique_ptr<SceneLibrary> library;

  void SetUp() override {
    std::filesystem::create_directories(dir / "prefabs");
    registerEngineComponents(registry);
    registry.add<Probe>();
    library = std::make_unique<SceneLibrary>(dir, registry);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& rel, const std::string& text) {
    std::ofstream(dir / rel) << text;
  }
};

}  // namespace

TEST_F(SceneLoader, ObjectsFieldsAndReferencesLoad) {
  auto err = library->loadText(world, R"({
    "settings": {"gravity": [0, -20, 0]},
    "objects": [
      {"name": "Spawner", "components": [{"type": "Probe", "value": 3, "target": {"ref": "Spots/B"}, "peer": {"ref": "other"}}]},
      {"name": "Spots", "position": [1, 0, 0], "children": [
        {"name": "A", "position": [0, 0, 1]},
        {"name": "B", "position": [0, 0, 2], "rotation": [0, 90, 0], "scale": 2, "active": false}]},
      {"name": "Other", "id": "other", "tag": "target", "components": [{"type": "Probe", "enabled": false}]}
    ]})", "inline.json");
  ASSERT_FALSE(err) << *err;
  GameObject* spawner = world.find("Spawner");
  ASSERT_NE(spawner, nullptr);
  auto* p = spawner->getComponent<Probe>();
  EXPECT_EQ(p->value, 3);
  ASSERT_TRUE(p->target);
  EXPECT_EQ(p->target->name(), "B");
  EXPECT_FALSE(p->target->activeSelf());
  EXPECT_NEAR(glm::distance(p->target->transform().position(), glm::vec3(1, 0, 2)), 0.0f, 1e-5f);
  EXPECT_NEAR(p->target->transform().lossyScale().x, 2.0f, 1e-6f);
  ASSERT_TRUE(p->peer);
  EXPECT_EQ(p->peer->gameObject().tag(), "target");
  EXPECT_FALSE(p->peer->enabled());
  EXPECT_EQ(world.physics().gravity().y, -20.0f);
}

TEST_F(SceneLoader, AwakeRunsAfterEveryFieldIsSet) {
  // A forward reference is already set when the first object's component wakes.
  bool sawTarget = false;
  registry.add("Checker", [&] {
    auto p = std::make_shared<Probe>();
    p->onAwake = [&](Probe& self) { sawTarget = static_cast<bool>(self.target); };
    return p;
  });
  auto err = library->loadText(world, R"({"objects": [
      {"name": "First", "components": [{"type": "Checker", "target": {"ref": "Last"}}]},
      {"name": "Last"}]})", "inline.json");
  ASSERT_FALSE(err) << *err;
  EXPECT_TRUE(sawTarget);
}

TEST_F(SceneLoader, ANameTakenByAnotherTypeIsRefusedAndTheFirstStays) {
  EXPECT_TRUE(registry.add<Probe>()) << "the same type again is harmless";
  EXPECT_TRUE(log.diagnostics().empty());

  EXPECT_FALSE(registry.add<training::Probe>());
  ASSERT_EQ(log.diagnostics().size(), 1u);
  const std::string& message = log.diagnostics()[0];
  EXPECT_NE(message.find("'Probe'"), std::string::npos) << message;
  EXPECT_NE(message.find("testing_support::Probe"), std::string::npos) << message;
  EXPECT_NE(message.find("training::Probe"), std::string::npos) << message;
  EXPECT_NE(dynamic_cast<Probe*>(registry.create("Probe").get()), nullptr) << "the first type stays";

  EXPECT_TRUE(registry.add("Checker", [] { return std::make_shared<Probe>(); }));
  EXPECT_FALSE(registry.add("Checker", [] { return std::make_shared<training::Probe>(); }));
  EXPECT_NE(dynamic_cast<Probe*>(registry.create("Checker").get()), nullptr);
  EXPECT_EQ(log.diagnostics().size(), 2u);
}

TEST_F(SceneLoader, PrefabInstancesOverridesAndTemplates) {
  write("prefabs/Goal.json", R"({"name": "Goal", "children": [
      {"name": "Keeper", "components": [{"type": "Probe", "value": 1, "target": {"ref": "Net"}}]},
      {"name": "Net", "components": [{"type": "BoxCollider", "size": [7, 2, 0.1]}]}]})");
  write("prefabs/Shard.json", R"({"name": "Shard", "components": [{"type": "Probe", "value": 9}]})");
  auto err = library->loadText(world, R"({"objects": [
      {"prefab": "Goal", "name": "Goal Left", "position": [-3, 0, 20],
       "overrides": [{"object": "Keeper", "component": "Probe", "fields": {"value": 5}}]},
      {"prefab": "Goal", "name": "Goal Right", "position": [3, 0, 20]},
      {"name": "Breaker", "components": [{"type": "Probe", "target": {"prefab": "Shard"}, "peer": {"ref": "Goal Left/Keeper"}}]}
    ]})", "inline.json");
  ASSERT_FALSE(err) << *err;
  auto* left = world.find("Goal Left/Keeper")->getComponent<Probe>();
  auto* right = world.find("Goal Right/Keeper")->getComponent<Probe>();
  EXPECT_EQ(left->value, 5);
  EXPECT_EQ(right->value, 1);
  EXPECT_EQ(left->target.get(), world.find("Goal Left/Net")) << "references inside a prefab stay inside its instance";
  EXPECT_EQ(right->target.get(), world.find("Goal Right/Net"));
  auto* breaker = world.find("Breaker")->getComponent<Probe>();
  ASSERT_TRUE(breaker->target);
  EXPECT_TRUE(breaker->target->isAsset());
  EXPECT_EQ(world.find("Shard"), nullptr);
  GameObject& shard = world.instantiate(*breaker->target, {0, 1, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(shard.getComponent<Probe>()->value, 9);
  EXPECT_EQ(breaker->peer.get(), left);
}

TEST_F(SceneLoader, BadFilesAreRefusedWithOneMessageAndLeaveNothing) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"objects": [{"name": "Ball", "components": [{"type": "Rigidbdy"}]}]})",
       "bad.json: object 'Ball' component 'Rigidbdy': unknown component"},
      {R"({"objects": [{"name": "Ball", "components": [{"type": "Rigidbody", "mas": 1}]}]})",
       "bad.json: object 'Ball' component 'Rigidbody' field 'mas': unknown field"},
      {R"({"objects": [{"name": "Ball", "components": [{"type": "Rigidbody", "mass": "heavy"}]}]})",
       "bad.json: object 'Ball' component 'Rigidbody' field 'mass': expected a number"},
      {R"({"objects": [{"name": "Pitch", "children": [{"name": "A", "components": [{"type": "Probe", "target": {"ref": "Nowhere"}}]}]}]})",
       "bad.json: object 'Pitch/A' component 'Probe' field 'target': the reference 'Nowhere' resolves to nothing"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": {"ref": "B"}}]}, {"name": "B"}]})",
       "bad.json: object 'A' component 'Probe' field 'peer': 'B' has no Probe"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": 1.5}]}]})",
       "bad.json: object 'A' component 'Probe' field 'value': expected a whole number"},
      {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "bad.json: object 'A': unknown key 'positon'"},
      {R"({"objects": [{"name": "A", "position": [0, 0]}]})",
       "bad.json: object 'A' field 'position': expected a list of 3 numbers"},
      {R"({"objects": [{"prefab": "Missing"}]})", "bad.json: prefab 'Missing'"},
      {R"({"objects": [{"name": "A"},)", "bad.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    auto err = library->loadText(world, c.json, "bad.json");
    ASSERT_TRUE(err) << c.json;
    EXPECT_EQ(err->rfind(c.expected, 0), 0u) << "got: " << *err;
    EXPECT_TRUE(world.objects().empty()) << c.json;
  }
}

TEST_F(SceneLoader, BuildListLoadsByNameAndIndex) {
  write("build.json", R"({"scenes": [{"name": "Start", "file": "start.json"}, {"name": "Level 1", "file": "level1.json"}]})");
  write("start.json", R"({"objects": [{"name": "Logo"}]})");
  write("level1.json", R"({"objects": [{"name": "Ball", "components": [{"type": "Probe"}]}]})");
  ASSERT_FALSE(library->readBuildList());
  library->install(world);
  ASSERT_FALSE(world.scenes().loadNow("Start"));
  EXPECT_EQ(world.scenes().activeSceneName(), "Start");
  EXPECT_EQ(world.scenes().activeSceneBuildIndex(), 0);
  EXPECT_TRUE(world.scenes().loadScene(1));
  EXPECT_NE(world.find("Logo"), nullptr) << "the load waits for the end of the frame";
  frame();
  EXPECT_EQ(world.find("Logo"), nullptr);
  EXPECT_NE(world.find("Ball"), nullptr);
  EXPECT_EQ(world.scenes().activeSceneName(), "Level 1");
  EXPECT_FALSE(world.scenes().loadScene("Level 99"));
  EXPECT_FALSE(world.scenes().loadScene(7));
  frame();
  EXPECT_EQ(world.scenes().activeSceneName(), "Level 1");
}

TEST_F(SceneLoader, BuildListRefusesFilesOutsideTheFolder) {
  write("build.json", R"({"scenes": [{"name": "Evil", "file": "../../etc/passwd"}]})");
  auto err = library->readBuildList();
  ASSERT_TRUE(err);
  EXPECT_NE(err->find("must lie inside the scenes folder"), std::string::npos);
}
