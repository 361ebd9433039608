// Where the game's window opens and what is remembered of it between runs. Plain data and
// arithmetic, and the small settings file; depends on the standard library.
//
// The window's inside has the logical screen's 3:5 shape unless the player resizes it. Without
// a size asked for (`--window WxH`) or remembered that still fits, it is the largest of that
// shape that fits nine tenths of the display's usable area (the screen less its panels and
// taskbars), so that a title bar and a frame fit too; it is centred in that area. A size that
// does not fit is kept but placed at the area's top-left corner, where its title bar can be
// reached.
//
// The settings file (`window.txt` in the data folder) is the runner's own, apart from the
// game's store: lines `width=W`, `height=H` and `fullscreen=0|1`. A file that cannot be read,
// or holds anything else, counts as none.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The window's inside for a display's usable area, with no size asked for.
ScreenRect fittedWindow(const ScreenRect& usable);
// A window of w x h placed in the usable area (centred, or at its top-left when too big).
ScreenRect placedWindow(const ScreenRect& usable, int w, int h);
// Whether w x h fits inside the usable area.
bool fitsIn(const ScreenRect& usable, int w, int h);

struct WindowSettings {
  int width = 0, height = 0;  // the inside of the window when last not in full screen
  bool fullscreen = false;
  bool operator==(const WindowSettings&) const = default;
};

std::optional<WindowSettings> readWindowSettings(const std::filesystem::path& file);
// False when the file cannot be written.
bool writeWindowSettings(const std::filesystem::path& file, const WindowSettings& settings);

}  // namespace engine
