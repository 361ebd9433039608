// Scene loading by name and build index (see SceneManager.h).
#include "platform/scene/SceneManager.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {

// Names are compared exactly, and a duplicate name yields its first position.
int SceneManager::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i) {
    if (build_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SceneManager::nameOf(int buildIndex) const {
  // With three scenes, 0 to 2 pass; -1 and 3 give an empty string, which loadScene(int) takes as a
  // refusal.
  if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
  return build_[static_cast<size_t>(buildIndex)];
}

bool SceneManager::loadScene(std::string_view name) {
  if (buildIndexOf(name) < 0) {
    warn("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
    return false;
  }
  // Only the request is kept, so a second one before processPending() replaces the first.
  pending_ = std::string(name);
  return true;
}

bool SceneManager::loadScene(int buildIndex) {
  std::string name = nameOf(buildIndex);
  if (name.empty()) {
    warn("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not in the build list");
    return false;
  }
  pending_ = name;
  return true;
}

std::optional<std::string> SceneManager::loadNow(const std::string& name) {
  // Cleared before unloading and loading, so a request made during either survives for the next
  // processPending().
  pending_.reset();
  if (!loader_) return std::string("no scene loader is installed");
  world_.unloadScene();
  // Set before the loader runs, and kept if it fails; the index is -1 for a name outside the build
  // list.
  activeName_ = name;
  activeIndex_ = buildIndexOf(name);
  auto err = loader_(world_, name);
  if (err) {
    lastError_ = *err;
    error(*err);
  }
  return err;
}

void SceneManager::processPending() {
  if (!pending_) return;
  // A copy, because loadNow() resets pending_ while still using the name it was given.
  std::string name = *pending_;
  loadNow(name);
}

void SceneManager::openUrl(std::string_view url) {
  if (urlOpener_) {
    urlOpener_(url);
  } else {
    warn("open web page: " + std::string(url));
  }
}

void SceneManager::watchReplay() {
  if (replayWatcher_) {
    replayWatcher_();
  } else {
    warn("watch again: this run keeps no replay");
  }
}

SharedClip SceneManager::shareClip(double fromSeconds, const ClipPose& pose) {
  if (clipSharer_) return clipSharer_(fromSeconds, pose);
  warn("share: this run keeps no replay");
  return {};
}

bool SceneManager::sceneSwitch(std::string_view name, bool fallback) const {
  auto it = switches_.find(name);
  return it == switches_.end() ? fallback : it->second;
}

}  // namespace engine
