// The renderer's shadow map (see ShadowMap.h).
#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/DrawItems.h"
#include "platform/render/InstanceGroups.h"
#include "platform/render/Shaders.h"

namespace engine::render {

bool ShadowMap::init(int size, float distance, std::string* error) {
  size_ = size;
  distance_ = distance;
  program_ = buildProgram("shadow depth", depthVertexSource(), depthFragmentSource(), error, &programCache_);
  if (!program_) return false;
  mvpLoc_ = glGetUniformLocation(program_, "uLightMvp");
  return buildTarget(error);
}

void ShadowMap::shutdown() {
  if (program_) glDeleteProgram(program_);
  if (instancedProgram_) glDeleteProgram(instancedProgram_);
  instancedProgram_ = 0;
  instancedFailed_ = false;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  program_ = fbo_ = texture_ = 0;
}

bool ShadowMap::buildTarget(std::string* error) {
  const int s = size_;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

ShadowSetup ShadowMap::fit(const FrameDesc& frame, glm::vec3 lo, glm::vec3 hi) const {
  const CameraParams& cam = frame.camera;
  glm::vec3 L = glm::length(frame.lightDir) > 1e-6f ? glm::normalize(frame.lightDir) : glm::vec3(0, -1, 0);
  // The map covers the casters' bounding sphere, or the camera's view from the near plane to
  // the shadow distance if that is smaller: texels are spent where shadows can fall.
  const float farD = std::max(std::min(distance_, cam.farPlane), cam.nearPlane + 0.1f);
  glm::vec3 corners[8];
  int k = 0;
  for (float d : {cam.nearPlane, farD})
    for (float sx : {0.0f, cam.screen.x})
      for (float sy : {0.0f, cam.screen.y}) corners[k++] = screenToWorld(cam, {sx, sy, d});
  glm::vec3 centre(0.0f);
  for (const glm::vec3& c : corners) centre += c;
  centre /= 8.0f;
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
  const float castersRadius = glm::length(hi - lo) * 0.5f;
  if (castersRadius < radius) {
    centre = (lo + hi) * 0.5f;
    radius = castersRadius;
  }
  // A margin keeps the map's border free of casters (pixels beyond the map read the border);
  // whole quarter metres keep the size steady while things move.
  radius = std::ceil((radius * 1.1f + 0.5f) * 4.0f) / 4.0f;
  const float back = 60.0f;  // room for receivers and casters behind the sphere, along the light
  const glm::vec3 up = std::fabs(L.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(centre - L * (radius + back), centre, up);
  glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + 2.0f * back);
  // Snap the map to whole texels so that shadows do not crawl as the camera moves.
  const float size = static_cast<float>(size_);
  glm::vec4 origin = lightProj * lightView * glm::vec4(0, 0, 0, 1);
  glm::vec2 texelPos = glm::vec2(origin) * (size * 0.5f);
  glm::vec2 snap = (glm::round(texelPos) - texelPos) * (2.0f / size);
  lightProj[3][0] += snap.x;
  lightProj[3][1] += snap.y;

  ShadowSetup s;
  s.active = true;
  s.lightViewProj = lightProj * lightView;
  s.texel = 1.0f / size;
  s.normalOffset = 2.0f * radius / size * 2.5f + 0.01f;
  return s;
}

ShadowSetup ShadowMap::render(const FrameDesc& frame, uint32_t targetFbo) {
  if (!fbo_) return {};
  std::vector<const DrawItem*> casters;
  for (const DrawItem& d : frame.draws)
    // A figure mesh's vertices are posed by the lit programs only: it casts no depth.
    if (castsShadow(d) && meshes_.find(d.mesh) && meshes_.find(d.mesh)->figures == 0) casters.push_back(&d);
  if (casters.empty()) return {};
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const DrawItem* d : casters) {
    const GpuMesh& m = meshes_.at(d->mesh);
    const glm::vec3 c = glm::vec3(d->model * glm::vec4(m.centre, 1.0f));
    const float scale = maxAxisScale(d->model);
    lo = glm::min(lo, c - glm::vec3(m.radius * scale));
    hi = glm::max(hi, c + glm::vec3(m.radius * scale));
  }
  const ShadowSetup s = fit(frame, lo, hi);

  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  auto drawAlone = [&](const DrawItem* d) {
    const GpuMesh& m = meshes_.at(d->mesh);
    glm::mat4 mvp = s.lightViewProj * d->model;
    glUseProgram(program_);
    glUniformMatrix4fv(mvpLoc_, 1, GL_FALSE, glm::value_ptr(mvp));
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += m.indexCount / 3;
  };
  if (!instancing_) {
    for (const DrawItem* d : casters) drawAlone(d);
  } else {
    // Depth alone: what the casters of one mesh share is all the draw needs.
    for (const std::vector<const DrawItem*>& group : groupByLook(casters, SameLook::Mesh)) {
      if (group.size() >= kMinInstances && drawInstanced(group, s.lightViewProj)) continue;
      for (const DrawItem* d : group) drawAlone(d);
    }
  }
  stats_.shadowCasters = static_cast<int>(casters.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  return s;
}

bool ShadowMap::drawInstanced(const std::vector<const DrawItem*>& group, const glm::mat4& lightViewProj) {
  if (!instancedProgram_ && !instancedFailed_) {
    std::string err;
    instancedProgram_ =
        buildProgram("shadow depth instanced", depthVertexSource(true), depthFragmentSource(), &err, &programCache_);
    instancedFailed_ = instancedProgram_ == 0;
  }
  if (!instancedProgram_) return false;
  // The same product per caster as a draw of its own is given.
  records_.clear();
  records_.reserve(group.size() * 16);
  for (const DrawItem* d : group) {
    const glm::mat4 mvp = lightViewProj * d->model;
    const float* m = glm::value_ptr(mvp);
    records_.insert(records_.end(), m, m + 16);
  }
  const GpuMesh& mesh = meshes_.at(group.front()->mesh);
  glBindVertexArray(mesh.vao);
  if (!instances_.bind(records_, {4, 4, 4, 4}, kAttrLightMvp)) return false;
  glUseProgram(instancedProgram_);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(group.size()));
  instances_.unbind();
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(mesh.indexCount / 3) * static_cast<int64_t>(group.size());
  return true;
}

}  // namespace engine::render
