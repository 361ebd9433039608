// The renderer's lit pass (see LitPass.h).
#include "platform/render/LitPass.h"

#include <string>

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/InstanceGroups.h"
#include "platform/render/Shaders.h"

namespace engine::render {

// What one draw() call sets once per program.
struct LitPass::Pass {
  const FrameDesc& frame;
  const glm::mat4& viewProj;
  const ShadowSetup& shadow;
  glm::vec3 toLight;
  glm::vec3 lightColor;
  const Program* current = nullptr;
};

namespace {

// The lit program variant a material needs.
uint32_t litFeatures(const Material& mat, bool textured, bool shadows) {
  uint32_t features = 0;
  if (textured) features |= kLitTexture;
  if (mat.vertexColors) features |= kLitVertexColors;
  if (mat.unlit) features |= kLitUnlit;
  else {
    if (shadows) features |= kLitShadows;
    if (mat.doubleSided) features |= kLitDoubleSided;
  }
  return features;
}

}  // namespace

void LitPass::shutdown() {
  for (auto& [k, p] : programs_) glDeleteProgram(p->id);
  programs_.clear();
  failed_.clear();
}

const LitPass::Program* LitPass::program(uint32_t features) {
  auto it = programs_.find(features);
  if (it != programs_.end()) return it->second.get();
  if (failed_.count(features)) return nullptr;
  std::string err;
  const std::string name = "lit " + std::to_string(features);
  GLuint id = buildProgram(name, litVertexSource(features), litFragmentSource(features, pcfTaps_), &err, &programCache_);
  if (!id) {
    engine::error("renderer: " + err);
    failed_.insert(features);
    return nullptr;
  }
  auto p = std::make_unique<Program>();
  p->id = id;
  p->model = glGetUniformLocation(id, "uModel");
  p->viewProj = glGetUniformLocation(id, "uViewProj");
  p->normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
  p->lightViewProj = glGetUniformLocation(id, "uLightViewProj");
  p->normalOffset = glGetUniformLocation(id, "uNormalOffset");
  p->color = glGetUniformLocation(id, "uColor");
  p->texture = glGetUniformLocation(id, "uTexture");
  p->toLight = glGetUniformLocation(id, "uToLight");
  p->lightColor = glGetUniformLocation(id, "uLightColor");
  p->ambient = glGetUniformLocation(id, "uAmbient");
  p->shadowMap = glGetUniformLocation(id, "uShadowMap");
  p->shadowTexel = glGetUniformLocation(id, "uShadowTexel");
  p->cameraPos = glGetUniformLocation(id, "uCameraPos");
  glUseProgram(id);
  if (p->texture >= 0) glUniform1i(p->texture, 0);
  if (p->shadowMap >= 0) glUniform1i(p->shadowMap, 1);
  const Program* out = p.get();
  programs_[features] = std::move(p);
  return out;
}

void LitPass::draw(const FrameDesc& frame, const std::vector<const DrawItem*>& items,
                   const std::vector<const StillBatch*>& batches, const glm::mat4& viewProj, const ShadowSetup& shadow,
                   uint32_t shadowTexture) {
  if (items.empty() && batches.empty()) return;
  Pass pass{frame, viewProj, shadow, glm::length(frame.lightDir) > 1e-6f ? -glm::normalize(frame.lightDir) : glm::vec3(0, 1, 0),
            frame.lightColor * frame.lightIntensity};
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow.active ? shadowTexture : 0);
  glActiveTexture(GL_TEXTURE0);
  auto drawAlone = [&](const DrawItem* d) {
    const GpuMesh& m = meshes_.at(d->mesh);
    drawOne(pass, d->material, d->material.texture ? textures_.glName(d->material.texture, 0) : 0, d->model, m.vao, m.indexCount,
            m.figures);
  };
  if (!instancing_) {
    for (const DrawItem* d : items) drawAlone(d);
  } else {
    for (const std::vector<const DrawItem*>& group : groupByLook(items, SameLook::MeshAndMaterial)) {
      // A figure mesh is instanced already: its copies are its instances.
      if (group.size() >= kMinInstances && meshes_.at(group.front()->mesh).figures == 0 && drawInstanced(pass, group)) continue;
      for (const DrawItem* d : group) drawAlone(d);
    }
  }
  // A batch's vertices are in world space with the material's colour in them.
  for (const StillBatch* b : batches) {
    Material mat = b->items.front().material;
    mat.color = glm::vec4(1.0f);
    mat.vertexColors = true;
    drawOne(pass, mat, mat.texture ? textures_.glName(mat.texture, 0) : 0, glm::mat4(1.0f), b->vao, b->indexCount);
  }
  glDisable(GL_CULL_FACE);
}

