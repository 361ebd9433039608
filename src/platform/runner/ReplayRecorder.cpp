// The run's recorder (see ReplayRecorder.h). Depends on the replay file, the input and the
// debug log's warnings.
#include "platform/runner/ReplayRecorder.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace engine {

ReplayRecorder::ReplayRecorder(Replay start, std::filesystem::path folder, std::function<bool(const std::string&)> isLevel)
    : replay_(std::move(start)), folder_(std::move(folder)), isLevel_(std::move(isLevel)) {
  replay_.frames = 0;
  replay_.lengths.clear();
  replay_.inputs.clear();
}

void ReplayRecorder::listen(Input& input) {
  input.setQueueListener([this](const InputEvent& e) {
    if (replay_.inputs.size() < kMaxReplayEvents) replay_.inputs.push_back({replay_.frames, e});
    else overflowed_ = true;
  });
}

void ReplayRecorder::beforeFrame(float dt) {
  if (replay_.lengths.empty() || replay_.lengths.back().dt != dt) replay_.lengths.push_back({replay_.frames, dt});
}

void ReplayRecorder::afterFrame(const std::string& activeScene) {
  if (replay_.frames < kMaxReplayFrames) ++replay_.frames;
  else overflowed_ = true;
  sceneSeen(activeScene);
}

void ReplayRecorder::sceneSeen(const std::string& scene) {
  if (level_ && *level_ == scene) return;
  if (level_) save();
  level_.reset();
  lastFile_.clear();
  if (isLevel_ && isLevel_(scene)) {
    level_ = scene;
    replay_.level = scene;
    replay_.levelFrame = replay_.frames;
  }
}

void ReplayRecorder::finish() {
  if (level_) save();
  level_.reset();
}

std::optional<std::filesystem::path> ReplayRecorder::saveNow() { return level_ ? save() : std::nullopt; }

std::optional<std::filesystem::path> ReplayRecorder::save() {
  if (replay_.frames <= replay_.levelFrame) return std::nullopt;  // the level had no frame
  if (overflowed_) {
    // A file that left frames or input out would not play the run back: none is written.
    if (!overflowWarned_) warn("the run is longer than a replay holds: its levels get no replay from now on");
    overflowWarned_ = true;
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // A level's file is written again as the run goes on (WATCH AGAIN, then the level's end).
  const std::filesystem::path file = lastFile_.empty() ? newReplayFile(folder_, *level_, std::time(nullptr)) : lastFile_;
  // Written during a frame (WATCH AGAIN, SHARE): the file ends before it, so the input and the
  // length already kept for that frame stay out.
  Replay written = replay_;
  auto inFile = [&](int frame) { return frame < written.frames; };
  written.inputs.erase(
      std::find_if(written.inputs.begin(), written.inputs.end(), [&](const ReplayInput& in) { return !inFile(in.frame); }),
      written.inputs.end());
  while (!written.lengths.empty() && !inFile(written.lengths.back().frame)) written.lengths.pop_back();
  if (!writeReplay(written, file)) {
    warn("cannot write the replay " + file.string() +
         " (the folder cannot be written, or the run is longer than 16 MiB of replay)");
    return std::nullopt;
  }
  lastFile_ = file;
  pruneReplays(folder_, kReplaysKept);
  return file;
}

void pruneReplays(const std::filesystem::path& folder, int keep) {
  struct Found {
    std::filesystem::file_time_type time;
    std::filesystem::path path;
  };
  std::vector<Found> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".replay" || !it->is_regular_file(ec)) continue;
    files.push_back({it->last_write_time(ec), it->path()});
  }
  if (files.size() <= static_cast<size_t>(keep)) return;
  std::sort(files.begin(), files.end(), [](const Found& a, const Found& b) {
    return a.time != b.time ? a.time > b.time : a.path.filename() > b.path.filename();
  });
  for (size_t i = static_cast<size_t>(keep); i < files.size(); ++i) std::filesystem::remove(files[i].path, ec);
}

std::filesystem::path newReplayFile(const std::filesystem::path& folder, const std::string& level, std::time_t when) {
  char stamp[32];
  std::tm tm{};
  localtime_r(&when, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string name;
  for (char c : level) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    name += plain ? c : '_';
  }
  const std::string base = std::string(stamp) + "-" + name;
  std::filesystem::path file = folder / (base + ".replay");
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / (base + "-" + std::to_string(n) + ".replay");
  return file;
}

}  // namespace engine
