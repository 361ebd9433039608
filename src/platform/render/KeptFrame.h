// The renderer's kept frame (RendererOptions::redrawChanged): a framebuffer of the viewport's
// size (colour, depth and stencil) that holds the last frame drawn, so that the next one redraws
// only where it changed and is then copied whole into the target. It owns that framebuffer.
// Depends on GLES 3 (in the .cpp) and the debug log. Needs a current GL ES 3 context.
#pragma once

#include <cstdint>

namespace engine::render {

class KeptFrame {
 public:
  KeptFrame() = default;
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;

  // Makes the framebuffer w x h (a new size forgets what it held) and binds it. False when it
  // is incomplete: `target` is bound again, a warning written, and the kept frame is failed.
  bool bind(int width, int height, uint32_t target);
  // Copies the colour into the target's w x h viewport and binds the target.
  void copyInto(uint32_t target);
  // Whether it holds a whole frame of w x h, drawn at the renderer's `revision`.
  bool holds(int width, int height, uint64_t revision) const {
    return held_ && width == width_ && height == height_ && revision == revision_;
  }
  // It now holds a whole frame, drawn at `revision` (or, with `held` false, nothing to rely on).
  void setHeld(bool held, uint64_t revision = 0) {
    held_ = held;
    revision_ = revision;
  }
  bool failed() const { return failed_; }
  // Frees the framebuffer; the context must be current.
  void shutdown();

 private:
  uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  uint64_t revision_ = 0;
  bool held_ = false;
  bool failed_ = false;
};

}  // namespace engine::render
