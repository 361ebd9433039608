// The renderer's meshes on the GPU (see MeshStore.h).
#include "platform/render/MeshStore.h"

#include <algorithm>
#include <cstring>

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>

#include "platform/render/Shaders.h"

namespace engine::render {

void packedVertexAttributes() {
  using V = PackedVertex;
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, pos)));
  glEnableVertexAttribArray(kAttrNormal);
  glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, normal)));
  glEnableVertexAttribArray(kAttrUv);
  glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
  glEnableVertexAttribArray(kAttrColor);
  glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, color)));
}

namespace {

// The mesh's vertices as the GPU takes them; sets the bounds of `m` (its vertex count too).
std::vector<PackedVertex> packVertices(const MeshData& mesh, GpuMesh& m) {
  std::vector<PackedVertex> v(mesh.positions.size());
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < v.size(); ++i) {
    v[i] = {mesh.positions[i], mesh.normals[i], mesh.uvs[i], mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i]};
    lo = glm::min(lo, mesh.positions[i]);
    hi = glm::max(hi, mesh.positions[i]);
  }
  m.centre = (lo + hi) * 0.5f;
  m.halfSize = (hi - lo) * 0.5f;
  m.radius = 0.0f;
  for (const glm::vec3& p : mesh.positions) m.radius = std::max(m.radius, glm::distance(p, m.centre));
  m.vertexCount = v.size();
  return v;
}

void deleteBuffers(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
}

}  // namespace

MeshHandle MeshStore::add(const MeshData& mesh) {
  auto m = std::make_unique<GpuMesh>();
  const std::vector<PackedVertex> v = packVertices(mesh, *m);
  m->indexCount = static_cast<GLsizei>(mesh.indices.size());
  glGenVertexArrays(1, &m->vao);
  glGenBuffers(1, &m->vbo);
  glGenBuffers(1, &m->ibo);
  glBindVertexArray(m->vao);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(PackedVertex)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  packedVertexAttributes();
  glBindVertexArray(0);
  m->batchable = allowBatching_ && v.size() <= kMaxBatchedVertices;
#ifdef __EMSCRIPTEN__
  if (m->batchable) {
    m->cpuVertices = v;
    m->cpuIndices = mesh.indices;
  }
#endif
  const MeshHandle h = next_++;
  meshes_[h] = std::move(m);
  return h;
}

bool MeshStore::update(MeshHandle handle, const MeshData& mesh) {
  auto it = meshes_.find(handle);
  if (it == meshes_.end()) return false;
  GpuMesh& m = *it->second;
  if (mesh.positions.size() != m.vertexCount || static_cast<GLsizei>(mesh.indices.size()) != m.indexCount ||
      !mesh.validate().empty()) {
    return false;
  }
  const std::vector<PackedVertex> v = packVertices(mesh, m);
  ++m.version;
#ifdef __EMSCRIPTEN__
  if (m.batchable) m.cpuVertices = v;
#endif
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(PackedVertex)), v.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void MeshStore::destroy(MeshHandle handle) {
  auto it = meshes_.find(handle);
  if (it == meshes_.end()) return;
  deleteBuffers(*it->second);
  meshes_.erase(it);
}

bool MeshStore::readBack(const GpuMesh& m, std::vector<PackedVertex>& vertices, std::vector<uint32_t>& indices) const {
  vertices.clear();
  indices.clear();
  if (!m.batchable) return false;
#ifdef __EMSCRIPTEN__
  vertices = m.cpuVertices;
  indices = m.cpuIndices;
#else
  // The VAO holds the index buffer's binding: unbind it so that binding the buffer here
  // changes no VAO's state.
  glBindVertexArray(0);
  auto copy = [](GLenum target, GLuint buffer, void* out, size_t bytes) {
    glBindBuffer(target, buffer);
    const void* p = glMapBufferRange(target, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (p) std::memcpy(out, p, bytes);
    glUnmapBuffer(target);
    glBindBuffer(target, 0);
    return p != nullptr;
  };
  vertices.resize(m.vertexCount);
  indices.resize(static_cast<size_t>(m.indexCount));
  if (!copy(GL_ARRAY_BUFFER, m.vbo, vertices.data(), vertices.size() * sizeof(PackedVertex)) ||
      !copy(GL_ELEMENT_ARRAY_BUFFER, m.ibo, indices.data(), indices.size() * sizeof(uint32_t))) {
    vertices.clear();
    indices.clear();
    return false;
  }
#endif
  return true;
}

const GpuMesh* MeshStore::find(MeshHandle handle) const {
  auto it = meshes_.find(handle);
  return it == meshes_.end() ? nullptr : it->second.get();
}

void MeshStore::clear() {
  for (auto& [h, m] : meshes_) deleteBuffers(*m);
  meshes_.clear();
}

}  // namespace engine::render
