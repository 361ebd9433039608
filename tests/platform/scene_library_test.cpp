// Scene files: objects, fields, references, prefabs, the build list, and refusals.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Files.h"

#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"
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
  std::filesystem::path dir = testing_support::testFolder("scenes");
  ComponentRegistry registry;
  std::unique_ptr<SceneLibrary> library;

  void SetUp() override {
    std::filesystem::create_directories(dir / "prefabs");
    registerEngineComponents(registry);
    registry.add<Probe>();
    library = std::make_unique<SceneLibrary>(dir, registry);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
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
    ]})",
                               "inline.json");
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
      {"name": "Last"}]})",
                               "inline.json");
  ASSERT_FALSE(err) << *err;
  EXPECT_TRUE(sawTarget);
}

TEST_F(SceneLoader, ANameTakenByAnotherTypeIsRefusedAndTheFirstStays) {
  EXPECT_TRUE(registry.add<Probe>()) << "the same type again is harmless";
  EXPECT_TRUE(log.diagnostics().empty());

  EXPECT_FALSE(registry.add<training::Probe>());
  // The repeated registration above logged nothing, so this single entry belongs to the refused
  // type.
  ASSERT_EQ(log.diagnostics().size(), 1u);
  const std::string& message = log.diagnostics()[0];
  // The scene name is the same for both types, so the message has to give the qualified C++ names
  // for a reader to tell them apart.
  EXPECT_NE(message.find("'Probe'"), std::string::npos) << message;
  EXPECT_NE(message.find("testing_support::Probe"), std::string::npos) << message;
  EXPECT_NE(message.find("training::Probe"), std::string::npos) << message;
  // The two Probe classes are unrelated, so the cast yields null if the second registration had
  // replaced the first.
  EXPECT_NE(dynamic_cast<Probe*>(registry.create("Probe").get()), nullptr) << "the first type stays";

  // The same rule holds for factories added under an explicit name: what counts is the component
  // type they return. A type already known as "Probe" may take another name, but that name then
  // refuses a different type.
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
    ]})",
                               "inline.json");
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

// An override changes the fields of one component of a prefab's object, and may switch the
// component off; one that is not what it claims is refused naming the file, object and field.
TEST_F(SceneLoader, PrefabOverridesAreCheckedAndMaySwitchAComponentOff) {
  write("prefabs/Goal.json", R"({"name": "Goal", "children": [
      {"name": "Keeper", "components": [{"type": "Probe", "value": 1}]}]})");
  auto err = library->loadText(world, R"({"objects": [
      {"prefab": "Goal", "name": "Off", "overrides": [{"object": "Keeper", "component": "Probe", "enabled": false}]},
      {"prefab": "Goal", "name": "On", "overrides": [{"object": "Keeper", "component": "Probe", "enabled": true,
                                                     "fields": {"value": 4}}]}]})",
                               "good.json");
  ASSERT_FALSE(err) << *err;
  EXPECT_FALSE(world.find("Off/Keeper")->getComponent<Probe>()->enabled());
  EXPECT_EQ(world.find("Off/Keeper")->getComponent<Probe>()->value, 1);
  EXPECT_TRUE(world.find("On/Keeper")->getComponent<Probe>()->enabled());
  EXPECT_EQ(world.find("On/Keeper")->getComponent<Probe>()->value, 4);
  world.unloadScene();

  const std::string start = R"({"objects": [{"prefab": "Goal", "overrides": [{"object": "Keeper", "component": "Probe", )";
  const std::vector<std::pair<std::string, std::string>> bad = {
      {R"("fields": [{"value": 4}]}]}]})", "bad.json: object 'Goal/Keeper' component 'Probe' field 'fields': expected an object"},
      {R"("fields": 4}]}]})", "bad.json: object 'Goal/Keeper' component 'Probe' field 'fields': expected an object"},
      {R"("fields": "value"}]}]})", "bad.json: object 'Goal/Keeper' component 'Probe' field 'fields': expected an object"},
      {R"("fields": null}]}]})", "bad.json: object 'Goal/Keeper' component 'Probe' field 'fields': expected an object"},
      {R"("enabled": "no"}]}]})", "bad.json: object 'Goal/Keeper' component 'Probe' field 'enabled': expected true or false"},
      {R"("enable": false}]}]})", "bad.json: object 'Goal/Keeper' component 'Probe': unknown key 'enable' in an override"},
  };
  for (const auto& [rest, expected] : bad) {
    SCOPED_TRACE(rest);
    auto refused = library->loadText(world, start + rest, "bad.json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->rfind(expected, 0), 0u) << "got: " << *refused;
    EXPECT_TRUE(world.objects().empty());
  }
  auto refused = library->loadText(
      world, R"({"objects": [{"prefab": "Goal", "overrides": [{"object": 3, "component": "Probe"}]}]})", "bad.json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->rfind("bad.json: object 'Goal' field 'overrides': \"object\" must be a text", 0), 0u) << *refused;
}

