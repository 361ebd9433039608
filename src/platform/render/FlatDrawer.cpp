// The renderer's flat draws (see FlatDrawer.h).
#include "platform/render/FlatDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/Shaders.h"
#include "platform/render/Textures.h"

namespace engine::render {

void blendAlpha() {
  glEnable(GL_BLEND);
  // The target's alpha stays opaque: screenshots and windows show no holes.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void blendAdditive() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

bool FlatDrawer::buildPrograms(std::string* error) { return program(0, true, error) && program(0, false, error); }

void FlatDrawer::createResources(const TextureStore& textures) {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = makeTexture(1, 1, white, true, Mips::None);
  // Particle sprite: a soft round disc.
  const int n = 32;
  std::vector<uint8_t> disc(static_cast<size_t>(n * n * 4), 255);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      disc[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(255.0f * std::sqrt(a)));
    }
  }
  // A soft disc has no detail that would show where one mip level gives way to the next.
  disc_ = makeTexture(n, n, disc.data(), false, textures.mips(), textures.blendLevels());

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                        reinterpret_cast<void*>(offsetof(FlatVertex, pos)));
  glEnableVertexAttribArray(kAttrUv);
  glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
  glEnableVertexAttribArray(kAttrColor);
  glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                        reinterpret_cast<void*>(offsetof(FlatVertex, color)));
  glBindVertexArray(0);
}

void FlatDrawer::shutdown() {
  for (auto& [k, p] : programs_) glDeleteProgram(p->id);
  programs_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (disc_) glDeleteTextures(1, &disc_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  white_ = disc_ = vao_ = vbo_ = ibo_ = 0;
  vboCap_ = iboCap_ = 64 * 1024;
  vboUsed_ = iboUsed_ = 0;
}

void FlatDrawer::beginFrame() {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCap_), nullptr, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCap_), nullptr, GL_STREAM_DRAW);
  glBindVertexArray(0);
  vboUsed_ = iboUsed_ = 0;
}

const FlatDrawer::Program* FlatDrawer::program(int fillMode, bool textured, std::string* error) {
  const int key = fillMode * 2 + (textured ? 1 : 0);
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second.get();
  std::string err;
  GLuint id = buildProgram("flat " + std::to_string(key), flatVertexSource(), flatFragmentSource(fillMode, textured), &err,
                           &programCache_);
  if (!id) {
    if (error) *error = err;
    else engine::error("renderer: " + err);
    return nullptr;
  }
  auto p = std::make_unique<Program>();
  p->id = id;
  p->mvp = glGetUniformLocation(id, "uMvp");
  p->color = glGetUniformLocation(id, "uColor");
  p->fill = glGetUniformLocation(id, "uFill");
  glUseProgram(id);
  const GLint tex = glGetUniformLocation(id, "uTexture");
  if (tex >= 0) glUniform1i(tex, 0);
  const Program* out = p.get();
  programs_[key] = std::move(p);
  return out;
}

void FlatDrawer::draw(const std::vector<FlatVertex>& vertices, const std::vector<uint32_t>& indices, const glm::mat4& mvp,
                      uint32_t glTexture, const glm::vec4& color, int fillMode, float fill) {
  if (vertices.empty() || indices.empty()) return;
  const bool textured = glTexture != 0 && glTexture != white_;
  const Program* p = program(fillMode, textured, nullptr);
  if (!p) return;
  glUseProgram(p->id);
  glUniformMatrix4fv(p->mvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniform4fv(p->color, 1, glm::value_ptr(color));
  if (p->fill >= 0) glUniform1f(p->fill, fill);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textured ? glTexture : 0);
  glBindVertexArray(vao_);
  if (!stream(vertices, indices)) return;
  const size_t vBytes = vertices.size() * sizeof(FlatVertex), iBytes = indices.size() * sizeof(uint32_t);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, reinterpret_cast<void*>(iboUsed_));
  vboUsed_ += vBytes;
  iboUsed_ += iBytes;
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(indices.size() / 3);
}

bool FlatDrawer::stream(const std::vector<FlatVertex>& vertices, const std::vector<uint32_t>& indices) {
  // Append to this frame's stream buffers without waiting for the GPU: the software renderer
  // would otherwise finish every queued draw that reads the buffer before overwriting it.
  const size_t vBytes = vertices.size() * sizeof(FlatVertex), iBytes = indices.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (vboUsed_ + vBytes > vboCap_) {
    vboCap_ = std::max(vboCap_ * 2, vBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCap_), nullptr, GL_STREAM_DRAW);
    vboUsed_ = 0;
  }
  if (iboUsed_ + iBytes > iboCap_) {
    iboCap_ = std::max(iboCap_ * 2, iBytes * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCap_), nullptr, GL_STREAM_DRAW);
    iboUsed_ = 0;
  }
#if defined(__EMSCRIPTEN__)
  // WebGL2 maps no buffer; the browser copies what glBufferSubData is given at once anyway.
  static std::vector<uint32_t> rebased;  // the render thread's (the only one)
  const uint32_t first = static_cast<uint32_t>(vboUsed_ / sizeof(FlatVertex));
  rebased.resize(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) rebased[i] = indices[i] + first;
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vboUsed_), static_cast<GLsizeiptr>(vBytes), vertices.data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(iboUsed_), static_cast<GLsizeiptr>(iBytes), rebased.data());
  return true;
#else
  const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  void* vp = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(vboUsed_), static_cast<GLsizeiptr>(vBytes), access);
  void* ip = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(iboUsed_), static_cast<GLsizeiptr>(iBytes), access);
  if (vp && ip) {
    std::memcpy(vp, vertices.data(), vBytes);
    const uint32_t base = static_cast<uint32_t>(vboUsed_ / sizeof(FlatVertex));
    auto* out = static_cast<uint32_t*>(ip);
    for (size_t i = 0; i < indices.size(); ++i) out[i] = indices[i] + base;
  }
  if (vp) glUnmapBuffer(GL_ARRAY_BUFFER);
  if (ip) glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
  return vp && ip;
#endif
}

}  // namespace engine::render
