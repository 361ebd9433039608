// The authored scenes: the build list and the scene files, loaded into a World.
//
// Layout (see docs/scenes.md): build.json lists the scenes in build order with their files;
// prefabs/<Name>.json holds the prefabs; pictures/<Name>.png the pictures. Every file is read
// through DataFiles: a folder on desktops, the APK's assets on Android. A scene file that names an unknown
// component or field, holds a value of the wrong type, or a reference that resolves to nothing
// is refused with one message naming the file, the object and the field; nothing of it stays
// in the world.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/files/DataFiles.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {

class World;
class GameObject;

class SceneLibrary {
 public:
  // The scenes of a folder of the file system.
  SceneLibrary(std::filesystem::path dir, const ComponentRegistry& registry);
  // The scenes wherever `files` reads them (the app's packaged files on Android).
  SceneLibrary(DataFiles files, const ComponentRegistry& registry);

  // Reads the build list: build.json, or `listFile`, a list of the same form in the folder (a
  // folder of test scenes may hold several); an error text on failure.
  std::optional<std::string> readBuildList(const std::filesystem::path& listFile = "build.json");
  const std::vector<std::string>& sceneNames() const { return names_; }
  bool hasScene(const std::string& name) const { return sceneFiles_.count(name) > 0; }
  // The file of a scene as messages name it (empty for a scene not in the build list).
  std::filesystem::path fileOf(const std::string& name) const;
  const DataFiles& files() const { return files_; }

  // Builds the named scene into the world (which should be empty of scene objects).
  std::optional<std::string> load(World& world, const std::string& sceneName);
  // Builds a scene from a file or from JSON text directly (tools and tests).
  std::optional<std::string> loadFile(World& world, const std::filesystem::path& file);
  std::optional<std::string> loadText(World& world, const std::string& jsonText, const std::string& label);
  // A prefab as a template (an asset of the world), for copies at run time.
  GameObject* loadPrefab(World& world, const std::string& prefabName, std::string* error);

  // Sets the world's build list and scene loader to this library.
  void install(World& world);

 private:
  DataFiles files_;
  const ComponentRegistry& registry_;
  std::vector<std::string> names_;
  std::map<std::string, std::filesystem::path> sceneFiles_;  // name -> file within files_
};

}  // namespace engine