// `levels` objects, each the only child of the one before.
std::string nested(int levels) {
  // nested(2) gives one N holding a second N whose children list is empty; each opening piece is
  // matched by one "]}", and the last "]}" closes the objects list and the file.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

TEST_F(SceneLoader, BadFilesAreRefusedWithOneMessageAndLeaveNothing) {
  struct Case {
    std::string json;
    std::string expected;  // the start of the message
  };
  const std::vector<Case> cases = {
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
      // fields inside lists and structures are named by their way there
      {R"({"objects": [{"name": "A", "components": [{"type": "Animator", "states": [{"name": "S"}, {"name": "T", "duration": "long"}]}]}]})",
       "bad.json: object 'A' component 'Animator' field 'states[1].duration': expected a number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Animator", "states": [{"name": "S", "tweens": [{}, {"position": {"to": [1, 2]}}]}]}]}]})",
       "bad.json: object 'A' component 'Animator' field 'states[0].tweens[1].position.to': expected a list of 3 numbers"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Animator", "states": [{"name": "S", "tweens": [{"scale": {"too": [1, 2, 3]}}]}]}]}]})",
       "bad.json: object 'A' component 'Animator' field 'states[0].tweens[0].scale.too': unknown field"},
      {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "bad.json: object 'A': unknown key 'positon'"},
      {R"({"objects": [{"name": "A", "position": [0, 0]}]})",
       "bad.json: object 'A' field 'position': expected a list of 3 numbers"},
      {R"({"objects": [{"prefab": "Missing"}]})", "bad.json: prefab 'Missing'"},
      {R"({"objects": [{"name": "A"},)", "bad.json: not valid JSON"},
      // numbers beyond what the machine holds: refused, never an abort
      {R"({"objects": [{"name": "Pitch", "children": [{"name": "A", "position": [1e400, 0, 0]}]}]})",
       "bad.json: not a usable value at object 'Pitch/A' field 'position'"},
      {R"({"objects": [{"name": "Ball", "components": [{"type": "Rigidbody", "mass": -1e400}]}]})",
       "bad.json: not a usable value at object 'Ball' component 'Rigidbody' field 'mass'"},
      {R"({"settings": {"gravity": [0, 1e999, 0]}, "objects": []})", "bad.json: not a usable value at settings field 'gravity'"},
      {R"({"objects": [{"name": "Ball", "components": [{"type": "Rigidbody", "mass": 1e39}]}]})",
       "bad.json: object 'Ball' component 'Rigidbody' field 'mass': the number 1e+39 is out of range"},
      {R"({"objects": [{"name": "A", "scale": [1, 1e300, 1]}]})",
       "bad.json: object 'A' field 'scale': the number 1e+300 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": 3000000000}]}]})",
       "bad.json: object 'A' component 'Probe' field 'value': the whole number 3000000000 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": -2147483649}]}]})",
       "bad.json: object 'A' component 'Probe' field 'value': the whole number -2147483649 is out of range"},
      // the fixed step within 1 ms and 0.1 s
      {R"({"settings": {"fixedDeltaTime": 0}})", "bad.json: settings field 'fixedDeltaTime': 0 s is outside"},
      {R"({"settings": {"fixedDeltaTime": -0.02}})", "bad.json: settings field 'fixedDeltaTime': -0.02 s is outside"},
      {R"({"settings": {"fixedDeltaTime": 1e-9}})", "bad.json: settings field 'fixedDeltaTime': 1e-09 s is outside"},
      {R"({"settings": {"fixedDeltaTime": 0.25}})", "bad.json: settings field 'fixedDeltaTime': 0.25 s is outside"},
      // colours: "#" and exactly six or eight hex digits
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#-00001"}]}]})",
       "bad.json: object 'A' component 'Image' field 'color': expected a colour"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "# 12345"}]}]})",
       "bad.json: object 'A' component 'Image' field 'color': expected a colour"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#12345g"}]}]})",
       "bad.json: object 'A' component 'Image' field 'color': expected a colour"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#1234567"}]}]})",
       "bad.json: object 'A' component 'Image' field 'color': expected a colour"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#+1234567"}]}]})",
       "bad.json: object 'A' component 'Image' field 'color': expected a colour"},
      // children nested deeper than the loader goes (its recursion would overflow the stack)
      {nested(65), "bad.json: object 'N/N/N"},
      {nested(50000), "bad.json: object 'N/N/N"},
      // prefab names that would leave the scenes folder
      {R"({"objects": [{"prefab": "/etc/passwd"}]})", "bad.json: prefab '/etc/passwd': "},
      {R"({"objects": [{"prefab": "../../outside"}]})", "bad.json: prefab '../../outside': "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json.substr(0, 200));
    auto err = library->loadText(world, c.json, "bad.json");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->rfind(c.expected, 0), 0u) << "got: " << err->substr(0, 300);
    if (c.expected.find("'N/N/N") != std::string::npos) {
      EXPECT_NE(err->find("field 'children': objects nested deeper than 64 levels"), std::string::npos);
    }
    if (c.json.find("\"prefab\": \"/") != std::string::npos || c.json.find("../") != std::string::npos) {
      EXPECT_NE(err->find("lies outside the scenes folder"), std::string::npos) << *err;
    }
    EXPECT_TRUE(world.objects().empty());
  }
}

