// Records a run for its replay files: from the first frame, the length of every frame and
// every input event queued (with the frame it is queued for); and, for each level the run
// plays, writes a replay file of the run from its start to the frame the level was left (or
// the run ended) into the replays folder, keeping the newest kReplaysKept there.
// Depends on the input (Input.h) and the replay file (ReplayFile.h).
//
// Use: construct with what the run started from, listen() to the World's input before the
// first frame, then for every frame beforeFrame(dt) before World::tick and afterFrame(scene)
// after it, and finish(scene) when the run ends. The files are named
// `<YYYYmmdd-HHMMSS>-<level>.replay` (a level's spaces as '_', "-2", "-3", ... when taken);
// files in the folder's `kept/` are the player's and are never removed. A run longer than a
// file holds (kMaxReplayFrames, kMaxReplayEvents) writes no more files: they would not be exact.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/runner/ReplayFile.h"

namespace engine {

inline constexpr int kReplaysKept = 20;

class ReplayRecorder {
 public:
  // `start`: the run's version, seed, start scene, network, ads and store (its level, frames
  // and input are filled here). `isLevel` tells the scenes a file is written for.
  ReplayRecorder(Replay start, std::filesystem::path folder, std::function<bool(const std::string&)> isLevel);

  void listen(Input& input);
  // `activeScene` before the first frame (a run started in a level records it from frame 0).
  void begin(const std::string& activeScene) { sceneSeen(activeScene); }
  void beforeFrame(float dt);
  void afterFrame(const std::string& activeScene);
  // The run ended: the level it was in gets its file.
  void finish();
  // Writes the current level's file now (the run so far), also while it goes on; the file, or
  // nothing outside a level or when it cannot be written (a warning says why).
  std::optional<std::filesystem::path> saveNow();

  int frames() const { return replay_.frames; }

 private:
  void sceneSeen(const std::string& scene);
  std::optional<std::filesystem::path> save();

  Replay replay_;
  std::filesystem::path folder_;
  std::function<bool(const std::string&)> isLevel_;
  std::optional<std::string> level_;  // the level being played
  std::filesystem::path lastFile_;    // the current level's file, once written
  bool overflowed_ = false;           // frames or input beyond what a file holds were dropped
  bool overflowWarned_ = false;
};

// The replay files of `folder` other than the newest `keep` are removed (by modification time,
// then name); `kept/` is left alone.
void pruneReplays(const std::filesystem::path& folder, int keep);
// A new file name in `folder` for a replay of `level` written at `when`.
std::filesystem::path newReplayFile(const std::filesystem::path& folder, const std::string& level, std::time_t when);

}  // namespace engine
