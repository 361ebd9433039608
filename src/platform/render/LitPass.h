// The renderer's lit pass: meshes drawn with the frame's directional light and ambient, their
// material's colour, texture and vertex colours, and the shadow map when there is one. It owns
// the lit program variants (one per feature set, Shaders.h), built on first use. Items that
// share a mesh and a material go out as one instanced draw (InstanceGroups.h), their matrices
// per instance, unless instancing is turned off. Depends on GLES 3 and the shader sources (in
// the .cpp), MeshStore, MergedBatches, ShadowMap, InstanceStream and Textures.h. Needs a
// current GL ES 3 context.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/InstanceStream.h"
#include "platform/render/MergedBatches.h"
#include "platform/render/MeshStore.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/Textures.h"

namespace engine::render {

class LitPass {
 public:
  LitPass(const MeshStore& meshes, const TextureStore& textures, InstanceStream& instances, RenderStats& stats,
          ProgramCache& programs)
      : meshes_(meshes), textures_(textures), instances_(instances), stats_(stats), programCache_(programs) {}
  LitPass(const LitPass&) = delete;
  LitPass& operator=(const LitPass&) = delete;

  // The shadow map's PCF taps (1 or 4) the variants with shadows are built with.
  void setPcfTaps(int taps) { pcfTaps_ = taps; }
  // Whether items of one mesh and material are drawn instanced (on unless turned off).
  void setInstancing(bool on) { instancing_ = on; }
  // Builds the variant now (so that a fault shows at start-up); false when it does not build,
  // the compiler's report on the diagnostics channel.
  bool build(uint32_t features) { return program(features) != nullptr; }
  // Frees the programs; the context must be current.
  void shutdown();

  // Draws the items (one by one, or those of one mesh and material together), then the batches
  // (may be empty), with the bound depth state;
  // `shadowTexture` is the shadow map's depth texture, sampled when `shadow` is active.
  void draw(const FrameDesc& frame, const std::vector<const DrawItem*>& items, const std::vector<const StillBatch*>& batches,
            const glm::mat4& viewProj, const ShadowSetup& shadow, uint32_t shadowTexture);

 private:
  struct Program {
    uint32_t id = 0;
    int model = -1, viewProj = -1, normalMatrix = -1, lightViewProj = -1, normalOffset = -1;
    int color = -1, texture = -1, toLight = -1, lightColor = -1, ambient = -1, shadowMap = -1, shadowTexel = -1;
    int cameraPos = -1;
  };
  struct Pass;
  // Null when the variant does not build (tried once).
  const Program* program(uint32_t features);
  // Makes `p` the pass's program (its per-frame uniforms set on a change) and sets the
  // material's state; false when it is null.
  bool use(Pass& pass, const Program* p, const Material& mat, uint32_t texture);
  // `figures`: the copies of a figure mesh (MeshData::figures), 0 for a plain mesh.
  void drawOne(Pass& pass, const Material& mat, uint32_t texture, const glm::mat4& model, uint32_t vao, int indexCount,
               int figures = 0);
  // One draw of every item of `group` (one mesh, one material); false, having drawn nothing,
  // when the instanced variant or the instance data are not to be had.
  bool drawInstanced(Pass& pass, const std::vector<const DrawItem*>& group);

  const MeshStore& meshes_;
  const TextureStore& textures_;
  InstanceStream& instances_;
  RenderStats& stats_;
  ProgramCache& programCache_;
  int pcfTaps_ = 1;
  bool instancing_ = true;
  std::vector<float> records_;  // the instance data of the draw at hand, kept for its storage
  std::map<uint32_t, std::unique_ptr<Program>> programs_;
  std::set<uint32_t> failed_;
};

}  // namespace engine::render
