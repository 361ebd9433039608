// The renderer's shadow map (RendererOptions::shadows == Map): a depth map rendered from the
// directional light over the frame's casters, fitted to them or to the camera's view up to the
// shadow distance, whichever is smaller, and snapped to whole texels so that shadows do not
// crawl. The lit programs sample it with bilinear PCF (ShadowSetup). It owns the depth program,
// the depth texture and its framebuffer. Casters of one mesh go into the map as one instanced
// draw. Depends on GLES 3, the shader sources, MeshStore and InstanceStream. Needs a current GL
// ES 3 context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/InstanceStream.h"
#include "platform/render/MeshStore.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTypes.h"

namespace engine::render {

// How this frame's lit items sample the shadow map.
struct ShadowSetup {
  bool active = false;  // a map was drawn
  glm::mat4 lightViewProj{1.0f};
  float normalOffset = 0.0f;  // metres along the normal, against acne
  float texel = 0.0f;         // one texel in the map's uv
};

class ShadowMap {
 public:
  ShadowMap(const MeshStore& meshes, InstanceStream& instances, RenderStats& stats, ProgramCache& programs)
      : meshes_(meshes), instances_(instances), stats_(stats), programCache_(programs) {}
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Builds the depth program and a `size` x `size` map covering at most `distance` metres of
  // the view; false with the reason in `error`.
  bool init(int size, float distance, std::string* error);
  // Frees the GL objects; the context must be current.
  void shutdown();
  bool ready() const { return fbo_ != 0; }
  // The depth texture (GL name) the lit programs sample.
  uint32_t texture() const { return texture_; }

  // Whether casters of one mesh are drawn into the map together, one instanced draw (on unless
  // turned off).
  void setInstancing(bool on) { instancing_ = on; }
  // Draws the casters among `frame.draws` into the map (inactive when there are none), then
  // binds `targetFbo` again.
  ShadowSetup render(const FrameDesc& frame, uint32_t targetFbo);

 private:
  bool buildTarget(std::string* error);
  // Where the map looks from and what it covers, for casters within `lo`..`hi`.
  ShadowSetup fit(const FrameDesc& frame, glm::vec3 lo, glm::vec3 hi) const;
  // One draw of all the casters in `group` (one mesh); false, having drawn nothing, when the
  // instanced program or the instance data are not to be had.
  bool drawInstanced(const std::vector<const DrawItem*>& group, const glm::mat4& lightViewProj);

  const MeshStore& meshes_;
  InstanceStream& instances_;
  RenderStats& stats_;
  ProgramCache& programCache_;
  bool instancing_ = true;
  uint32_t instancedProgram_ = 0;  // built on first use; none after a failed build
  bool instancedFailed_ = false;
  std::vector<float> records_;
  int size_ = 1024;
  float distance_ = 40.0f;
  uint32_t program_ = 0;
  int mvpLoc_ = -1;
  uint32_t fbo_ = 0, texture_ = 0;
};

}  // namespace engine::render
