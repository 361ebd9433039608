// The game's data files (the build list, scene files, prefabs, pictures and fonts), read whole
// by a name relative to where the data lives. On desktops the data is a folder of the file
// system (the scenes folder the runner finds); on Android it is packaged in the APK as assets,
// which have no file-system path and are read through SDL's file reader by their asset name.
// Every read of game data goes through here, so the loaders never open files themselves.
// Depends on the standard library and, in the .cpp on Android only, SDL2's file reader
// (SDL_RWops); elsewhere files are read with the C library.
//
// Contract:
//  - DataFiles::folder(dir, label): files of a folder. A file is read only when, with its
//    symlinks resolved, it lies inside the folder and is a regular file (not a folder, a device
//    or a pipe). `label` names the folder in messages ("scenes folder").
//  - DataFiles::packaged(root, label): files packaged with the app, each opened as
//    "<root>/<name>": on Android with SDL_RWFromFile, where a relative root is a folder of the
//    APK's assets ("scenes" for assets/scenes); on other systems as a plain file, so this path
//    and its checks of the name run (and are tested) on a desktop too. A name must be relative and plain: no "."
//    or ".." part, no empty part; anything else lies outside and is refused unread.
//  - read(name) gives the whole content, or nullopt and one message that starts with the file
//    as where(name) names it: "<file>: no such file", "<file>: not a regular file",
//    "<file>: lies outside the <label> <root>", "<file>: cannot be read (<reason>)",
//    "<file>: larger than 64 MB". A failed read changes nothing; a later read tries again.
//  - readAppFile(path) is the same reader for one file named as the platform names it: a path
//    on desktops; on Android a relative path is an asset name ("fonts/DejaVuSans.ttf") and an
//    absolute one a file. Fonts are read this way.
//  - The folder itself is resolved (its symlinks followed) when the DataFiles is made, or at
//    each read while it cannot be; a file is then checked by its own path within it (the whole
//    path resolved again only when a part of the name is a symlink).
//  - No state besides the root: any thread may read, and copies are cheap.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The largest data file read (the biggest today, a font, is under 1 MB).
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{64} << 20;

class DataFiles {
 public:
  enum class Kind { Folder, Packaged };

  static DataFiles folder(std::filesystem::path dir, std::string label = "scenes folder");
  static DataFiles packaged(std::filesystem::path root, std::string label = "scenes folder");

  std::optional<std::string> read(const std::filesystem::path& name, std::string* error) const;
  // How messages name the file: "<root>/<name>".
  std::string where(const std::filesystem::path& name) const;

  Kind kind() const { return kind_; }
  const std::filesystem::path& root() const { return root_; }
  bool operator==(const DataFiles& other) const { return kind_ == other.kind_ && root_ == other.root_; }

 private:
  DataFiles(Kind kind, std::filesystem::path root, std::string label)
      : kind_(kind), root_(std::move(root)), label_(std::move(label)) {}

  Kind kind_;
  std::filesystem::path root_;
  std::string label_;
  std::filesystem::path resolvedRoot_;  // a folder's root, its symlinks followed; empty if it could not be
};

std::optional<std::string> readAppFile(const std::string& path, std::string* error);

}  // namespace engine
