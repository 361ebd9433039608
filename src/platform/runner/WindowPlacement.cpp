// The window's placement and its settings file (see WindowPlacement.h). Standard library and
// the logical screen's size.
#include "platform/runner/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/camera/CameraMath.h"
#include "platform/files/UserFile.h"

namespace engine {

namespace {

constexpr int kLargestSide = 16384;
// Three short lines; anything much longer is not ours.
constexpr std::size_t kLargestSettingsFile = 256;

}  // namespace

ScreenRect fittedWindow(const ScreenRect& usable) {
  const double roomW = usable.w * 0.9, roomH = usable.h * 0.9;
  const double aspect = static_cast<double>(kScreenWidth) / kScreenHeight;
  int h = static_cast<int>(std::min(roomH, roomW / aspect));
  int w = static_cast<int>(h * aspect + 0.5);
  w = std::max(w, 1);
  h = std::max(h, 1);
  return placedWindow(usable, w, h);
}

ScreenRect placedWindow(const ScreenRect& usable, int w, int h) {
  ScreenRect r{usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
  r.x = std::max(r.x, usable.x);
  r.y = std::max(r.y, usable.y);
  return r;
}

bool fitsIn(const ScreenRect& usable, int w, int h) { return w > 0 && h > 0 && w <= usable.w && h <= usable.h; }

std::optional<WindowSettings> readWindowSettings(const std::filesystem::path& file) {
  // Read as a file the user may have put anything at: a FIFO there must not hold the start.
  std::string why;
  const std::optional<std::string> text = readUserFile(file, kLargestSettingsFile, &why);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  WindowSettings s;
  bool haveW = false, haveH = false;
  for (std::string line; std::getline(in, line);) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int n = std::stoi(value);
    if (key == "width" && n >= 1 && n <= kLargestSide) {
      s.width = n;
      haveW = true;
    } else if (key == "height" && n >= 1 && n <= kLargestSide) {
      s.height = n;
      haveH = true;
    } else if (key == "fullscreen" && n <= 1) {
      s.fullscreen = n == 1;
    } else {
      return std::nullopt;
    }
  }
  if (!haveW || !haveH) return std::nullopt;
  return s;
}

bool writeWindowSettings(const std::filesystem::path& file, const WindowSettings& s) {
  // Written beside and renamed over: a run killed mid-write leaves the old file, and a FIFO or
  // a symlink in its place is replaced rather than written through.
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::trunc);
    out << "width=" << s.width << "\nheight=" << s.height << "\nfullscreen=" << (s.fullscreen ? 1 : 0) << "\n";
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  if (ec) std::filesystem::remove(part, ec);
  return !ec;
}

}  // namespace engine
