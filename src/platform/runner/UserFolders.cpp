// The XDG pictures folder and new picture names (see UserFolders.h).
#include "platform/runner/UserFolders.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::filesystem::path picturesFolderFrom(const std::string& home, const std::string& userDirs) {
  std::istringstream lines(userDirs);
  for (std::string line; std::getline(lines, line);) {
    const std::string head = "XDG_PICTURES_DIR=\"";
    if (line.rfind(head, 0) != 0 || line.size() < head.size() + 1 || line.back() != '"') continue;
    const std::string value = line.substr(head.size(), line.size() - head.size() - 1);
    if (value.rfind("$HOME/", 0) == 0 && value.size() > 6 && !home.empty()) return std::filesystem::path(home) / value.substr(6);
    if (!value.empty() && value.front() == '/') return value;
  }
  if (home.empty()) return {};
  return std::filesystem::path(home) / "Pictures";
}

std::filesystem::path picturesFolder() {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path dirs;
  if (config && *config == '/') dirs = std::filesystem::path(config) / "user-dirs.dirs";
  else if (home && *home) dirs = std::filesystem::path(home) / ".config" / "user-dirs.dirs";
  std::string text;
  if (!dirs.empty()) {
    std::ifstream in(dirs);
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  return picturesFolderFrom(home ? home : "", text);
}

std::filesystem::path newPictureFile(const std::filesystem::path& folder, const std::string& name, long long now) {
  const std::time_t t = static_cast<std::time_t>(now);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = name + "-" + stamp;
  std::filesystem::path file = folder / (base + ".png");
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / (base + "-" + std::to_string(n) + ".png");
  return file;
}

}  // namespace engine
