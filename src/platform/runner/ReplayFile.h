// A run's replay file: what a run started from (the build's version, the seed, the scene it
// started in, the network's answer, the test ad network's settings, the store), the length of
// every frame and the input events with the frame they were queued for, and the level the file
// is about (the frame it began at). Played from its first frame with the same frames and input,
// the game does exactly what it did (docs/replays.md).
// Depends on the input events (Input.h), the store's values (PrefStore.h) and, in the .cpp,
// nlohmann-json.
//
// The file is JSON. A replay file is outside input: it is read defensively (a regular file of
// at most kMaxReplayBytes, every count and number in range, frames in order, key names the
// game knows), and refused with a message naming the file and what is wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"

namespace engine {

inline constexpr int kReplayFormat = 1;
inline constexpr std::uintmax_t kMaxReplayBytes = 16u << 20;  // 16 MiB: hours of play
inline constexpr int kMaxReplayFrames = 60 * 60 * 60 * 8;     // eight hours at 60 Hz
inline constexpr size_t kMaxReplayEvents = 2'000'000;
inline constexpr size_t kMaxReplayStoreKeys = 100'000;

struct ReplayInput {
  int frame = 0;  // queued before this frame's tick (0: the first frame of the run)
  InputEvent event;
};

// From this frame on every frame lasts `dt` seconds, until the next change.
struct ReplayFrameLength {
  int frame = 0;
  float dt = 0.0f;
};

struct Replay {
  std::string version;                                           // the build's version ("0.6.0")
  uint64_t seed = 1;                                             // the run's seed
  std::string startScene;                                        // the scene the run started in
  bool network = true;                                           // the answer of "is the internet reachable?" during the run
  std::optional<std::string> ads;                                // the test ad network's settings (JSON text), when given
  std::vector<std::pair<std::string, PrefStore::Stored>> store;  // the store at the start
  std::string level;                                             // the level the file is about
  int levelFrame = 0;                                            // the first frame of that level
  int frames = 0;                                                // the frames the run had when the file was written
  std::vector<ReplayFrameLength> lengths;                        // frame 0 first, frames increasing
  std::vector<ReplayInput> inputs;                               // frames in order (not decreasing), each < frames
};

// The file's text.
std::string replayText(const Replay& replay);

struct ReplayReadResult {
  std::optional<Replay> replay;
  std::string error;  // "FILE: what is wrong" when replay is empty
};

// Parses a replay's text; `file` names it in messages. Refuses another format, a version other
// than `version` ("a replay of version X; this is version Y"), and anything out of range.
ReplayReadResult parseReplay(std::string_view text, const std::string& file, const std::string& version);
// Reads and parses a replay file: a regular file of at most kMaxReplayBytes.
ReplayReadResult readReplay(const std::filesystem::path& file, const std::string& version);

// Writes `replay` to `file` whole (a temporary beside it, renamed over): false on failure, and
// for a text larger than kMaxReplayBytes (a file that would be refused is not written). `ads`
// is the text the test ad network's reader took, always a JSON object.
bool writeReplay(const Replay& replay, const std::filesystem::path& file);

}  // namespace engine
