// The user's own folders that the desktop names (the XDG user directories): where a screenshot
// taken with F12 goes. Standard library only.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The pictures folder from `home` ($HOME) and the text of the user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, "" when there is none): its XDG_PICTURES_DIR line when it
// names an absolute folder or one under "$HOME/" (the user's home itself does not count),
// else <home>/Pictures. Empty when `home` is empty and the file names no absolute folder.
std::filesystem::path picturesFolderFrom(const std::string& home, const std::string& userDirs);

// The same from this process's environment and files.
std::filesystem::path picturesFolder();

// A file in `folder` for a new picture: `<name>-YYYYMMDD-HHMMSS.png` of the local time `now`,
// with "-2", "-3", ... when that name is taken.
std::filesystem::path newPictureFile(const std::filesystem::path& folder, const std::string& name, long long now);

}  // namespace engine
