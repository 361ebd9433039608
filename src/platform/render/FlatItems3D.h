// The flat items of the renderer's 3D view, drawn after the transparent meshes against the
// scene's depth without writing it: world texts (a quad of cached text in the plane its model
// matrix gives, over its backing plate when it has one), lines (camera-facing ribbons through their points) and particles (camera-
// facing soft discs, blended ones back to front, then the additive ones). Depends on GLES 3
// (in the .cpp), FlatDrawer and TextCache.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/render/RenderTypes.h"

namespace engine::render {

class FlatDrawer;
class TextCache;

class FlatItems3D {
 public:
  FlatItems3D(FlatDrawer& flat, TextCache& texts) : flat_(flat), texts_(texts) {}

  // The frame's texts (rasterized at `textPixelSize`), lines and particles, in that order.
  void draw(const FrameDesc& frame, const glm::mat4& viewProj, int textPixelSize) {
    drawTexts(frame, viewProj, textPixelSize);
    drawLines(frame, viewProj);
    drawParticles(frame, viewProj);
  }

 private:
  void drawTexts(const FrameDesc& frame, const glm::mat4& viewProj, int pixelSize);
  void drawLines(const FrameDesc& frame, const glm::mat4& viewProj);
  void drawParticles(const FrameDesc& frame, const glm::mat4& viewProj);

  FlatDrawer& flat_;
  TextCache& texts_;
};

}  // namespace engine::render
