// The GPU side of the renderer's still batches (see MergedBatches.h).
#include "platform/render/MergedBatches.h"

#include <GLES3/gl3.h>

#include "platform/render/StillBatches.h"

namespace engine::render {

namespace {

void deleteBuffers(StillBatch& b) {
  if (b.vao) glDeleteVertexArrays(1, &b.vao);
  if (b.vbo) glDeleteBuffers(1, &b.vbo);
  if (b.ibo) glDeleteBuffers(1, &b.ibo);
  b.vao = b.vbo = b.ibo = 0;
}

}  // namespace

std::vector<const StillBatch*> MergedBatches::merge(std::vector<const DrawItem*>& items) {
  // By material (texture, unlit, double-sided); meshes that cannot be batched stay as they are.
  std::map<uint64_t, std::vector<const DrawItem*>> groups;
  size_t kept = 0;
  for (const DrawItem* d : items) {
    if (meshes_.at(d->mesh).batchable) {
      const uint64_t key = static_cast<uint64_t>(textures_.glName(d->material.texture, 0)) << 8 | (d->material.unlit ? 1u : 0u) |
                           (d->material.doubleSided ? 2u : 0u);
      groups[key].push_back(d);
    } else {
      items[kept++] = d;
    }
  }
  for (auto& [key, group] : groups) {
    if (group.size() < 2) {  // nothing to merge
      items[kept++] = group.front();
      group.clear();
    }
  }
  items.resize(kept);

  std::vector<const StillBatch*> out;
  for (auto& [key, b] : batches_) b->used = false;
  for (const auto& [key, group] : groups) {
    if (group.empty()) continue;
    std::unique_ptr<StillBatch>& slot = batches_[key];
    if (!slot) slot = std::make_unique<StillBatch>();
    slot->used = true;
    update(*slot, group);
    stats_.mergedItems += static_cast<int>(group.size());
    out.push_back(slot.get());
  }
  // A material that no still item uses in this frame gives its buffers back.
  for (auto it = batches_.begin(); it != batches_.end();) {
    if (it->second->used) {
      ++it;
    } else {
      deleteBuffers(*it->second);
      it = batches_.erase(it);
    }
  }
  return out;
}

void MergedBatches::update(StillBatch& b, const std::vector<const DrawItem*>& group) {
  bool same = b.items.size() == group.size();
  for (size_t i = 0; same && i < group.size(); ++i)
    same = b.items[i] == *group[i] && b.versions[i] == meshes_.at(group[i]->mesh).version;
  if (same) return;
  std::vector<PackedVertex> v, meshVertices;
  std::vector<uint32_t> idx, meshIndices;
  b.items.clear();
  b.versions.clear();
  for (const DrawItem* d : group) {
    const GpuMesh& m = meshes_.at(d->mesh);
    meshes_.readBack(m, meshVertices, meshIndices);
    appendInWorld(meshVertices, meshIndices, *d, v, idx);
    b.items.push_back(*d);
    b.versions.push_back(m.version);
  }
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    packedVertexAttributes();
  } else {
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(PackedVertex)), v.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  b.indexCount = static_cast<GLsizei>(idx.size());
  ++stats_.batchRebuilds;
}

void MergedBatches::clear() {
  for (auto& [k, b] : batches_) deleteBuffers(*b);
  batches_.clear();
}

}  // namespace engine::render