TEST_F(SceneLoader, ValuesAtTheEdgesOfTheirRangesLoad) {
  // Accepted counterparts of the refusals above: both ends of the fixed step and of the 32-bit
  // range, six and eight colour digits in mixed case, a position just under the float maximum, and
  // 64 levels where 65 is refused.
  const std::vector<std::string> good = {
      R"({"settings": {"fixedDeltaTime": 0.001}})",
      R"({"settings": {"fixedDeltaTime": 0.1}})",
      R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#0a0B0c"}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#0a0b0cFF"}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": -2147483648}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": 2147483647}]}]})",
      R"({"objects": [{"name": "A", "position": [3.4e38, -3.4e38, 0]}]})",
      nested(64),
  };
  for (const auto& text : good) {
    SCOPED_TRACE(text.substr(0, 120));
    auto err = library->loadText(world, text, "good.json");
    EXPECT_FALSE(err) << *err;
    // Empties the world between cases, as several of them create an object named "A" and the
    // lookup below must find the right one.
    world.unloadScene();
  }
  // Index 2 is the six-digit colour "#0a0B0c", so the order of the list matters here. Its pairs
  // are 10, 11 and 12 out of 255, and the missing alpha pair means fully opaque.
  ASSERT_FALSE(library->loadText(world, good[2], "good.json"));
  const glm::vec4 c = world.find("A")->getComponent<Image>()->color;
  EXPECT_FLOAT_EQ(c.r, 10 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 12 / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_F(SceneLoader, BuildListLoadsByNameAndIndex) {
  // The build index is the position in this list: "Start" is 0 and "Level 1" is 1.
  write("build.json", R"({"scenes": [{"name": "Start", "file": "start.json"}, {"name": "Level 1", "file": "level1.json"}]})");
  write("start.json", R"({"objects": [{"name": "Logo"}]})");
  write("level1.json", R"({"objects": [{"name": "Ball", "components": [{"type": "Probe"}]}]})");
  ASSERT_FALSE(library->readBuildList());
  // Connects the library to the world's scene manager, so the calls below can load by the names
  // and indices just read.
  library->install(world);
  // Mind the opposite results: loadNow returns an error, empty on success, while loadScene returns
  // true when the request is accepted.
  ASSERT_FALSE(world.scenes().loadNow("Start"));
  EXPECT_EQ(world.scenes().activeSceneName(), "Start");
  EXPECT_EQ(world.scenes().activeSceneBuildIndex(), 0);
  EXPECT_TRUE(world.scenes().loadScene(1));
  EXPECT_NE(world.find("Logo"), nullptr) << "the load waits for the end of the frame";
  frame();
  EXPECT_EQ(world.find("Logo"), nullptr);
  EXPECT_NE(world.find("Ball"), nullptr);
  EXPECT_EQ(world.scenes().activeSceneName(), "Level 1");
  // An unknown name or index is turned down at once and queues nothing; the frame that follows
  // shows that the active scene stays.
  EXPECT_FALSE(world.scenes().loadScene("Level 99"));
  EXPECT_FALSE(world.scenes().loadScene(7));
  frame();
  EXPECT_EQ(world.scenes().activeSceneName(), "Level 1");
}

// A folder of test scenes may hold several build lists, each naming its own files, with the
// prefabs of the folder shared between them.
TEST_F(SceneLoader, ANamedBuildListReadsItsOwnScenesWithTheFoldersPrefabs) {
  std::filesystem::create_directories(dir / "one");
  std::filesystem::create_directories(dir / "two");
  write("prefabs/Sign.json", R"({"name": "Sign", "components": [{"type": "Probe", "value": 3}]})");
  write("one/level.json", R"({"objects": [{"prefab": "Sign"}, {"name": "One"}]})");
  write("two/level.json", R"({"objects": [{"prefab": "Sign"}, {"name": "Two"}]})");
  write("build_one.json", R"({"scenes": [{"name": "Level 1", "file": "one/level.json"}]})");
  write("build_two.json", R"({"scenes": [{"name": "Level 1", "file": "two/level.json"}]})");
  ASSERT_FALSE(library->readBuildList("build_two.json"));
  EXPECT_EQ(library->sceneNames(), std::vector<std::string>{"Level 1"});
  library->install(world);
  ASSERT_FALSE(world.scenes().loadNow("Level 1"));
  EXPECT_NE(world.find("Two"), nullptr);
  EXPECT_EQ(world.find("One"), nullptr);
  ASSERT_NE(world.find("Sign"), nullptr);
  EXPECT_EQ(world.find("Sign")->getComponent<Probe>()->value, 3);
  auto err = library->readBuildList("build_three.json");
  ASSERT_TRUE(err);
  EXPECT_NE(err->find("build_three.json"), std::string::npos) << *err;
}

TEST_F(SceneLoader, BuildListRefusesFilesOutsideTheFolder) {
  write("build.json", R"({"scenes": [{"name": "Evil", "file": "../../etc/passwd"}]})");
  // A path that climbs out by its spelling is refused while the list is read, before any scene is
  // requested.
  auto err = library->readBuildList();
  ASSERT_TRUE(err);
  EXPECT_NE(err->find("must lie inside the scenes folder"), std::string::npos);
}

// Files reached through the scenes folder are read only when, with their symlinks resolved,
// they lie inside it and are regular files; anything else is refused naming the file.
TEST_F(SceneLoader, FilesOutsideTheFolderOrNotRegularAreRefused) {
  namespace fs = std::filesystem;
  // A sibling whose path begins with the whole scenes path. Comparing the two as plain strings
  // would take it for a location inside the folder.
  const fs::path outside = dir.string() + "-outside";
  fs::create_directories(outside);
  std::ofstream(outside / "scene.json") << R"({"objects": [{"name": "Stolen"}]})";
  std::ofstream(outside / "Thing.json") << R"({"name": "Stolen"})";
  fs::create_symlink(outside / "scene.json", dir / "link.json");
  fs::create_symlink(outside / "Thing.json", dir / "prefabs" / "Thing.json");
  // Reading this device never reaches an end, so the refusal has to come before the content is
  // read.
  fs::create_symlink("/dev/zero", dir / "zero.json");
  // Opening a FIFO for reading normally blocks until a writer appears, so the file type must be
  // checked before the open or the test would hang.
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  write("inside.json", R"({"objects": [{"name": "Fine"}]})");
  fs::create_symlink(dir / "inside.json", dir / "alias.json");  // a symlink that stays inside
  write("build.json", R"({"scenes": [{"name": "Link", "file": "link.json"}, {"name": "Zero", "file": "zero.json"},
                                     {"name": "Fifo", "file": "fifo.json"}, {"name": "Folder", "file": "prefabs"},
                                     {"name": "Alias", "file": "alias.json"}, {"name": "Prefab", "file": "inside.json"}]})");
  // The list is accepted because every entry is spelled as a path inside the folder. Where the
  // links lead, and what kind of file is there, comes out only when a scene is loaded.
  ASSERT_FALSE(library->readBuildList());
  struct Case {
    const char* scene;
    const char* expected;
  } cases[] = {
      {"Link", "lies outside the scenes folder"},
      {"Zero", "lies outside the scenes folder"},
      {"Fifo", "not a regular file"},
      {"Folder", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    auto err = library->load(world, c.scene);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find(c.expected), std::string::npos) << *err;
    EXPECT_TRUE(world.objects().empty());
  }
  EXPECT_FALSE(library->load(world, "Alias"));
  EXPECT_NE(world.find("Fine"), nullptr);
  world.unloadScene();

  // Prefab files go through the same check as scene files. The message names the scene that asked
  // and the prefab it asked for, then the reason.
  auto err = library->loadText(world, R"({"objects": [{"prefab": "Thing"}]})", "uses.json");
  ASSERT_TRUE(err);
  EXPECT_EQ(err->rfind("uses.json: prefab 'Thing': ", 0), 0u) << *err;
  EXPECT_NE(err->find("lies outside the scenes folder"), std::string::npos) << *err;
  EXPECT_EQ(world.findAny("Stolen"), nullptr);
  // This folder lies beside the scenes folder, so TearDown does not remove it.
  fs::remove_all(outside);
}

TEST_F(SceneLoader, ABuildListWithANumberTooLargeIsRefused) {
  write("build.json", R"({"scenes": [{"name": "Level 6", "file": "level_06.json", "index": 1e400}]})");
  // The refusal comes from parsing the list itself; level_06.json is never written. The message
  // finds the spot by the entry's name and field, in the same form as for scene objects.
  auto err = library->readBuildList();
  ASSERT_TRUE(err);
  EXPECT_NE(err->find("build.json: not a usable value at object 'Level 6' field 'index'"), std::string::npos) << *err;
}
