// Scenes by name and build index, and loading them at the end of a frame.
//
// The build list maps scene names to build indices (the order of scenes/build.json). A load
// asked for during a frame happens at the end of that frame: every object not kept across
// loads is ended (onDisable, onDestroy), then the scene's objects are created by the loader.
// Asking for a scene that is not in the build list is refused with a warning (the current
// scene goes on).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A clip made inside the run (SceneManager::shareClip): sets the world's picture as it is
// `seconds` into the clip (0 to a few seconds); false when there is nothing to show.
using ClipPose = std::function<bool(double seconds)>;

// What SHARE did with its picture.
struct SharedClip {
  enum class Kind { Failed, Saved, Downloaded };
  Kind kind = Kind::Failed;
  std::string where;  // the saved file's path, or the downloaded file's name
};

class SceneManager {
 public:
  // Builds the objects of the named scene into the world; returns an error text on failure.
  using Loader = std::function<std::optional<std::string>(World&, const std::string& sceneName)>;

  explicit SceneManager(World& world) : world_(world) {}

  void setBuildList(std::vector<std::string> names) { build_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return build_; }
  void setLoader(Loader loader) { loader_ = std::move(loader); }

  int buildIndexOf(std::string_view name) const;  // -1 when absent
  std::string nameOf(int buildIndex) const;       // empty when absent
  int sceneCount() const { return static_cast<int>(build_.size()); }

  // The loaded scene.
  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneBuildIndex() const { return activeIndex_; }

  // Requests a load at the end of the frame; false (with a warning) for an unknown scene.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  bool loadPending() const { return pending_.has_value(); }

  // Loads now (start-up, tests); returns an error text on failure.
  std::optional<std::string> loadNow(const std::string& name);
  // Carries out a pending load (called by the World at the end of the frame).
  void processPending();
  // Fails the next loads with the last error text (for the runner to report).
  const std::string& lastError() const { return lastError_; }

  // On/off options of the loaded scene (the "switches" of its settings): the value authored
  // for `name`, else `fallback`. Every scene load sets them anew.
  bool sceneSwitch(std::string_view name, bool fallback) const;
  void setSceneSwitches(std::map<std::string, bool, std::less<>> switches) { switches_ = std::move(switches); }

  // Opens a web page in the platform's browser (desktop: xdg-open; headless: logged only).
  void openUrl(std::string_view url);
  void setUrlOpener(std::function<void(std::string_view)> f) { urlOpener_ = std::move(f); }

  // Shows the replay of the level being played (the run's replay file so far, docs/replays.md):
  // in a window, a second window plays it back; headless, the file is only named. Without a
  // watcher (a run with no data folder, a playback) nothing happens but a warning.
  void watchReplay();
  void setReplayWatcher(std::function<void()> f) { replayWatcher_ = std::move(f); }
  // Shares 3 s of the level's instant replay as an animated GIF (docs/replays.md): the run
  // either plays its replay again from `fromSeconds` (unscaled time of this run) in a process of
  // its own and saves the picture in the user's pictures folder, or, where a second process
  // cannot be had (a browser), makes the frames itself now, asking `pose` to set the picture of
  // each moment, and offers the file as a download. What happened (a warning says why not).
  SharedClip shareClip(double fromSeconds, const ClipPose& pose);
  void setClipSharer(std::function<SharedClip(double, const ClipPose&)> f) { clipSharer_ = std::move(f); }

 private:
  World& world_;
  std::vector<std::string> build_;
  Loader loader_;
  std::string activeName_;
  int activeIndex_ = -1;
  std::optional<std::string> pending_;
  std::string lastError_;
  std::function<void(std::string_view)> urlOpener_;
  std::function<void()> replayWatcher_;
  std::function<SharedClip(double, const ClipPose&)> clipSharer_;
  std::map<std::string, bool, std::less<>> switches_;
};

}  // namespace engine