bool LitPass::use(Pass& pass, const Program* p, const Material& mat, uint32_t tex) {
  if (!p) return false;
  if (p != pass.current) {
    pass.current = p;
    const ShadowSetup& shadow = pass.shadow;
    glUseProgram(p->id);
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProj));
    if (p->toLight >= 0) glUniform3fv(p->toLight, 1, glm::value_ptr(pass.toLight));
    if (p->lightColor >= 0) glUniform3fv(p->lightColor, 1, glm::value_ptr(pass.lightColor));
    if (p->ambient >= 0) glUniform3fv(p->ambient, 1, glm::value_ptr(pass.frame.ambient));
    if (p->cameraPos >= 0) glUniform3fv(p->cameraPos, 1, glm::value_ptr(pass.frame.camera.position));
    if (p->lightViewProj >= 0) glUniformMatrix4fv(p->lightViewProj, 1, GL_FALSE, glm::value_ptr(shadow.lightViewProj));
    if (p->normalOffset >= 0) glUniform1f(p->normalOffset, shadow.normalOffset);
    if (p->shadowTexel >= 0) glUniform2f(p->shadowTexel, shadow.texel, shadow.texel);
  }
  if (mat.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  glUniform4fv(p->color, 1, glm::value_ptr(mat.color));
  glBindTexture(GL_TEXTURE_2D, tex);
  return true;
}

void LitPass::drawOne(Pass& pass, const Material& mat, uint32_t tex, const glm::mat4& model, uint32_t vao, int indexCount,
                      int figures) {
  const Program* p = program(litFeatures(mat, tex != 0, pass.shadow.active) | (figures > 0 ? kLitFigures : 0u));
  if (!use(pass, p, mat, tex)) return;
  glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(model));
  if (p->normalMatrix >= 0) {
    glm::mat3 nm = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
  }
  glBindVertexArray(vao);
  if (figures > 0) {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, figures);
    stats_.triangles += static_cast<int64_t>(indexCount / 3) * figures;
  } else {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    stats_.triangles += indexCount / 3;
  }
  ++stats_.drawCalls;
}

bool LitPass::drawInstanced(Pass& pass, const std::vector<const DrawItem*>& group) {
  const DrawItem& first = *group.front();
  const uint32_t tex = first.material.texture ? textures_.glName(first.material.texture, 0) : 0;
  const Program* p = program(litFeatures(first.material, tex != 0, pass.shadow.active) | kLitInstanced);
  if (!p) return false;
  // Each instance: its model matrix and the normal matrix made from it as drawOne makes it.
  records_.clear();
  records_.reserve(group.size() * 25);
  for (const DrawItem* d : group) {
    const float* m = glm::value_ptr(d->model);
    records_.insert(records_.end(), m, m + 16);
    const glm::mat3 nm = glm::inverseTranspose(glm::mat3(d->model));
    const float* n = glm::value_ptr(nm);
    records_.insert(records_.end(), n, n + 9);
  }
  const GpuMesh& mesh = meshes_.at(first.mesh);
  glBindVertexArray(mesh.vao);
  if (!instances_.bind(records_, {4, 4, 4, 4, 3, 3, 3}, kAttrModel)) return false;
  use(pass, p, first.material, tex);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(group.size()));
  instances_.unbind();
  ++stats_.drawCalls;
  stats_.instancedItems += static_cast<int>(group.size());
  stats_.triangles += static_cast<int64_t>(mesh.indexCount / 3) * static_cast<int64_t>(group.size());
  return true;
}

}  // namespace engine::render
