// The authored scenes: the build list and the scene files, loaded into a World.
//
// Folder layout (see docs/scenes.md): <dir>/build.json lists the scenes in build order with
// their files; <dir>/prefabs/<Name>.json holds the prefabs. A scene file that names an unknown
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

#include "platform/scene/ComponentRegistry.h"

namespace engine {

class World;
class GameObject;

class SceneLibrary {
 public:
  SceneLibrary(std::filesystem::path dir, const ComponentRegistry& registry);

  // Reads build.json; an error text on failure.
  std::optional<std::string> readBuildList();
  const std::vector<std::string>& sceneNames() const { return names_; }
  bool hasScene(const std::string& name) const { return files_.count(name) > 0; }
  std::filesystem::path fileOf(const std::string& name) const;
  const std::filesystem::path& dir() const { return dir_; }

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
  std::filesystem::path dir_;
  const ComponentRegistry& registry_;
  std::vector<std::string> names_;
  std::map<std::string, std::filesystem::path> files_;
};

}  // namespace engine
