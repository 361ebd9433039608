// The instanced draws' per-instance buffer (see InstanceStream.h).
#include "platform/render/InstanceStream.h"

#include <algorithm>
#include <cstring>

#include <GLES3/gl3.h>

namespace engine::render {

void InstanceStream::create() {
  if (!vbo_) glGenBuffers(1, &vbo_);
  beginFrame();
}

void InstanceStream::shutdown() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  vbo_ = 0;
  capacity_ = 64 * 1024;
  used_ = 0;
  boundCount_ = 0;
}

void InstanceStream::beginFrame() {
  if (!vbo_) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  used_ = 0;
}

bool InstanceStream::bind(const std::vector<float>& records, std::initializer_list<int> columns, uint32_t firstLocation) {
  boundCount_ = 0;
  int perRecord = 0;
  for (int c : columns) perRecord += c;
  if (!vbo_ || records.empty() || perRecord <= 0) return false;
  const size_t bytes = records.size() * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Appended, never overwritten within a frame: the software renderer would otherwise finish
  // every queued draw that reads the buffer first.
  if (used_ + bytes > capacity_) {
    capacity_ = std::max(capacity_ * 2, bytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    used_ = 0;
  }
#if defined(__EMSCRIPTEN__)
  // WebGL2 maps no buffer; the browser copies what glBufferSubData is given at once anyway.
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(used_), static_cast<GLsizeiptr>(bytes), records.data());
#else
  const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  void* p = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(used_), static_cast<GLsizeiptr>(bytes), access);
  if (!p) return false;
  std::memcpy(p, records.data(), bytes);
  if (!glUnmapBuffer(GL_ARRAY_BUFFER)) return false;
#endif
  const GLsizei stride = static_cast<GLsizei>(static_cast<size_t>(perRecord) * sizeof(float));
  size_t offset = used_;
  uint32_t location = firstLocation;
  for (int c : columns) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, c, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
    offset += static_cast<size_t>(c) * sizeof(float);
    ++location;
  }
  used_ += bytes;
  boundFirst_ = firstLocation;
  boundCount_ = static_cast<uint32_t>(columns.size());
  return true;
}

void InstanceStream::unbind() {
  for (uint32_t i = 0; i < boundCount_; ++i) glDisableVertexAttribArray(boundFirst_ + i);
  boundCount_ = 0;
}

}  // namespace engine::render
