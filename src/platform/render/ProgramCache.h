// Linked GL programs kept on disk between runs, so that a start after the first one skips the
// driver's compile and link of every shader program (glGetProgramBinary / glProgramBinary).
// Depends on GLES 3 (in the .cpp) and the standard library. Needs a current GL ES 3 context.
//
// Contract:
//  - Off until open() names a folder (the runner gives one in the data folder's cache) and the
//    driver offers at least one binary format; off, load() finds nothing and store() writes
//    nothing, so programs are compiled as before.
//  - A program is found by its key (keyOf): the driver (GL_RENDERER and GL_VERSION) and the text
//    of both of its shaders. A new driver or a changed shader text never finds an old binary.
//  - load() gives a linked program or 0. A file that is missing, short, damaged (checksum), of
//    another driver or key, or whose binary the driver refuses, gives 0 and is removed; the
//    caller then compiles and calls store(), which writes the file anew. Nothing is reported:
//    a cache that fails only costs the compile.
//  - Files are written whole under a temporary name and renamed into place, so runs at the same
//    time never read half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::render {

class ProgramCache {
 public:
  // Uses `folder` (created when first written) if the current context's driver offers binary
  // formats; an empty folder turns the cache off. Reads the driver's name from the context.
  void open(std::filesystem::path folder);
  void close() { folder_.clear(); }
  bool enabled() const { return !folder_.empty(); }

  // The cache key of a program of these two shader texts on the driver opened with.
  uint64_t keyOf(const std::string& vertexSource, const std::string& fragmentSource) const;
  // A linked program made from the stored binary of that key, or 0 (see the contract).
  uint32_t load(uint64_t key);
  // Writes the linked `program`'s binary under that key (nothing when off or not retrievable).
  void store(uint64_t key, uint32_t program);
  // The file that holds (or would hold) the binary of that key.
  std::filesystem::path fileOf(uint64_t key) const;
  // Programs loaded from their binary and binaries written since open().
  int loaded() const { return loaded_; }
  int stored() const { return stored_; }

 private:
  std::filesystem::path folder_;
  std::string driver_;  // GL_RENDERER and GL_VERSION
  int loaded_ = 0, stored_ = 0;
};

// The folder where the game's renderers keep their programs (Presenter::gameOptions reads it);
// empty until the runner names one in the data folder. Main thread only.
void useProgramCacheFolder(std::filesystem::path folder);
const std::filesystem::path& programCacheFolder();

}  // namespace engine::render
