// Drawing a World with the GL renderer: the renderer, the cached meshes and textures, the UI
// sprites, and the hooks that give the runner its screenshots and its window renderer.
// Depends on the renderer, the frame builder, the UI and the runner's hooks.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/FrameBuilder.h"
#include "platform/render/Renderer.h"

namespace engine {

class World;
struct RunHooks;

class Presenter {
 public:
  // The renderer's options for game frames: still meshes merged and drawn once while they stay.
  static render::RendererOptions gameOptions();
  // Needs a current GL ES 3 context; an error text when the renderer cannot start.
  std::optional<std::string> init(World& world, const render::RendererOptions& options = gameOptions());
  // Builds the world's frame and draws it into the current framebuffer of w x h pixels; without
  // `overlays`, the game's picture alone (no corner text, no panel: a screenshot's).
  void draw(World& world, int width, int height, bool overlays = true);
  // Builds the world's frame and draws it only when it would differ from the last one drawn
  // (its description, the meshes and textures, or the size); true when it drew. `now`: seconds
  // on a steady clock; `untouched`: seconds since the window last had an event. Left alone for
  // kCalmAfter seconds, a picture whose only change is where some meshes stand (a menu's
  // spinning balls, its footballers' idle sway: motion that is only decoration) is drawn at most
  // kCalmRate times a second; any event brings back every frame.
  bool drawIfChanged(World& world, int width, int height, double now = 0.0, double untouched = 0.0);
  static constexpr double kCalmAfter = 2.0;
  static constexpr double kCalmRate = 6.0;
  // A line of text drawn over the bottom-left corner of every frame (empty: none).
  void setCornerText(std::string text) { cornerText_ = std::move(text); }
  // Lines of text in a dark box over the middle of every frame (empty: none).
  void setPanelText(std::string text) { panelText_ = std::move(text); }
  render::Renderer& renderer() { return renderer_; }
  const render::FrameDesc& lastFrame() const { return frame_; }

 private:
  render::Renderer renderer_;
  FrameResources resources_;
  render::FrameDesc frame_;
  render::FrameDesc next_;  // drawIfChanged's new frame, kept to reuse its storage
  int drawnWidth_ = 0, drawnHeight_ = 0;
  uint64_t drawnRevision_ = 0;
  double drawnAt_ = -1e9;  // `now` of the last frame drawIfChanged drew
  std::string cornerText_;
  std::string panelText_;

  void build(World& world, render::FrameDesc& frame, bool overlays = true);
};

// Renders the world's current frame off-screen at the logical 480 x 800 and writes a PNG.
// The off-screen context and its presenter are made on first use and kept for the process.
std::optional<std::string> writeScreenshot(World& world, const std::filesystem::path& path);
// The RGBA pixels (rows top first) of the world's current frame rendered off-screen at w x h.
std::optional<std::string> renderOffscreen(World& world, int width, int height, std::vector<uint8_t>& rgba);

// Fills the runner's hooks: screenshots, and the window's GL renderer and real audio device.
// The window presents a black frame as soon as its GL context exists, before the renderer
// starts; the first frame of the scene follows.
void addPresentationHooks(RunHooks& hooks);

}  // namespace engine
