// The renderer's still layer (RendererOptions::reuseStillLayer): the still opaque items of the
// 3D view drawn once into a framebuffer of their own (colour and depth), copied into the view
// each frame while the camera, the light and those items stay as they were; what moves is drawn
// over the copy, against the copied depth. It owns that framebuffer; the renderer draws the
// items into it. Depends on GLES 3 (in the .cpp), MeshStore and the debug log. Needs a current
// GL ES 3 context.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshStore.h"
#include "platform/render/RenderTypes.h"

namespace engine::render {

class StillLayer {
 public:
  explicit StillLayer(const MeshStore& meshes) : meshes_(meshes) {}
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;

  // Whether the layer shows `still` (at their meshes' versions) as `frame` lights and views
  // them, in a view of the box's size.
  bool shows(const FrameDesc& frame, const Letterbox& box, const std::vector<const DrawItem*>& still) const;
  // Makes the framebuffer the box's size, binds it and clears it to the sky, ready for the still
  // items. False when the framebuffer is incomplete: `target` is bound again, a warning written,
  // and the layer is failed.
  bool begin(const FrameDesc& frame, const Letterbox& box, uint32_t target);
  // Records what begin() and the draws after it put in the layer.
  void remember(const FrameDesc& frame, const std::vector<const DrawItem*>& still);
  // Copies colour, depth and stencil into the box of `target` (same size and formats: the
  // software renderer copies the memory as it is), then binds `target` with the box as viewport
  // and scissor. False when the target refuses the copy: a warning, and the layer is failed.
  bool copyInto(const Letterbox& box, uint32_t target);
  // A refused layer is not used again (until shutdown()).
  bool failed() const { return failed_; }
  // Frees the framebuffer and forgets everything; the context must be current.
  void shutdown();

 private:
  const MeshStore& meshes_;
  uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool valid_ = false;
  bool failed_ = false;
  // What the layer shows.
  CameraParams camera_;
  glm::vec4 sky_{0.0f};
  glm::vec3 lightDir_{0.0f}, lightColor_{0.0f}, ambient_{0.0f};
  float lightIntensity_ = 0.0f;
  std::vector<DrawItem> items_;
  std::vector<uint64_t> versions_;
};

}  // namespace engine::render
