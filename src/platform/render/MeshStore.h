// The renderer's meshes on the GPU: vertex and index buffers uploaded once and referred to by
// handle, with the bounds the passes cull and place shadows by. The small ones can join still
// batches, which read their vertices back from the GPU buffers when a batch is built: no CPU
// copy is kept (the driver holds one already), except in the browser, whose WebGL cannot
// read a buffer back. Depends on GLES 3 (in the .cpp) and StillBatches.h (the vertex
// layout). Needs a current GL ES 3 context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/RenderTypes.h"
#include "platform/render/StillBatches.h"

namespace engine::render {

// Meshes up to this many vertices (a figure mesh: of all its copies) join still batches; bigger
// ones are drawn alone (moving their vertices on the CPU would cost more than the draw saves).
inline constexpr size_t kMaxBatchedVertices = 4096;

struct GpuMesh {
  uint32_t vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  glm::vec3 centre{0.0f};  // of the local bounding box
  glm::vec3 halfSize{0.0f};
  float radius = 0.0f;  // bounding sphere around `centre`
  size_t vertexCount = 0;
  uint64_t version = 0;  // counts updates
  // A figure mesh (MeshData::figures): its copies' buffer (attributes from kAttrFigure on, one
  // record a copy) and how many copies one draw makes; 0 for a plain mesh.
  uint32_t figureVbo = 0;
  int figures = 0;
  // Whether it may join still batches (small meshes only, when the store allows it).
  bool batchable = false;
#ifdef __EMSCRIPTEN__
  // WebGL reads no buffer back: the browser keeps the batchable meshes' data here.
  std::vector<PackedVertex> cpuVertices;
  std::vector<uint32_t> cpuIndices;
#endif
};

// Points the lit programs' attributes at a buffer of PackedVertex (the bound VAO and buffer).
void packedVertexAttributes();

class MeshStore {
 public:
  // Whether meshes of up to kMaxBatchedVertices may join still batches.
  void allowBatching(bool allow) { allowBatching_ = allow; }
  // Uploads a mesh that validates; never returns 0.
  MeshHandle add(const MeshData& mesh);
  // Replaces the vertices in place; false, changing nothing, when the handle is unknown, the mesh
  // is invalid or its vertex or index count differs from the uploaded one's.
  bool update(MeshHandle handle, const MeshData& mesh);
  void destroy(MeshHandle handle);
  // Null when the handle is unknown.
  const GpuMesh* find(MeshHandle handle) const;
  // The vertices and indices of a batchable mesh as last uploaded (read back from its buffers),
  // a figure mesh's as one plain mesh of all its copies, posed; false, leaving both empty, for a
  // mesh that is not batchable.
  bool readBack(const GpuMesh& mesh, std::vector<PackedVertex>& vertices, std::vector<uint32_t>& indices) const;
  // The mesh of a handle known to be there.
  const GpuMesh& at(MeshHandle handle) const { return *meshes_.at(handle); }
  // Deletes every mesh; the context must be current.
  void clear();

 private:
  std::unordered_map<MeshHandle, std::unique_ptr<GpuMesh>> meshes_;
  uint32_t next_ = 1;
  bool allowBatching_ = false;
};

}  // namespace engine::render
