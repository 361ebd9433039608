// The runner's --trace-bodies file: after every frame, one line per moving rigid body with its
// pose and motion written bit for bit (hexadecimal floats), so that two runs can be compared
// step by step and the first frame where they part shows by `diff` (e.g. the same run on two
// processors, docs/portability.md).
//
//   <frame> <object name> p <x y z> q <x y z w> v <x y z> w <x y z>
//
// Frames count from 1. Bodies are those of active objects with an enabled, non-kinematic
// Rigidbody, in the World's object order (the order they were made in).
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class World;

class BodyTrace {
 public:
  // Opens (truncates) `file`; ok() is false when it cannot be written.
  explicit BodyTrace(const std::filesystem::path& file);
  bool ok() const { return out_ != nullptr && !failed_; }

  // Appends the lines of the frame that has just run.
  void frame(const World& world);

  // Flushes and closes; false when a write failed along the way.
  bool close();

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> out_;
  long frame_ = 0;
  bool failed_ = false;
};

}  // namespace engine
