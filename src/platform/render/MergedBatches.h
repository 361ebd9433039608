// The GPU side of the renderer's still batches (RendererOptions::mergeStill; the CPU side and
// why are in StillBatches.h): the still opaque items of one material, moved into world space
// and drawn with one draw, their buffers kept while the same items stay and given back when
// the material has no still item in a frame. Depends on GLES 3 (in the .cpp), MeshStore and
// Textures.h. Needs a current GL ES 3 context.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/MeshStore.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Textures.h"

namespace engine::render {

// Still opaque items of one material, in world space with the material's colour in their
// vertices: drawn with an identity model and a white material.
struct StillBatch {
  uint32_t vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  std::vector<DrawItem> items;     // what the buffers hold, in order
  std::vector<uint64_t> versions;  // of the items' meshes
  bool used = false;               // in the current frame
};

class MergedBatches {
 public:
  MergedBatches(const MeshStore& meshes, const TextureStore& textures, RenderStats& stats)
      : meshes_(meshes), textures_(textures), stats_(stats) {}
  MergedBatches(const MergedBatches&) = delete;
  MergedBatches& operator=(const MergedBatches&) = delete;

  // Moves the items among `items` that share a material with another one and have a CPU copy
  // of their mesh into batches (one per material, rebuilt when what they hold changed); the rest
  // stay in `items`, in their order. Call once a frame at most: the batches not returned are freed.
  std::vector<const StillBatch*> merge(std::vector<const DrawItem*>& items);
  // Frees every batch; the context must be current.
  void clear();

 private:
  // Refills the batch's buffers with `group` unless it holds those items already.
  void update(StillBatch& b, const std::vector<const DrawItem*>& group);

  const MeshStore& meshes_;
  const TextureStore& textures_;
  RenderStats& stats_;
  std::map<uint64_t, std::unique_ptr<StillBatch>> batches_;  // by material key
};

}  // namespace engine::render
